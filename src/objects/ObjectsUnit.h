// Start-up and shutdown of the object-model unit: the two standard version tables, the stream
// class registry with the unit's classes, the component class TCompare, and the file formats
// collection.
#pragma once

namespace kv {

void InitializeObjectsUnit();
void FinalizeObjectsUnit();

}  // namespace kv
