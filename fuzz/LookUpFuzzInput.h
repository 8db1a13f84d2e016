// The input of fuzz_lookup_items as a resource, shared with the regression test of the lookups
// (tests/lookups), so that a kept input is replayed exactly as the harness read it.
//
// The first byte picks the form. Even: the rest is the text of the value of Items.Items (any list,
// or anything else). Odd: the next byte k counts the bytes of the glyph of one item (0: the item has
// no glyph); the bytes after them are the subset of a sub-lookup over the items.
#pragma once

#include "platform/rtl/KVString.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv::fuzz {

inline std::string HexOf(const uint8_t* data, size_t size) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (size_t i = 0; i < size; ++i) {
    hex += digits[data[i] >> 4];
    hex += digits[data[i] & 15];
  }
  return hex;
}

inline std::string LookUpFuzzResource(const uint8_t* data, size_t size) {
  if (size == 0) return std::string();
  std::string items, subSet;
  if ((data[0] & 1) == 0) {
    items.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  } else {
    const size_t glyphSize = size > 1 ? std::min<size_t>(data[1], size - 2) : 0;
    const uint8_t* rest = data + 2 + glyphSize;
    const size_t restSize = size > 1 ? size - 2 - glyphSize : 0;
    items = glyphSize ? "('A' '' 'a' 1 True -1 True {" + HexOf(data + 2, glyphSize) + "}"
                      : std::string("('A' '' 'a' 1 True -1 False");
    items += " 'B' 'b' 'b' 2 False 0 False)";
    if (restSize) subSet = "\n    ItemsSubSet.SubSet = {" + HexOf(rest, restSize) + "}";
  }
  return "object M: TDataModule\n"
         "  object L: TLookUp\n"
         "    RuntimeSortMethod = lsSortByCaption\n"
         "    Items.Items = " + items + "\n"
         "  end\n"
         "  object S: TSubLookUp\n"
         "    LookUp = L" + subSet + "\n"
         "  end\n"
         "end\n";
}

}  // namespace kv::fuzz
