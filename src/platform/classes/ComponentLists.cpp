/*
 * Keeps the two per-component lists. TComponentNames is a linear-probing table of (hash,
 * component) slots, a power of two long and at most half full. Its Remove shifts later entries
 * back into the gap, so an empty slot always ends a probe run. TComponentLinks is an array that
 * starts in its two inline slots and doubles onto the heap when full. It keeps a
 * pointer-to-position map from 16 entries until it drops below 8.
 */
#include "platform/classes/ComponentLists.h"

#include "platform/classes/Component.h"

#include <algorithm>
#include <unordered_map>

namespace kv {

// ---- Names

size_t TComponentNames::HashOf(StringView name) {
  uint64_t h = 14695981039346656037ull;
  for (Char c : name) {
    // ASCII letters are upcased inline and other characters through UpCase, so names that differ
    // only in case hash alike, as Find's SameText match needs.
    const Char u = c < 0x80 ? (c >= u'a' && c <= u'z' ? static_cast<Char>(c - 32) : c) : UpCase(c);
    h = (h ^ u) * 1099511628211ull;
  }
  return static_cast<size_t>(h ^ (h >> 32));
}

TComponent* TComponentNames::Find(StringView name) const {
  // Before the first Add or after Clear there are no slots, so the mask below would wrap.
  if (FCount == 0) return nullptr;
  const size_t hash = HashOf(name);
  const size_t mask = FSlots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const TSlot& slot = FSlots[i];
    if (!slot.Component) return nullptr;
    if (slot.Hash == hash) {
      const String& own = slot.Component->FName;
      if (own == name || SameText(own, name)) return slot.Component;
    }
  }
}

void TComponentNames::Add(TComponent* c) {
  // With 8 of 16 slots used, adding a ninth doubles the table to 32 first; the first Add grows it
  // from 0 to 16.
  if ((FCount + 1) * 2 > FSlots.size()) Grow();
  Place({HashOf(c->FName), c});
  ++FCount;
}

void TComponentNames::Place(TSlot slot) {
  const size_t mask = FSlots.size() - 1;
  size_t i = slot.Hash & mask;
  while (FSlots[i].Component) i = (i + 1) & mask;
  FSlots[i] = slot;
}

void TComponentNames::Grow() {
  std::vector<TSlot> old(std::max<size_t>(FSlots.size() * 2, 16), TSlot{0, nullptr});
  old.swap(FSlots);
  for (const TSlot& slot : old)
    if (slot.Component) Place(slot);
}

void TComponentNames::Remove(const TComponent* c) {
  if (FCount == 0 || c->FName.empty()) return;
  const size_t mask = FSlots.size() - 1;
  size_t i = HashOf(c->FName) & mask;
  while (FSlots[i].Component != c) {
    if (!FSlots[i].Component) return;
    i = (i + 1) & mask;
  }
  // Entries after the gap that may not stay past it move back into it (no tombstones).
  for (size_t j = i;;) {
    j = (j + 1) & mask;
    if (!FSlots[j].Component) break;
    const size_t home = FSlots[j].Hash & mask;
    // An entry stays when its home lies cyclically in (i, j]; otherwise probing from its home
    // would stop at the gap, so it moves back. Example, mask 15, i 14, j 1: home 0 stays, home 10
    // moves.
    const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (stays) continue;
    FSlots[i] = FSlots[j];
    i = j;
  }
  FSlots[i] = TSlot{0, nullptr};
  --FCount;
}

void TComponentNames::Clear() {
  FSlots.clear();
  FCount = 0;
}

// ---- Links

struct TComponentLinks::TIndex {
  std::unordered_map<TComponent*, size_t> Where;
};

namespace {
constexpr uint32_t kIndexFrom = 16;
}  // namespace

TComponentLinks::TComponentLinks() = default;

TComponentLinks::~TComponentLinks() {
  if (FData != FInline) delete[] FData;
}

size_t TComponentLinks::Find(TComponent* c) const {
  if (FIndex) {
    auto it = FIndex->Where.find(c);
    return it == FIndex->Where.end() ? kNotFound : it->second;
  }
  for (uint32_t i = 0; i < FSize; ++i)
    if (FData[i] == c) return i;
  return kNotFound;
}

bool TComponentLinks::Add(TComponent* c) {
  if (Find(c) != kNotFound) return false;
  if (FSize == FCapacity) {
    auto* grown = new TComponent*[FCapacity * 2];
    std::copy(FData, FData + FSize, grown);
    if (FData != FInline) delete[] FData;
    FData = grown;
    FCapacity *= 2;
  }
  FData[FSize++] = c;
  if (FIndex) {
    FIndex->Where.emplace(c, FSize - 1);
  } else if (FSize >= kIndexFrom) {
    FIndex = std::make_unique<TIndex>();
    for (uint32_t i = 0; i < FSize; ++i) FIndex->Where.emplace(FData[i], i);
  }
  return true;
}

bool TComponentLinks::Remove(TComponent* c) {
  const size_t i = Find(c);
  if (i == kNotFound) return false;
  TakeAt(i);
  return true;
}

TComponent* TComponentLinks::TakeLast() {
  TComponent* c = FData[FSize - 1];
  TakeAt(FSize - 1);
  return c;
}

void TComponentLinks::TakeAt(size_t i) {
  if (FIndex) FIndex->Where.erase(FData[i]);
  if (i + 1 != FSize) {
    FData[i] = FData[FSize - 1];
    if (FIndex) FIndex->Where[FData[i]] = i;
  }
  --FSize;
  if (FIndex && FSize < kIndexFrom / 2) FIndex.reset();
}

}  // namespace kv
