// Sorted collections: items ordered by a key (KeyOf) and a comparison (Compare), binary search, and
// the choice whether equal keys may coexist (Duplicates). With sorting off (NotSorted) the
// collection keeps insertion order and searches linearly.
#pragma once

#include "objects/ObjectCollection.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace kv {

class TCompare;

class TCustomSortedCollection : public TNotifyObjectCollection {
  KV_STREAMABLE(TCustomSortedCollection, TNotifyObjectCollection)

 public:
  // Starts with Duplicates true and sorting on.
  explicit TCustomSortedCollection(int32_t limit = 0, const TStreamClass* itemClass = nullptr);

  bool Duplicates() const { return FDuplicates; }
  bool NotSorted() const { return FNotSorted; }
  bool Sorted() const { return !FNotSorted; }
  bool IsSorted() const { return !FNotSorted; }

  // The key of an item; the item itself by default.
  virtual const void* KeyOf(TObject* item);
  // Puts the items in key order again; equal keys keep their order, and without Duplicates the
  // later of two equal items is freed (OnNotify sees only those frees).
  virtual void Resort();
  // Negative: key1 before key2; 0 equal; positive after. -1 by default, so a plain sorted
  // collection appends in insertion order and never finds anything.
  virtual int32_t Compare(const void* key1, const void* key2);

  // Sorted: inserts at the key's place; an equal key without Duplicates is refused with -1 (the
  // caller keeps the item). Not sorted: appends, refusing the same object twice without Duplicates.
  int32_t Insert(TObject* item) override;
  using TNotifyObjectCollection::Insert;  // the overload taking ownership
  // Sorted: binary search; with Duplicates, index is the first of the equal items (or where the
  // key would go). Not sorted: the first equal item, else index -1.
  bool Search(const void* key, int32_t& index) override;
  // Position of an item with the item's key, or -1.
  int32_t IndexOfKey(TObject* item);
  // Turning Duplicates off re-sorts (and frees duplicates).
  void SetDuplicates(bool value);
  void SetSorted(bool value);

  // The stored items are placed in their stored order and the two flags are read back after them.
  void Load(TObjectStream& stream) override;
  void LoadShort(TObjectStream& stream) override;
  void LoadWide(TObjectStream& stream) override;
  void Store(TObjectStream& stream) override;
  void StoreShort(TObjectStream& stream) override;
  void StoreWide(TObjectStream& stream) override;

 protected:
  void CopyDataTo(TStreamableObject& dest) override;
  void StoreXmlAttributes(TXmlElement& element) override;
  void LoadXmlAttributes(const TXmlElement& element) override;
  // Sets the flags without re-sorting (readers and copies).
  void SetFlags(bool duplicates, bool notSorted) {
    FDuplicates = duplicates;
    FNotSorted = notSorted;
  }

 private:
  void ReadFlags(TObjectStream& stream);
  void WriteFlags(TObjectStream& stream);

  bool FDuplicates = true;
  bool FNotSorted = false;
};

// The key of an item that is one of its data members: TMemberKey<&TItem::Code>.
template <auto Member>
struct TMemberKey;
template <class TItem, class TKey, TKey TItem::*Member>
struct TMemberKey<Member> {
  const TKey& operator()(const TItem& item) const { return item.*Member; }
};

// The ascending order of keys that have operator<: -1, 0 or 1.
struct TAscendingKeys {
  template <class TKey>
  int32_t operator()(const TKey& a, const TKey& b) const {
    return a < b ? -1 : (b < a ? 1 : 0);
  }
};

// A sorted collection whose items are all TItem, with the key (TKeyOf, which answers a reference
// to a key inside the item) and the comparison (TCompareKeys) known when it is compiled. Searching
// and inserting then run a binary search with both inlined, without the two virtual calls per
// step of the general collection. KeyOf and Compare are final: a class that needs another key or
// order derives from TCustomSortedCollection (or gives other template arguments) instead, so the
// fast search can never disagree with them. Nil and items of another class must not be inserted.
template <class TItem, class TKeyOf, class TCompareKeys = TAscendingKeys>
class TSortedCollectionOf : public TCustomSortedCollection {
  static_assert(std::is_lvalue_reference_v<std::invoke_result_t<TKeyOf, const TItem&>>,
                "the key must live in the item: KeyOf hands out its address");

 public:
  using TKey = std::remove_cvref_t<std::invoke_result_t<TKeyOf, const TItem&>>;
  using TCustomSortedCollection::TCustomSortedCollection;

  const void* KeyOf(TObject* item) final { return &TKeyOf()(*static_cast<const TItem*>(item)); }
  int32_t Compare(const void* key1, const void* key2) final {
    return TCompareKeys()(*static_cast<const TKey*>(key1), *static_cast<const TKey*>(key2));
  }
  // key points to a TKey, as KeyOf answers.
  bool Search(const void* key, int32_t& index) override { return SearchKey(*static_cast<const TKey*>(key), index); }

  // The same answers as Search, by key value.
  bool SearchKey(const TKey& key, int32_t& index) {
    TObject* const* items = begin();
    const auto count = static_cast<size_t>(Count());
    if (NotSorted()) {
      for (size_t i = 0; i < count; ++i)
        if (CompareItem(items[i], key) == 0) {
          index = static_cast<int32_t>(i);
          return true;
        }
      index = -1;
      return false;
    }
    // The first item not below key: with distinct keys that is the equal item itself, as the
    // general search answers; with Duplicates, the first of the equal items.
    TObject* const* first = std::lower_bound(items, items + count, key, [](TObject* item, const TKey& k) {
      return CompareItem(item, k) < 0;
    });
    index = static_cast<int32_t>(first - items);
    return first != items + count && CompareItem(*first, key) == 0;
  }

  TItem* Item(int32_t index) { return static_cast<TItem*>(At(index)); }

 private:
  static int32_t CompareItem(TObject* item, const TKey& key) {
    return TCompareKeys()(TKeyOf()(*static_cast<const TItem*>(item)), key);
  }
};

// Sorted collection that asks a TCompare component (registration code 250).
class TCompareObjectSortedCollection : public TCustomSortedCollection {
  KV_STREAMABLE(TCompareObjectSortedCollection, TCustomSortedCollection)

 public:
  using TCustomSortedCollection::TCustomSortedCollection;
  TCompare* FCompareObject = nullptr;  // not owned
  int32_t Compare(const void* key1, const void* key2) override;

 protected:
  void CopyDataTo(TStreamableObject& dest) override;
};

using TKeyCompareEvent = std::function<int32_t(const void* key1, const void* key2)>;

// Sorted collection that asks a handler (registration code 251).
class TCompareEventSortedCollection : public TCustomSortedCollection {
  KV_STREAMABLE(TCompareEventSortedCollection, TCustomSortedCollection)

 public:
  using TCustomSortedCollection::TCustomSortedCollection;
  TKeyCompareEvent OnCompare;
  int32_t Compare(const void* key1, const void* key2) override;

 protected:
  void CopyDataTo(TStreamableObject& dest) override;
};

// Collection of file formats: every key compares equal. One instance exists from start-up.
class TFileFormatsColl : public TCustomSortedCollection {
  KV_STREAMABLE(TFileFormatsColl, TCustomSortedCollection)

 public:
  using TCustomSortedCollection::TCustomSortedCollection;
  int32_t Compare(const void* key1, const void* key2) override;
};

// The process-wide file formats collection (Duplicates false), nil outside start-up and shutdown.
TFileFormatsColl* FileFormats();

}  // namespace kv
