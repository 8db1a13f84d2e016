/*
 * Registers the published properties of the image, bevel, pen, brush and shape classes and
 * implements those graphic controls. TImage owns a bitmap, works out where it lands from Stretch,
 * Proportional and Center, and draws it plainly or with its transparent colour; its AutoSize takes
 * the bitmap's size. TBevel draws a box, frame or edge line in the button shadow and highlight
 * colours. TShape owns a pen and a brush whose OnChange repaints it; TPenProps and TBrushProps
 * hold references to them so that streaming reads and writes them as nested objects.
 */
#include "platform/stdctrls/ExtCtrls.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/FontProps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Emboss.h"
#include "platform/io/Stream.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

namespace {
// Function-local statics, so each name table is built once, on first use.
const TEnumInfo& PenStyleInfo() {
  static const TEnumInfo info(u"TPenStyle", SplitEnumNames(u"psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame"));
  return info;
}
const TEnumInfo& BrushStyleInfo() {
  static const TEnumInfo info(
      u"TBrushStyle", SplitEnumNames(u"bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross"));
  return info;
}
}  // namespace

KV_REGISTER(TImage) {
  P.Boolean(u"AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
  P.Boolean(u"Center", &TImage::Center, &TImage::SetCenter).Default(false);
  P.Boolean(u"Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false);
  P.Boolean(u"Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  P.Boolean(u"Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
  // The picture is streamed as binary through ReadPicture and WritePicture, and the third lambda
  // has it stored only when the bitmap is not empty.
  P.Binary(u"Picture", &TImage::ReadPicture, &TImage::WritePicture,
           [](const TImage& i) { return !i.Picture().Empty(); });
}

KV_REGISTER(TBevel) {
  P.Enum(u"Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
  P.Enum(u"Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
}

KV_REGISTER(TPenProps) {
  // Each accessor reaches the shape's own pen through the reference, so loading a value changes
  // that pen and its OnChange repaints the shape.
  P.Integer(u"Color", [](const TPenProps& p) { return p.Pen().Color(); }, [](TPenProps& p, int v) { p.Pen().SetColor(v); })
      .Default(clBlack)
      .Idents(ColorIdents());
  P.Enum(u"Style", PenStyleInfo(), [](const TPenProps& p) { return int(p.Pen().Style()); },
         [](TPenProps& p, int v) { p.Pen().SetStyle(TPenStyle(v)); })
      .Default(int64_t(TPenStyle::psSolid));
  P.Integer(u"Width", [](const TPenProps& p) { return p.Pen().Width(); }, [](TPenProps& p, int v) { p.Pen().SetWidth(v); })
      .Default(1);
}

KV_REGISTER(TBrushProps) {
  P.Integer(u"Color", [](const TBrushProps& b) { return b.Brush().Color(); },
            [](TBrushProps& b, int v) { b.Brush().SetColor(v); })
      .Default(clWhite)
      .Idents(ColorIdents());
  P.Enum(u"Style", BrushStyleInfo(), [](const TBrushProps& b) { return int(b.Brush().Style()); },
         [](TBrushProps& b, int v) { b.Brush().SetStyle(TBrushStyle(v)); })
      .Default(int64_t(TBrushStyle::bsSolid));
}

KV_REGISTER(TShape) {
  // Brush and Pen stream as nested objects through the wrappers, not as values.
  P.Object(u"Brush", &TShape::BrushProps);
  P.Object(u"Pen", &TShape::PenProps);
  P.Enum(u"Shape", &TShape::Shape, &TShape::SetShape).Default(stRectangle);
}

KV_UNIT_CLASSES(KeepExtCtrlsClasses, TImage, TBevel, TPenProps, TBrushProps, TShape)

// Image -------------------------------------------------------------------------------------------

TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TBitmap>()) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable};
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

void TImage::SetPicture(const TBitmap& value) {
  FPicture->Assign(value);
  // AdjustSize lets AutoSize pick up the new bitmap's size through CanAutoSize.
  AdjustSize();
  Invalidate();
}

void TImage::SetStretch(bool value) {
  if (FStretch == value) return;
  FStretch = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (FCenter == value) return;
  FCenter = value;
  Invalidate();
}

void TImage::SetProportional(bool value) {
  if (FProportional == value) return;
  FProportional = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  Invalidate();
}

void TImage::ReadPicture(TStream& stream) {
  FPicture->LoadFromStream(stream);
  AdjustSize();
  Invalidate();
}

void TImage::WritePicture(TStream& stream) const { FPicture->SaveToStream(stream); }

TRect TImage::DestRect() const {
  int w = FPicture->Width(), h = FPicture->Height();
  const int cw = ClientWidth(), ch = ClientHeight();
  // An empty bitmap gives an empty rectangle, which also keeps the divisions by w and h below from
  // seeing zero.
  if (w == 0 || h == 0) return {};
  // Scaling happens with Stretch, or with Proportional alone only when the picture is larger than
  // the client on some side; a smaller picture keeps its own size.
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    if (FProportional) {
      // The larger scale that still fits both sides.
      if (int64_t(cw) * h < int64_t(ch) * w) {
        h = int(int64_t(h) * cw / w);
        w = cw;
      } else {
        w = int(int64_t(w) * ch / h);
        h = ch;
      }
    } else {
      // Without Proportional the picture fills the client on both sides and may be distorted.
      w = cw;
      h = ch;
    }
  }
  TRect r = Bounds(0, 0, w, h);
  // Half the leftover space on each side; a picture larger than the client gets a negative offset,
  // so its middle shows.
  if (FCenter) r = OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::Paint() {
  TCanvas& c = Canvas();
  // An empty picture draws nothing at all.
  if (FPicture->Empty()) return;
  const TRect dest = DestRect();
  if (FTransparent)
    c.DrawTransparent(dest, *FPicture, FPicture->TransparentColor());
  else
    c.StretchDraw(dest, *FPicture);
}

bool TImage::CanAutoSize(int& newWidth, int& newHeight) {
  // An empty picture offers no size.
  if (FPicture->Empty()) return false;
  newWidth = FPicture->Width();
  newHeight = FPicture->Height();
  return true;
}

// Bevel -------------------------------------------------------------------------------------------

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle = {csReplicatable};
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value) {
  if (FShape == value) return;
  FShape = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  if (FStyle == value) return;
  FStyle = value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas& c = Canvas();
  // Lowered puts the shadow first and the highlight second, raised swaps them, so one drawing path
  // gives both looks.
  const TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  const int w = Width(), h = Height();
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(TPenStyle::psSolid);
  c.Pen().SetMode(TPenMode::pmCopy);
  // Both colours share one pen, so the lambda sets the colour before each line.
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    c.Pen().SetColor(color);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
  };
  switch (FShape) {
    case bsBox: {
      TRect r{0, 0, w, h};
      Frame3D(c, r, first, second, 1);
      break;
    }
    case bsFrame: {
      // Two rectangles one pixel apart: the etched (or bumped) frame.
      TRect outer{0, 0, w - 1, h - 1};
      TRect inner{1, 1, w, h};
      // The outer rectangle in the first colour and the inner one, a pixel down and right, in the
      // second interleave into a two-tone groove or ridge.
      Frame3D(c, outer, first, first, 1);
      Frame3D(c, inner, second, second, 1);
      break;
    }
    case bsTopLine:
      // Each edge line is two one-pixel lines, the first colour above or left of the second, at
      // the matching edge of the bounds.
      line(first, 0, 0, w, 0);
      line(second, 0, 1, w, 1);
      break;
    case bsBottomLine:
      line(first, 0, h - 2, w, h - 2);
      line(second, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(first, 0, 0, 0, h);
      line(second, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(first, w - 2, 0, w - 2, h);
      line(second, w - 1, 0, w - 1, h);
      break;
    // A spacer paints nothing; it only takes up room.
    case bsSpacer: break;
  }
}

// Pen and brush properties ------------------------------------------------------------------------

void TPenProps::Assign(const TPersistent* source) {
  // Copies the other wrapper's pen settings into the pen this wrapper refers to; the reference
  // itself never changes.
  if (auto* other = dynamic_cast<const TPenProps*>(source)) {
    FPen.Assign(other->FPen);
    return;
  }
  TPersistent::Assign(source);
}

void TBrushProps::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TBrushProps*>(source)) {
    FBrush.Assign(other->FBrush);
    return;
  }
  TPersistent::Assign(source);
}

// Shape -------------------------------------------------------------------------------------------

TShape::TShape(TComponent* owner)
    : TGraphicControl(owner),
      FPenProps(std::make_unique<TPenProps>(FPen)),
      FBrushProps(std::make_unique<TBrushProps>(FBrush)) {
  // The wrappers in the initializer list bind to FPen and FBrush, which are declared before them
  // and so are already constructed.
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable};
  SetBounds(0, 0, 65, 65);
  FBrush.SetColor(clWhite);
  // Any change to the pen or brush, including one made through the wrappers, repaints the shape.
  FPen.OnChange = [this](TObject*) { Invalidate(); };
  FBrush.OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape() {
  // Clearing the handlers stops a pen or brush change during the rest of destruction from calling
  // Invalidate on this shape.
  FPen.OnChange = nullptr;
  FBrush.OnChange = nullptr;
}

void TShape::SetShape(TShapeType value) {
  if (FShape == value) return;
  FShape = value;
  Invalidate();
}

void TShape::Paint() {
  TCanvas& c = Canvas();
  c.SetPen(FPen);
  c.SetBrush(FBrush);
  // The pen lies inside the bounds: the rectangle shrinks by half the pen's width.
  const int pw = std::max(FPen.Width(), 1);
  int x = pw / 2, y = pw / 2;
  int w = Width() - pw + 1, h = Height() - pw + 1;
  if (pw == 0) {
    --w;
    --h;
  }
  // Square, rounded square and circle use the shorter side and are centred along the longer one;
  // 100x60 with a 1-pixel pen gives s = 60 and x moves right by 20.
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    const int s = std::min(w, h);
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  switch (FShape) {
    case stRectangle:
    case stSquare: c.Rectangle(x, y, x + w, y + h); break;
    case stRoundRect:
    // Both corner sizes are a quarter of the shorter side.
    case stRoundSquare: c.RoundRect(x, y, x + w, y + h, std::min(w, h) / 4, std::min(w, h) / 4); break;
    case stEllipse:
    case stCircle: c.Ellipse(x, y, x + w, y + h); break;
  }
}

}  // namespace kv
