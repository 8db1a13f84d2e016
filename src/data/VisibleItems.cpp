/*
 * Keeps one lazily created collection per device. A device's slot is its offset from iv_Screen, so
 * iv_Excel is slot 3.
 */
#include "data/VisibleItems.h"

namespace kv {

void TVisibleItemsCollections::Clear() {
  for (auto& slot : FSlots)
    if (slot) {
      // The collection is emptied before it is freed, so the fields it lists are not destroyed
      // with it.
      slot->DeleteAll();
      slot.reset();
    }
}

TObjectCollection* TVisibleItemsCollections::Get(TDisplayDevice device) const {
  return HasSlot(device) ? FSlots[device - FirstDevice].get() : nullptr;
}

void TVisibleItemsCollections::Set(TDisplayDevice device, std::unique_ptr<TObjectCollection> collection) {
  if (!HasSlot(device)) return;
  auto& slot = FSlots[device - FirstDevice];
  if (slot) slot->DeleteAll();
  slot = std::move(collection);
}

TObjectCollection* TVisibleItemsCollections::Ensure(TDisplayDevice device) {
  if (!HasSlot(device)) return nullptr;
  auto& slot = FSlots[device - FirstDevice];
  if (!slot) slot = std::make_unique<TObjectCollection>();
  return slot.get();
}

}  // namespace kv
