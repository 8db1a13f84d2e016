// Controls of the platform's "BUTTON" window class: the push button, the check box and the radio
// button. They behave as that class does: a press and release of the left button inside the
// control, or Space, sends the control the BN_CLICKED notification (CN_COMMAND), a double click
// BN_DOUBLECLICKED; the notification, not the mouse, then does what the control does (click, toggle,
// check). A descendant that handles CN_COMMAND itself sees every click, from the mouse, the keyboard
// or BM_CLICK.
#pragma once

#include "platform/controls/CustomControl.h"
#include "platform/stdctrls/StdTypes.h"

namespace kv {

// Button messages and notifications with the platform's values.
constexpr uint32_t BM_GETCHECK = 0x00F0;
constexpr uint32_t BM_SETCHECK = 0x00F1;   // WParam BST_...
constexpr uint32_t BM_GETSTATE = 0x00F2;
constexpr uint32_t BM_SETSTATE = 0x00F3;   // WParam: pushed look on or off
constexpr uint32_t BM_CLICK = 0x00F5;
constexpr uintptr_t BST_UNCHECKED = 0;
constexpr uintptr_t BST_CHECKED = 1;
constexpr uintptr_t BST_INDETERMINATE = 2;
constexpr uintptr_t BST_PUSHED = 4;
constexpr uintptr_t BST_FOCUS = 8;
constexpr uint16_t BN_CLICKED = 0;
constexpr uint16_t BN_DOUBLECLICKED = 5;
// Styles of the "BUTTON" class (CreateParams).
constexpr uint32_t BS_PUSHBUTTON = 0x0000;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x0001;
constexpr uint32_t BS_CHECKBOX = 0x0002;
constexpr uint32_t BS_AUTOCHECKBOX = 0x0003;
constexpr uint32_t BS_RADIOBUTTON = 0x0004;
constexpr uint32_t BS_3STATE = 0x0005;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x0009;
constexpr uint32_t BS_LEFTTEXT = 0x0020;

// The common part: pressing and releasing, the notifications, the pushed look.
class TButtonControl : public TCustomControl {
  KV_CLASS(TButtonControl, TCustomControl)
 public:
  explicit TButtonControl(TComponent* owner);

  // Whether the control is drawn pushed (the mouse is down inside it, or Space is held).
  bool Pressed() const { return FPressed; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void EnabledChanged() override;
  // What BN_CLICKED does: the push button clicks, the check box toggles, the radio button checks.
  virtual void ButtonClick() { Click(); }
  // The check state as BM_GETCHECK answers it.
  virtual uintptr_t GetCheckState() const { return BST_UNCHECKED; }
  virtual void SetCheckState(uintptr_t) {}
  // Sends the control a "BUTTON" notification, as its window would.
  void Notify(uint16_t code);
  void SetPressed(bool value);
  // Caption and focus mark beside a box (check and radio): the box and text rectangles.
  void PaintBoxAndCaption(TCanvas& canvas, uint32_t frameKind, uint32_t state, bool textLeft);

 private:
  bool FPressed = false;
  bool FMouseInside = false;
  bool FSpaceDown = false;
};

// The push button. Default buttons answer Enter anywhere on their form (unless another button has
// the focus, which then answers it), Cancel buttons Escape; a click sets the form's ModalResult.
class TButton : public TButtonControl {
  KV_CLASS(TButton, TButtonControl)
 public:
  explicit TButton(TComponent* owner);

  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }

  void Click() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;
  void Paint() override;
  // Whether the button is drawn as the one Enter reaches now (the focused button, or the default
  // one while no button has the focus).
  bool IsActiveDefault() const;

 private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

// The check box: checked, unchecked or (with AllowGrayed) grayed. Every change of State, by the
// user or the program, fires OnClick.
class TCustomCheckBox : public TButtonControl {
  KV_CLASS(TCustomCheckBox, TButtonControl)
 public:
  explicit TCustomCheckBox(TComponent* owner);

  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState value);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }
  // taRightJustify: the text right of the box (the usual look); taLeftJustify: left of it.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  // Unchecked -> checked -> grayed (when allowed) -> unchecked.
  virtual void Toggle();

 protected:
  void CreateParams(TCreateParams& params) override;
  void ButtonClick() override { Toggle(); }
  uintptr_t GetCheckState() const override;
  void SetCheckState(uintptr_t value) override;
  void Paint() override;

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = TAlignment::taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  KV_CLASS(TCheckBox, TCustomCheckBox)
 public:
  using TCustomCheckBox::TCustomCheckBox;
};

// The radio button: checking one unchecks the other radio buttons of the same parent; only the
// checked one is a tab stop, and the arrow keys move the check among the group.
class TRadioButton : public TButtonControl {
  KV_CLASS(TRadioButton, TButtonControl)
 public:
  explicit TRadioButton(TComponent* owner);

  bool Checked() const { return FChecked; }
  // A change fires OnClick when the button becomes checked.
  void SetChecked(bool value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;
  void ButtonClick() override { SetChecked(true); }
  uintptr_t GetCheckState() const override { return FChecked ? BST_CHECKED : BST_UNCHECKED; }
  void SetCheckState(uintptr_t value) override { SetChecked(value == BST_CHECKED); }
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void Paint() override;

 private:
  bool FChecked = false;
  TAlignment FAlignment = TAlignment::taRightJustify;
};

}  // namespace kv
