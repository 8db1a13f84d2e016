// Resources embedded in the program by the CMake helper kv_embed_resources(target file...): each
// file's bytes under its base name (without extension). Names are looked up without case.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv {

// Registers (or replaces) a resource; data must stay valid for the life of the program.
void RegisterResource(StringView name, const void* data, size_t size);
// The bytes of a registered resource; false when there is none.
bool FindResource(StringView name, std::string_view& bytes);

}  // namespace kv
