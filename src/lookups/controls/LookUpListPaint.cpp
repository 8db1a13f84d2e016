// Painting a lookup list: the frame, the cells column by column, and one cell (the drawing source,
// or the text and the glyph).
#include "lookups/controls/CustomLookUpList.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/ClassicDraw.h"
#include "text/markup/MarkupDraw.h"

#include <cmath>

namespace kv {

namespace {
// The owner-draw state bit of a selected cell (the platform's value); cgsDisabled marks a disabled one.
constexpr uint32_t CellSelected = 0x0001;
}  // namespace

void TCustomLookUpList::NCCalcSize(TRect& clientInWindow) {
  TCustomControl::NCCalcSize(clientInWindow);
  if (FBorderStyle != TLookUpListBorderStyle::bsNone) clientInWindow = InflateRect(clientInWindow, -1, -1);
}

void TCustomLookUpList::NCPaint(TCanvas& canvas) {
  TCustomControl::NCPaint(canvas);
  if (FBorderStyle == TLookUpListBorderStyle::bsNone) return;
  TRect r{0, 0, Width(), Height()};
  if (IsFlat()) {
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(r);
  } else {
    DrawEdge(canvas, r, BDR_RAISEDINNER, BF_RECT);
  }
}

void TCustomLookUpList::Paint() {
  TCanvas& c = Canvas();
  const bool flat = IsFlat();
  if (FActive) {
    // The menu colour of the layout gives way to the list's own while it paints.
    const TColor back = flat ? clWindow : clBtnFace;
    if (Color() != back) SetColor(back);
  }
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(ClientRect());
  const int32_t n = CellCount();
  if (FRows <= 0) return;
  const TRect clip = c.ClipRect();
  const bool everyItem = FBorderStyle == TLookUpListBorderStyle::bsEveryItem;
  for (int32_t k = 0; k < n; ++k) {
    TRect r = CellRect(k);
    if (IsRectEmpty(IntersectRect(r, clip))) continue;
    if (everyItem) {
      r.Right -= 3;
      r.Bottom -= 3;
      c.Pen().SetColor(clBtnShadow);
      c.MoveTo(r.Left, r.Bottom + 1);
      c.LineTo(r.Right + 2, r.Bottom + 1);
      c.MoveTo(r.Right + 1, r.Top);
      c.LineTo(r.Right + 1, r.Bottom + 2);
    }
    uint32_t state = 0;
    if (k == FHotCell) state |= CellSelected;
    if (!IsItemEnabled(k)) state |= cgsDisabled;
    DrawCell(c, k, r, state);
  }
}

void TCustomLookUpList::DrawCell(TCanvas& c, int32_t index, const TRect& rect, uint32_t state) {
  const bool flat = IsFlat();
  const bool selected = (state & CellSelected) != 0, disabled = (state & cgsDisabled) != 0;
  const TDisplayStyle style = FDisplayStyle;
  const bool glyphs = IsGlyphStyle(style), image = glyphs || IsPictureStyle(style);

  String text = IsTextStyle(style) ? CellText(index) : String();
  // A "|" in the list's own text at position p takes the cell text's character at p away.
  if (const size_t p = Text().find(u'|'); p != String::npos && p < text.size()) text.erase(p, 1);
  const int32_t textHeight = c.TextHeight(u"Wy");
  int32_t offset = int32_t(std::lround((FCellHeight - textHeight) / 2.0)) - 1;
  if (FBorderStyle == TLookUpListBorderStyle::bsEveryItem) offset -= 2;

  if (!disabled) c.Font().SetColor(selected && !flat ? clHighlightText : clWindowText);
  if (FActive) c.Brush().SetColor(selected && !disabled ? clHighlight : flat ? clWindow : clBtnFace);
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.FillRect(rect);

  // A drawing source gets the cell right of the picture cell.
  const TRect sourceRect = image ? Rect(rect.Left + FPictureCellWidth, rect.Top, rect.Right, rect.Bottom) : rect;
  if (OnDrawItem) {
    OnDrawItem(this, &c, style, index, FTextMargin, sourceRect, FAlignment, state, FPictureWidth);
    return;
  }
  if (DrawCellBySource(c, index, sourceRect, state)) return;

  if (IsTextStyle(style)) {
    TRect tr = rect;
    tr.Top += offset;
    tr.Left += (image ? FPictureCellWidth : 0) + FTextMargin;
    auto draw = [&](TRect r) {
      if (FAlignment != TAlignment::taLeftJustify)
        DrawMarkupText(c, text, r, 1.0, 0, FAlignment);
      else
        MarkupTextRect(c, r, r.Left, r.Top, text, 0);
    };
    const TColor fontColor = c.Font().Color();
    c.Brush().SetStyle(TBrushStyle::bsClear);
    if (disabled) {
      c.Font().SetColor(clBtnHighlight);
      draw(OffsetRect(tr, 1, 1));
      c.Font().SetColor(clGrayText);
    }
    draw(tr);
    c.Font().SetColor(fontColor);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
  }
  if (glyphs) {
    if (const TBitmap* glyph = GetGlyph(index)) {
      const int32_t m3 = FPictureMargin;
      const TRect box = Rect(rect.Left + m3, rect.Top + m3, rect.Left + m3 + FPictureWidth, rect.Bottom - m3);
      DrawGlyphImage(c, box, *glyph, !disabled);
    }
  }
}

}  // namespace kv
