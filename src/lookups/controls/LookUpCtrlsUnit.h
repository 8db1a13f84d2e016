// Start-up and shutdown of the lookup controls: their classes, the lookup list hook through which
// lookups open pop-up lists, and the short list of Boolean fields.
#pragma once

namespace kv {

void InitializeLookUpCtrlsUnit();
// Closes the open pop-up list and takes both hooks away.
void FinalizeLookUpCtrlsUnit();

}  // namespace kv
