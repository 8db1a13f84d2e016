// TVisibleItemsCollections: one collection of fields per display device (iv_Screen .. iv_Excel), as
// a record caches the fields it shows on each. The collections are owned, the fields in them are
// not.
#pragma once

#include "data/ViewFormatTypes.h"
#include "objects/ObjectCollection.h"

#include <array>
#include <memory>

namespace kv {

class TVisibleItemsCollections {
 public:
  TVisibleItemsCollections() = default;
  ~TVisibleItemsCollections() { Clear(); }
  TVisibleItemsCollections(const TVisibleItemsCollections&) = delete;
  TVisibleItemsCollections& operator=(const TVisibleItemsCollections&) = delete;

  // Empties every slot (the fields stay alive) and frees its collection.
  void Clear();
  // The collection of device; nullptr when it has none, and for devices outside iv_Screen ..
  // iv_Excel (iv_All and iv_No have no slot).
  TObjectCollection* Get(TDisplayDevice device) const;
  // Replaces the collection of device (the old one is emptied and freed); ignored outside the slots.
  void Set(TDisplayDevice device, std::unique_ptr<TObjectCollection> collection);
  // The collection of device, created empty on first use; nullptr outside the slots.
  TObjectCollection* Ensure(TDisplayDevice device);

 private:
  static bool HasSlot(TDisplayDevice device) { return device >= FirstDevice && device <= LastDevice; }
  std::array<std::unique_ptr<TObjectCollection>, DeviceCount> FSlots;
};

}  // namespace kv
