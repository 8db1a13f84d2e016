#include "data/FieldNameIndex.h"

#include <algorithm>

namespace kv {

namespace {
// Compares an upper-cased key with a name folded unit by unit: <0, 0, >0.
int CompareFolded(StringView key, StringView name) {
  const size_t n = std::min(key.size(), name.size());
  for (size_t i = 0; i < n; ++i) {
    const Char a = key[i], b = UpCase(name[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return key.size() == name.size() ? 0 : (key.size() < name.size() ? -1 : 1);
}
}  // namespace

void TFieldNameIndex::Add(StringView name, TCustomKVField* field) { FEntries.emplace_back(UpperCase(name), field); }

void TFieldNameIndex::Seal() {
  // Stable: of equal names the one added first (the earlier field) comes first and is kept.
  std::stable_sort(FEntries.begin(), FEntries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  FEntries.erase(std::unique(FEntries.begin(), FEntries.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 FEntries.end());
}

TCustomKVField* TFieldNameIndex::Find(StringView name) const {
  size_t lo = 0, hi = FEntries.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const int c = CompareFolded(FEntries[mid].first, name);
    if (c == 0) return FEntries[mid].second;
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return nullptr;
}

}  // namespace kv
