/*
 * Lists the display-only data-aware classes in KeepDBContainersClasses, which the unit's start-up
 * calls.
 */
#include "dbcontrols/DBContainersUnit.h"

#include "dbcontrols/KVDBControls.h"

namespace kv {

KV_UNIT_CLASSES(KeepDBContainersClasses, TCustomKVDBGroupBox, TKVDBGroupBox, TCustomKVDBPanel, TKVDBBevel, TKVDBShape,
                TKVDBNotebook, TKVDBSpeedButton, TKVDBBitBtn, TKVDBLabel, TKVDBImage, TCustomDBCaptionLabel,
                TKVDBCaptionLabel, TKVDBTabSetExt)

void InitializeDBContainersUnit() { KeepDBContainersClasses(); }
// Shutdown has nothing to release.
void FinalizeDBContainersUnit() {}

}  // namespace kv
