// The items a data-aware group takes from its field's lookup: one "caption|hint" line per item.
#pragma once

namespace kv {

class TCustomKVField;
class TStrings;

// Replaces items with the lines of field's lookup, in one change; a field without a lookup gives
// no items.
void LoadGroupItemsFromLookUp(TStrings& items, TCustomKVField& field);

}  // namespace kv
