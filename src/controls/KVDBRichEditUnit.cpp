/*
 * Start-up only calls KeepKVDBRichEditClasses; shutdown does nothing.
 */
#include "controls/KVDBRichEditUnit.h"

namespace kv {

void KeepKVDBRichEditClasses();

void InitializeKVDBRichEditUnit() { KeepKVDBRichEditClasses(); }

void FinalizeKVDBRichEditUnit() {}

}  // namespace kv
