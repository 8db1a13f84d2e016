/*
 * Starts and stops the lookups unit: start-up keeps the action and lookup classes and makes the
 * shared search item, and shutdown frees the shared glyph and the search item.
 */
#include "lookups/LookUpsUnit.h"

#include "lookups/ActionsLookUp.h"
#include "lookups/LookUp.h"
#include "lookups/LookUpGroup.h"
#include "lookups/SharedGlyph.h"
#include "lookups/SubLookUp.h"
#include "platform/actions/Actions.h"

#include <memory>

namespace kv {

namespace {
KV_UNIT_CLASSES(KeepLookUpsClasses, TCustomLookUpItem, TLookUpItem, TLookUpItemId64, TLookUpItemsCollection,
                TLookUpItems, TLookUpItemsSortedCollection, TCustomLookUp, TLookUp0, TLookUp, TCustomLookUp2,
                TActionsLookUp, TSubSetItems, TSubLookUp, TCustomLookUpGroup, TLookUpGroup)

std::unique_ptr<TLookUpItem> gSearchItem;
}  // namespace

// Before start-up, or after shutdown, a new search item is made on demand.
TLookUpItem& LookUpSearchItem() {
  // Searches before start-up (a program that never started the units) still get a key.
  if (!gSearchItem) gSearchItem = std::make_unique<TLookUpItem>();
  return *gSearchItem;
}

void InitializeLookUpsUnit() {
  KeepActionsClasses();
  KeepLookUpsClasses();
  // Replaces, and so frees, any search item made on demand before start-up.
  gSearchItem = std::make_unique<TLookUpItem>();
}

void FinalizeLookUpsUnit() {
  FreeSharedGlyph();
  gSearchItem.reset();
}

}  // namespace kv
