/*
 * Registers the published properties and events of actions, action lists and action links.
 * Implements executing actions, finding an action's list and indexing an action list's children.
 */
#include "platform/actions/Actions.h"

#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TBasicAction) {
  P.Event(u"OnExecute", &TBasicAction::OnExecute);
  P.Event(u"OnUpdate", &TBasicAction::OnUpdate);
}

KV_REGISTER(TCustomAction) {
  P.String(u"Caption", &TCustomAction::Caption).Default(u"");
  P.String(u"Hint", &TCustomAction::Hint).Default(u"");
  // The default of -1 matches the field's initial value, which means no image.
  P.Integer(u"ImageIndex", &TCustomAction::ImageIndex).Default(-1);
  P.Boolean(u"Enabled", &TCustomAction::Enabled).Default(true);
  P.Boolean(u"Visible", &TCustomAction::Visible).Default(true);
  P.Boolean(u"Checked", &TCustomAction::Checked).Default(false);
}

KV_REGISTER(TAction) {}

KV_REGISTER(TCustomActionList) { P.Component(u"Images", &TCustomActionList::FImages); }

KV_REGISTER(TActionList) {}

KV_REGISTER(TActionLink) {
  P.Component(u"Action", &TActionLink::FAction);
  P.Boolean(u"LastEnabled", &TActionLink::LastEnabled).Default(false);
}

// Referencing these classes keeps them available to resources that name them only by class,
// including the two image-list classes.
KV_UNIT_CLASSES(KeepActionsClassList, TBasicAction, TCustomAction, TAction, TCustomActionList, TActionList,
                TActionLink, TCustomImageList, TImageListComponent)

void KeepActionsClasses() { KeepActionsClassList(); }

bool TBasicAction::Execute() { return FireEvent(OnExecute, this); }

bool TBasicAction::Update() { return FireEvent(OnUpdate, this); }

bool TCustomAction::Execute() {
  if (!Enabled) return false;
  return TBasicAction::Execute();
}

TCustomActionList* TCustomAction::ActionList() const { return dynamic_cast<TCustomActionList*>(GetParentComponent()); }

TBasicAction* TCustomActionList::Actions(int index) const {
  const auto& children = ChildComponents();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  // The static_cast relies on AcceptsChild admitting only TBasicAction children. An index outside
  // 0..count-1 gives nil; for example, index 3 of three actions.
  return static_cast<TBasicAction*>(children[static_cast<size_t>(index)]);
}

bool TCustomActionList::AcceptsChild(const TComponent* child) const { return child->Is<TBasicAction>(); }

TCustomAction* TActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(FAction.Get()); }

}  // namespace kv
