/*
 * Draws and drives a hand-painted push button for the message box. Space and the left mouse button
 * set FPressed, which Paint shows as a sunken frame with the caption moved one pixel down and
 * right. Releasing Space or leaving the button clears it, and releasing Space then calls Click.
 * Click runs the base handler and then passes Answer to OnAnswer. The frame is heavier while the
 * button is Default or has the focus.
 */
#include "platform/dialogs/window/BoxButton.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Canvas.h"

namespace kv {

KV_REGISTER(TBoxButton) {}

TBoxButton::TBoxButton(TComponent* owner) : TCustomControl(owner) {
  SetTabStop(true);
  // Starts at 75 x 23, the same size the message box gives its buttons.
  SetBounds(0, 0, 75, 23);
}

void TBoxButton::Click() {
  TCustomControl::Click();
  if (OnAnswer) {
    // A copy: the handler closes the box, which may free this button afterwards.
    const auto answer = OnAnswer;
    answer(Answer);
  }
}

void TBoxButton::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(clBtnFace);
  c.FillRect(r);
  // The default button (and the focused one) has a black outer frame.
  if (Default || Focused()) {
    c.Brush().SetColor(clWindowFrame);
    c.FrameRect(r);
    r = InflateRect(r, -1, -1);
  }
  // Draws one bevel ring inside e: the left and top edges in topLeft, then the bottom and right
  // edges in bottomRight, treating e.Right and e.Bottom as exclusive.
  auto edge = [&](TColor topLeft, TColor bottomRight, const TRect& e) {
    c.Pen().SetColor(topLeft);
    c.MoveTo(e.Left, e.Bottom - 2);
    c.LineTo(e.Left, e.Top);
    c.LineTo(e.Right - 1, e.Top);
    c.Pen().SetColor(bottomRight);
    c.MoveTo(e.Left, e.Bottom - 1);
    c.LineTo(e.Right - 1, e.Bottom - 1);
    c.LineTo(e.Right - 1, e.Top - 1);
  };
  if (FPressed) {
    c.Brush().SetColor(clBtnShadow);
    c.FrameRect(r);
  } else {
    // Two rings give the raised look: the outer one on r, the inner one a pixel further in.
    edge(clBtnHighlight, cl3DDkShadow, r);
    edge(cl3DLight, clBtnShadow, InflateRect(r, -1, -1));
  }
  TRect text = r;
  if (FPressed) text = OffsetRect(text, 1, 1);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.Font().SetColor(Enabled() ? clBtnText : clGrayText);
  c.DrawText(Text(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (Focused()) c.DrawFocusRect(InflateRect(r, -3, -3));
}

void TBoxButton::KeyDown(uint16_t& key, TShiftState shift) {
  // Auto-repeat sends more key downs while Space is held; the FPressed test repaints only for the
  // first.
  if (key == VK_SPACE && !FPressed) {
    FPressed = true;
    Invalidate();
  }
  TCustomControl::KeyDown(key, shift);
}

void TBoxButton::KeyUp(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  // Clicks only when the press began on this button; DoExit clears FPressed, so a Space released
  // after the focus moved away does nothing.
  if (key == VK_SPACE && FPressed) {
    FPressed = false;
    Invalidate();
    Click();
  }
}

void TBoxButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    FPressed = true;
    Invalidate();
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TBoxButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FPressed) {
    FPressed = false;
    Invalidate();
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TBoxButton::DoEnter() {
  Invalidate();
  TCustomControl::DoEnter();
}

void TBoxButton::DoExit() {
  FPressed = false;
  Invalidate();
  TCustomControl::DoExit();
}

}  // namespace kv
