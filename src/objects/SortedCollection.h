// Sorted collections: items ordered by a key (KeyOf) and a comparison (Compare), binary search, and
// the choice whether equal keys may coexist (Duplicates). With sorting off (NotSorted) the
// collection keeps insertion order and searches linearly.
#pragma once

#include "objects/ObjectCollection.h"

#include <cstdint>
#include <functional>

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
