// Start-up and shutdown of the display-only data-aware controls (containers, bevels, labels,
// pictures, buttons, the tab set and notebook); called by kv::InitializeUnits after the data-aware
// controls' own unit.
#pragma once

namespace kv {

// Keeps their classes for resources.
void InitializeDBContainersUnit();
void FinalizeDBContainersUnit();

}  // namespace kv
