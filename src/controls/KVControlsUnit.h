// Start-up and shutdown of the framework's plain controls (called by kv::InitializeUnits).
#pragma once

namespace kv {

// Keeps the controls' classes for resources and streams, and switches hints on.
void InitializeKVControlsUnit();
void FinalizeKVControlsUnit();

}  // namespace kv
