// References that a loader could not resolve on the spot: names of components declared further
// down the same resource (resolved at the end of that load), and names in a module that is not
// loaded yet (resolved when that module finishes loading, in whatever order modules load).
// An object that is freed drops the references it was waiting for (through the persistents' gone
// hook, which AddPendingReference installs).
#pragma once

#include "platform/resources/ResourceTree.h"

#include <cstdint>

namespace kv {

class TComponent;
class TPersistent;
class TPropInfo;

struct TPendingReference {
  TPersistent* Instance = nullptr;  // the object whose property waits
  const TPropInfo* Prop = nullptr;
  TComponent* LookupRoot = nullptr;  // the root the name is resolved against
  String Path;                       // the name as written
  String FileName;
  TResPos Pos;
  uint64_t LoadId = 0;  // the load that met the reference
  bool Global = false;  // waits for another module rather than for the end of its own load
};

void AddPendingReference(TPendingReference ref);
void ForgetPendingReferences(const TPersistent* instance) noexcept;
void ForgetLoadReferences(uint64_t loadId) noexcept;
// End of a load: resolves the references the load left for itself. A name whose module is not
// loaded waits for that module; any other name that names nothing raises EResourceError.
void ResolveLoadReferences(uint64_t loadId);
// A root finished loading: sets the waiting references that name it. A name it lacks raises
// EResourceError at the position of that reference and leaves every waiting reference in place.
void ResolveReferencesTo(TComponent* module);
// References waiting for a module that is not loaded.
size_t PendingReferenceCount();

}  // namespace kv
