/*
 * Builds a data-aware group's items from its field's lookup into a scratch list first, so the
 * target list is replaced by a single Assign.
 */
#include "dbcontrols/DBGroupItems.h"

#include "data/CustomField.h"
#include "lookups/CustomLookUp.h"
#include "lookups/LookUpItem.h"
#include "platform/classes/Strings.h"

namespace kv {

void LoadGroupItemsFromLookUp(TStrings& items, TCustomKVField& field) {
  TStringList lines;
  if (TCustomLookUp* lookUp = field.LookUp()) {
    const int32_t count = lookUp->GetCount();
    // Null items are skipped, so there can be fewer lines than GetCount.
    for (int32_t i = 0; i < count; ++i)
      if (TCustomLookUpItem* item = lookUp->GetItem(i)) lines.Add(item->GetCaption() + u"|" + item->GetHint());
  }
  items.Assign(&lines);
}

}  // namespace kv
