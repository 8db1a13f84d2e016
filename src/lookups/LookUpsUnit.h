// Start-up and shutdown of the lookups unit: its classes, the shared search item and the shared
// glyph bitmap.
#pragma once

namespace kv {

void InitializeLookUpsUnit();
void FinalizeLookUpsUnit();

}  // namespace kv
