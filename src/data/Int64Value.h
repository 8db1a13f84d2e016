// A field that holds a 64-bit integer offers it whole through TKVInt64Value, besides the 32-bit
// GetAsInteger / GetAsVariant every field has. Controls that can show 64 bits (the data-aware
// check box group's 64-item set) ask for it; other fields give their 32-bit value.
#pragma once

#include <cstdint>

namespace kv {

class TKVInt64Value {
 public:
  virtual ~TKVInt64Value() = default;
  // The value; UNDEFINED_INT64 when there is none.
  virtual int64_t GetAsInt64() = 0;
  // Stores value (UNDEFINED_INT64 clears), checking and notifying as any setter of the field does.
  virtual void SetAsInt64(int64_t value) = 0;
};

}  // namespace kv
