// Start-up and shutdown of the platform layer's unit: keeps the platform's declared classes
// (components, strings, collections, graphics objects, data modules) in the program, so that a
// resource may name any of them.
#pragma once

namespace kv {

void InitializePlatformUnit();
void FinalizePlatformUnit();

}  // namespace kv
