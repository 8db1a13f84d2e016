// The hives in memory, for the registry classes: found by root, read on first use, marked when
// changed. Not part of the registry's interface.
#pragma once

#include "platform/registry/Registry.h"

namespace kv::hives {

// The root node of the hive (read from its file on first use); nullptr for a root that is not kept.
// Raises ERegistryFileError when the file cannot be read or parsed.
TRegKeyNode* Root(HKEY root);
// Marks the hive changed so that the next save writes it.
void MarkChanged(HKEY root);

// The node at path below the root node, or nullptr when a part is missing.
TRegKeyNode* Find(TRegKeyNode* node, const std::vector<String>& path);

}  // namespace kv::hives
