/*
 * Start-up runs the two class-keeping functions made by KV_UNIT_CLASSES, one for the edit and list
 * controls, one for the check, radio and track-bar controls; shutdown does nothing.
 */
#include "dbcontrols/DBControlsUnit.h"

#include "dbcontrols/KVDBControls.h"

namespace kv {

KV_UNIT_CLASSES(KeepDBControlsClasses, TKVDBEdit, TKVDBMemo, TKVDBComboBox, TKVDBListBox, TKVDBLookUpComboBox, TKVDBLookUpListBox)
KV_UNIT_CLASSES(KeepDBChoicesClasses, TKVDBCustomCheckBox, TKVDBCheckBox, TKVDBExtCheckBox, TKVDBRadioButton,
                TKVDBCheckBoxGroup, TKVDBRadioGroup, TKVDBTrackBar)

void InitializeDBControlsUnit() {
  KeepDBControlsClasses();
  KeepDBChoicesClasses();
}
void FinalizeDBControlsUnit() {}

}  // namespace kv
