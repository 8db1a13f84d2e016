/*
 * Keeps a case-insensitive sorted vector of owned items, with one process-wide instance. Add and
 * Find both put the looked-up text into the owned search key, run the same binary search, and
 * clear the key again. FastStrToNum creates the instance on first use, and FreeFastStrToNum drops
 * it with all its entries.
 */
#include "text/NumberCache.h"

#include <algorithm>

namespace kv {
namespace {
std::unique_ptr<TFastStrToNum> gCache;
}  // namespace

TFastStrToNum::TFastStrToNum() : FSearchKey(std::make_unique<TFastStrToNumItem>()) {}

TFastStrToNum::~TFastStrToNum() { Clear(); }

size_t TFastStrToNum::Search(bool& found) {
  // The comparator treats entries as below the key only when CompareText is negative, so the
  // result is the first entry not below the key; with "ABC" and "def" cached, the key "Abc" gives
  // position 0 and found true.
  const auto it = std::lower_bound(FItems.begin(), FItems.end(), FSearchKey->Text,
                                   [](const auto& item, const String& key) { return CompareText(item->Text, key) < 0; });
  found = it != FItems.end() && CompareText((*it)->Text, FSearchKey->Text) == 0;
  return static_cast<size_t>(it - FItems.begin());
}

bool TFastStrToNum::Add(StringView text, double value, uint8_t flags) {
  FSearchKey->Text = text;
  bool found;
  const size_t at = Search(found);
  // Clearing right after the search keeps the key's text empty between calls.
  FSearchKey->Text.clear();
  if (found) return false;
  auto item = std::make_unique<TFastStrToNumItem>();
  item->Text = text;
  item->Value = value;
  item->Flags = flags;
  // Inserting at the lower-bound position keeps the order: with "a" and "c" cached, adding "b"
  // gets position 1.
  FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return true;
}

const TFastStrToNumItem* TFastStrToNum::Find(StringView text) {
  FSearchKey->Text = text;
  bool found;
  const size_t at = Search(found);
  FSearchKey->Text.clear();
  return found ? FItems[at].get() : nullptr;
}

bool TFastStrToNum::TryGetValue(StringView text, double& value) {
  const TFastStrToNumItem* item = Find(text);
  if (item) value = item->Value;
  return item != nullptr;
}

void TFastStrToNum::Clear() { FItems.clear(); }

void CreateFastStrToNum() {
  // A second call keeps the existing cache and its entries.
  if (!gCache) gCache = std::make_unique<TFastStrToNum>();
}

void FreeFastStrToNum() { gCache.reset(); }

TFastStrToNum& FastStrToNum() {
  CreateFastStrToNum();
  return *gCache;
}

}  // namespace kv
