// Ini-style access to one registry key: a section is a sub-key path below the key (it may hold
// "\"), an ident is a value name. Sections never leave the key: a leading "\" is read as relative
// and a section with an empty, "." or ".." part is refused with ERegistryException.
//
// Encodings: strings are REG_SZ; integers and Booleans are dwords (Booleans 0 and 1). Reading an
// integer or a Boolean also accepts a string holding a decimal number (anything else gives the
// default); reading a string also accepts a dword (its decimal text). Binary data read as anything
// raises ERegistryException.
#pragma once

#include "platform/registry/Registry.h"

#include <vector>

namespace kv {

class TRegistryIniFile {
 public:
  // Works on the key fileName of HKEY_CURRENT_USER, opened at once (created when missing and
  // canCreate is true). A hive that cannot be read leaves the key unopened instead of raising.
  explicit TRegistryIniFile(const String& fileName, bool canCreate = true);

  // The key path the sections lie under.
  const String& FileName() const { return FFileName; }
  HKEY RootKey() const { return FRegistry.RootKey(); }
  // Closes the key and switches the root; OpenKey opens the key again under the new root.
  void SetRootKey(HKEY root) { FRegistry.SetRootKey(root); }
  bool OpenKey(bool canCreate) { return FRegistry.OpenKey(SectionKey(String()), canCreate); }
  bool KeyOpen() const { return FRegistry.HasOpenKey(); }

  // Reads answer the default when the section or the value is missing; a hive that cannot be read
  // raises ERegistryFileError.
  String ReadString(const String& section, const String& ident, const String& defaultValue);
  int32_t ReadInteger(const String& section, const String& ident, int32_t defaultValue);
  bool ReadBool(const String& section, const String& ident, bool defaultValue);
  // Writes create the section and save the hive before answering; failures raise.
  void WriteString(const String& section, const String& ident, const String& value);
  void WriteInteger(const String& section, const String& ident, int32_t value);
  void WriteBool(const String& section, const String& ident, bool value);

  bool SectionExists(const String& section);
  bool ValueExists(const String& section, const String& ident);
  // Sub-keys of the key, and value names of a section.
  std::vector<String> ReadSections();
  std::vector<String> ReadSection(const String& section);
  void EraseSection(const String& section);
  void DeleteKey(const String& section, const String& ident);

 private:
  // The absolute key path of a section; raises ERegistryException for a section that would leave the key.
  String SectionKey(const String& section) const;
  // Opens the section in reg; false when it is missing and create is false.
  bool OpenSection(TRegistry& reg, const String& section, bool create) const;

  String FFileName;
  TRegistry FRegistry;
};

}  // namespace kv
