// The framework's shapes: TKVShape draws rectangles, squares, rounded ones, ellipses, circles and
// four kinds of line; TKVCheckShape is a shape that shows a checked state and the mouse over it
// by its colours; TImageOnShape is a picture laid over a check shape that hands it its mouse.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/controls/GraphicControl.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Pen.h"
#include "platform/stdctrls/ExtCtrls.h"

#include <memory>

namespace kv {

// Kept in a namespace of their own: the first six names are also those of the platform shape's
// TShapeType, whose enumerators live in kv itself.
namespace kvshape {
KV_ENUM(TKVShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle, stLineLTRB,
        stLineLBRT, stLineH, stLineV)
}
using kvshape::TKVShapeType;

class TKVShape : public TGraphicControl {
  KV_CLASS(TKVShape, TGraphicControl)
 public:
  explicit TKVShape(TComponent* owner);
  ~TKVShape() override;

  TKVShapeType Shape() const { return FShape; }
  void SetShape(TKVShapeType value);
  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  void SetPen(const TPen& value) { FPen.Assign(value); }
  void SetBrush(const TBrush& value) { FBrush.Assign(value); }
  TPenProps* PenProps() const { return FPenProps.get(); }
  TBrushProps* BrushProps() const { return FBrushProps.get(); }
  // The change handler of pen and brush: repaints the shape.
  void StyleChanged(TObject* sender);

 protected:
  void Paint() override;
  void HintShow(TMessage& message) override;

 private:
  TKVShapeType FShape = kvshape::stRectangle;
  TPen FPen;
  TBrush FBrush;
  std::unique_ptr<TPenProps> FPenProps;
  std::unique_ptr<TBrushProps> FBrushProps;
};

class TImageOnShape;

// A shape to click: a thick highlight frame and the ColorChecked fill when checked, the
// ColorMouseOver fill while the mouse is over it. Symbol is the application's own text; the shape
// does not draw it.
class TKVCheckShape : public TKVShape {
  KV_CLASS(TKVCheckShape, TKVShape)
 public:
  explicit TKVCheckShape(TComponent* owner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool value);
  // The fill while unchecked (not the control colour of other controls).
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TColor ColorChecked() const { return FColorChecked; }
  void SetColorChecked(TColor value);
  TColor ColorMouseOver() const { return FColorMouseOver; }
  void SetColorMouseOver(TColor value) { FColorMouseOver = value; }
  String Symbol;

 protected:
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  friend class TImageOnShape;
  // The brush takes the checked or the unchecked colour.
  void Refill();
  TColor FColorChecked = clHighlight;
  TColor FColorMouseOver = clInfoBk;
  bool FChecked = false;
  TColor FColor = clWhite;
};

// A picture over a check shape: entering, leaving and the mouse buttons reach the shape too, so
// that clicking the picture works as clicking the shape.
class TImageOnShape : public TImage {
  KV_CLASS(TImageOnShape, TImage)
 public:
  explicit TImageOnShape(TComponent* owner) : TImage(owner) {}

  // Cleared when the shape goes.
  TKVCheckShape* KVCheckShape() const { return FKVCheckShape; }
  void SetKVCheckShape(TKVCheckShape* value) { FKVCheckShape = value; }

 protected:
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void HintShow(TMessage& message) override;

 private:
  friend struct KvDeclare_TImageOnShape;
  // A point of the picture in the shape's client coordinates.
  TPoint ToShape(int x, int y) const;
  TComponentRef<TKVCheckShape> FKVCheckShape{this};
};

}  // namespace kv
