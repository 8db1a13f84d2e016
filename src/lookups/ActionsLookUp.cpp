/*
 * Exposes action links as lookup items. The links are child components, counted by GetCount.
 * GetItem fills one shared item from a link's action on each call, so the pointer it returns
 * describes only the latest index asked for. AddAction creates and attaches a link, then calls
 * Changed so dependants refresh.
 */
#include "lookups/ActionsLookUp.h"

#include "lookups/SharedGlyph.h"
#include "platform/actions/Actions.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TCustomLookUp2) {}
KV_REGISTER(TActionsLookUp) {}

TCustomLookUp2::TCustomLookUp2(TComponent* owner) : TCustomLookUp(owner), FItem(std::make_unique<TLookUpItemId64>()) {}

TCustomLookUp2::~TCustomLookUp2() = default;

TActionLink* TActionsLookUp::AddAction(TBasicAction* action) {
  auto* link = new TActionLink(this);
  link->SetAction(action);
  link->SetParentComponent(this);
  Changed();
  return link;
}

TActionLink* TActionsLookUp::ActionLinks(int32_t index) const {
  const auto& children = ChildComponents();
  // Out-of-range indexes, negative ones included, answer nullptr, and GetItem passes that on.
  if (index < 0 || index >= static_cast<int32_t>(children.size())) return nullptr;
  // The static cast depends on AcceptsChild admitting only TActionLink children.
  return static_cast<TActionLink*>(children[static_cast<size_t>(index)]);
}

bool TActionsLookUp::AcceptsChild(const TComponent* child) const { return child->Is<TActionLink>(); }

int32_t TActionsLookUp::GetCount() { return static_cast<int32_t>(ChildComponents().size()); }

TCustomLookUpItem* TActionsLookUp::GetItem(int32_t index) {
  TActionLink* link = ActionLinks(index);
  if (!link) return nullptr;
  TLookUpItemId64& item = ReusableItem();
  // Glyph data is reset first because the item is reused; otherwise an action without an image
  // would keep the previous item's glyph.
  item.GlyphId64 = -1;
  item.SharedGlyph = nullptr;
  bool enabled = false;
  String caption, hint;
  if (TBasicAction* action = link->Action()) {
    action->Update();
    auto* custom = link->CustomAction();
    // At design time every item is enabled. At run time a custom action must be both enabled and
    // visible, and a link to an action that is not a custom action counts as enabled.
    enabled = IsDesigning() || !custom || (custom->Enabled && custom->Visible);
    if (custom) {
      caption = custom->Caption;
      hint = custom->Hint;
      TCustomActionList* list = custom->ActionList();
      TCustomImageList* images = list ? list->Images() : nullptr;
      // The image index is checked against the list's count before the shared glyph is requested.
      if (custom->ImageIndex >= 0 && images && images->Count() > custom->ImageIndex)
        item.SharedGlyph = SharedImageGlyph(*images, custom->ImageIndex, &item.GlyphId64);
    }
  }
  item.StoreCaption(caption);
  item.StoreHint(hint);
  item.SetEnabled(enabled);
  item.SetImageIndex(-1);
  link->LastEnabled = enabled;
  return &item;
}

}  // namespace kv
