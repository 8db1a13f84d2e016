// TLookUpItems: the stored items of a lookup, kept in a sorted collection that sorts by the
// lookup's RuntimeSortMethod (or keeps insertion order), and their resource form "Items": seven
// values per item, then the glyph as binary data when the item has one.
#pragma once

#include "lookups/LookUpCaptionIndex.h"
#include "lookups/LookUpItem.h"
#include "lookups/LookUpTypes.h"
#include "objects/SortedCollection.h"
#include "platform/classes/Persistent.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace kv {

class TCustomLookUp;
class TReader;

// The process-wide item used only as the key of sorted searches (set up by the lookups unit).
TLookUpItem& LookUpSearchItem();
class TWriter;

// Case-sensitive comparison in the user's locale: as CompareText, and of two texts that differ
// only in case the one with the lower-case letter first goes first.
int LookUpCompareText(StringView a, StringView b);

// The collection of TLookUpItem objects of one lookup, ordered by Method. Its comparison and its
// binary search are written out for each method rather than called through a handler. Every item
// must be a TLookUpItem.
//
// FindId and FindText answer as the binary search does (the first item whose key equals), and once a lookup has
// been searched often enough since its last change (Count / 16 searches, at least 8) it answers from
// a hash index of the sort key built then: building costs about as much as the searches before it,
// so a lookup that changes between every few searches never pays more than twice, and one that is
// searched much more often than it changes (the usual case) pays a hash look-up per search. Any
// change of the items or of an item's key drops the index.
class TLookUpItemsCollection : public TCompareEventSortedCollection {
  KV_STREAMABLE(TLookUpItemsCollection, TCompareEventSortedCollection)

 public:
  TLookUpItemsCollection();
  ~TLookUpItemsCollection() override;

  // lsNoSort keeps insertion order (the collection is then not sorted).
  TLookUpSortMethod Method() const { return FMethod; }
  // Installs the order and re-sorts at once.
  void SetMethod(TLookUpSortMethod method);
  // IdStr comparisons ignore case (the lower-cased search of IndexOfIdStrIgnoreCase).
  bool IgnoreCase = false;

  int32_t Compare(const void* key1, const void* key2) override;
  bool Search(const void* key, int32_t& index) override;
  // The item whose key under Method is id or text (see above): false with index -1 or the place
  // where the key would go. Text keys compare exactly; IgnoreCase searches take the binary search.
  bool FindId(int32_t id, int32_t& index) {
    // The index in place answers at once: this is the whole cost of a search in a busy lookup.
    if (FIndexValid && FMethod == lsSortById) {
      const auto it = FIdIndex.find(id);
      index = it != FIdIndex.end() ? it->second : -1;
      return index >= 0;
    }
    return FindIdSlow(id, index);
  }
  bool FindText(StringView text, int32_t& index);
  // An item's key changed, or the items did: the index is rebuilt when it is needed again.
  void InvalidateIndex() {
    FIndexValid = false;
    FSearchesSinceChange = 0;
    FCaptionIndex.Invalidate();
  }
  // The caption tables when they answer this search (built now when it is their turn), else nil:
  // the caller walks the items. Kept in any order and sort method; dropped with the other index.
  const TLookUpCaptionIndex* CaptionIndex();
  // Whether the caption tables answer now (tests check that a change dropped them).
  bool CaptionIndexBuilt() const { return FCaptionIndex.Valid(); }
  void Notify(TObject* item, uint8_t action) override;
  // A stable sort: equal keys keep their order.
  void Resort() override;
  TLookUpItem* Item(int32_t index) const { return static_cast<TLookUpItem*>(begin()[index]); }

 private:
  int32_t CompareItems(TLookUpItem& a, TLookUpItem& b) const;
  // The text the method sorts by (hint: the stored hint, or the caption without one).
  const String& TextKey(const TLookUpItem& item) const;
  void BuildIndex();
  // Whether the hash index answers this search (built now when the searches since the last change
  // have paid for it).
  bool UseIndex();
  bool FindIdSlow(int32_t id, int32_t& index);
  TLookUpSortMethod FMethod = lsNoSort;
  bool FIndexValid = false;
  int32_t FSearchesSinceChange = 0;
  std::unordered_map<int32_t, int32_t> FIdIndex;
  // Keys are views of the items' own texts: valid while the index is (a key change drops it).
  std::unordered_map<StringView, int32_t> FTextIndex;
  TLookUpCaptionIndex FCaptionIndex;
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
