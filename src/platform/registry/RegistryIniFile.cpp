/*
 * Maps ini-style section and ident calls onto registry keys and values below the key FFileName.
 * Each read or write builds its own TRegistry on RootKey(), turns the section into an absolute key
 * path with SectionKey and opens it through OpenSection. FRegistry only carries the root and the
 * key opened by the constructor or OpenKey. Reads fall back to the default when the section or the
 * value is missing. Writes create the section, raise on failure and close the key when done.
 */
#include "platform/registry/RegistryIniFile.h"

namespace kv {

// Any ERegistryException from opening is swallowed, including an invalid FFileName refused by
// SectionKey, so KeyOpen() is then false; later calls go through SectionKey and the hive again and
// raise there.
TRegistryIniFile::TRegistryIniFile(const String& fileName, bool canCreate) : FFileName(fileName) {
  try {
    OpenKey(canCreate);
  } catch (const ERegistryException&) {
    // Reported by the first read, which meets the same hive.
  }
}

// Both paths go through SplitKeyPath, so a section cannot climb out of the key with "." or "..".
// Parts are joined each behind a "\": "Software\App" with section "\Win\Pos" gives
// "\Software\App\Win\Pos"; when both split to nothing the result is "\".
String TRegistryIniFile::SectionKey(const String& section) const {
  std::vector<String> base, parts;
  if (!SplitKeyPath(FFileName, base)) throw ERegistryException(u"Invalid settings key '" + FFileName + u"'");
  if (!SplitKeyPath(section, parts)) throw ERegistryException(u"Invalid settings section '" + section + u"'");
  String key;
  for (const auto* list : {&base, &parts})
    for (const String& part : *list) key += u"\\" + part;
  return key.empty() ? String(u"\\") : key;
}

// With create true this either answers true or raises, so write callers can ignore the result.
bool TRegistryIniFile::OpenSection(TRegistry& reg, const String& section, bool create) const {
  const String key = SectionKey(section);
  if (reg.OpenKey(key, create)) return true;
  if (create) throw ERegistryException(u"The settings key '" + key + u"' cannot be created");
  return false;
}

String TRegistryIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  TRegistry reg(RootKey());
  if (!OpenSection(reg, section, false)) return defaultValue;
  // rdUnknown means no such value and gives the default; a dword such as 42 is answered as "42";
  // any other type is left to reg.ReadString.
  switch (reg.GetDataType(ident)) {
    case TRegDataType::rdUnknown: return defaultValue;
    case TRegDataType::rdInteger: return IntToStr(reg.ReadInteger(ident));
    default: return reg.ReadString(ident);
  }
}

int32_t TRegistryIniFile::ReadInteger(const String& section, const String& ident, int32_t defaultValue) {
  TRegistry reg(RootKey());
  if (!OpenSection(reg, section, false)) return defaultValue;
  switch (reg.GetDataType(ident)) {
    case TRegDataType::rdUnknown: return defaultValue;
    case TRegDataType::rdInteger: return reg.ReadInteger(ident);
    // The string is trimmed first, so " 42 " gives 42, while "4x" gives defaultValue.
    default: return StrToIntDef(Trim(reg.ReadString(ident)), defaultValue);
  }
}

bool TRegistryIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) {
  // The default is passed as 1 or 0, so a missing value answers it unchanged; any non-zero integer
  // reads as true.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteString(const String& section, const String& ident, const String& value) {
  TRegistry reg(RootKey());
  OpenSection(reg, section, true);
  reg.WriteString(ident, value);
  reg.CloseKey();
}

void TRegistryIniFile::WriteInteger(const String& section, const String& ident, int32_t value) {
  TRegistry reg(RootKey());
  OpenSection(reg, section, true);
  reg.WriteInteger(ident, value);
  reg.CloseKey();
}

void TRegistryIniFile::WriteBool(const String& section, const String& ident, bool value) {
  WriteInteger(section, ident, value ? 1 : 0);
}

bool TRegistryIniFile::SectionExists(const String& section) {
  TRegistry reg(RootKey());
  // An invalid section raises from SectionKey instead of answering false.
  return reg.KeyExists(SectionKey(section));
}

bool TRegistryIniFile::ValueExists(const String& section, const String& ident) {
  TRegistry reg(RootKey());
  return OpenSection(reg, section, false) && reg.ValueExists(ident);
}

std::vector<String> TRegistryIniFile::ReadSections() {
  TRegistry reg(RootKey());
  // An empty section resolves to the key itself, so this lists the sub-keys of FFileName.
  return OpenSection(reg, String(), false) ? reg.GetKeyNames() : std::vector<String>();
}

std::vector<String> TRegistryIniFile::ReadSection(const String& section) {
  TRegistry reg(RootKey());
  return OpenSection(reg, section, false) ? reg.GetValueNames() : std::vector<String>();
}

void TRegistryIniFile::EraseSection(const String& section) {
  const String key = SectionKey(section);
  // A section that splits to no parts, such as "" or "\\", names the key itself, and erasing it is
  // refused.
  if (key == SectionKey(String())) throw ERegistryException(u"Invalid settings section '" + section + u"'");
  TRegistry reg(RootKey());
  reg.DeleteKey(key);
  reg.CloseKey();
}

void TRegistryIniFile::DeleteKey(const String& section, const String& ident) {
  TRegistry reg(RootKey());
  // CloseKey only runs when a value was actually removed.
  if (OpenSection(reg, section, false) && reg.DeleteValue(ident)) reg.CloseKey();
}

}  // namespace kv
