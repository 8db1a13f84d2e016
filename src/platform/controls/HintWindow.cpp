/*
 * Shows a hint in a framed top-level window: CalcHintRect measures the wrapped text in the hint
 * font, ActivateHintData sets the text and bounds and shows the window, and Paint draws the text
 * inside the one-pixel frame that NCCalcSize reserves and NCPaint draws. FActive is true from
 * ActivateHintData until ReleaseHandle clears it and hides the window.
 */
#include "platform/controls/HintWindow.h"

#include "platform/app/Screen.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Canvas.h"

namespace kv {

KV_REGISTER(THintWindow) {
  P.Boolean(u"Visible", &THintWindow::Visible, &THintWindow::SetVisible).Default(false);
  P.Boolean(u"ParentColor", &THintWindow::ParentColor, &THintWindow::SetParentColor).Default(false);
  P.Integer(u"Color", &THintWindow::Color, &THintWindow::SetColor)
      .Default(clInfoBk)
      .Idents(ColorIdents())
      .Stored([](const THintWindow& c) { return !c.ParentColor(); });
  P.Boolean(u"ParentFont", &THintWindow::ParentFont, &THintWindow::SetParentFont).Default(false);
}

// Hidden until a hint is activated; ParentFont is cleared after SetFont so that the hint keeps
// Screen.HintFont.
THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  SetVisible(false);
  SetColor(clInfoBk);
  SetFont(Screen.HintFont());
  SetParentFont(false);
}

void THintWindow::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Kind = TWindowKind::Tooltip;
  params.Style = WS_POPUP | WS_BORDER;
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  params.WindowClassStyle |= CS_SAVEBITS;
}

void THintWindow::ActivateHint(const TRect& rect, const String& hint) { ActivateHintData(rect, hint, nullptr); }

void THintWindow::ActivateHintData(const TRect& rect, const String& hint, void*) {
  SetText(hint);
  SetBoundsRect(rect);
  FActive = true;
  Show();
  Invalidate();
}

TRect THintWindow::CalcHintRect(int maxWidth, const String& hint, void*) {
  TCanvas canvas(&CurrentBackend().MeasureDevice());
  canvas.SetFont(Font());
  TRect r{0, 0, maxWidth, 0};
  canvas.DrawText(hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  // Room for the frame and two pixels of margin on each side.
  r.Right += 6;
  r.Bottom += 2;
  // Example: text 100 wide and 13 high gives (0, 0, 106, 15); the height holds only the frame,
  // since Paint adds no vertical margin.
  return r;
}

void THintWindow::ReleaseHandle() {
  FActive = false;
  Hide();
}

void THintWindow::NCCalcSize(TRect& clientInWindow) { clientInWindow = InflateRect(clientInWindow, -1, -1); }

void THintWindow::NCPaint(TCanvas& canvas) {
  canvas.Brush().SetColor(clWindowFrame);
  canvas.FrameRect({0, 0, Width(), Height()});
}

void THintWindow::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  canvas.FillRect(r);
  // These 2-pixel side margins are the 4 pixels CalcHintRect adds beyond the frame.
  r.Left += 2;
  r.Right -= 2;
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().SetColor(Screen.HintFont().Color());
  canvas.DrawText(Text(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace kv
