// The number cache: texts with their floating value, kept sorted by text (case-insensitive, no
// duplicates). One process-wide instance exists from start-up to shutdown.
//
// It sits on a sorted std::vector for now; the owning sorted collection of the object model will
// take its place without changing what is kept.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

// One cached text and its value; Flags are free for the users of the cache.
struct TFastStrToNumItem {
  String Text;
  double Value = -1e17;
  uint8_t Flags = 0;
};

class TFastStrToNum {
 public:
  TFastStrToNum();
  ~TFastStrToNum();
  TFastStrToNum(const TFastStrToNum&) = delete;
  TFastStrToNum& operator=(const TFastStrToNum&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  const TFastStrToNumItem& Items(int index) const { return *FItems.at(static_cast<size_t>(index)); }
  // Adds an entry; false (nothing changed) when the text is already there in any letter case.
  bool Add(StringView text, double value, uint8_t flags = 0);
  // The entry of the text (any letter case), or nullptr.
  const TFastStrToNumItem* Find(StringView text);
  // Looks the text up; false and value untouched when it is not cached.
  bool TryGetValue(StringView text, double& value);
  // Frees all entries.
  void Clear();

 private:
  // Position of the first entry not below the search key's text, and whether it matches.
  size_t Search(bool& found);

  std::vector<std::unique_ptr<TFastStrToNumItem>> FItems;
  std::unique_ptr<TFastStrToNumItem> FSearchKey;  // owned key entry: empty text, value -1e17
};

// The process-wide number cache.
TFastStrToNum& FastStrToNum();
void CreateFastStrToNum();
void FreeFastStrToNum();

}  // namespace kv
