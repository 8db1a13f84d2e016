// Pop-up menus: a TPopupMenu holds TMenuItem components declared inside it (and items inside items
// for the data of submenus); Popup shows the visible items in a pop-up window at a screen point.
// Choosing an enabled item closes the menu and then fires the item's OnClick.
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/controls/CustomControl.h"

#include <memory>
#include <vector>

namespace kv {

class TMenuItem : public TComponent {
  KV_CLASS(TMenuItem, TComponent)
 public:
  using TComponent::TComponent;

  String Caption;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  // Drawn in bold: what a double click would do.
  bool Default = false;
  // Checking one item of a radio group (GroupIndex > 0 with RadioItem) unchecks the others.
  bool RadioItem = false;
  int32_t GroupIndex = 0;
  TNotifyEvent OnClick;

  // The items inside this one.
  std::vector<TMenuItem*> Items() const;
  // A caption of "-" is a separator line.
  bool IsLine() const { return Caption == u"-"; }
  void SetChecked(bool value);
  // Fires OnClick (enabled items only).
  virtual void Click();
  bool AcceptsChild(const TComponent* child) const override;
};

class TPopupMenu;

// The window a pop-up menu shows its items in.
class TPopupMenuWindow : public TCustomControl {
 public:
  explicit TPopupMenuWindow(TPopupMenu* menu);
  // The item under the mouse, drawn highlighted; -1 none.
  int HotIndex() const { return FHotIndex; }
  void SetHotIndex(int value);
  // The visible items, top to bottom, and where each lies.
  const std::vector<TMenuItem*>& Shown() const { return FShown; }
  TRect ItemRect(int index) const;
  int ItemAtPos(TPoint p) const;
  // Takes the items again and sizes the window for them.
  void Build();

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void NCCalcSize(TRect& clientInWindow) override;
  void NCPaint(TCanvas& canvas) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // WM_CANCELMODE (a press outside the menu) closes the menu.
  void Dispatch(TMessage& message) override;

 private:
  int RowHeight(const TMenuItem* item) const;
  TPopupMenu* FMenu;
  std::vector<TMenuItem*> FShown;
  int FHotIndex = -1;
};

class TPopupMenu : public TComponent {
  KV_CLASS(TPopupMenu, TComponent)
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  std::vector<TMenuItem*> Items() const;
  // Shows the menu with its top-left corner at a screen point.
  virtual void Popup(int x, int y);
  // Closes the menu without choosing.
  void CloseMenu();
  bool IsShown() const;
  // Chooses an item as a click on it does: the menu closes first, then the item's OnClick fires.
  void Choose(TMenuItem* item);
  TPopupMenuWindow* Window() const { return FWindow.get(); }
  TNotifyEvent OnPopup;
  TNotifyEvent OnClose;

  bool AcceptsChild(const TComponent* child) const override;

 private:
  std::unique_ptr<TPopupMenuWindow> FWindow;
};

}  // namespace kv
