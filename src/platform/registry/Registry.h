// The registry of the platform: three hives (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,
// HKEY_CLASSES_ROOT), each a typed key tree kept in memory and saved as one text file
// (RegistryFile.h) named after its root, "HKEY_CURRENT_USER.reg", in the registry directory.
//
// A hive is read on first use, and read again when another process has saved its file since; changes
// not saved yet are then applied on top, so processes sharing the files keep each other's values.
// A file that cannot be read or parsed raises ERegistryFileError (file name and line) on every use
// of that hive and is never overwritten. Changes are saved, atomically, when the TRegistry that made
// them closes its key (CloseKey, SetRootKey or its destruction), by FlushRegistry, and at the
// process's normal exit.
#pragma once

#include "platform/registry/RegistryTree.h"

#include <cstdint>
#include <vector>

namespace kv {

using HKEY = uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

// "HKEY_CURRENT_USER" and so on; empty for a root this platform does not keep.
String RootKeyName(HKEY root);

// The directory of the hive files with a trailing "/": the one set by SetRegistryDirectory, else
// $KV_REGISTRY_DIR, else $XDG_CONFIG_HOME/kv/, else $HOME/.config/kv/. Created (mode 0700) on the
// first save.
String RegistryDirectory();
// Saves the changed hives, then forgets every hive and uses dir from now on (empty: the environment
// again). Save failures propagate and leave the hives as they were.
void SetRegistryDirectory(const String& dir);
// Saves every changed hive; raises ERegistryException for the first that fails (the others are
// still tried; a failed hive stays changed and is tried again at the next save).
void FlushRegistry();

// Access to keys and values as the platform's registry class gives it. Key paths are relative to the
// open key, or to the root when they start with "\". With no key open, values are those of the
// root itself.
class TRegistry {
 public:
  explicit TRegistry(HKEY root = HKEY_CURRENT_USER) : FRootKey(root) {}
  // Closes the key; a failed save is left to the next one.
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey() const { return FRootKey; }
  // Closes the open key and switches the root.
  void SetRootKey(HKEY root);
  bool HasOpenKey() const { return FKeyOpen; }
  // The open key's path below the root, without a leading "\".
  String CurrentPath() const;

  // False for a bad name, a missing key (without canCreate) or a root that is not kept. A hive that
  // cannot be read raises ERegistryFileError.
  bool OpenKey(const String& key, bool canCreate);
  bool OpenKeyReadOnly(const String& key);
  bool CreateKey(const String& key);
  bool KeyExists(const String& key);
  // Deletes the key with everything below it; false when it does not exist.
  bool DeleteKey(const String& key);
  // Closes the key and saves the changes made through this object; raises ERegistryException when
  // the save fails (the key is closed all the same).
  void CloseKey();

  bool ValueExists(const String& name);
  bool DeleteValue(const String& name);
  TRegDataType GetDataType(const String& name);
  bool HasSubKeys();
  std::vector<String> GetKeyNames();
  std::vector<String> GetValueNames();

  // The text of a string or expandable string (unexpanded); empty when missing. Other types raise.
  String ReadString(const String& name);
  // A dword; a missing value or another type raises ERegistryException.
  int32_t ReadInteger(const String& name);
  bool ReadBool(const String& name) { return ReadInteger(name) != 0; }
  std::vector<uint8_t> ReadBinaryData(const String& name);

  // Writes raise ERegistryException for a read-only key, a key deleted meanwhile or a bad name.
  void WriteString(const String& name, const String& value);
  void WriteExpandString(const String& name, const String& value);
  void WriteInteger(const String& name, int32_t value);
  void WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }
  void WriteBinaryData(const String& name, const std::vector<uint8_t>& data);

 private:
  // The path a key name leads to from the open key; false for a bad name.
  bool ResolvePath(const String& key, std::vector<String>& path) const;
  // The open key's node, or nullptr when it has been deleted meanwhile.
  TRegKeyNode* CurrentNode();
  // Raises unless values can be written to the open key.
  void CheckWritable();
  const TRegValue& ValueOfType(const String& name, TRegDataType type, TRegDataType alternative);
  void Write(TRegValue value);

  HKEY FRootKey;
  std::vector<String> FPath;
  bool FKeyOpen = false;
  bool FReadOnly = false;
  bool FModified = false;
};

}  // namespace kv
