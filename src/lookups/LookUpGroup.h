// TCustomLookUpGroup: a named group of lookups (a lookup joins by its LookUpGroup property). The
// group does not own its members; it hears when any of them changes, and a member that is freed
// leaves it. Destroying the group clears its members' LookUpGroup.
#pragma once

#include "lookups/LookUpTypes.h"
#include "platform/classes/Component.h"

#include <functional>
#include <vector>

namespace kv {

// A member of the group changed its items.
using TLookUpChangedEvent = std::function<void(TObject* sender, TCustomLookUp* lookUp)>;

class TCustomLookUpGroup : public TComponent {
  KV_CLASS(TCustomLookUpGroup, TComponent)
 public:
  explicit TCustomLookUpGroup(TComponent* owner = nullptr) : TComponent(owner) {}

  String Caption;
  TLookUpChangedEvent OnLookUpChanged;

  int32_t Count() const { return static_cast<int32_t>(FLookUps.size()); }
  TCustomLookUp* LookUps(int32_t index) const;
  const std::vector<TCustomLookUp*>& Members() const { return FLookUps; }
  // Fires OnLookUpChanged; called by a member's Changed.
  virtual void LookUpChanged(TCustomLookUp* lookUp);

 protected:
  void BeforeDestruction() override;

 private:
  friend class TCustomLookUp;
  // Kept by TCustomLookUp::SetLookUpGroup.
  void Add(TCustomLookUp* lookUp);
  void Remove(TCustomLookUp* lookUp);
  std::vector<TCustomLookUp*> FLookUps;
};

class TLookUpGroup : public TCustomLookUpGroup {
  KV_CLASS(TLookUpGroup, TCustomLookUpGroup)
 public:
  using TCustomLookUpGroup::TCustomLookUpGroup;
};

}  // namespace kv
