/*
 * Keeps a list of lookups that belong to a group without owning them and registers the group's
 * Caption for streaming. Add and Remove are the only ways into the list. Add ignores a lookup that
 * is already in it. A member's change reaches OnLookUpChanged through LookUpChanged. When the
 * group is destroyed it makes each remaining member leave before the base teardown runs.
 */
#include "lookups/LookUpGroup.h"

#include "lookups/CustomLookUp.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomLookUpGroup) { P.String(u"Caption", &TCustomLookUpGroup::Caption).Default(u""); }
KV_REGISTER(TLookUpGroup) {}

TCustomLookUp* TCustomLookUpGroup::LookUps(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FLookUps[static_cast<size_t>(index)];
}

void TCustomLookUpGroup::LookUpChanged(TCustomLookUp* lookUp) {
  // The handler is copied before the call, so it stays alive even if it reassigns OnLookUpChanged
  // while running.
  const TLookUpChangedEvent handler = OnLookUpChanged;
  if (handler) handler(this, lookUp);
}

void TCustomLookUpGroup::Add(TCustomLookUp* lookUp) {
  if (std::find(FLookUps.begin(), FLookUps.end(), lookUp) == FLookUps.end()) FLookUps.push_back(lookUp);
}

void TCustomLookUpGroup::Remove(TCustomLookUp* lookUp) { std::erase(FLookUps, lookUp); }

void TCustomLookUpGroup::BeforeDestruction() {
  // Each member clears its group, which takes it out of the list.
  while (!FLookUps.empty()) FLookUps.back()->SetLookUpGroup(nullptr);
  TComponent::BeforeDestruction();
}

}  // namespace kv
