// The no-value markers: the one value of each type that stands for "no value" (a field left
// empty, a number that did not read). They sit this low because every layer that stores or
// compares values meets them, the object streams as much as the value readers.
#pragma once

#include <cstdint>

namespace kv {

constexpr int32_t UNDEFINED_INT = -2147483647;  // 0x80000001
constexpr double UNDEFINED_FLOAT = -1e17;
constexpr int64_t UNDEFINED_INT64 = static_cast<int64_t>(0x8000000000000001ULL);
constexpr uint16_t UNDEFINED_WORD = 65535;
constexpr uint8_t UNDEFINED_BYTE = 255;
constexpr uint8_t UNDEFINED_BOOL3 = 128;
// Range limits that mean "no limit on this side".
constexpr double NO_LOWER_LIMIT = -1.1e17;
constexpr double NO_UPPER_LIMIT = 1.1e17;

}  // namespace kv
