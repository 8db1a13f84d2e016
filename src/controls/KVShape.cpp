/*
 * TKVShape paints its figure with its own pen and brush and repaints whenever either changes.
 * TKVCheckShape drives that brush and pen from its checked state and from the mouse: the checked
 * or unchecked colour, and the mouse-over colour while the mouse is in. TImageOnShape passes its
 * mouse events on to a linked check shape, converting points through screen coordinates.
 */
#include "controls/KVShape.h"

#include "controls/ControlOptions.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TKVShape) {
  P.Object(u"Brush", &TKVShape::BrushProps);
  P.Object(u"Pen", &TKVShape::PenProps);
  P.Enum(u"Shape", &TKVShape::Shape, &TKVShape::SetShape).Default(kvshape::stRectangle);
}

KV_REGISTER(TKVCheckShape) {
  P.Boolean(u"Checked", &TKVCheckShape::Checked, &TKVCheckShape::SetChecked).Default(false);
  P.Integer(u"Color", &TKVCheckShape::Color, &TKVCheckShape::SetColor).Default(clWhite).Idents(ColorIdents());
  P.Integer(u"ColorChecked", &TKVCheckShape::ColorChecked, &TKVCheckShape::SetColorChecked)
      .Default(clHighlight)
      .Idents(ColorIdents());
  P.Integer(u"ColorMouseOver", &TKVCheckShape::ColorMouseOver, &TKVCheckShape::SetColorMouseOver)
      .Default(clInfoBk)
      .Idents(ColorIdents());
  P.String(u"Symbol", &TKVCheckShape::Symbol).Default(u"");
}

KV_REGISTER(TImageOnShape) { P.Component(u"KVCheckShape", &TImageOnShape::FKVCheckShape); }

KV_UNIT_CLASSES(KeepKVShapeClasses, TKVShape, TKVCheckShape, TImageOnShape)

namespace {

// (a + b / 2) rounded to the nearest integer, halves to the even one.
int HalfwayRounded(int a, int b) {
  // Works in doubled units so that a half is exact. y 0 and h 5 give 5, truncated to 2 and kept as
  // even; 7 gives 3, which is odd, so 4. A negative odd value first rounds down, -5 to -3, then
  // the even step gives -2.
  const int twice = 2 * a + b;
  int q = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
  if ((twice & 1) != 0 && (q & 1) != 0) ++q;
  return q;
}

}  // namespace

// Shape ------------------------------------------------------------------------------------------

TKVShape::TKVShape(TComponent* owner)
    : TGraphicControl(owner),
      FPenProps(std::make_unique<TPenProps>(FPen)),
      FBrushProps(std::make_unique<TBrushProps>(FBrush)) {
  // The style set is replaced as a whole, not added to.
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable};
  SetBounds(0, 0, 65, 65);
  FBrush.SetColor(clWhite);
  FPen.OnChange = [this](TObject* sender) { StyleChanged(sender); };
  FBrush.OnChange = [this](TObject* sender) { StyleChanged(sender); };
}

TKVShape::~TKVShape() {
  // The pen and brush outlive this body; the cleared handlers keep their destruction from reaching
  // the shape.
  FPen.OnChange = nullptr;
  FBrush.OnChange = nullptr;
}

void TKVShape::SetShape(TKVShapeType value) {
  if (FShape == value) return;
  FShape = value;
  Invalidate();
}

void TKVShape::StyleChanged(TObject*) { Invalidate(); }

void TKVShape::Paint() {
  TCanvas& c = Canvas();
  c.SetPen(FPen);
  c.SetBrush(FBrush);
  const int penWidth = FPen.Width();
  int x = penWidth / 2, y = x;
  // The pen straddles the outline: the figure shrinks so that the whole pen stays inside.
  int w = Width() - penWidth + (penWidth == 0 ? 0 : 1);
  int h = Height() - penWidth + (penWidth == 0 ? 0 : 1);
  const int s = std::min(w, h);
  if (FShape == kvshape::stSquare || FShape == kvshape::stRoundSquare || FShape == kvshape::stCircle) {
    // Square kinds centre a side of the shorter extent: w 63 and h 40 give s 40 and move x by 11.
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  switch (FShape) {
    case kvshape::stRectangle:
    case kvshape::stSquare:
      c.Rectangle(x, y, x + w, y + h);
      break;
    case kvshape::stRoundRect:
    case kvshape::stRoundSquare:
      // Corners are rounded with a quarter of the shorter side.
      c.RoundRect(x, y, x + w, y + h, s / 4, s / 4);
      break;
    case kvshape::stEllipse:
    case kvshape::stCircle:
      c.Ellipse(x, y, x + w, y + h);
      break;
    case kvshape::stLineLTRB:
      c.MoveTo(x, y);
      c.LineTo(x + w, y + h);
      break;
    case kvshape::stLineLBRT:
      c.MoveTo(x, y + h);
      c.LineTo(x + w, y);
      break;
    case kvshape::stLineH: {
      // Lines along an axis run through the rounded middle of the figure.
      const int middle = HalfwayRounded(y, h);
      c.MoveTo(x, middle);
      c.LineTo(x + w, middle);
      break;
    }
    case kvshape::stLineV: {
      const int middle = HalfwayRounded(x, w);
      c.MoveTo(middle, y + h);
      c.LineTo(middle, y);
      break;
    }
  }
}

void TKVShape::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TGraphicControl::HintShow(m);
}

// Check shape ------------------------------------------------------------------------------------

TKVCheckShape::TKVCheckShape(TComponent* owner) : TKVShape(owner) {}

void TKVCheckShape::SetChecked(bool value) {
  if (FChecked == value) return;
  FChecked = value;
  // Each pen and brush change repaints through StyleChanged.
  Pen().SetWidth(value ? 3 : 1);
  Pen().SetColor(value ? clHighlight : clBtnShadow);
  Refill();
}

// Used by every colour change, so a setter called while the mouse is over replaces the mouse-over
// fill.
void TKVCheckShape::Refill() { Brush().SetColor(FChecked ? FColorChecked : FColor); }

void TKVCheckShape::SetColor(TColor value) {
  if (FColor == value) return;
  FColor = value;
  Refill();
}

void TKVCheckShape::SetColorChecked(TColor value) {
  if (FColorChecked == value) return;
  FColorChecked = value;
  Refill();
}

void TKVCheckShape::MouseEnter() {
  Brush().SetColor(FColorMouseOver);
  TKVShape::MouseEnter();
}

void TKVCheckShape::MouseLeave() {
  Refill();
  TKVShape::MouseLeave();
}

// Image on shape ---------------------------------------------------------------------------------

TPoint TImageOnShape::ToShape(int x, int y) const {
  // Callers check the shape first; this reads FKVCheckShape without a test.
  return FKVCheckShape->ScreenToClient(ClientToScreen({x, y}));
}

void TImageOnShape::MouseEnter() {
  TImage::MouseEnter();
  // The picture's own handling runs first, then the shape's, which the friend declaration makes
  // reachable.
  if (TKVCheckShape* shape = FKVCheckShape) shape->MouseEnter();
}

void TImageOnShape::MouseLeave() {
  TImage::MouseLeave();
  if (TKVCheckShape* shape = FKVCheckShape) shape->MouseLeave();
}

void TImageOnShape::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TImage::MouseDown(button, shift, x, y);
  if (TKVCheckShape* shape = FKVCheckShape) {
    const TPoint p = ToShape(x, y);
    // The shape gets the point in its own coordinates, as if it had been clicked directly.
    shape->MouseDown(button, shift, p.X, p.Y);
  }
}

void TImageOnShape::MouseMove(TShiftState shift, int x, int y) {
  TImage::MouseMove(shift, x, y);
  if (TKVCheckShape* shape = FKVCheckShape) {
    const TPoint p = ToShape(x, y);
    shape->MouseMove(shift, p.X, p.Y);
  }
}

void TImageOnShape::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TImage::MouseUp(button, shift, x, y);
  if (TKVCheckShape* shape = FKVCheckShape) {
    const TPoint p = ToShape(x, y);
    shape->MouseUp(button, shift, p.X, p.Y);
  }
}

void TImageOnShape::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TImage::HintShow(m);
}

}  // namespace kv
