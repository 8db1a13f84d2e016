// The two lists every component keeps about others, built so that a module of many thousand
// components costs the same per component as one of ten:
//  - TComponentNames: an owner's components by name, without case (FindComponent, the check that
//    a name is unique);
//  - TComponentLinks: the components linked to one component by FreeNotification.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TComponent;

// Open addressing with linear probing over (hash, component) slots, so a look-up reads one
// contiguous run of slots and opens a component only when the hash matches. The hash folds case
// as SameText does; the names are the components' own.
class TComponentNames {
 public:
  static size_t HashOf(StringView name);
  TComponent* Find(StringView name) const;
  // c must have a name that is not in the index yet.
  void Add(TComponent* c);
  // Takes c out when it is in under its current name.
  void Remove(const TComponent* c);
  void Clear();

 private:
  struct TSlot {
    size_t Hash;
    TComponent* Component;  // nullptr: empty
  };
  void Grow();
  void Place(TSlot slot);

  std::vector<TSlot> FSlots;  // a power of two long, at most half full
  size_t FCount = 0;
};

// A short list held in place (most components are linked to one or two others); a long one (a
// lookup that a thousand fields name) moves to the heap and also keeps each entry's position, so
// linking and unlinking stay cheap. Removal moves the last entry into the gap.
class TComponentLinks {
 public:
  TComponentLinks();
  TComponentLinks(const TComponentLinks&) = delete;
  TComponentLinks& operator=(const TComponentLinks&) = delete;
  ~TComponentLinks();

  bool Empty() const { return FSize == 0; }
  bool Contains(TComponent* c) const { return Find(c) != kNotFound; }
  // False when c was there already.
  bool Add(TComponent* c);
  // False when c was not there.
  bool Remove(TComponent* c);
  TComponent* TakeLast();

 private:
  static constexpr size_t kNotFound = static_cast<size_t>(-1);
  static constexpr uint32_t kInline = 2;
  struct TIndex;

  size_t Find(TComponent* c) const;
  void TakeAt(size_t i);

  TComponent** FData = FInline;
  uint32_t FSize = 0;
  uint32_t FCapacity = kInline;
  TComponent* FInline[kInline] = {};
  std::unique_ptr<TIndex> FIndex;  // positions, for long lists
};

}  // namespace kv
