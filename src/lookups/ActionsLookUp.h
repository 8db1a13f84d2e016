// TCustomLookUp2: a lookup whose items are made on demand into one reusable item; TActionsLookUp
// makes them from actions, one per action link. The links are the lookup's child components
// (declared inside it in a resource, or added by AddAction); a link that is freed drops out.
#pragma once

#include "lookups/CustomLookUp.h"

#include <memory>

namespace kv {

class TActionLink;
class TBasicAction;

class TCustomLookUp2 : public TCustomLookUp {
  KV_CLASS(TCustomLookUp2, TCustomLookUp)
 public:
  explicit TCustomLookUp2(TComponent* owner = nullptr);
  ~TCustomLookUp2() override;

 protected:
  // The item GetItem fills and answers; each call overwrites it.
  TLookUpItemId64& ReusableItem() { return *FItem; }

 private:
  std::unique_ptr<TLookUpItemId64> FItem;
};

class TActionsLookUp : public TCustomLookUp2 {
  KV_CLASS(TActionsLookUp, TCustomLookUp2)
 public:
  explicit TActionsLookUp(TComponent* owner = nullptr) : TCustomLookUp2(owner) {}

  // A new link to action, owned by this lookup; answers it.
  TActionLink* AddAction(TBasicAction* action);
  TActionLink* ActionLinks(int32_t index) const;

  int32_t GetCount() override;
  // The reusable item filled from link index: the action's caption, hint, enabled state (after the
  // action updated itself) and its image through the shared glyph bitmap. nil out of range.
  TCustomLookUpItem* GetItem(int32_t index) override;
  bool AcceptsChild(const TComponent* child) const override;
};

}  // namespace kv
