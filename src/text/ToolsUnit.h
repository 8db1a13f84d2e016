// Start-up and shutdown of the tools unit: the number cache, the shared calculator, the
// process-wide check result, the locale's number and date conventions, the message switch, the
// message box state, the hint-text hook and the settings stores.
#pragma once

namespace kv {

void InitializeToolsUnit();
void FinalizeToolsUnit();

}  // namespace kv
