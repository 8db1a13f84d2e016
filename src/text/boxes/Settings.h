// The settings stores: three ini-style stores on the registry under Software\Dravon\, chosen by a
// scope. The application sets SettingsKey and CommonSettingsKey during its start-up and then calls
// RecreateSettingsStores. In a store a section is a sub-key path below the store's key (it may hold
// "\" but never leaves the key) and an ident is a value name.
#pragma once

#include "platform/registry/RegistryIniFile.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <memory>

namespace kv {

enum TSettingsScope : uint8_t {
  ssMachine = 0,     // HKEY_LOCAL_MACHINE, Software\Dravon\ + SettingsKey
  ssUserCommon = 1,  // HKEY_CURRENT_USER, Software\Dravon\ + CommonSettingsKey
  ssUser = 2,        // HKEY_CURRENT_USER, Software\Dravon\ + SettingsKey
  ssNone = 3,        // no store
};

// The key every store lies under.
inline constexpr char16_t SettingsBaseKey[] = u"Software\\Dravon\\";

// Key names appended to SettingsBaseKey; empty at start-up.
extern String SettingsKey;
extern String CommonSettingsKey;

// The store of the scope; nullptr for ssNone (and for a scope out of range).
TRegistryIniFile* GetSettingsStore(TSettingsScope scope);

// Writes swallow every error, a missing store included.
void WriteSettingString(const String& value, const String& section, const String& ident, TSettingsScope scope);
void WriteSettingInteger(int32_t value, const String& section, const String& ident, TSettingsScope scope);
void WriteSettingBool(bool value, const String& section, const String& ident, TSettingsScope scope);
// Reads answer the stored value, or the default when it is missing or the scope has no store; the
// registry's errors (a settings file that cannot be parsed, a bad section) propagate.
String ReadSettingString(const String& section, const String& ident, TSettingsScope scope, const String& defaultValue);
int32_t ReadSettingInteger(const String& section, const String& ident, TSettingsScope scope, int32_t defaultValue);
bool ReadSettingBool(const String& section, const String& ident, TSettingsScope scope, bool defaultValue);

// Frees the three stores and creates them again from the current key names: the user stores with
// their keys created when missing, the machine store switched to HKEY_LOCAL_MACHINE and opened there
// with creation allowed (a failure leaves it without an open key). Never raises.
void RecreateSettingsStores();
// Frees the store when there is one and clears the variable; changes are already saved.
void FreeSettingsStore(std::unique_ptr<TRegistryIniFile>& store);

// Start-up: stores from the empty key names. Shutdown: stores freed, key names cleared.
void InitializeSettingsStores();
void FinalizeSettingsStores();

}  // namespace kv
