// Start-up and shutdown of the edit unit: keeps its classes for the resources that name them.
#pragma once

namespace kv {

void InitializeEditUnit();
void FinalizeEditUnit();

}  // namespace kv
