#include "lookups/LookUpItems.h"

#include "lookups/CustomLookUp.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>
#include <vector>

namespace kv {

KV_REGISTER_STREAMABLE(TLookUpItemsCollection) {}

KV_REGISTER(TLookUpItems) { P.List(u"Items", &TLookUpItems::ReadItems, &TLookUpItems::WriteItems, &TLookUpItems::HasItems); }

int LookUpCompareText(StringView a, StringView b) {
  const size_t n = std::min(a.size(), b.size());
  int tie = 0;
  for (size_t i = 0; i < n; ++i) {
    const Char x = a[i], y = b[i];
    if (x == y) continue;
    const Char ux = UpCase(x), uy = UpCase(y);
    if (ux != uy) return ux < uy ? -1 : 1;
    if (tie == 0) tie = x != ux ? -1 : 1;  // x is the lower-case one: it goes first
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return tie;
}

// --- TLookUpItemsCollection --------------------------------------------------------------------

TLookUpItemsCollection::TLookUpItemsCollection() { SetFlags(true, true); }

void TLookUpItemsCollection::SetMethod(TLookUpSortMethod method) {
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
      return IgnoreCase ? CompareText(LowerCase(a.IdStr()), LowerCase(b.IdStr())) : LookUpCompareText(a.IdStr(), b.IdStr());
    case lsSortByCaption:
      return LookUpCompareText(a.Caption(), b.Caption());
    case lsSortByHint:
      return LookUpCompareText(a.GetHint(), b.GetHint());
    case lsNoSort:
      break;
  }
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
  if (NotSorted()) {
    for (int32_t i = 0; i < count; ++i)
      if (CompareItems(*static_cast<TLookUpItem*>(items[i]), wanted) == 0) {
        index = i;
        return true;
      }
    index = -1;
    return false;
  }
  TObject* const* first = std::lower_bound(items, items + count, &wanted, [this](TObject* item, TLookUpItem* k) {
    return CompareItems(*static_cast<TLookUpItem*>(item), *k) < 0;
  });
  index = static_cast<int32_t>(first - items);
  return first != items + count && CompareItems(*static_cast<TLookUpItem*>(*first), wanted) == 0;
}

void TLookUpItemsCollection::Resort() {
  if (NotSorted()) return;
  std::vector<TObject*> items(begin(), end());
  std::stable_sort(items.begin(), items.end(), [this](TObject* a, TObject* b) {
    return CompareItems(*static_cast<TLookUpItem*>(a), *static_cast<TLookUpItem*>(b)) < 0;
  });
  ReorderItems(items);
}

// --- TLookUpItems ------------------------------------------------------------------------------

TLookUpItems::TLookUpItems(TCustomLookUp* owner) : FOwner(owner), FItems(std::make_unique<TLookUpItemsCollection>()) {}

TLookUpItems::~TLookUpItems() {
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
  raw->SetOwnerLookUp(FOwner);
  if (FOwner) FOwner->Changed();
}

bool TLookUpItems::Remove(TCustomLookUpItem* item) {
  if (!item || FItems->Delete(item) < 0) return false;
  item->SetOwnerLookUp(nullptr);
  if (FOwner) FOwner->Changed();
  return true;
}

void TLookUpItems::Unlink() {
  for (TObject* item : *FItems) static_cast<TLookUpItem*>(item)->SetOwnerLookUp(nullptr);
}

void TLookUpItems::Clear() {
  Unlink();
  FItems->FreeAll();
  if (FOwner) FOwner->Changed();
}

bool TLookUpItems::HasItems() const { return FItems->Count() > 0; }

}  // namespace kv
