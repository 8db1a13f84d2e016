// The rich edit on the screen: its layout, painting, caret and the positions under the mouse.
#include "platform/app/VirtualKeys.h"
#include "platform/backend/Backend.h"
#include "platform/richedit/RichEdit.h"

#include <algorithm>

namespace kv {

// A width of 0 when WordWrap is off; otherwise the client width less the 2-pixel margins on each
// side, at least 1.
int TCustomRichEdit::LayoutWidth() const { return FWordWrap ? std::max(ClientWidth() - 4, 1) : 0; }

const TRichLayout& TCustomRichEdit::Layout() const {
  TPaintDevice& device = CurrentBackend().MeasureDevice();
  const int ppi = Font().PixelsPerInch();
  // Rebuilt only when Current says the cached layout does not match this document, device,
  // resolution and width; FLayout is mutable, so const members can refresh it.
  if (!FLayout.Current(FDocument, device, ppi, LayoutWidth())) FLayout.Build(FDocument, device, ppi, LayoutWidth());
  return FLayout;
}

void TCustomRichEdit::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  FScrollX = 0;
  Invalidate();
}

void TCustomRichEdit::PaintText(TCanvas& c) {
  // Painted with the canvas's own metrics (the measuring device's, unless a picture is drawn).
  TRichLayout painted;
  const TRichLayout* layout = &Layout();
  if (c.Device() != &CurrentBackend().MeasureDevice()) {
    painted.Build(FDocument, *c.Device(), Font().PixelsPerInch(), LayoutWidth());
    layout = &painted;
  }
  const bool focused = Focused();
  TRichSelection sel;
  // Without focus, the selection shows only when HideSelection is off, and then in button-face
  // colours.
  if (SelLength() > 0 && (focused || !HideSelection())) {
    sel.Start = SelStart();
    sel.End = SelStart() + SelLength();
    sel.Background = focused ? clHighlight : clBtnFace;
    sel.Foreground = focused ? clHighlightText : clWindowText;
  }
  const TRect clip = c.ClipRect();
  const auto& lines = layout->Lines();
  const int x0 = 2 - FScrollX, y0 = 1 - FScrollY;
  size_t first = 0;
  while (first < lines.size() && y0 + lines[first].Top + lines[first].Height <= clip.Top) ++first;
  size_t last = first;
  while (last < lines.size() && y0 + lines[last].Top < clip.Bottom) ++last;
  const TColor text = IsEnabledInParents() ? Font().Color() : clGrayText;
  layout->Draw(c, FDocument, x0, y0, first, last, sel, text);
  if (focused && !lines.empty()) {
    const size_t line = layout->LineOf(FCaret);
    const int xc = x0 + layout->CaretX(*c.Device(), FCaret, line);
    const int yc = y0 + lines[line].Top;
    c.Pen().SetColor(clWindowText);
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Pen().SetMode(TPenMode::pmCopy);
    c.MoveTo(xc, yc);
    c.LineTo(xc, yc + lines[line].Height);
  }
}

int TCustomRichEdit::PositionAt(TPoint p) const {
  // Undoes the margins and adds the scroll, the inverse of x0 and y0 in PaintText.
  return Layout().PositionAt(CurrentBackend().MeasureDevice(), p.X - 2 + FScrollX, p.Y - 1 + FScrollY);
}

void TCustomRichEdit::ScrollCaretIntoView() {
  const TRichLayout& layout = Layout();
  if (layout.Lines().empty()) return;
  const size_t index = layout.LineOf(FCaret);
  const TRichLine& line = layout.Lines()[index];
  if (line.Top < FScrollY) FScrollY = line.Top;
  if (line.Top + line.Height > FScrollY + ClientHeight() - 2)
    FScrollY = std::max(0, line.Top + line.Height - (ClientHeight() - 2));
  const int x = layout.CaretX(CurrentBackend().MeasureDevice(), FCaret, index);
  const int room = std::max(ClientWidth() - 4, 1);
  if (x - FScrollX > room) FScrollX = x - room;
  // Moving left leaves a third of the width before the caret: x 50 with room 300 gives max(0, -50)
  // = 0.
  if (x < FScrollX) FScrollX = std::max(0, x - room / 3);
}

void TCustomRichEdit::EditKeyDown(uint16_t& key, TShiftState shift) {
  // Up and Down go by the lines on the screen (a wrapped paragraph has several), keeping x.
  if ((key == VK_UP || key == VK_DOWN) && !shift.Contains(ssCtrl)) {
    const TRichLayout& layout = Layout();
    TPaintDevice& device = CurrentBackend().MeasureDevice();
    const size_t line = layout.LineOf(FCaret);
    const int x = layout.CaretX(device, FCaret, line);
    // PositionAt at the neighbouring line's Top with the caret's x keeps the column. On the first
    // or last line nothing moves, but the key is still consumed.
    if (key == VK_UP && line > 0)
      MoveCaret(layout.PositionAt(device, x, layout.Lines()[line - 1].Top), shift.Contains(ssShift));
    else if (key == VK_DOWN && line + 1 < layout.Lines().size())
      MoveCaret(layout.PositionAt(device, x, layout.Lines()[line + 1].Top), shift.Contains(ssShift));
    key = 0;
    return;
  }
  TCustomMemo::EditKeyDown(key, shift);
}

bool TCustomRichEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TCustomMemo::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  const TRichLayout& layout = Layout();
  if (layout.Lines().empty()) return true;
  const int lineHeight = std::max(layout.Lines()[0].Height, 1);
  const int most = std::max(0, layout.Height() - (ClientHeight() - 2));
  // A notch of 120 scrolls three heights of the first line: with height 16, that is 48 pixels,
  // upward for a positive delta, clamped to 0 .. most.
  FScrollY = std::clamp(FScrollY - wheelDelta * 3 * lineHeight / 120, 0, most);
  Invalidate();
  return true;
}

}  // namespace kv
