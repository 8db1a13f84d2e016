// Start-up and shutdown of the paint devices (the first entry of InitializeUnits). Start-up installs
// the Cairo device as the bitmap device factory unless a factory is in force already, so that one
// installed earlier (a test's recording factory, say) stays. Shutdown removes the Cairo factory if
// it is still the one in force.
#pragma once

namespace kv {

void InitializeDeviceUnit();
void FinalizeDeviceUnit();

}  // namespace kv
