/*
 * Computes table-driven CRC-32 and CRC-16 checksums one byte at a time, with both tables built at
 * compile time. TextCrc32 converts the text to Windows-1250 bytes before summing.
 */
#include "objects/TextCrc.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/NoValue.h"

#include <array>

namespace kv {

namespace {

constexpr std::array<uint32_t, 256> MakeCrc32Table() {
  std::array<uint32_t, 256> table{};
  // Each entry is its index byte run through eight reflected shift steps.
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<uint16_t, 256> MakeCrc16Table() {
  std::array<uint16_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint16_t c = static_cast<uint16_t>(i);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? static_cast<uint16_t>((c >> 1) ^ 0xA001) : static_cast<uint16_t>(c >> 1);
    table[i] = c;
  }
  return table;
}

constexpr auto kCrc32Table = MakeCrc32Table();
constexpr auto kCrc16Table = MakeCrc16Table();

}  // namespace

uint32_t Crc32Bytes(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint32_t crc = 0xFFFFFFFFu;
  // Starts with all bits set and inverts at the end.
  for (size_t i = 0; i < size; ++i) crc = kCrc32Table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint16_t Crc16Bytes(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Starts at zero with no final inversion.
  uint16_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = static_cast<uint16_t>(kCrc16Table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8));
  return crc;
}

int32_t TextCrc32(StringView text) {
  // The empty case returns before conversion, so an empty text never yields a checksum.
  if (text.empty()) return UNDEFINED_INT;
  const std::string bytes = StringToCodePage(text, TCodePage::cp1250);
  // The cast keeps the bits, so sums of 0x80000000 and above come out negative.
  return static_cast<int32_t>(Crc32Bytes(bytes.data(), bytes.size()));
}

}  // namespace kv
