/*
 * Names the edit unit's seven classes in one list, which InitializeEditUnit touches at start-up;
 * finalising does nothing.
 */
#include "controls/EditUnit.h"

#include "controls/Edit.h"

namespace kv {

namespace {
KV_UNIT_CLASSES(KeepEditUnitClasses, TCustomKVEdit, TKVCustomNumEdit0, TKVCustomNumEdit, TKVCustomMemo, TKVEdit,
                TKVNumEdit, TKVMemo)
}  // namespace

void InitializeEditUnit() { KeepEditUnitClasses(); }
void FinalizeEditUnit() {}

}  // namespace kv
