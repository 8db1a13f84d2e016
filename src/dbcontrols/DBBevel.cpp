#include "dbcontrols/DBBevel.h"

#include "controls/ControlOptions.h"
#include "dbcontrols/DBPublish.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Canvas.h"

namespace kv {

KV_REGISTER(TKVDBBevel) {
  using T = TKVDBBevel;
  PublishKVField(P);
  P.Enum(u"Shape", &T::Shape, &T::SetShape).Default(bsBox);
  P.Enum(u"Style", &T::Style, &T::SetStyle).Default(bsLowered);
}

namespace {

// The outline of a spacer in design mode: light enough to sit on any face, and drawn with XOR so
// that two overlapping spacers stay readable.
constexpr TColor SpacerOutlineColor = RGB(206, 216, 255);

// The rectangle with corners (left, top) and (right, bottom), both included: its left and top
// edges in first, its right and bottom edges in second.
void BevelRect(TCanvas& c, int left, int top, int right, int bottom, TColor first, TColor second) {
  const TPoint topLeft[] = {{left, bottom}, {left, top}, {right, top}};
  const TPoint bottomRight[] = {{right, top}, {right, bottom}, {left, bottom}};
  c.Pen().SetColor(first);
  c.Polyline(topLeft);
  c.Pen().SetColor(second);
  c.Polyline(bottomRight);
}

// A line from (x1, y1) up to (not including) (x2, y2).
void Line(TCanvas& c, TColor color, int x1, int y1, int x2, int y2) {
  c.Pen().SetColor(color);
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

}  // namespace

TKVDBBevel::TKVDBBevel(TComponent* owner) : TKVDBDisplayControl(owner) {
  FControlStyle = {csReplicatable};
  SetBounds(0, 0, 50, 50);
}

void TKVDBBevel::SetShape(TBevelShape value) {
  if (FShape == value) return;
  FShape = value;
  Invalidate();
}

void TKVDBBevel::SetStyle(TBevelStyle value) {
  if (FStyle == value) return;
  FStyle = value;
  Invalidate();
}

void TKVDBBevel::Paint() {
  TCanvas& c = Canvas();
  const int w = Width(), h = Height();
  c.Pen().SetWidth(1);
  if (IsDesigning() && FShape == bsSpacer) {
    c.Pen().SetStyle(TPenStyle::psDot);
    c.Pen().SetMode(TPenMode::pmXor);
    c.Pen().SetColor(SpacerOutlineColor);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Rectangle(0, 0, w, h);
    return;
  }
  c.Pen().SetStyle(TPenStyle::psSolid);
  c.Pen().SetMode(TPenMode::pmCopy);
  if (IsDesigning()) {
    c.Pen().SetColor(clBlack);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
  }
  const TColor first = FStyle == bsRaised ? clBtnHighlight : clBtnShadow;
  const TColor second = FStyle == bsRaised ? clBtnShadow : clBtnHighlight;
  switch (FShape) {
    case bsBox:
      BevelRect(c, 0, 0, w - 1, h - 1, first, second);
      break;
    case bsFrame:
      BevelRect(c, 1, 1, w - 1, h - 1, second, second);
      BevelRect(c, 0, 0, w - 2, h - 2, first, first);
      break;
    case bsTopLine:
      Line(c, first, 0, 0, w, 0);
      Line(c, second, 0, 1, w, 1);
      break;
    case bsBottomLine:
      Line(c, first, 0, h - 2, w, h - 2);
      Line(c, second, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      Line(c, first, 0, 0, 0, h);
      Line(c, second, 1, 0, 1, h);
      break;
    case bsRightLine:
      Line(c, first, w - 2, 0, w - 2, h);
      Line(c, second, w - 1, 0, w - 1, h);
      break;
    case bsSpacer:
      break;  // nothing at run time: it only keeps room
  }
}

void TKVDBBevel::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TKVDBDisplayControl::HintShow(m);
}

}  // namespace kv
