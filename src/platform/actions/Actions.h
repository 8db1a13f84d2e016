// Actions: one command (caption, hint, image, enabled, checked) that menus, buttons and lists share,
// kept in an action list with the image list its images come from. A client holds an action
// through a TActionLink, which remembers the state the client last showed. Declared in resources
// as components: actions nest in their action list, links in whatever holds them.
#pragma once

#include "platform/actions/CustomImageList.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"

#include <cstdint>
#include <functional>

namespace kv {

class TCustomActionList;

// The handler of OnExecute and OnUpdate: sender is the action; answering is done by being assigned.
using TActionEvent = std::function<void(TObject* sender)>;

// The root of actions: something that can be executed and asked to bring its state up to date.
class TBasicAction : public TComponent {
  KV_CLASS(TBasicAction, TComponent)
 public:
  explicit TBasicAction(TComponent* owner = nullptr) : TComponent(owner) {}

  TActionEvent OnExecute;
  TActionEvent OnUpdate;

  // Fires OnExecute; false when no handler is assigned.
  virtual bool Execute();
  // Fires OnUpdate so the application can set Enabled, Checked, ...; false when no handler is
  // assigned.
  virtual bool Update();
};

// An action with the texts and state a client shows.
class TCustomAction : public TBasicAction {
  KV_CLASS(TCustomAction, TBasicAction)
 public:
  explicit TCustomAction(TComponent* owner = nullptr) : TBasicAction(owner) {}

  String Caption;
  String Hint;
  int32_t ImageIndex = -1;  // into the action list's Images; -1: none
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;

  // A disabled action does not run: false without firing OnExecute.
  bool Execute() override;
  // The action list this action is declared in (its parent component), or nil.
  TCustomActionList* ActionList() const;
};

class TAction : public TCustomAction {
  KV_CLASS(TAction, TCustomAction)
 public:
  using TCustomAction::TCustomAction;
};

// Holds actions (its child components) and the image list their ImageIndex refers to.
class TCustomActionList : public TComponent {
  KV_CLASS(TCustomActionList, TComponent)
 public:
  explicit TCustomActionList(TComponent* owner = nullptr) : TComponent(owner) {}

  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value) { FImages = value; }
  int ActionCount() const { return static_cast<int>(ChildComponents().size()); }
  TBasicAction* Actions(int index) const;

  bool AcceptsChild(const TComponent* child) const override;

 private:
  TComponentRef<TCustomImageList> FImages{this};
};

class TActionList : public TCustomActionList {
  KV_CLASS(TActionList, TCustomActionList)
 public:
  using TCustomActionList::TCustomActionList;
};

// A client's hold on an action: the action (cleared when it goes) and the enabled state the client
// last showed, so the client can tell when it must repaint.
class TActionLink : public TComponent {
  KV_CLASS(TActionLink, TComponent)
 public:
  explicit TActionLink(TComponent* owner = nullptr) : TComponent(owner) {}

  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* value) { FAction = value; }
  // The action as a TCustomAction, or nil (no action, or a bare TBasicAction).
  TCustomAction* CustomAction() const;
  bool LastEnabled = false;

 private:
  TComponentRef<TBasicAction> FAction{this};
};

// Keeps the action classes in a program that names them only in resources.
void KeepActionsClasses();

}  // namespace kv
