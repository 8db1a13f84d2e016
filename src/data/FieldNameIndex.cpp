#include "data/FieldNameIndex.h"

#include <cstdint>
#include <cstring>

namespace kv {

namespace {
// UpCase with the ASCII letters, which most field names are made of, answered inline.
inline Char Fold(Char c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c;
  return UpCase(c);
}

constexpr uint64_t kNonAscii = 0xFF80FF80FF80FF80ull;

// Four UTF-16 units at once, folded when all four are ASCII: each lane from 'a' to 'z' loses 0x20.
// Lanes stay below 0x100, so the additions never carry into a neighbour. Answers false (and
// leaves word) when a unit is not ASCII.
inline bool FoldBlock(const Char* units, uint64_t& word) {
  uint64_t x;
  std::memcpy(&x, units, sizeof x);
  if (x & kNonAscii) return false;
  const uint64_t atLeastA = x + 0x001F001F001F001Full;  // lane bit 7 set: unit >= 'a'
  const uint64_t aboveZ = x + 0x0005000500050005ull;    // lane bit 7 set: unit > 'z'
  const uint64_t lower = atLeastA & ~aboveZ & 0x0080008000800080ull;
  word = x - (lower >> 2);
  return true;
}

// One word for four folded units, whatever their script.
inline uint64_t FoldedWord(const Char* units) {
  uint64_t word;
  if (FoldBlock(units, word)) return word;
  word = 0;
  for (int i = 0; i < 4; ++i) word |= uint64_t(Fold(units[i])) << (16 * i);
  return word;
}
}  // namespace

size_t TFieldNameIndex::TFoldedHash::operator()(StringView name) const {
  uint64_t h = 14695981039346656037ull ^ name.size();
  size_t i = 0;
  for (; i + 4 <= name.size(); i += 4) {
    h ^= FoldedWord(name.data() + i);
    h *= 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  for (; i < name.size(); ++i) {
    h ^= Fold(name[i]);
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h ^ (h >> 32));
}

bool TFieldNameIndex::TFoldedEqual::operator()(StringView key, StringView name) const {
  if (key.size() != name.size()) return false;
  size_t i = 0;
  for (; i + 4 <= key.size(); i += 4)
    if (FoldedWord(key.data() + i) != FoldedWord(name.data() + i)) return false;
  for (; i < key.size(); ++i)
    if (Fold(key[i]) != Fold(name[i])) return false;
  return true;
}

void TFieldNameIndex::Add(StringView name, TCustomKVField* field) { FEntries.try_emplace(UpperCase(name), field); }

TCustomKVField* TFieldNameIndex::Find(StringView name) const {
  auto it = FEntries.find(name);
  return it == FEntries.end() ? nullptr : it->second;
}

}  // namespace kv
