// Graphic controls without input of their own: the image (a bitmap, stretched or centred), the
// bevel (a sunken or raised frame or line) and the shape (a rectangle, rounded rectangle or
// ellipse drawn with a pen and a brush).
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/controls/GraphicControl.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Pen.h"
#include "platform/stdctrls/StdTypes.h"

#include <memory>

namespace kv {

class TStream;

class TImage : public TGraphicControl {
  KV_CLASS(TImage, TGraphicControl)
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

  // The picture shown; changes to it repaint the image.
  TBitmap& Picture() { return *FPicture; }
  const TBitmap& Picture() const { return *FPicture; }
  void SetPicture(const TBitmap& value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  // Stretching keeps the picture's proportions.
  bool Proportional() const { return FProportional; }
  void SetProportional(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // Where the picture lands in the client area.
  TRect DestRect() const;

 protected:
  void Paint() override;
  bool CanAutoSize(int& newWidth, int& newHeight) override;

 private:
  friend struct KvDeclare_TImage;
  void ReadPicture(TStream& stream);
  void WritePicture(TStream& stream) const;
  std::unique_ptr<TBitmap> FPicture;
  bool FStretch = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FTransparent = false;
};

class TBevel : public TGraphicControl {
  KV_CLASS(TBevel, TGraphicControl)
 public:
  explicit TBevel(TComponent* owner);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle value);

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

// A pen as published properties (Color, Width, Style), changing the pen it belongs to.
class TPenProps : public TPersistent {
  KV_CLASS(TPenProps, TPersistent)
 public:
  explicit TPenProps(TPen& pen) : FPen(pen) {}
  TPen& Pen() const { return FPen; }
  void Assign(const TPersistent* source) override;

 private:
  TPen& FPen;
};

// A brush as published properties (Color, Style).
class TBrushProps : public TPersistent {
  KV_CLASS(TBrushProps, TPersistent)
 public:
  explicit TBrushProps(TBrush& brush) : FBrush(brush) {}
  TBrush& Brush() const { return FBrush; }
  void Assign(const TPersistent* source) override;

 private:
  TBrush& FBrush;
};

class TShape : public TGraphicControl {
  KV_CLASS(TShape, TGraphicControl)
 public:
  explicit TShape(TComponent* owner);
  ~TShape() override;

  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType value);
  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TPenProps* PenProps() const { return FPenProps.get(); }
  TBrushProps* BrushProps() const { return FBrushProps.get(); }

 protected:
  void Paint() override;

 private:
  TShapeType FShape = stRectangle;
  TPen FPen;
  TBrush FBrush;
  std::unique_ptr<TPenProps> FPenProps;
  std::unique_ptr<TBrushProps> FBrushProps;
};

}  // namespace kv
