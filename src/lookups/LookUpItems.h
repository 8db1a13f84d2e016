// TLookUpItems: the stored items of a lookup, kept in a sorted collection that sorts by the
// lookup's RuntimeSortMethod (or keeps insertion order), and their resource form "Items": seven
// values per item, then the glyph as binary data when the item has one.
#pragma once

#include "lookups/LookUpItem.h"
#include "lookups/LookUpTypes.h"
#include "objects/SortedCollection.h"
#include "platform/classes/Persistent.h"

#include <cstdint>
#include <memory>

namespace kv {

class TCustomLookUp;
class TReader;
class TWriter;

// Case-sensitive comparison in the user's locale: as CompareText, and of two texts that differ
// only in case the one with the lower-case letter first goes first.
int LookUpCompareText(StringView a, StringView b);

// The collection of TLookUpItem objects of one lookup, ordered by Method. Its comparison and its
// binary search are written out for each method rather than called through a handler, so a
// sorted search costs a few text comparisons. Every item must be a TLookUpItem.
class TLookUpItemsCollection : public TCompareEventSortedCollection {
  KV_STREAMABLE(TLookUpItemsCollection, TCompareEventSortedCollection)

 public:
  TLookUpItemsCollection();

  // lsNoSort keeps insertion order (the collection is then not sorted).
  TLookUpSortMethod Method() const { return FMethod; }
  // Installs the order and re-sorts at once.
  void SetMethod(TLookUpSortMethod method);
  // IdStr comparisons ignore case (the lower-cased search of IndexOfIdStrIgnoreCase).
  bool IgnoreCase = false;

  int32_t Compare(const void* key1, const void* key2) override;
  bool Search(const void* key, int32_t& index) override;
  // A stable sort: equal keys keep their order.
  void Resort() override;
  TLookUpItem* Item(int32_t index) const { return static_cast<TLookUpItem*>(begin()[index]); }

 private:
  int32_t CompareItems(TLookUpItem& a, TLookUpItem& b) const;
  TLookUpSortMethod FMethod = lsNoSort;
};

class TLookUpItems : public TPersistent {
  KV_CLASS(TLookUpItems, TPersistent)
 public:
  explicit TLookUpItems(TCustomLookUp* owner = nullptr);
  // Unlinks and frees the items.
  ~TLookUpItems() override;

  TCustomLookUp* OwnerLookUp() const { return FOwner; }
  TPersistent* GetOwner() const override;
  int32_t Count() const { return FItems->Count(); }
  // nil for an index out of range.
  TLookUpItem* Items(int32_t index) const;
  TLookUpItemsCollection& Collection() { return *FItems; }

  // Inserts item (owned from now on), links it to the lookup and calls the lookup's Changed.
  void Add(std::unique_ptr<TLookUpItem> item);
  // Unlinks and removes item without freeing it; then Changed. False when it was not here.
  bool Remove(TCustomLookUpItem* item);
  // Unlinks and frees every item; then Changed.
  void Clear();
  TLookUpSortMethod SortMethod() const { return FItems->Method(); }
  void SetSortMethod(TLookUpSortMethod method) { FItems->SetMethod(method); }

  // The resource value "Items": a list of seven values per item (caption, stored hint, IdStr, Id,
  // Enabled, image index, has-glyph) and, when has-glyph, a binary value holding a 32-bit byte
  // count and the glyph as BMP. Reading replaces the items only when the whole list reads; a
  // wrong value fails at its place.
  void ReadItems(TReader& reader);
  void WriteItems(TWriter& writer);
  bool HasItems() const;

 private:
  void Unlink();
  TCustomLookUp* FOwner;
  std::unique_ptr<TLookUpItemsCollection> FItems;
};

}  // namespace kv
