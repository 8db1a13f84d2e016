// Text checksums used as identifiers of items, names and fields. Both work on the text's
// Windows-1250 bytes (one byte per character).
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

// CRC-32 (reflected, polynomial 0xEDB88320) as a signed integer; an empty text gives UNDEFINED_INT.
int32_t TextCrc32(StringView text);
// CRC-16/ARC. A text of more than 8192 bytes shows an error box ("CRC16 Error") and is still summed.
uint16_t TextCrc16(StringView text);

// The checksums over raw bytes.
uint32_t Crc32Bytes(const void* data, size_t size);
uint16_t Crc16Bytes(const void* data, size_t size);

}  // namespace kv
