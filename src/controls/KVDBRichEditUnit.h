// Start-up and shutdown of the record-bound rich edit's unit: keeps its classes for the resources
// that name them.
#pragma once

namespace kv {

void InitializeKVDBRichEditUnit();
void FinalizeKVDBRichEditUnit();

}  // namespace kv
