#include "data/FieldNameIndex.h"

namespace kv {

namespace {
// UpCase with the ASCII letters, which most field names are made of, answered inline.
inline Char Fold(Char c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c;
  return UpCase(c);
}
}  // namespace

size_t TFieldNameIndex::TFoldedHash::operator()(StringView name) const {
  // FNV-1a over the folded units.
  uint64_t h = 14695981039346656037ull;
  for (Char c : name) {
    h ^= Fold(c);
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

bool TFieldNameIndex::TFoldedEqual::operator()(StringView key, StringView name) const {
  if (key.size() != name.size()) return false;
  for (size_t i = 0; i < key.size(); ++i)
    if (Fold(key[i]) != Fold(name[i])) return false;
  return true;
}

void TFieldNameIndex::Add(StringView name, TCustomKVField* field) { FEntries.try_emplace(UpperCase(name), field); }

TCustomKVField* TFieldNameIndex::Find(StringView name) const {
  auto it = FEntries.find(name);
  return it == FEntries.end() ? nullptr : it->second;
}

}  // namespace kv
