// References that a loader could not resolve on the spot: names of components declared further
// down the same resource (resolved at the end of that load), and names in a module that is not
// loaded yet (resolved when that module finishes loading, in whatever order modules load).
// An object that is freed drops the references it was waiting for (through the persistents' gone
// hook, which AddPendingReference installs).
//
// A load that sets references other modules were waiting for may still fail afterwards (a Loaded
// that raises). Until it ends, it keeps what it set: a failure unsets those references and puts
// them back to wait (RollbackLoadReferences), success forgets them (CommitLoadReferences). So a
// failed load leaves every other module as it found it.
#pragma once

#include "platform/resources/ResourceTree.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TComponent;
class TPersistent;
class TPropInfo;

struct TPendingReference {
  TPersistent* Instance = nullptr;  // the object whose property waits
  const TPropInfo* Prop = nullptr;
  TComponent* LookupRoot = nullptr;  // the root the name is resolved against
  String Path;                       // the name as written
  std::shared_ptr<const String> FileName;  // one per load, shared by its references
  TResPos Pos;
  uint64_t LoadId = 0;      // the load that met the reference
  bool Global = false;      // waits for another module rather than for the end of its own load
  uint64_t SetByLoad = 0;   // a load still running that set it; 0 while it waits
};

void AddPendingReference(TPendingReference ref);
void ForgetPendingReferences(const TPersistent* instance) noexcept;
// End of a load: resolves the references the load left for itself. A name whose module is not
// loaded waits for that module; any other name that names nothing raises EResourceError.
void ResolveLoadReferences(uint64_t loadId);
// The root of load loadId finished reading: sets the waiting references that name it. A name it
// lacks raises EResourceError at the position of that reference and sets none of them.
void ResolveReferencesTo(TComponent* module, uint64_t loadId);
// Load loadId succeeded: the references it set stop being its to undo.
void CommitLoadReferences(uint64_t loadId) noexcept;
// Load loadId failed: drops the references it met, and unsets the waiting references of other
// modules that it set, which wait again. Runs before the load frees what it created.
void RollbackLoadReferences(uint64_t loadId) noexcept;
// References waiting for a module that is not loaded.
size_t PendingReferenceCount();
// The same references, in the order they were met (a tool names them: file, position, name).
std::vector<TPendingReference> WaitingReferences();

}  // namespace kv
