/*
 * Registers the panel and group box properties and implements both containers, plus IsAccel, which
 * finds a caption's accelerator key. A panel's frame is made of an optional single border and two
 * bevels; FrameWidth sums them so AdjustClientRect keeps child controls inside, and Paint draws
 * the same layers outward in before centering or justifying the caption in what remains. A group
 * box keeps children below its caption line and draws an etched frame whose top runs through the
 * middle of the caption. The group box's Dispatch uses IsAccel to answer Alt with the caption's
 * accelerator.
 */
#include "platform/stdctrls/Panels.h"

#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

const TEnumInfo& AlignmentEnumInfo() {
  // Built once, on the first call, and shared after that.
  static const TEnumInfo info(u"TAlignment", SplitEnumNames(u"taLeftJustify, taRightJustify, taCenter"));
  return info;
}

KV_REGISTER(TCustomPanel) {}

KV_REGISTER(TPanel) {
  P.Enum(u"Alignment", AlignmentEnumInfo(), &TPanel::Alignment, &TPanel::SetAlignment)
      .Default(int64_t(TAlignment::taCenter));
  P.Enum(u"BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(bvNone);
  P.Enum(u"BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(bvRaised);
  P.Integer(u"BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
  P.Integer(u"BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0);
  P.Enum(u"BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle).Default(bsNone);
  P.String(u"Caption", &TPanel::Caption, &TPanel::SetCaption).Default(u"");
}

KV_REGISTER(TCustomGroupBox) {}

KV_REGISTER(TGroupBox) {
  P.String(u"Caption", &TGroupBox::Caption, &TGroupBox::SetCaption).Default(u"");
}

KV_UNIT_CLASSES(KeepPanelClasses, TCustomPanel, TPanel, TCustomGroupBox, TGroupBox)

bool IsAccel(char16_t key, StringView caption) {
  // Folds Latin A to Z and Cyrillic А to Я by adding 32, and Ё to ё, so the test ignores case in
  // those letters only.
  auto lower = [](char16_t c) -> char16_t {
    if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
    if (c >= u'А' && c <= u'Я') return char16_t(c + 32);
    if (c == u'Ё') return u'ё';
    return c;
  };
  // The loop stops one character before the end, so a trailing "&" marks nothing.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;  // "&&" is an ampersand
      continue;
    }
    // Only the first single "&" counts: the answer comes from the character after it, and any
    // later "&" is never looked at.
    return lower(caption[i + 1]) == lower(key);
  }
  return false;
}

// Panel -------------------------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  // A new panel is 185 by 41 pixels.
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks};
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  if (FBevelInner == value) return;
  FBevelInner = value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
  if (FBevelOuter == value) return;
  FBevelOuter = value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int value) {
  // The bevel width is never less than 1.
  value = std::max(value, 1);
  if (FBevelWidth == value) return;
  FBevelWidth = value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  Realign();
  Invalidate();
}

// Example: a single border with a raised outer bevel 2 wide and no inner bevel gives 1 + 2 = 3.
// BorderWidth does not enter this sum.
int TCustomPanel::FrameWidth() const {
  int w = FBorderStyle == bsSingle ? 1 : 0;
  if (FBevelOuter != bvNone) w += FBevelWidth;
  if (FBevelInner != bvNone) w += FBevelWidth;
  return w;
}

void TCustomPanel::AdjustClientRect(TRect& rect) const {
  TCustomControl::AdjustClientRect(rect);
  const int w = FrameWidth();
  // Child controls are kept inside the frame by moving each side in by FrameWidth.
  rect = InflateRect(rect, -w, -w);
}

void TCustomPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(r);
  if (FBorderStyle == bsSingle) Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    // A bvSpace bevel draws nothing and only narrows r by the bevel width.
    if (cut == bvSpace) {
      r = InflateRect(r, -FBevelWidth, -FBevelWidth);
      return;
    }
    const bool raised = cut == bvRaised;
    // Raised bevels are light on the top-left and dark on the bottom-right; lowered ones the other
    // way round.
    Frame3D(c, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, FBevelWidth);
  };
  bevel(FBevelOuter);
  // The layers go outer bevel, BorderWidth gap, inner bevel; the caption is placed in whatever is
  // left.
  r = InflateRect(r, -BorderWidth(), -BorderWidth());
  bevel(FBevelInner);
  // Without a caption only the background and the frame are drawn.
  if (Caption().empty()) return;
  uint32_t flags = DT_SINGLELINE | DT_VCENTER;
  flags |= FAlignment == TAlignment::taCenter ? DT_CENTER : FAlignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
  c.Brush().SetStyle(TBrushStyle::bsClear);
  if (!IsEnabledInParents()) {
    DrawDisabledText(c, Caption(), r, flags);
    return;
  }
  c.Font().SetColor(Font().Color());
  c.DrawText(Caption(), r, flags);
}

// Group box ---------------------------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  // Unlike the panel, the group box is not marked opaque; it is 185 by 105 pixels when new.
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::AdjustClientRect(TRect& rect) const {
  TCustomControl::AdjustClientRect(rect);
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  const int h = measure.TextHeight(u"0");
  // Children start below the caption's height, 2 pixels in from the sides and the bottom.
  rect.Top += h;
  rect = InflateRect(rect, -2, 0);
  rect.Bottom -= 2;
}

void TCustomGroupBox::Paint() {
  TCanvas& c = Canvas();
  const int h = c.TextHeight(u"0");
  TRect frame = ClientRect();
  // Starting the frame half a text height down lets its top line run through the middle of the
  // caption.
  frame.Top += h / 2;
  // The etched frame: a shadow rectangle with a highlight one pixel inside-right.
  TRect outer = frame;
  DrawEdge(c, outer, EDGE_ETCHED, BF_RECT);
  if (Caption().empty()) return;
  TRect text{8, 0, 0, h};
  // DT_CALCRECT only measures the caption, so text then holds its width.
  c.DrawText(Caption(), text, DT_CALCRECT | DT_SINGLELINE);
  // The caption box is 4 pixels wider than the text and never reaches past 8 pixels from the right
  // edge.
  text = Rect(8, 0, std::min(8 + text.Width() + 4, ClientWidth() - 8), h);
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  // Filling the caption box with the background erases the frame line behind the caption.
  c.FillRect(text);
  TRect inner = Rect(text.Left + 2, text.Top, text.Right - 2, text.Bottom);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  if (!IsEnabledInParents()) {
    DrawDisabledText(c, Caption(), inner, DT_SINGLELINE);
    return;
  }
  c.Font().SetColor(Font().Color());
  c.DrawText(Caption(), inner, DT_SINGLELINE);
}

void TCustomGroupBox::Dispatch(TMessage& m) {
  // Alt + the caption's accelerator moves the focus to the first control inside.
  if (m.Msg == CM_DIALOGCHAR && IsAccel(char16_t(m.WParam), Caption()) && CanFocus()) {
    SelectNext(this, true, true);
    // A result of 1 tells the sender the character was used; otherwise the message goes on to the
    // base dispatcher.
    m.Result = 1;
    return;
  }
  TCustomControl::Dispatch(m);
}

}  // namespace kv
