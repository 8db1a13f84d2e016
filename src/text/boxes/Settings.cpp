/*
 * Keeps one registry-backed ini store per scope in a fixed array, built from the current key names
 * by RecreateSettingsStores. Readers look up the store and fall back to the default when there is
 * none. Writers go through one helper that drops every exception. A store gets its key as a string
 * when it is built, so the stores must be recreated after SettingsKey or CommonSettingsKey
 * changes.
 */
#include "text/boxes/Settings.h"

namespace kv {

String SettingsKey;
String CommonSettingsKey;

namespace {

// Indexed by scope; ssNone is the array's size, so it has no slot.
std::unique_ptr<TRegistryIniFile> gStores[ssNone];

// Creating a store never raises: a hive that cannot be read is reported by the first read instead.
std::unique_ptr<TRegistryIniFile> MakeStore(const String& keyName, HKEY root) {
  auto store = std::make_unique<TRegistryIniFile>(SettingsBaseKey + keyName);
  // When the store already uses the wanted root nothing more happens here; otherwise the root is
  // switched and the key opened with creation allowed, and a failure still returns the store.
  if (root != store->RootKey()) {
    try {
      store->SetRootKey(root);
      store->OpenKey(true);
    } catch (const Exception&) {
      // The store stays without an open key.
    }
  }
  return store;
}

// catch (...) also drops throws that are not Exception, from the lookup as well as from the write.
template <typename Write>
void WriteSetting(TSettingsScope scope, Write write) {
  try {
    if (TRegistryIniFile* store = GetSettingsStore(scope)) write(*store);
  } catch (...) {
    // Settings writes never disturb the caller.
  }
}

}  // namespace

// The comparison also rejects values past the array, e.g. a scope of 5 answers nullptr instead of
// indexing out of bounds.
TRegistryIniFile* GetSettingsStore(TSettingsScope scope) { return scope < ssNone ? gStores[scope].get() : nullptr; }

void WriteSettingString(const String& value, const String& section, const String& ident, TSettingsScope scope) {
  WriteSetting(scope, [&](TRegistryIniFile& store) { store.WriteString(section, ident, value); });
}

void WriteSettingInteger(int32_t value, const String& section, const String& ident, TSettingsScope scope) {
  WriteSetting(scope, [&](TRegistryIniFile& store) { store.WriteInteger(section, ident, value); });
}

void WriteSettingBool(bool value, const String& section, const String& ident, TSettingsScope scope) {
  WriteSetting(scope, [&](TRegistryIniFile& store) { store.WriteBool(section, ident, value); });
}

String ReadSettingString(const String& section, const String& ident, TSettingsScope scope, const String& defaultValue) {
  TRegistryIniFile* store = GetSettingsStore(scope);
  // Without a store the default comes back without touching the registry.
  return store ? store->ReadString(section, ident, defaultValue) : defaultValue;
}

int32_t ReadSettingInteger(const String& section, const String& ident, TSettingsScope scope, int32_t defaultValue) {
  TRegistryIniFile* store = GetSettingsStore(scope);
  return store ? store->ReadInteger(section, ident, defaultValue) : defaultValue;
}

bool ReadSettingBool(const String& section, const String& ident, TSettingsScope scope, bool defaultValue) {
  TRegistryIniFile* store = GetSettingsStore(scope);
  return store ? store->ReadBool(section, ident, defaultValue) : defaultValue;
}

// reset on an empty pointer does nothing, so freeing the same slot twice does no harm.
void FreeSettingsStore(std::unique_ptr<TRegistryIniFile>& store) { store.reset(); }

void RecreateSettingsStores() {
  // All three are freed before any is created, so old and new stores never exist together.
  FreeSettingsStore(gStores[ssUser]);
  FreeSettingsStore(gStores[ssUserCommon]);
  FreeSettingsStore(gStores[ssMachine]);
  gStores[ssUser] = MakeStore(SettingsKey, HKEY_CURRENT_USER);
  gStores[ssUserCommon] = MakeStore(CommonSettingsKey, HKEY_CURRENT_USER);
  gStores[ssMachine] = MakeStore(SettingsKey, HKEY_LOCAL_MACHINE);
}

void InitializeSettingsStores() {
  // The names are cleared first, so the start-up stores lie directly under SettingsBaseKey.
  SettingsKey.clear();
  CommonSettingsKey.clear();
  RecreateSettingsStores();
}

void FinalizeSettingsStores() {
  // After this, GetSettingsStore answers nullptr for every scope, so reads give their defaults and
  // writes do nothing.
  FreeSettingsStore(gStores[ssUser]);
  FreeSettingsStore(gStores[ssUserCommon]);
  FreeSettingsStore(gStores[ssMachine]);
  SettingsKey.clear();
  CommonSettingsKey.clear();
}

}  // namespace kv
