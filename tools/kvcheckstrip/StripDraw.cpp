#include "StripDraw.h"

#include "platform/graphics/Canvas.h"

#include <array>
#include <cmath>

namespace kv::strip {
namespace {

// The colours of one cell: what frames the box, what fills it, and the mark inside.
struct TInk {
  TColor Frame, Fill, Mark, Accent;
};

TInk InkFor(bool disabled, TColor frame, TColor fill, TColor mark, TColor accent) {
  if (disabled) return {RGB(160, 160, 160), RGB(236, 236, 236), RGB(150, 150, 150), RGB(200, 200, 200)};
  return {frame, fill, mark, accent};
}

struct TCell {
  TCanvas& C;
  int X;  // left edge of the cell in the strip

  void Pen(TColor color, int width = 1) {
    C.Pen().SetStyle(TPenStyle::psSolid);
    C.Pen().SetColor(color);
    C.Pen().SetWidth(width);
  }
  void Fill(TColor color) {
    C.Brush().SetStyle(TBrushStyle::bsSolid);
    C.Brush().SetColor(color);
  }
  void NoFill() { C.Brush().SetStyle(TBrushStyle::bsClear); }
  void Box(int l, int t, int r, int b, TColor frame, TColor fill) {
    Pen(frame);
    Fill(fill);
    C.Rectangle(X + l, t, X + r, b);
  }
  void Line(std::initializer_list<TPoint> points, TColor color, int width) {
    Pen(color, width);
    std::vector<TPoint> p;
    for (TPoint q : points) p.push_back({X + q.X, q.Y});
    C.Polyline(p);
  }
  void Tick(TColor color, int width = 2) { Line({{4, 9}, {7, 12}, {13, 5}}, color, width); }
  void Cross(TColor color, int width = 2) {
    Line({{5, 5}, {12, 12}}, color, width);
    Line({{12, 5}, {5, 12}}, color, width);
  }
  void Ellipse(int l, int t, int r, int b, TColor pen, TColor fill) {
    Pen(pen);
    Fill(fill);
    C.Ellipse(X + l, t, X + r, b);
  }
  void Polygon(std::initializer_list<TPoint> points, TColor pen, TColor fill) {
    Pen(pen);
    Fill(fill);
    std::vector<TPoint> p;
    for (TPoint q : points) p.push_back({X + q.X, q.Y});
    C.Polygon(p);
  }
};

// The five-pointed star used by the star style, centred in the cell.
std::vector<TPoint> StarPoints() {
  std::vector<TPoint> p;
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double r = i % 2 == 0 ? 7.5 : 3.2;
    p.push_back({int(std::lround(8.5 + r * std::cos(a))), int(std::lround(9 + r * std::sin(a)))});
  }
  return p;
}

void DrawCell(TCell& cell, int style, bool checked, bool disabled) {
  const TColor navy = RGB(28, 81, 128), blue = RGB(51, 122, 183), green = RGB(46, 139, 87);
  const TColor red = RGB(200, 40, 40), gold = RGB(240, 180, 20), dark = RGB(64, 64, 64);
  switch (style) {
    case 1: {  // classic sunken box with a black tick
      const TInk k = InkFor(disabled, clBlack, clWhite, clBlack, clWhite);
      cell.Box(2, 2, 16, 16, RGB(128, 128, 128), disabled ? RGB(236, 236, 236) : clWhite);
      cell.Line({{3, 14}, {3, 3}, {15, 3}}, RGB(64, 64, 64), 1);
      cell.Line({{3, 15}, {15, 15}, {15, 2}}, RGB(212, 208, 200), 1);
      if (checked) cell.Tick(k.Mark);
      break;
    }
    case 2: {  // flat box, dark tick
      const TInk k = InkFor(disabled, dark, clWhite, dark, clWhite);
      cell.Box(2, 2, 16, 16, k.Frame, k.Fill);
      if (checked) cell.Tick(k.Mark);
      break;
    }
    case 3: {  // the usual look: blue-gray frame, navy tick
      const TInk k = InkFor(disabled, navy, RGB(244, 247, 250), navy, blue);
      cell.Box(2, 2, 16, 16, k.Frame, k.Fill);
      if (checked) cell.Tick(k.Mark);
      break;
    }
    case 4: {  // box with a cross
      const TInk k = InkFor(disabled, dark, clWhite, red, clWhite);
      cell.Box(2, 2, 16, 16, k.Frame, k.Fill);
      if (checked) cell.Cross(k.Mark);
      break;
    }
    case 5: {  // round, with a dot
      const TInk k = InkFor(disabled, navy, clWhite, navy, clWhite);
      cell.Ellipse(2, 2, 16, 16, k.Frame, k.Fill);
      if (checked) cell.Ellipse(6, 6, 12, 12, k.Mark, k.Mark);
      break;
    }
    case 6: {  // box with a filled square
      const TInk k = InkFor(disabled, dark, clWhite, blue, clWhite);
      cell.Box(2, 2, 16, 16, k.Frame, k.Fill);
      if (checked) cell.Box(5, 5, 13, 13, k.Mark, k.Mark);
      break;
    }
    case 7: {  // filled blue box with a white tick
      const TInk k = InkFor(disabled, blue, clWhite, clWhite, blue);
      cell.Box(2, 2, 16, 16, k.Frame, checked ? k.Accent : k.Fill);
      if (checked) cell.Tick(disabled ? clWhite : k.Mark);
      break;
    }
    case 8: {  // no and yes: red cross, green tick
      const TInk k = InkFor(disabled, dark, clWhite, checked ? green : red, clWhite);
      cell.Box(2, 2, 16, 16, k.Frame, k.Fill);
      if (checked)
        cell.Tick(k.Mark);
      else
        cell.Cross(k.Mark);
      break;
    }
    case 9: {  // a switch: knob left and gray, right and green
      const TInk k = InkFor(disabled, dark, RGB(200, 200, 200), clWhite, green);
      cell.Pen(k.Frame);
      cell.Fill(checked ? k.Accent : k.Fill);
      cell.C.RoundRect(cell.X + 1, 4, cell.X + 17, 14, 10, 10);
      const int l = checked ? 8 : 2;
      cell.Ellipse(l, 5, l + 8, 13, k.Frame, k.Mark);
      break;
    }
    case 10: {  // a star, outlined or filled
      const TInk k = InkFor(disabled, RGB(150, 110, 0), clWhite, gold, clWhite);
      cell.Pen(k.Frame);
      cell.Fill(checked ? k.Mark : k.Fill);
      const std::vector<TPoint> star = StarPoints();
      std::vector<TPoint> p;
      for (TPoint q : star) p.push_back({cell.X + q.X, q.Y});
      cell.C.Polygon(p);
      break;
    }
    case 11: {  // circle; checked: filled green with a white tick
      const TInk k = InkFor(disabled, green, clWhite, clWhite, green);
      cell.Ellipse(1, 1, 17, 17, k.Frame, checked ? k.Accent : k.Fill);
      if (checked) cell.Tick(disabled ? clWhite : k.Mark);
      break;
    }
    case 12: {  // box with a plus when checked, a minus when not
      const TInk k = InkFor(disabled, dark, clWhite, dark, clWhite);
      cell.Box(2, 2, 16, 16, k.Frame, k.Fill);
      cell.Line({{5, 8}, {13, 8}}, k.Mark, 2);
      if (checked) cell.Line({{8, 5}, {8, 13}}, k.Mark, 2);
      break;
    }
    case 13: {  // a lamp: dark when off, lit when on
      const TInk k = InkFor(disabled, dark, RGB(110, 110, 110), gold, clWhite);
      cell.Ellipse(2, 2, 16, 16, k.Frame, checked ? k.Mark : k.Fill);
      if (checked && !disabled) cell.Ellipse(5, 5, 8, 8, clWhite, clWhite);
      break;
    }
    default: {  // a diamond, outlined or filled
      const TInk k = InkFor(disabled, RGB(120, 40, 140), clWhite, RGB(160, 70, 180), clWhite);
      cell.Polygon({{9, 1}, {16, 8}, {9, 15}, {2, 8}}, k.Frame, checked ? k.Mark : k.Fill);
      break;
    }
  }
}

}  // namespace

TBitmap DrawStrip() {
  TBitmap strip(CellSize * 4 * StyleCount, CellSize);
  TCanvas& c = strip.Canvas();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Ground);
  c.FillRect({0, 0, strip.Width(), strip.Height()});
  for (int style = 1; style <= StyleCount; ++style)
    for (int cellIndex = 0; cellIndex < 4; ++cellIndex) {
      TCell cell{c, ((style - 1) * 4 + cellIndex) * CellSize};
      TClipScope clip(c, {cell.X, 0, cell.X + CellSize, CellSize});
      DrawCell(cell, style, cellIndex % 2 == 1, cellIndex >= 2);
    }
  // The bottom-left pixel of every cell stays the ground: that is the colour boxes leave out.
  for (int i = 0; i < 4 * StyleCount; ++i) strip.SetPixel(i * CellSize, CellSize - 1, Ground);
  strip.SetPixelFormat(TPixelFormat::pf24bit);
  return strip;
}

}  // namespace kv::strip
