/*
 * Keeps a collection's ordered item list and the link from each item back to its collection. Items
 * join and leave only through InsertItem and RemoveItem, reached from the item's SetCollection, so
 * an item's FCollection and the list always agree. Each change goes to Notify, then to Changed,
 * which calls the virtual Update only while FUpdateCount is zero. Add raises FAdding so that the
 * join made from the item's constructor stays silent, and it announces the item once construction
 * has finished.
 */
#include "platform/classes/Collection.h"

#include "platform/classes/UpdateGuard.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>
#include <iterator>

namespace kv {

KV_REGISTER(TCollectionItem) {}
KV_REGISTER(TCollection) {}
KV_REGISTER(TOwnedCollection) {}

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* value) {
  // Leaves the old collection before joining the new one; a null value leaves the item with no
  // collection.
  if (value == FCollection) return;
  if (FCollection) FCollection->RemoveItem(this);
  if (value) value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& items = FCollection->FItems;
  return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int value) {
  const int current = Index();
  if (current < 0 || value == current) return;
  auto& items = FCollection->FItems;
  // The clamp uses the count before the erase, which is the valid range for the insert after it:
  // with 3 items, SetIndex(9) on index 0 clamps to 2, the erase leaves 2 items, and the insert at
  // 2 appends.
  value = std::clamp(value, 0, static_cast<int>(items.size()) - 1);
  items.erase(items.begin() + current);
  items.insert(items.begin() + value, this);
  // The order of several items changed, so Update gets nullptr.
  Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

void TCollectionItem::Changed(bool allItems) {
  // An item without a collection, or one changed during an update, reports nothing.
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(allItems ? nullptr : this);
}

TCollection::TCollection(TCollectionItemClass itemClass) : FItemClass(itemClass) {}

TCollection::~TCollection() {
  // Clear's own EndUpdate only brings the count back to 1, so no Update runs while the collection
  // is torn down.
  FUpdateCount = 1;
  Clear();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
  return FItems[index];
}

TCollectionItem* TCollection::Add() {
  // The item joins from its constructor; its notification waits until it is complete.
  FAdding = true;
  TCollectionItem* item;
  try {
    // The item's constructor joins through InsertItem, which stays silent while FAdding is set.
    item = FItemClass.Create(this);
  } catch (...) {
    FAdding = false;
    throw;
  }
  FAdding = false;
  // An item whose constructor did not join is added now; FAdding is already clear, so InsertItem
  // announces it.
  if (item->FCollection != this) {
    item->SetCollection(this);
  } else {
    Notify(item, TCollectionNotification::cnAdded);
    Changed();
  }
  return item;
}

TCollectionItem* TCollection::Insert(int index) {
  if (index < 0 || index > Count()) throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
  TCollectionItem* item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(int index) {
  // An item's Delete notifies cnDeleting and then cnExtracting; the destructor's
  // SetCollection(nullptr) then does nothing because FCollection is already null.
  TCollectionItem* item = Items(index);
  Notify(item, TCollectionNotification::cnDeleting);
  RemoveItem(item);  // while the item is still whole
  delete item;
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  // Every removal's Changed is held back, and EndUpdate calls Update once at the end.
  BeginUpdate();
  while (!FItems.empty()) {
    TCollectionItem* item = FItems.back();
    RemoveItem(item);
    delete item;
  }
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == id) return item;
  return nullptr;
}

void TCollection::EndUpdate() {
  // The count never drops below zero, and Update runs only when it reaches zero.
  if (FUpdateCount > 0) --FUpdateCount;
  Changed();
}

void TCollection::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TCollection*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  // Clearing itself would free the very items it is about to copy.
  if (other == this) return;
  TUpdateGuard guard(*this);
  Clear();
  for (TCollectionItem* item : other->FItems) Add()->Assign(item);
}

void TCollection::Update(TCollectionItem*) {}
void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* item) {
  FItems.push_back(item);
  item->FCollection = this;
  // IDs only count up, so they are never reused; a move inside the collection keeps the ID, but
  // joining another collection gets a new one.
  item->FID = FNextID++;
  if (FAdding) return;
  Notify(item, TCollectionNotification::cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  Notify(item, TCollectionNotification::cnExtracting);
  // Searched from the back: Clear takes the last item each time, so clearing stays linear.
  auto it = std::find(FItems.rbegin(), FItems.rend(), item);
  if (it != FItems.rend()) FItems.erase(std::next(it).base());
  item->FCollection = nullptr;
  Changed();
}

}  // namespace kv
