/*
 * Places and draws the button an edit shows in its frame. DrawEditButton picks the style's
 * drawing: spin halves go through DrawSpinHalf, which draws a push frame and then fills the
 * triangle SpinTriangle computes on top of it. The dots style draws a push frame and three dots
 * through DrawEditDots and DrawDot. Arrow styles become scroll-frame parts. FrameState turns the
 * flat, enabled and pressed conditions into the frame flags every style uses. RoundEven keeps all
 * rounding halves-to-even.
 */
#include "controls/EditButton.h"

#include "platform/graphics/Colors.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Halves round to even, as the platform's Round does.
int RoundEven(double v) { return int(std::nearbyint(v)); }

// Builds the DFCS_ flags that are OR-ed onto the part given to DrawFrameControl. When none of the
// three conditions holds, it returns 0.
uint32_t FrameState(bool flat, bool enabled, bool pressed) {
  uint32_t state = 0;
  if (flat) state |= DFCS_FLAT;
  if (!enabled) state |= DFCS_INACTIVE;
  if (pressed) state |= DFCS_PUSHED;
  return state;
}

// k is the size step from DrawEditDots. When k <= 0, one pixel is set. A radius of 1 fills a 3x3
// square centred on (x, y). A larger radius draws a filled circle 2r+1 pixels across.
void DrawDot(TCanvas& canvas, int x, int y, int k, int r, TColor color) {
  if (k <= 0) {
    canvas.SetPixels(x, y, color);
  } else if (r == 1) {
    canvas.Brush().SetColor(color);
    canvas.FillRect({x - 1, y - 1, x + 2, y + 2});
  } else {
    canvas.Pen().SetColor(color);
    canvas.Pen().SetWidth(0);
    canvas.Brush().SetColor(color);
    canvas.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
  }
}

// The frame is drawn first so that the triangle lies on top of it. A disabled half gets its
// triangle in clBtnShadow.
void DrawSpinHalf(TCanvas& canvas, const TRect& half, bool up, bool flat, bool enabled, bool pressed) {
  DrawFrameControl(canvas, half, DFC_BUTTON, DFCS_BUTTONPUSH | FrameState(flat, enabled, pressed));
  TPoint tri[3];
  SpinTriangle(half, up, pressed, tri);
  const TColor color = enabled ? clBlack : clBtnShadow;
  // Pen and brush take the same colour and solid styles, so the polygon's outline and fill match
  // whatever the canvas held before.
  canvas.Pen().SetColor(color);
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(color);
  canvas.Polygon(tri);
}

}  // namespace

// Example: width 100, height 21, with a border and no bevel, gives {82, 2, 98, 19}. With a bevel
// of 1 it becomes {81, 3, 97, 18}.
TRect EditButtonRect(int width, int height, bool border, int bevel) {
  const int b = border ? 2 : 0;
  TRect r{width - b - EditButtonWidth, b, width - b, height - b};
  if (bevel > 0) {
    r = InflateRect(r, -bevel, -bevel);
    r.Left -= 2 * bevel;
  }
  return r;
}

void SpinTriangle(const TRect& half, bool up, bool pressed, TPoint out[3]) {
  const int w = half.Width(), h = half.Height();
  // Example for a 16x10 half: s = min(round(3.2), round(4.0)) = 3, x0 = Left + 5, and gap =
  // round(3.5) = 4, since the half rounds to even. The up triangle's base runs from x0 to x0+6 at
  // Bottom-4, with its apex at x0+3, three pixels higher.
  const int s = std::max(1, std::min(RoundEven(0.2 * w), RoundEven(0.4 * h)));
  const int x0 = half.Left + std::max(1, RoundEven((w - 2 * s) / 2.0));
  const int gap = std::max(1, RoundEven((h - s) / 2.0));
  if (up) {
    const int base = half.Bottom - gap - (pressed ? 1 : 0);
    out[0] = {x0, base};
    out[1] = {x0 + 2 * s, base};
    out[2] = {x0 + s, base - s};
  } else {
    // The lower half mirrors the upper one from the top edge. The -1 puts the base on the row gap
    // pixels below Top.
    const int base = half.Top + gap - 1 + (pressed ? 1 : 0);
    out[0] = {x0, base};
    out[1] = {x0 + 2 * s, base};
    out[2] = {x0 + s, base + s};
  }
}

void DrawEditDots(TCanvas& canvas, const TRect& r, TColor color) {
  const int w = r.Width(), h = r.Height();
  // Example for a 16x21 rect at Left 0: dx = 3, dy = round(5.25) = 5, c = 8, k = 14/8 = 1, rad =
  // 1. The result is 3x3 squares at x = 3, 8 and 13, on the row Bottom-5.
  const int dx = RoundEven(w / 5.0), dy = RoundEven(h / 4.0);
  const int c = RoundEven((r.Left + r.Right) / 2.0);
  // Integer division: widths below 10 give k = 0, so the dots are single pixels.
  const int k = (w - 2) / 8;
  const int rad = std::max(1, RoundEven(k / 1.5));
  const int y = r.Bottom - dy;
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  // The third x mirrors the first about the centre c.
  for (int x : {r.Left + dx, c, 2 * c - r.Left - dx}) DrawDot(canvas, x, y, k, rad, color);
}

void DrawEditButton(TCanvas& canvas, const TRect& rect, TBtnStyleAll style, bool flat, bool enabled, uint8_t state) {
  switch (style) {
    case btnsNo:
      return;
    case btnsSpin: {
      const int h = rect.Height();
      // The upper half gets the extra pixel of an odd height. For h = 21, round(10.5) = 10, so the
      // halves are 11 and 10 high; for h = 20 both are 10.
      const TRect upper{rect.Left, rect.Top, rect.Right, rect.Top + h - RoundEven(h / 2.0)};
      const TRect lower{rect.Left, upper.Bottom, rect.Right, rect.Bottom};
      DrawSpinHalf(canvas, upper, true, flat, enabled, (state & ebsUpPressed) != 0);
      DrawSpinHalf(canvas, lower, false, flat, enabled, (state & ebsDownPressed) != 0);
      return;
    }
    case btnsSpinUp:
      // A lone spin half also shows pressed when the whole-button bit is set.
      DrawSpinHalf(canvas, rect, true, flat, enabled, (state & (ebsUpPressed | ebsPressed)) != 0);
      return;
    case btnsSpinDown:
      DrawSpinHalf(canvas, rect, false, flat, enabled, (state & (ebsDownPressed | ebsPressed)) != 0);
      return;
    case btnsDots: {
      DrawFrameControl(canvas, rect, DFC_BUTTON, DFCS_BUTTONPUSH | FrameState(flat, enabled, (state & ebsPressed) != 0));
      if (enabled) {
        DrawEditDots(canvas, rect, clBlack);
      } else {
        // Engraved: a light copy one pixel lower right under the shadow.
        DrawEditDots(canvas, OffsetRect(rect, 1, 1), clBtnHighlight);
        DrawEditDots(canvas, rect, clBtnShadow);
      }
      return;
    }
    case btnsArrowUp:
    case btnsArrowRight:
    case BtnsArrowLeft:
    case btnsArrowDown:
    // btnsArrowDown and any style not listed keep the combo-box arrow part. Only up, right and
    // left change it.
    default: {
      uint32_t part = DFCS_SCROLLCOMBOBOX;
      if (style == btnsArrowUp) part = DFCS_SCROLLUP;
      if (style == btnsArrowRight) part = DFCS_SCROLLRIGHT;
      if (style == BtnsArrowLeft) part = DFCS_SCROLLLEFT;
      DrawFrameControl(canvas, rect, DFC_SCROLL, part | FrameState(flat, enabled, (state & ebsPressed) != 0));
      return;
    }
  }
}

}  // namespace kv
