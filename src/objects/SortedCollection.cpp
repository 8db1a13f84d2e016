/*
 * Keeps collection items ordered by the key KeyOf gives under Compare, both of them overridable.
 * The base class answers -1 for every pair, and the subclasses compare through an object, through
 * an event, or answer 0. Search drives Insert and IndexOfKey: a binary search while sorted, a
 * linear scan while FNotSorted is set. Changing the duplicates or sorted flag calls Resort, which
 * can free items whose key repeats an earlier one. In the binary forms, the two flags follow the
 * inherited data; in XML they are attributes.
 */
#include "objects/SortedCollection.h"

#include "objects/Compare.h"
#include "objects/ObjectStream.h"
#include "platform/classes/Events.h"
#include "platform/xml/XmlDocument.h"

#include <vector>

namespace kv {

KV_REGISTER_STREAMABLE(TCustomSortedCollection) {}
// The two comparing subclasses are registered under the fixed codes 250 and 251.
KV_REGISTER_STREAMABLE_CODE(TCompareObjectSortedCollection, 250) {}
KV_REGISTER_STREAMABLE_CODE(TCompareEventSortedCollection, 251) {}
KV_REGISTER_STREAMABLE(TFileFormatsColl) {}

TCustomSortedCollection::TCustomSortedCollection(int32_t limit, const TStreamClass* itemClass)
    : TNotifyObjectCollection(limit, itemClass) {}

const void* TCustomSortedCollection::KeyOf(TObject* item) { return item; }
int32_t TCustomSortedCollection::Compare(const void*, const void*) { return -1; }

bool TCustomSortedCollection::Search(const void* key, int32_t& index) {
  TObject* const* items = begin();
  if (FNotSorted) {
    for (int32_t i = 0; i < Count(); ++i)
      if (Compare(KeyOf(items[i]), key) == 0) {
        index = i;
        return true;
      }
    // Unsorted and not found: the index is -1 rather than an insertion point.
    index = -1;
    return false;
  }
  // An equal key moves hi to the left, so with duplicates the result is the first equal item, e.g.
  // keys 1,3,3,5 and key 3 give index 1; without a match lo is the insertion point, so key 4 gives
  // 3.
  int32_t lo = 0;
  int32_t hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t c = Compare(KeyOf(items[mid]), key);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // Without duplicates any match will do: setting lo to mid ends the loop with lo on the
        // match.
        if (!FDuplicates) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

int32_t TCustomSortedCollection::Insert(TObject* item) {
  if (FNotSorted) {
    // Unsorted, a duplicate is the same item (IndexOf), not an equal key.
    if (!FDuplicates && IndexOf(item) >= 0) return -1;
    return AppendItem(item);
  }
  if (!item) throw ECollectionError(-1, ClassName());  // keys of nil cannot be compared
  int32_t index = 0;
  // With duplicates, Search gives the first equal item, so the new item goes in before the items
  // with the same key.
  if (Search(KeyOf(item), index) && !FDuplicates) return -1;
  return AtInsert(index, item);  // an index past the end appends, with the change reported
}

int32_t TCustomSortedCollection::IndexOfKey(TObject* item) {
  int32_t index = -1;
  return Search(KeyOf(item), index) ? index : -1;
}

void TCustomSortedCollection::SetDuplicates(bool value) {
  if (value == FDuplicates) return;
  // Changed is called before the flag changes.
  Modified = true;
  Changed();
  FDuplicates = value;
  if (!value) Resort();
}

void TCustomSortedCollection::SetSorted(bool value) {
  // Turning sorting off also calls Resort, which then returns at once.
  FNotSorted = !value;
  Resort();
}

void TCustomSortedCollection::Resort() {
  if (FNotSorted) return;
  // Binary insertion in the former order into a new list: equal keys keep their order, any
  // comparison (even an inconsistent one) is safe, and the collection is untouched until every
  // comparison has been made.
  std::vector<TObject*> sorted;
  std::vector<TObject*> nils;
  std::vector<TObject*> rejected;
  sorted.reserve(static_cast<size_t>(Count()));
  {
    // The notify handler is detached while the keys are compared; Restore puts it back when the
    // block is left, also when Compare raises.
    TNotifyItemEvent notify = std::move(OnNotify);
    OnNotify = nullptr;
    struct Restore {
      TNotifyItemEvent& target;
      TNotifyItemEvent& saved;
      ~Restore() { target = std::move(saved); }
    } restore{OnNotify, notify};
    for (TObject* item : *this) {
      if (!item) {
        nils.push_back(item);
        continue;
      }
      const void* key = KeyOf(item);
      size_t lo = 0;
      size_t hi = sorted.size();
      while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        // Using <= 0 puts an item after every equal key, so keys 2a,1,2b end as 1,2a,2b.
        if (Compare(KeyOf(sorted[mid]), key) <= 0)
          lo = mid + 1;
        else
          hi = mid;
      }
      // Without duplicates, only the predecessor needs checking; the first item with a key is kept
      // and the later ones are rejected.
      if (!FDuplicates && lo > 0 && Compare(KeyOf(sorted[lo - 1]), key) == 0)
        rejected.push_back(item);
      else
        sorted.insert(sorted.begin() + static_cast<ptrdiff_t>(lo), item);
    }
  }
  // Nil items cannot be compared, so they go to the end in their former order.
  sorted.insert(sorted.end(), nils.begin(), nils.end());
  ReorderItems(sorted);
  // Rejected items are freed only after the reorder, with notifications around each one.
  for (TObject* item : rejected) {
    Notify(item, cnFreeing);
    FreeItem(item);
    Notify(item, cnFreed);
  }
  DoChange();
}

void TCustomSortedCollection::ReadFlags(TObjectStream& stream) {
  // Duplicates is read first, then the unsorted flag, the order WriteFlags uses.
  const bool duplicates = stream.ReadBoolean();
  SetFlags(duplicates, stream.ReadBoolean());
}

void TCustomSortedCollection::WriteFlags(TObjectStream& stream) {
  stream.WriteBoolean(FDuplicates);
  stream.WriteBoolean(FNotSorted);
}

void TCustomSortedCollection::Load(TObjectStream& stream) {
  TNotifyObjectCollection::Load(stream);
  ReadFlags(stream);
}

void TCustomSortedCollection::LoadShort(TObjectStream& stream) {
  TNotifyObjectCollection::LoadShort(stream);
  ReadFlags(stream);
}

void TCustomSortedCollection::LoadWide(TObjectStream& stream) {
  TNotifyObjectCollection::LoadWide(stream);
  ReadFlags(stream);
}

void TCustomSortedCollection::Store(TObjectStream& stream) {
  TNotifyObjectCollection::Store(stream);
  WriteFlags(stream);
}

void TCustomSortedCollection::StoreShort(TObjectStream& stream) {
  TNotifyObjectCollection::StoreShort(stream);
  WriteFlags(stream);
}

void TCustomSortedCollection::StoreWide(TObjectStream& stream) {
  TNotifyObjectCollection::StoreWide(stream);
  WriteFlags(stream);
}

void TCustomSortedCollection::StoreXmlAttributes(TXmlElement& element) {
  element.SetAttributeBool(u"Duplicates", FDuplicates);
  // NotSorted is written only when set; on loading, a missing attribute keeps the current value.
  if (FNotSorted) element.SetAttributeBool(u"NotSorted", true);
}

void TCustomSortedCollection::LoadXmlAttributes(const TXmlElement& element) {
  SetFlags(element.AttributeBool(u"Duplicates", FDuplicates), element.AttributeBool(u"NotSorted", FNotSorted));
}

void TCustomSortedCollection::CopyDataTo(TStreamableObject& dest) {
  auto& target = static_cast<TCustomSortedCollection&>(dest);
  target.FNotSorted = true;  // the copies keep the source order
  TNotifyObjectCollection::CopyDataTo(dest);
  target.SetFlags(FDuplicates, FNotSorted);
}

int32_t TCompareObjectSortedCollection::Compare(const void* key1, const void* key2) {
  // Without a compare object every pair answers -1.
  return FCompareObject ? FCompareObject->Compare(key1, key2) : -1;
}

void TCompareObjectSortedCollection::CopyDataTo(TStreamableObject& dest) {
  TCustomSortedCollection::CopyDataTo(dest);
  static_cast<TCompareObjectSortedCollection&>(dest).FCompareObject = FCompareObject;
}

int32_t TCompareEventSortedCollection::Compare(const void* key1, const void* key2) {
  return FireEventOr(OnCompare, -1, key1, key2);
}

void TCompareEventSortedCollection::CopyDataTo(TStreamableObject& dest) {
  TCustomSortedCollection::CopyDataTo(dest);
  static_cast<TCompareEventSortedCollection&>(dest).OnCompare = OnCompare;
}

// Every pair is equal, so any two file formats compare as the same key.
int32_t TFileFormatsColl::Compare(const void*, const void*) { return 0; }

}  // namespace kv
