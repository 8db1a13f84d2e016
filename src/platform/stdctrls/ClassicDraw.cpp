/*
 * Draws the classic three-dimensional look with pen lines and fills on a TCanvas: edges and
 * frames, the push-button, check-box, radio and scroll-arrow frame controls, arrows, check marks
 * and engraved disabled text. Most shapes are built from EdgeRing, which draws a ring one pixel
 * wide and shrinks the rectangle by a pixel on each side it drew, so the next call draws the next
 * ring inside. Most functions wrap their pen and brush changes in TCanvasStateScope so the
 * caller's canvas settings come back; SetDottedPen and SetXorPen leave their pen in place.
 */
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

namespace {

void HLine(TCanvas& canvas, int x1, int x2, int y) {
  canvas.MoveTo(x1, y);
  canvas.LineTo(x2, y);
}

void VLine(TCanvas& canvas, int x, int y1, int y2) {
  canvas.MoveTo(x, y1);
  canvas.LineTo(x, y2);
}

// One ring of an edge: light on top/left and dark on bottom/right (or the other way when sunken).
void EdgeRing(TCanvas& canvas, TRect& r, TColor topLeft, TColor bottomRight, uint32_t flags) {
  TCanvasStateScope state(canvas);
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetMode(TPenMode::pmCopy);
  canvas.Pen().SetColor(topLeft);
  // Top and left go first in topLeft, then bottom and right in bottomRight over the shared
  // corners, one pixel inside Right and Bottom: Rect(0, 0, 10, 10) gets its bottom line at y 9 and
  // right line at x 9, and leaves Rect(1, 1, 9, 9).
  if (flags & BF_TOP) HLine(canvas, r.Left, r.Right, r.Top);
  if (flags & BF_LEFT) VLine(canvas, r.Left, r.Top, r.Bottom);
  canvas.Pen().SetColor(bottomRight);
  if (flags & BF_BOTTOM) HLine(canvas, r.Left, r.Right, r.Bottom - 1);
  if (flags & BF_RIGHT) VLine(canvas, r.Right - 1, r.Top, r.Bottom);
  // Only the sides drawn shrink, so a partial edge keeps the other sides where they were.
  if (flags & BF_LEFT) ++r.Left;
  if (flags & BF_TOP) ++r.Top;
  if (flags & BF_RIGHT) --r.Right;
  if (flags & BF_BOTTOM) --r.Bottom;
}

void FillWith(TCanvas& canvas, const TRect& r, TColor color) {
  TCanvasStateScope state(canvas);
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(color);
  canvas.FillRect(r);
}

void DrawPushButton(TCanvas& canvas, const TRect& rect, uint32_t state) {
  TRect r = rect;
  // Pressed or checked draws sunken, otherwise raised; either way two rings leave the face inset
  // by 2 on every side.
  if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
    // Pressed: a dark frame inside a black one, the face moved one pixel.
    EdgeRing(canvas, r, cl3DDkShadow, clBtnHighlight, BF_RECT);
    EdgeRing(canvas, r, clBtnShadow, cl3DLight, BF_RECT);
  } else if (state & DFCS_FLAT) {
    EdgeRing(canvas, r, clBtnShadow, clBtnShadow, BF_RECT);
  } else {
    EdgeRing(canvas, r, clBtnHighlight, cl3DDkShadow, BF_RECT);
    EdgeRing(canvas, r, cl3DLight, clBtnShadow, BF_RECT);
  }
  // A checked but not pushed button gets the lighter face, the look of a button latched down.
  FillWith(canvas, r, (state & DFCS_CHECKED) && !(state & DFCS_PUSHED) ? cl3DLight : clBtnFace);
}

void DrawCheckBox(TCanvas& canvas, const TRect& rect, uint32_t state) {
  TRect r = rect;
  const bool inactive = state & DFCS_INACTIVE;
  // The check box is always sunken; flat draws one shadow ring instead of two.
  if (state & DFCS_FLAT) {
    EdgeRing(canvas, r, clBtnShadow, clBtnShadow, BF_RECT);
  } else {
    EdgeRing(canvas, r, clBtnShadow, clBtnHighlight, BF_RECT);
    EdgeRing(canvas, r, cl3DDkShadow, cl3DLight, BF_RECT);
  }
  // The face is window-coloured only while enabled and not pushed.
  FillWith(canvas, r, inactive || (state & DFCS_PUSHED) ? clBtnFace : clWindow);
  if (state & DFCS_CHECKED) DrawCheckMark(canvas, r, inactive ? clGrayText : clWindowText);
}

void DrawRadio(TCanvas& canvas, const TRect& rect, uint32_t state) {
  TCanvasStateScope scope(canvas);
  const bool inactive = state & DFCS_INACTIVE;
  // The circle is the largest square centred in rect: 13 wide and 15 high gives size 13, one pixel
  // down from the top.
  const int size = std::min(rect.Width(), rect.Height());
  const TRect r = Bounds(rect.Left + (rect.Width() - size) / 2, rect.Top + (rect.Height() - size) / 2, size, size);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  canvas.Pen().SetMode(TPenMode::pmCopy);
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  // Outer ring: shadow above-left, highlight below-right, drawn as two filled circles.
  canvas.Pen().SetColor(clBtnHighlight);
  canvas.Brush().SetColor(clBtnHighlight);
  canvas.Ellipse(r);
  canvas.Pen().SetColor(clBtnShadow);
  canvas.Brush().SetColor(clBtnShadow);
  // The shadow circle is one pixel smaller at the right and bottom, so the highlight shows only
  // along the lower-right edge.
  canvas.Ellipse(Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
  const TRect inner = InflateRect(r, -1, -1);
  canvas.Pen().SetColor(cl3DDkShadow);
  canvas.Brush().SetColor(inactive || (state & DFCS_PUSHED) ? clBtnFace : clWindow);
  canvas.Ellipse(inner);
  if (state & DFCS_CHECKED) {
    const TColor dot = inactive ? clGrayText : clWindowText;
    canvas.Pen().SetColor(dot);
    canvas.Brush().SetColor(dot);
    // The dot is a third of the size, at least 2: size 13 gives d = 4, placed (13 - 4) / 2 = 4
    // pixels in from the left and top.
    const int d = std::max(size / 3, 2);
    const int x = r.Left + (size - d) / 2, y = r.Top + (size - d) / 2;
    canvas.Ellipse(Bounds(x, y, d, d));
  }
}

void DrawScrollButton(TCanvas& canvas, const TRect& rect, uint32_t state) {
  // Only the pushed and flat bits reach the push-button drawing, so the direction bits are never
  // read as button state and the face is never drawn checked.
  DrawPushButton(canvas, rect, state & (DFCS_PUSHED | DFCS_FLAT));
  // The low four bits carry the direction; the combo-box kind is drawn as a down arrow.
  uint32_t dir = state & 0xF;
  if (dir == DFCS_SCROLLCOMBOBOX) dir = DFCS_SCROLLDOWN;
  TRect face = InflateRect(rect, -2, -2);
  if (state & DFCS_PUSHED) face = OffsetRect(face, 1, 1);
  if (state & DFCS_INACTIVE) {
    // A disabled arrow is embossed: a highlight copy one pixel down-right, then the shadow arrow
    // over it.
    DrawArrow(canvas, OffsetRect(face, 1, 1), dir, clBtnHighlight);
    DrawArrow(canvas, face, dir, clBtnShadow);
  } else {
    DrawArrow(canvas, face, dir, clBtnText);
  }
}

}  // namespace

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  // Each pass shrinks rect by one pixel per side, so a width of 2 leaves it 2 smaller on every
  // side for the caller.
  for (int i = 0; i < width; ++i) EdgeRing(canvas, rect, topColor, bottomColor, BF_RECT);
}

bool DrawEdge(TCanvas& canvas, TRect& rect, uint32_t edge, uint32_t flags) {
  // Drawing works on a copy; rect moves inward only with BF_ADJUST, and only the BF_RECT bits
  // choose sides.
  TRect r = rect;
  const uint32_t sides = flags & BF_RECT;
  // Flat and mono edges draw each ring in one colour, darker for mono, so raised and sunken look
  // alike.
  if (flags & (BF_FLAT | BF_MONO)) {
    const TColor c = (flags & BF_MONO) ? cl3DDkShadow : clBtnShadow;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) EdgeRing(canvas, r, c, c, sides);
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) EdgeRing(canvas, r, c, c, sides);
  } else {
    // The outer ring uses the strong colours, the inner one the soft ones.
    if (edge & BDR_RAISEDOUTER)
      EdgeRing(canvas, r, (flags & BF_SOFT) ? clBtnHighlight : cl3DLight, cl3DDkShadow, sides);
    else if (edge & BDR_SUNKENOUTER)
      EdgeRing(canvas, r, clBtnShadow, clBtnHighlight, sides);
    // The inner ring nests inside the outer one because r already shrank.
    if (edge & BDR_RAISEDINNER)
      EdgeRing(canvas, r, (flags & BF_SOFT) ? cl3DLight : clBtnHighlight, clBtnShadow, sides);
    else if (edge & BDR_SUNKENINNER)
      EdgeRing(canvas, r, cl3DDkShadow, cl3DLight, sides);
  }
  if (flags & BF_MIDDLE) FillWith(canvas, r, clBtnFace);
  if (flags & BF_ADJUST) rect = r;
  // Always true, whatever edge and flags hold.
  return true;
}

bool DrawFrameControl(TCanvas& canvas, const TRect& rect, uint32_t kind, uint32_t state) {
  // An empty rectangle draws nothing and returns false, as does an unknown kind.
  if (IsRectEmpty(rect)) return false;
  switch (kind) {
    case DFC_BUTTON:
      // Push wins over radio; any button state with neither bit is drawn as a check box.
      if (state & DFCS_BUTTONPUSH)
        DrawPushButton(canvas, rect, state);
      else if (state & DFCS_BUTTONRADIO)
        DrawRadio(canvas, rect, state);
      else
        DrawCheckBox(canvas, rect, state);
      return true;
    case DFC_SCROLL:
      DrawScrollButton(canvas, rect, state);
      return true;
    default:
      return false;
  }
}

void DrawArrow(TCanvas& canvas, const TRect& rect, uint32_t direction, TColor color) {
  TCanvasStateScope state(canvas);
  const bool vertical = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLDOWN;
  // The triangle's base is about half the shorter side, its height half the base.
  int base = std::max(3, (std::min(rect.Width(), rect.Height()) / 2) | 1);
  const int height = (base + 1) / 2;
  const int cx = rect.Left + rect.Width() / 2, cy = rect.Top + rect.Height() / 2;
  TPoint p[3];
  // An odd base puts the tip on the centre column with equal halves either side.
  const int half = base / 2;
  if (vertical) {
    const int top = cy - height / 2;
    if (direction == DFCS_SCROLLDOWN) {
      p[0] = {cx - half, top};
      p[1] = {cx + half, top};
      p[2] = {cx, top + height - 1};
    } else {
      p[0] = {cx - half, top + height - 1};
      p[1] = {cx + half, top + height - 1};
      p[2] = {cx, top};
    }
  } else {
    const int left = cx - height / 2;
    if (direction == DFCS_SCROLLRIGHT) {
      p[0] = {left, cy - half};
      p[1] = {left, cy + half};
      p[2] = {left + height - 1, cy};
    } else {
      p[0] = {left + height - 1, cy - half};
      p[1] = {left + height - 1, cy + half};
      p[2] = {left, cy};
    }
  }
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  canvas.Pen().SetMode(TPenMode::pmCopy);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(color);
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(color);
  canvas.Polygon(p);
}

void DrawCheckMark(TCanvas& canvas, const TRect& inside, TColor color) {
  TCanvasStateScope state(canvas);
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  canvas.Pen().SetMode(TPenMode::pmCopy);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(color);
  // A tick three pixels thick: down-right from the left, then up-right to the far corner.
  const int w = inside.Width(), h = inside.Height();
  // For a 9 by 9 inside: x0 = Left + 1, y0 = Top + 3; x1 = Left + 3, y1 = Top + 5; x2 = Left + 8,
  // y2 = Top; both strokes run at 45 degrees.
  const int x0 = inside.Left + std::max(1, w / 5), y0 = inside.Top + h / 2 - 1;
  const int x1 = inside.Left + w / 2 - 1, y1 = y0 + (x1 - x0);
  const int x2 = inside.Right - std::max(1, w / 5), y2 = y1 - (x2 - x1);
  for (int d = 0; d < 3; ++d) {
    canvas.MoveTo(x0, y0 + d);
    canvas.LineTo(x1, y1 + d);
    // The second stroke aims one 45-degree step beyond (x2, y2 + d).
    canvas.LineTo(x2 + 1, y2 + d - 1);
  }
}

// No state scope here: the pen stays dotted for the caller's drawing.
void SetDottedPen(TCanvas& canvas, TColor color) {
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetMode(TPenMode::pmCopy);
  canvas.Pen().SetStyle(TPenStyle::psDot);
  canvas.Pen().SetColor(color);
}

void SetXorPen(TCanvas& canvas) {
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  // XOR with white inverts what lies beneath, so drawing the same line twice restores it.
  canvas.Pen().SetMode(TPenMode::pmXor);
  canvas.Pen().SetColor(clWhite);
}

void DrawDisabledText(TCanvas& canvas, StringView text, TRect rect, uint32_t flags) {
  TCanvasStateScope state(canvas);
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // The highlight copy one pixel down-right goes first and the shadow text over it, giving the
  // engraved look.
  TRect shifted = OffsetRect(rect, 1, 1);
  canvas.Font().SetColor(clBtnHighlight);
  canvas.DrawText(text, shifted, flags);
  canvas.Font().SetColor(clBtnShadow);
  canvas.DrawText(text, rect, flags);
}

}  // namespace kv
