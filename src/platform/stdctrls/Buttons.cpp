/*
 * Implements the "BUTTON"-class controls: registration of their streamed properties, then
 * TButtonControl, which turns mouse presses, Space, accelerators and BM_ messages into BN_CLICKED
 * or BN_DOUBLECLICKED notifications sent to itself as CN_COMMAND, and the push button, check box
 * and radio button built on it. Each descendant reacts to BN_CLICKED through ButtonClick and
 * reports or takes its check state through GetCheckState and SetCheckState. The pushed look lives
 * in FPressed and changes only through SetPressed, so every change repaints. Drawing goes through
 * the classic frame and disabled-text helpers.
 */
#include "platform/stdctrls/Buttons.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/Form.h"
#include "platform/stdctrls/ClassicDraw.h"
#include "platform/stdctrls/Panels.h"

namespace kv {

KV_REGISTER(TButtonControl) {}

// Each Default here matches what the TButton constructor or the field initialisers set.
KV_REGISTER(TButton) {
  P.Boolean(u"Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  P.String(u"Caption", &TButton::Caption, &TButton::SetCaption).Default(u"");
  P.Boolean(u"Default", &TButton::Default, &TButton::SetDefault).Default(false);
  P.Integer(u"ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
  P.Boolean(u"TabStop", &TButton::TabStop, &TButton::SetTabStop).Default(true);
}

KV_REGISTER(TCustomCheckBox) {
  // What the constructor sets differently from its base, so that every descendant declares it.
  P.Boolean(u"TabStop", &TCustomCheckBox::TabStop, &TCustomCheckBox::SetTabStop).Default(true);
}

KV_REGISTER(TCheckBox) {
  P.Enum(u"Alignment", AlignmentEnumInfo(), &TCheckBox::Alignment, &TCheckBox::SetAlignment)
      .Default(int64_t(TAlignment::taRightJustify));
  P.Boolean(u"AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  P.String(u"Caption", &TCheckBox::Caption, &TCheckBox::SetCaption).Default(u"");
  // Checked is never stored: it only reads and writes State, which is registered just below.
  P.Boolean(u"Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Stored(false);
  P.Enum(u"State", &TCheckBox::State, &TCheckBox::SetState).Default(cbUnchecked);
}

KV_REGISTER(TRadioButton) {
  P.Enum(u"Alignment", AlignmentEnumInfo(), &TRadioButton::Alignment, &TRadioButton::SetAlignment)
      .Default(int64_t(TAlignment::taRightJustify));
  P.String(u"Caption", &TRadioButton::Caption, &TRadioButton::SetCaption).Default(u"");
  P.Boolean(u"Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
  // Only the checked button of a group is a tab stop; the flag follows Checked.
  P.Boolean(u"TabStop", &TRadioButton::TabStop, &TRadioButton::SetTabStop).Stored(false);
}

KV_UNIT_CLASSES(KeepButtonClasses, TButtonControl, TButton, TCustomCheckBox, TCheckBox, TRadioButton)

// Button control ----------------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TCustomControl(owner) {
  // The mouse makes clicks through BN_CLICKED, not through the control's own click bookkeeping.
  FControlStyle = {csCaptureMouse, csSetCaption, csDoubleClicks, csOpaque};
}

// Only the window class name is set here; each descendant calls this first and then ORs its own
// BS_ style into params.Style.
void TButtonControl::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.WinClassName = u"BUTTON";
}

// The notification code goes in the high word of WParam, where Dispatch reads it back with HiWord;
// the low word is 0.
void TButtonControl::Notify(uint16_t code) { Perform(CN_COMMAND, MakeWParam(0, code), 0); }

void TButtonControl::SetPressed(bool value) {
  if (FPressed == value) return;
  FPressed = value;
  Invalidate();
}

void TButtonControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HiWord(m.WParam) == BN_CLICKED) ButtonClick();
      if (HiWord(m.WParam) == BN_DOUBLECLICKED) DblClick();
      return;
    case WM_LBUTTONDBLCLK:
      // The second press of a double click presses the button again and tells of the double click.
      Notify(BN_DOUBLECLICKED);
      // Rewriting the message and breaking out of the switch lets the base Dispatch handle the
      // second press as an ordinary left-button press.
      m.Msg = WM_LBUTTONDOWN;
      break;
    case BM_CLICK:
      Notify(BN_CLICKED);
      return;
    case BM_GETCHECK:
      m.Result = intptr_t(GetCheckState());
      return;
    case BM_SETCHECK:
      // WParam is passed on unchanged; each descendant decides what values it does not know map
      // to.
      SetCheckState(m.WParam);
      return;
    case BM_GETSTATE:
      // The check bits are combined with BST_PUSHED and BST_FOCUS: a checked, pushed and focused
      // check box answers 1 | 4 | 8 = 13.
      m.Result = intptr_t(GetCheckState() | (FPressed ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0));
      return;
    case BM_SETSTATE:
      SetPressed(m.WParam != 0);
      return;
    case WM_GETDLGCODE:
      m.Result = DLGC_BUTTON;
      return;
    case CM_DIALOGCHAR:
      // Result 1 marks the character as taken; without a matching accelerator, or when the control
      // cannot take the focus, Result is left as it was.
      if (IsAccel(char16_t(m.WParam), Caption()) && CanFocus()) {
        SetFocus();
        Notify(BN_CLICKED);
        m.Result = 1;
      }
      return;
    default: break;
  }
  TCustomControl::Dispatch(m);
}

void TButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    // Only the left button presses the control; it takes the focus first when it can.
    if (!Focused() && CanFocus()) SetFocus();
    FMouseInside = true;
    SetPressed(true);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButtonControl::MouseMove(TShiftState shift, int x, int y) {
  if (FControlState.Contains(csLButtonDown)) {
    // While the left button is held, the pushed look follows whether the pointer is over the
    // client area, so dragging out shows the button up and dragging back shows it pushed again.
    FMouseInside = PtInRect(ClientRect(), {x, y});
    SetPressed(FMouseInside);
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // click must be worked out before SetPressed(false) clears FPressed; a press dragged outside and
  // released there makes no click.
  const bool click = button == mbLeft && FPressed && PtInRect(ClientRect(), {x, y});
  if (button == mbLeft) SetPressed(false);
  TCustomControl::MouseUp(button, shift, x, y);
  // The notification comes after the base MouseUp, so mouse-up handlers run before the click.
  if (click) Notify(BN_CLICKED);
}

void TButtonControl::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == VK_SPACE) {
    FSpaceDown = true;
    SetPressed(true);
    // Setting key to 0 marks Space as used, so nothing after this handles it.
    key = 0;
  }
}

void TButtonControl::KeyUp(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  // Only a Space whose press this control saw makes a click; since DoExit clears FSpaceDown, a
  // Space released after the focus moved away does nothing.
  if (key == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    SetPressed(false);
    key = 0;
    Notify(BN_CLICKED);
  }
}

void TButtonControl::DoEnter() {
  Invalidate();
  TCustomControl::DoEnter();
}

void TButtonControl::DoExit() {
  FSpaceDown = false;
  SetPressed(false);
  Invalidate();
  TCustomControl::DoExit();
}

void TButtonControl::EnabledChanged() {
  // A control disabled while held down is drawn up again.
  SetPressed(false);
  TCustomControl::EnabledChanged();
}

void TButtonControl::PaintBoxAndCaption(TCanvas& c, uint32_t frameKind, uint32_t state, bool textLeft) {
  // The box is 13 pixels square and centred vertically: a client area 17 high gives top = (17 -
  // 13) / 2 = 2.
  constexpr int box = 13;
  const TRect client = ClientRect();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(client);
  const int top = (client.Height() - box) / 2;
  const TRect boxRect = textLeft ? Bounds(client.Right - box, top, box, box) : Bounds(0, top, box, box);
  const bool enabled = IsEnabledInParents();
  if (!enabled) state |= DFCS_INACTIVE;
  if (FPressed) state |= DFCS_PUSHED;
  DrawFrameControl(c, boxRect, DFC_BUTTON, frameKind | state);
  if (Caption().empty()) return;
  // The caption gets the room beside the box with a 4-pixel gap; with the box on the left it
  // starts at x = 13 + 4 = 17.
  TRect text = textLeft ? Rect(0, 0, client.Right - box - 4, client.Bottom) : Rect(box + 4, 0, client.Right, client.Bottom);
  TRect measured = text;
  // DT_CALCRECT only measures, on the copy, so text keeps its width; the measured height then
  // centres it: client 17 high and text 13 high give Top 2, Bottom 15.
  c.DrawText(Caption(), measured, DT_CALCRECT | DT_SINGLELINE);
  const int h = measured.Height();
  text.Top = (client.Height() - h) / 2;
  text.Bottom = text.Top + h;
  c.Brush().SetStyle(TBrushStyle::bsClear);
  const uint32_t flags = DT_SINGLELINE | (textLeft ? DT_RIGHT : DT_LEFT);
  if (!enabled)
    DrawDisabledText(c, Caption(), text, flags);
  else {
    c.Font().SetColor(Font().Color());
    TRect r = text;
    c.DrawText(Caption(), r, flags);
  }
  if (Focused()) {
    // The focus rectangle hugs the caption: its measured width, clipped to the room available,
    // right-aligned when the text is left of the box, one pixel larger on every side.
    const int w = std::min(measured.Width(), text.Width());
    const int left = textLeft ? text.Right - w : text.Left;
    c.DrawFocusRect(Rect(left - 1, text.Top - 1, left + w + 1, text.Bottom + 1));
  }
}

// Button ------------------------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  // Unlike the TButtonControl constructor, this set leaves out csDoubleClicks.
  FControlStyle = {csCaptureMouse, csSetCaption, csOpaque};
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& params) {
  TButtonControl::CreateParams(params);
  // The style is taken from FDefault whenever the window is created.
  params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool value) {
  if (FDefault == value) return;
  FDefault = value;
  Invalidate();
}

void TButton::Click() {
  // The form's result is set before OnClick, so that OnClick may still change it.
  if (TForm* form = GetParentForm(this); form && FModalResult != mrNone) form->SetModalResult(FModalResult);
  // With no parent form, or with ModalResult mrNone, the click only reaches the base Click.
  TButtonControl::Click();
}

// A focused button is always active; a non-default one never is otherwise; a default button is
// active unless its form's focused control is a TButton, and always when it has no parent form.
bool TButton::IsActiveDefault() const {
  if (Focused()) return true;
  if (!FDefault) return false;
  TForm* form = GetParentForm(this);
  return !(form && dynamic_cast<TButton*>(form->FocusedControl()));
}

void TButton::Dispatch(TMessage& m) {
  if (m.Msg == CM_DIALOGKEY) {
    // Enter reaches the focused button, else the default one; Escape the cancel button.
    const bool enter = m.WParam == VK_RETURN && IsActiveDefault();
    const bool escape = m.WParam == VK_ESCAPE && FCancel;
    // A disabled or hidden button leaves Result 0 so the key can go elsewhere; CM_DIALOGKEY never
    // reaches the base Dispatch.
    if ((enter || escape) && IsEnabledInParents() && Showing()) {
      Notify(BN_CLICKED);
      m.Result = 1;
    }
    return;
  }
  if (m.Msg == CM_FOCUSCHANGED) {
    // Another control took the focus: the default look may move.
    Invalidate();
  }
  TButtonControl::Dispatch(m);
  // The base has already set DLGC_BUTTON for WM_GETDLGCODE; this adds whether the button now takes
  // Enter.
  if (m.Msg == WM_GETDLGCODE) m.Result |= IsActiveDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
}

void TButton::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  const bool enabled = IsEnabledInParents();
  // For a 75 by 25 active default button the black frame takes the outer pixel, the face is drawn
  // inset by 1, the caption area by 2 more and the focus rectangle by 3 from the face.
  if (IsActiveDefault() && enabled) {
    // The button Enter reaches wears a black frame.
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(clWindowFrame);
    c.FrameRect(r);
    r = InflateRect(r, -1, -1);
  }
  DrawFrameControl(c, r, DFC_BUTTON, DFCS_BUTTONPUSH | (Pressed() ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  TRect text = InflateRect(r, -2, -2);
  // The caption shifts one pixel down and right while pressed, so it seems to sink with the face.
  if (Pressed()) text = OffsetRect(text, 1, 1);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  const uint32_t flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (!enabled)
    DrawDisabledText(c, Caption(), text, flags);
  else {
    c.Font().SetColor(Font().Color());
    c.DrawText(Caption(), text, flags);
  }
  if (Focused()) c.DrawFocusRect(InflateRect(r, -3, -3));
}

// Check box ---------------------------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCustomCheckBox::CreateParams(TCreateParams& params) {
  TButtonControl::CreateParams(params);
  // AllowGrayed and Alignment are read only here, when the window is created.
  params.Style |= FAllowGrayed ? BS_3STATE : BS_CHECKBOX;
  if (FAlignment == TAlignment::taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::SetState(TCheckBoxState value) {
  if (FState == value) return;
  FState = value;
  Invalidate();
  // Every real change calls Click, whether it comes from Toggle, BM_SETCHECK, SetChecked or the
  // State property being loaded.
  Click();
}

void TCustomCheckBox::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  // BS_LEFTTEXT is a creation style, so the window is rebuilt to carry it.
  RecreateWnd();
  Invalidate();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(cbChecked); break;
    // Without AllowGrayed a checked box goes straight back to unchecked; a grayed box always goes
    // to unchecked.
    case cbChecked: SetState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

uintptr_t TCustomCheckBox::GetCheckState() const {
  return FState == cbChecked ? BST_CHECKED : FState == cbGrayed ? BST_INDETERMINATE : BST_UNCHECKED;
}

void TCustomCheckBox::SetCheckState(uintptr_t value) {
  // Any value other than BST_CHECKED (1) or BST_INDETERMINATE (2) unchecks; 2 grays the box even
  // when AllowGrayed is off.
  SetState(value == BST_CHECKED ? cbChecked : value == BST_INDETERMINATE ? cbGrayed : cbUnchecked);
}

void TCustomCheckBox::Paint() {
  uint32_t state = 0;
  if (FState == cbChecked) state |= DFCS_CHECKED;
  // A grayed box is drawn checked and inactive, so the mark comes out gray on a button-face
  // background.
  if (FState == cbGrayed) state |= DFCS_CHECKED | DFCS_BUTTON3STATE | DFCS_INACTIVE;
  PaintBoxAndCaption(Canvas(), DFCS_BUTTONCHECK, state, FAlignment == TAlignment::taLeftJustify);
}

// Radio button ------------------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::CreateParams(TCreateParams& params) {
  TButtonControl::CreateParams(params);
  params.Style |= BS_RADIOBUTTON;
  if (FAlignment == TAlignment::taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TRadioButton::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  RecreateWnd();
  Invalidate();
}

void TRadioButton::SetChecked(bool value) {
  if (FChecked == value) return;
  FChecked = value;
  // Only the checked radio button is a tab stop.
  SetTabStop(value);
  Invalidate();
  // Unchecking fires no OnClick and leaves the other buttons alone.
  if (!value) return;
  // Every other radio button of the same parent is unchecked, walking a copy of the parent's list;
  // those already unchecked return at once.
  if (TWinControl* parent = Parent())
    for (TControl* c : std::vector<TControl*>(parent->ControlList()))
      if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this) other->SetChecked(false);
  // Click comes after the others are cleared, so OnClick sees this button as the only checked one.
  Click();
}

void TRadioButton::Dispatch(TMessage& m) {
  TButtonControl::Dispatch(m);
  // The arrows move the check around the group, so the radio button takes them itself.
  if (m.Msg == WM_GETDLGCODE) m.Result |= DLGC_RADIOBUTTON | DLGC_WANTARROWS;
}

void TRadioButton::KeyDown(uint16_t& key, TShiftState shift) {
  TButtonControl::KeyDown(key, shift);
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return;
  TWinControl* parent = Parent();
  if (!parent) return;
  // The arrows move to the next (or previous) enabled radio button of the group and check it.
  std::vector<TRadioButton*> group;
  for (TControl* c : parent->ControlList())
    if (auto* r = dynamic_cast<TRadioButton*>(c); r && r->Visible() && r->Enabled()) group.push_back(r);
  // The group holds the visible, enabled radio buttons in the parent's list order; with fewer than
  // two, or with this button not among them, the key is left for others.
  if (group.size() < 2) return;
  const auto it = std::find(group.begin(), group.end(), this);
  if (it == group.end()) return;
  const size_t i = size_t(it - group.begin());
  const bool forward = key == VK_DOWN || key == VK_RIGHT;
  // Indices wrap around: with three buttons and this one at 0, Up or Left picks (0 + 3 - 1) % 3 =
  // 2 and Down or Right picks 1; adding the size first keeps the unsigned index from going below
  // zero.
  TRadioButton* next = group[forward ? (i + 1) % group.size() : (i + group.size() - 1) % group.size()];
  key = 0;
  // The focus moves first, then the check, which fires the new button's OnClick.
  if (next->CanFocus()) next->SetFocus();
  next->SetChecked(true);
}

void TRadioButton::Paint() {
  PaintBoxAndCaption(Canvas(), DFCS_BUTTONRADIO, FChecked ? DFCS_CHECKED : 0, FAlignment == TAlignment::taLeftJustify);
}

}  // namespace kv
