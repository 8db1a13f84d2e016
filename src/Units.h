// Start-up and shutdown of the process-wide state of every unit, in link order: paint devices (the
// Cairo device behind bitmap canvases), error lists, tools, object model, fields, controls. Shutdown runs in reverse order. The application object and the
// test main call these once; calling InitializeUnits twice without FinalizeUnits does nothing.
#pragma once

namespace kv {

void InitializeUnits();
void FinalizeUnits();
bool UnitsInitialized();

}  // namespace kv
