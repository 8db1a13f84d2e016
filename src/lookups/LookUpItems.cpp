/*
 * Keeps a lookup's TLookUpItem objects sorted by one of the lookup sort methods. Searches use a
 * shared search item as the key of a binary search, or a hash index once enough searches have run
 * since the last change. Every insert and delete passes through Notify, which drops the hash and
 * caption indexes. TLookUpItems owns the items, links each to the owner lookup, and calls the
 * lookup's Changed after each Add, Remove or Clear.
 */
#include "lookups/LookUpItems.h"

#include "lookups/CustomLookUp.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>
#include <vector>

namespace kv {

KV_REGISTER_STREAMABLE(TLookUpItemsCollection) {}

KV_REGISTER(TLookUpItems) { P.List(u"Items", &TLookUpItems::ReadItems, &TLookUpItems::WriteItems, &TLookUpItems::HasItems); }

// Letters are compared without case first, and only then by case. "abc" against "aBc" answers -1,
// because lower-case 'b' goes first. "ab" against "ABC" answers -1, because the shorter text goes
// first and length outranks the earlier case tie.
int LookUpCompareText(StringView a, StringView b) {
  const size_t n = std::min(a.size(), b.size());
  int tie = 0;
  for (size_t i = 0; i < n; ++i) {
    const Char x = a[i], y = b[i];
    if (x == y) continue;
    const Char ux = UpCase(x), uy = UpCase(y);
    if (ux != uy) return ux < uy ? -1 : 1;
    // Only the first difference in case is recorded.
    if (tie == 0) tie = x != ux ? -1 : 1;  // x is the lower-case one: it goes first
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return tie;
}

// --- TLookUpItemsCollection --------------------------------------------------------------------

TLookUpItemsCollection::TLookUpItemsCollection() { SetFlags(true, true); }

TLookUpItemsCollection::~TLookUpItemsCollection() { FreeAll(); }

void TLookUpItemsCollection::Notify(TObject* item, uint8_t action) {
  // Any insert or delete drops the indexes before the base collection handles it.
  InvalidateIndex();
  TCompareEventSortedCollection::Notify(item, action);
}

const String& TLookUpItemsCollection::TextKey(const TLookUpItem& item) const {
  switch (FMethod) {
    case lsSortByIdStr:
      return item.IdStr();
    case lsSortByHint:
      // This mirrors TLookUpItem::GetHint without a copy. It returns a reference to the item's own
      // string, which the text index keeps as a view.
      return item.StoredHint().empty() ? item.Caption() : item.StoredHint();
    default:
      return item.Caption();
  }
}

void TLookUpItemsCollection::BuildIndex() {
  FIdIndex.clear();
  FTextIndex.clear();
  const int32_t count = Count();
  if (FMethod == lsSortById) {
    FIdIndex.reserve(static_cast<size_t>(count));
    // emplace keeps the first of several equal Ids. Because the order is a stable sort, the first
    // equal is the lowest index, which is what lower_bound finds.
    for (int32_t i = 0; i < count; ++i) FIdIndex.emplace(Item(i)->LookUpId(), i);  // the first of equals stays
  } else {
    FTextIndex.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) FTextIndex.emplace(TextKey(*Item(i)), i);
  }
  FIndexValid = true;
}

bool TLookUpItemsCollection::UseIndex() {
  // Equal keys under the case-sensitive order are equal texts, so a hash of the exact key agrees
  // with the binary search; the lower-cased search of IndexOfIdStrIgnoreCase does not.
  if (NotSorted() || IgnoreCase || FMethod == lsNoSort) return false;
  if (!FIndexValid) {
    // With 320 items the threshold is max(8, 20) = 20. The counter is incremented before the test,
    // so the 20th search since the last change builds the index and uses it. With 16 items or
    // fewer the threshold is 8.
    if (++FSearchesSinceChange < std::max(8, Count() / 16)) return false;
    BuildIndex();
  }
  return true;
}

const TLookUpCaptionIndex* TLookUpItemsCollection::CaptionIndex() {
  bool mustBuild = false;
  // When Ready answers false the caller walks the items. When it asks for a build, the tables are
  // filled from every item's caption in collection order.
  if (!FCaptionIndex.Ready(mustBuild)) return nullptr;
  if (mustBuild) {
    const int32_t count = Count();
    FCaptionIndex.Clear(count);
    for (int32_t i = 0; i < count; ++i) FCaptionIndex.Add(i, Item(i)->Caption());
    FCaptionIndex.Done();
  }
  return &FCaptionIndex;
}

bool TLookUpItemsCollection::FindIdSlow(int32_t id, int32_t& index) {
  if (FMethod == lsSortById && UseIndex()) {
    const auto it = FIdIndex.find(id);
    // A miss through the index answers -1, not the insertion point that the binary search gives.
    index = it != FIdIndex.end() ? it->second : -1;
    return index >= 0;
  }
  TLookUpItem& key = LookUpSearchItem();
  key.StoreId(id);
  return Search(&key, index);
}

bool TLookUpItemsCollection::FindText(StringView text, int32_t& index) {
  if (FMethod != lsSortById && UseIndex()) {
    const auto it = FTextIndex.find(text);
    index = it != FTextIndex.end() ? it->second : -1;
    return index >= 0;
  }
  TLookUpItem& key = LookUpSearchItem();
  // A String is made because the Store methods take String.
  const String value(text);
  switch (FMethod) {
    case lsSortByIdStr:
      key.StoreIdStr(value);
      break;
    case lsSortByHint:
      // The caption is cleared so the shared key's earlier caption cannot leak in. Without this,
      // an earlier caption "Foo" and a hint search for "" would make GetHint answer "Foo".
      key.StoreCaption(String());
      key.StoreHint(value);
      break;
    default:
      key.StoreCaption(value);
      break;
  }
  return Search(&key, index);
}

void TLookUpItemsCollection::SetMethod(TLookUpSortMethod method) {
  // The order changes, so the indexes built under the old order are dropped first.
  InvalidateIndex();
  FMethod = method;
  // Off and on again, so that the items are put in the new order at once.
  SetFlags(true, true);
  if (method != lsNoSort) SetSorted(true);
}

int32_t TLookUpItemsCollection::CompareItems(TLookUpItem& a, TLookUpItem& b) const {
  switch (FMethod) {
    case lsSortById:
      return a.LookUpId() < b.LookUpId() ? -1 : (a.LookUpId() > b.LookUpId() ? 1 : 0);
    case lsSortByIdStr:
      // With IgnoreCase set, both IdStrs are lower-cased before CompareText, so "ABC" and "abc"
      // are equal.
      return IgnoreCase ? CompareText(LowerCase(a.IdStr()), LowerCase(b.IdStr())) : LookUpCompareText(a.IdStr(), b.IdStr());
    case lsSortByCaption:
      return LookUpCompareText(a.Caption(), b.Caption());
    case lsSortByHint:
      // The hint comparison uses GetHint, which falls back to the caption, matching TextKey.
      return LookUpCompareText(a.GetHint(), b.GetHint());
    case lsNoSort:
      break;
  }
  // Under lsNoSort every pair compares equal.
  return 0;
}

int32_t TLookUpItemsCollection::Compare(const void* key1, const void* key2) {
  auto* a = static_cast<TLookUpItem*>(const_cast<void*>(key1));
  auto* b = static_cast<TLookUpItem*>(const_cast<void*>(key2));
  return CompareItems(*a, *b);
}

bool TLookUpItemsCollection::Search(const void* key, int32_t& index) {
  auto& wanted = *static_cast<TLookUpItem*>(const_cast<void*>(key));
  TObject* const* items = begin();
  const int32_t count = Count();
  // An unsorted collection is scanned in order for the first equal item, and a miss answers -1.
  if (NotSorted()) {
    for (int32_t i = 0; i < count; ++i)
      if (CompareItems(*static_cast<TLookUpItem*>(items[i]), wanted) == 0) {
        index = i;
        return true;
      }
    index = -1;
    return false;
  }
  // lower_bound gives the first item not less than the key. That is the first of the equal items,
  // or the place where the key would go.
  TObject* const* first = std::lower_bound(items, items + count, &wanted, [this](TObject* item, TLookUpItem* k) {
    return CompareItems(*static_cast<TLookUpItem*>(item), *k) < 0;
  });
  index = static_cast<int32_t>(first - items);
  return first != items + count && CompareItems(*static_cast<TLookUpItem*>(*first), wanted) == 0;
}

void TLookUpItemsCollection::Resort() {
  InvalidateIndex();
  if (NotSorted()) return;
  // A stable sort on a copy means items with equal keys keep their relative order when
  // ReorderItems puts them back.
  std::vector<TObject*> items(begin(), end());
  std::stable_sort(items.begin(), items.end(), [this](TObject* a, TObject* b) {
    return CompareItems(*static_cast<TLookUpItem*>(a), *static_cast<TLookUpItem*>(b)) < 0;
  });
  ReorderItems(items);
}

// --- TLookUpItems ------------------------------------------------------------------------------

TLookUpItems::TLookUpItems(TCustomLookUp* owner) : FOwner(owner), FItems(std::make_unique<TLookUpItemsCollection>()) {}

TLookUpItems::~TLookUpItems() {
  // Items are unlinked before they are freed. Otherwise each item's destructor would call
  // RemoveItem on the owner during teardown.
  Unlink();
  FItems->FreeAll();
}

TPersistent* TLookUpItems::GetOwner() const { return FOwner; }

TLookUpItem* TLookUpItems::Items(int32_t index) const {
  if (index < 0 || index >= FItems->Count()) return nullptr;
  return FItems->Item(index);
}

void TLookUpItems::Add(std::unique_ptr<TLookUpItem> item) {
  if (!item) return;
  TLookUpItem* raw = item.get();
  FItems->Insert(std::move(item));
  // The item is linked only after Insert has taken ownership of it.
  raw->SetOwnerLookUp(FOwner);
  if (FOwner) FOwner->Changed();
}

bool TLookUpItems::Remove(TCustomLookUpItem* item) {
  // A negative result from Delete means the item was not in this collection.
  if (!item || FItems->Delete(item) < 0) return false;
  item->SetOwnerLookUp(nullptr);
  if (FOwner) FOwner->Changed();
  return true;
}

void TLookUpItems::Unlink() {
  for (TObject* item : *FItems) static_cast<TLookUpItem*>(item)->SetOwnerLookUp(nullptr);
}

void TLookUpItems::Clear() {
  // As in the destructor, unlinking first keeps the freed items from calling back into the owner.
  Unlink();
  FItems->FreeAll();
  if (FOwner) FOwner->Changed();
}

bool TLookUpItems::HasItems() const { return FItems->Count() > 0; }

}  // namespace kv
