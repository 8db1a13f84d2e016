// The hives in memory, for the registry classes. Not part of the registry's interface.
//
// Several processes may use the same hive files. Each hive remembers which file it was read from
// (device, inode, size, time) and keeps the changes it has not saved yet. Whenever the file has been
// replaced since, the hive is read again and the unsaved changes are applied on top; a save does the
// same under a lock on the directory, so two processes never lose each other's changes.
#pragma once

#include "platform/registry/Registry.h"

namespace kv::hives {

// The root node of the hive, current with its file; nullptr for a root that is not kept. Raises
// ERegistryFileError when the file cannot be read or parsed. The node stays valid until the next
// call into this namespace.
TRegKeyNode* Root(HKEY root);

// Changes, kept until the next save. Each answers whether it changed anything.
bool CreateKey(HKEY root, const std::vector<String>& path);
bool DeleteKey(HKEY root, const std::vector<String>& path);
bool SetValue(HKEY root, const std::vector<String>& path, TRegValue value);
bool DeleteValue(HKEY root, const std::vector<String>& path, const String& name);

// The node at path below node, or nullptr when a part is missing (or node is nullptr).
TRegKeyNode* Find(TRegKeyNode* node, const std::vector<String>& path);

}  // namespace kv::hives
