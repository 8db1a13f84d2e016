// Start-up and shutdown of the tools unit: the number cache, the shared calculator, the
// process-wide check result, the locale's decimal separator and the message switch.
#pragma once

namespace kv {

void InitializeToolsUnit();
void FinalizeToolsUnit();

}  // namespace kv
