// Start-up and shutdown of the standard controls' unit: keeps every standard control class in the
// program, so that a resource may name any of them.
#pragma once

namespace kv {

void InitializeStdCtrlsUnit();
void FinalizeStdCtrlsUnit();

}  // namespace kv
