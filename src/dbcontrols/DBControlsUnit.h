// Start-up and shutdown of the data-aware controls (called by kv::InitializeUnits).
#pragma once

namespace kv {

// Keeps the data-aware controls' classes for resources.
void InitializeDBControlsUnit();
void FinalizeDBControlsUnit();

}  // namespace kv
