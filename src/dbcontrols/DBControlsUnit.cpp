#include "dbcontrols/DBControlsUnit.h"

#include "dbcontrols/KVDBControls.h"

namespace kv {

KV_UNIT_CLASSES(KeepDBControlsClasses, TKVDBEdit, TKVDBMemo, TKVDBComboBox, TKVDBListBox, TKVDBLookUpComboBox, TKVDBLookUpListBox)

void InitializeDBControlsUnit() { KeepDBControlsClasses(); }
void FinalizeDBControlsUnit() {}

}  // namespace kv
