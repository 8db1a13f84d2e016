/*
 * Publishes the properties of the bitmap and speed buttons and implements their painting and
 * state. Both draw their face through DrawButtonGlyphAndCaption. It places one picture cut from a
 * horizontal glyph strip and a single-line caption inside a rectangle, following layout, margin
 * and spacing, and it picks the strip picture by button state. TBitBtn takes its caption, modal
 * result, default and cancel flags and a drawn fallback picture from Kind. TSpeedButton tracks
 * press, hover and down state from mouse events. When one of its buttons goes down, the other
 * buttons of the same non-zero group under its parent are released.
 */
#include "platform/stdctrls/BitBtn.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Emboss.h"
#include "platform/io/Stream.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TBitBtn) {
  // Kind comes first, so that a caption or result stored after it wins.
  P.Enum(u"Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
  // The glyph is stored as binary data through ReadGlyph and WriteGlyph, and only when the button
  // has a picture of its own. The picture drawn for a Kind is never stored.
  P.Binary(u"Glyph", &TBitBtn::ReadGlyph, &TBitBtn::WriteGlyph, [](const TBitBtn& b) { return !b.Glyph().Empty(); });
  P.Enum(u"Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  // A margin of -1 centres the content, as DrawButtonGlyphAndCaption below shows.
  P.Integer(u"Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
  P.Integer(u"NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
  P.Integer(u"Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
}

KV_REGISTER(TSpeedButton) {
  P.Boolean(u"AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  P.String(u"Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption).Default(u"");
  P.Integer(u"GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  P.Boolean(u"Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  P.Boolean(u"Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  P.Binary(u"Glyph", &TSpeedButton::ReadGlyph, &TSpeedButton::WriteGlyph,
           [](const TSpeedButton& b) { return !b.Glyph().Empty(); });
  P.Enum(u"Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
  P.Integer(u"Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
  P.Integer(u"NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
  P.Integer(u"Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
}

// Refers to both metaclasses, so the linker keeps this unit even when only resources name these
// buttons.
KV_UNIT_CLASSES(KeepBitBtnClasses, TBitBtn, TSpeedButton)

namespace {

struct TKindInfo {
  const char16_t* Caption;
  TModalResult Result;
};

const TKindInfo& KindInfo(TBitBtnKind kind) {
  static const TKindInfo infos[] = {
      {u"", mrNone},        {u"OK", mrOk},        {u"Cancel", mrCancel}, {u"&Help", mrNone},
      {u"&Yes", mrYes},     {u"&No", mrNo},       {u"&Close", mrNone},    {u"Abort", mrAbort},
      {u"&Retry", mrRetry}, {u"&Ignore", mrIgnore}, {u"&All", mrAll},
  };
  // Row n is the entry for the kind whose numeric value is n.
  return infos[int(kind)];
}

// The kinds' pictures, 16 by 16 on a transparent olive background, drawn with the canvas.
std::unique_ptr<TBitmap> MakeKindGlyph(TBitBtnKind kind) {
  auto bmp = std::make_unique<TBitmap>(16, 16);
  TCanvas& c = bmp->Canvas();
  c.Brush().SetColor(clOlive);
  c.FillRect(Rect(0, 0, 16, 16));
  c.Pen().SetWidth(2);
  // Draws one polyline in the given colour with the 2-pixel pen: it moves to the first point, then
  // draws a line to each following point.
  auto stroke = [&](TColor color, std::initializer_list<TPoint> points) {
    c.Pen().SetColor(color);
    bool first = true;
    for (TPoint p : points) {
      if (first)
        c.MoveTo(p.X, p.Y);
      else
        c.LineTo(p.X, p.Y);
      first = false;
    }
  };
  switch (kind) {
    case bkOK:
    case bkYes:
    case bkAll: stroke(clGreen, {{2, 8}, {6, 12}, {14, 3}}); break;
    case bkCancel:
    case bkNo:
    case bkAbort:
      stroke(clRed, {{3, 3}, {13, 13}});
      stroke(clRed, {{13, 3}, {3, 13}});
      break;
    case bkHelp:
      stroke(clNavy, {{4, 5}, {6, 2}, {10, 2}, {12, 5}, {8, 8}, {8, 11}});
      stroke(clNavy, {{8, 13}, {8, 15}});
      break;
    case bkClose:
      stroke(clNavy, {{3, 2}, {3, 14}, {11, 14}});
      stroke(clNavy, {{6, 8}, {14, 8}});
      break;
    case bkRetry: stroke(clGreen, {{13, 8}, {11, 3}, {5, 3}, {3, 8}, {5, 13}, {10, 13}}); break;
    case bkIgnore: stroke(clNavy, {{3, 8}, {13, 8}}); break;
    // A custom button has no built-in picture, so the bitmap is dropped and null is returned.
    case bkCustom: return nullptr;
  }
  // Olive marks the background pixels that transparent drawing leaves out.
  bmp->SetTransparentColor(clOlive);
  bmp->SetTransparent(true);
  return bmp;
}

}  // namespace

void DrawButtonGlyphAndCaption(TCanvas& c, const TRect& rect, const TBitmap* glyph, int numGlyphs, StringView caption,
                               const TButtonGlyphLayout& layout, TButtonState state) {
  TCanvasStateScope keep(c);
  const bool hasGlyph = glyph && !glyph->Empty();
  // The strip holds one to four pictures side by side. A 64-pixel strip with 4 glyphs gives
  // pictures 16 pixels wide.
  numGlyphs = std::clamp(numGlyphs, 1, 4);
  const int gw = hasGlyph ? glyph->Width() / numGlyphs : 0, gh = hasGlyph ? glyph->Height() : 0;
  TRect textSize{0, 0, 0, 0};
  // DT_CALCRECT only measures: textSize gets the caption's width and height, and nothing is drawn.
  if (!caption.empty()) c.DrawText(caption, textSize, DT_CALCRECT | DT_SINGLELINE);
  const int tw = textSize.Width(), th = textSize.Height();
  const bool horizontal = layout.Layout == blGlyphLeft || layout.Layout == blGlyphRight;
  const int room = horizontal ? rect.Width() : rect.Height();
  const int glyphSide = horizontal ? gw : gh, textSide = horizontal ? tw : th;
  // Spacing applies only between two items. With only a glyph or only a caption it is 0, so a
  // negative layout spacing cannot reach the spacing formulas below.
  int spacing = (hasGlyph && !caption.empty()) ? layout.Spacing : 0;
  int margin = layout.Margin;
  // A negative margin centres the content. For room 75, glyph 16, text 40 and spacing 4: margin =
  // (75-16-40-4)/2 = 7, and 8 pixels remain after the text. When spacing is negative too, the
  // margin, the gap and the trailing space are each a third of the free room.
  if (margin < 0) {
    if (spacing < 0) {
      spacing = (room - glyphSide - textSide) / 3;
      margin = spacing;
    } else {
      margin = (room - glyphSide - textSide - spacing) / 2;
    }
  } else if (spacing < 0) {
    // Fixed margin with negative spacing: the gap is half of what margin, glyph and text leave, so
    // the space after the text equals the gap.
    spacing = (room - margin - glyphSide - textSide) / 2;
  }
  // Positions along the main direction, glyph first for Left/Top layouts.
  const bool glyphFirst = layout.Layout == blGlyphLeft || layout.Layout == blGlyphTop;
  // Right and Bottom layouts count from the far end: the glyph sits margin from the far edge, and
  // the text comes spacing before it.
  const int glyphAt = glyphFirst ? margin : room - margin - glyphSide;
  const int textAt = glyphFirst ? margin + glyphSide + spacing : room - margin - glyphSide - spacing - textSide;
  TPoint gp, tp;
  if (horizontal) {
    gp = {rect.Left + glyphAt, rect.Top + (rect.Height() - gh) / 2};
    tp = {rect.Left + textAt, rect.Top + (rect.Height() - th) / 2};
  } else {
    gp = {rect.Left + (rect.Width() - gw) / 2, rect.Top + glyphAt};
    tp = {rect.Left + (rect.Width() - tw) / 2, rect.Top + textAt};
  }
  // The down and exclusive states shift glyph and caption one pixel right and one pixel down.
  if (state == bsDown || state == bsExclusive) {
    gp = {gp.X + 1, gp.Y + 1};
    tp = {tp.X + 1, tp.Y + 1};
  }
  if (hasGlyph) {
    // The strip's picture for the state, or the first one (embossed when disabled).
    int index = 0;
    // Strip order is 0 up, 1 disabled, 2 down, 3 exclusive. A state whose picture the strip lacks
    // uses picture 0, e.g. down with 2 glyphs.
    if (state == bsDisabled && numGlyphs > 1) index = 1;
    if (state == bsDown && numGlyphs > 2) index = 2;
    if (state == bsExclusive && numGlyphs > 3) index = 3;
    // Cuts the chosen picture out of the strip into its own bitmap, so transparent drawing and
    // embossing work on that picture alone.
    TBitmap piece(gw, gh);
    piece.Canvas().CopyRect(Rect(0, 0, gw, gh), *glyph, Bounds(index * gw, 0, gw, gh));
    const TColor transparent = glyph->TransparentColor();
    const TRect dest = Bounds(gp.X, gp.Y, gw, gh);
    // Only a disabled button without its own disabled picture is embossed; a disabled picture in
    // the strip is drawn as it is.
    if (state == bsDisabled && index == 0)
      DrawEmbossed(c, dest, piece, transparent);
    else
      c.DrawTransparent(dest, piece, transparent);
  }
  if (!caption.empty()) {
    TRect tr = Bounds(tp.X, tp.Y, tw, th);
    // The clear brush leaves the button face behind the text.
    c.Brush().SetStyle(TBrushStyle::bsClear);
    if (state == bsDisabled)
      DrawDisabledText(c, caption, tr, DT_SINGLELINE);
    else
      c.DrawText(caption, tr, DT_SINGLELINE);
  }
}

// Bitmap button -------------------------------------------------------------------------------------

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetKind(TBitBtnKind value) {
  // Setting the current kind again does nothing, so a caption or result changed after it is not
  // overwritten.
  if (FKind == value) return;
  if (value != bkCustom) {
    // OK and Yes make the button the default, and Cancel and No make it the cancel button. Any
    // other non-custom kind clears both.
    SetDefault(value == bkOK || value == bkYes);
    SetCancel(value == bkCancel || value == bkNo);
    // While loading, a caption already read is kept. At run time the kind's caption replaces the
    // current caption.
    if (!IsLoading() || Caption().empty()) SetCaption(KindInfo(value).Caption);
    SetModalResult(KindInfo(value).Result);
  }
  FKind = value;
  // Drops the cached kind picture; ShownGlyph builds it again for the new kind.
  FKindGlyph.reset();
  Invalidate();
}

void TBitBtn::SetGlyph(const TBitmap& value) {
  FGlyph->Assign(value);
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int value) {
  FNumGlyphs = std::clamp(value, 1, 4);
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
  FLayout.Layout = value;
  Invalidate();
}

void TBitBtn::SetMargin(int value) {
  // Values below -1 become -1, the centring value. Spacing is not limited, and a negative spacing
  // is placed automatically.
  FLayout.Margin = std::max(value, -1);
  Invalidate();
}

void TBitBtn::SetSpacing(int value) {
  FLayout.Spacing = value;
  Invalidate();
}

void TBitBtn::ReadGlyph(TStream& stream) {
  FGlyph->LoadFromStream(stream);
  Invalidate();
}

void TBitBtn::WriteGlyph(TStream& stream) const { FGlyph->SaveToStream(stream); }

const TBitmap* TBitBtn::ShownGlyph() const {
  // The button's own glyph comes first. A custom button without one returns its empty bitmap,
  // which draws nothing.
  if (!FGlyph->Empty() || FKind == bkCustom) return FGlyph.get();
  // Built on first need and cached until the kind changes.
  if (!FKindGlyph) FKindGlyph = MakeKindGlyph(FKind);
  return FKindGlyph.get();
}

void TBitBtn::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  const bool enabled = IsEnabledInParents();
  // The active default button gets an extra outer frame, and the face shrinks by one pixel on each
  // side to fit inside it.
  if (IsActiveDefault() && enabled) {
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(clWindowFrame);
    c.FrameRect(r);
    r = InflateRect(r, -1, -1);
  }
  DrawFrameControl(c, r, DFC_BUTTON, DFCS_BUTTONPUSH | (Pressed() ? DFCS_PUSHED : 0));
  c.Font().SetColor(Font().Color());
  const TButtonState state = !enabled ? bsDisabled : Pressed() ? bsDown : bsUp;
  // A kind picture is a single picture, so NumGlyphs applies only to the button's own strip.
  DrawButtonGlyphAndCaption(c, InflateRect(r, -2, -2), ShownGlyph(), FGlyph->Empty() ? 1 : FNumGlyphs, Caption(),
                            FLayout, state);
  if (Focused()) c.DrawFocusRect(InflateRect(r, -3, -3));
}

// Speed button ------------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TBitmap>()) {
  // The default size is 23 by 22.
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks};
  SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

// Order of precedence: disabled, then pressed by the mouse, then held down in a group, else up.
TButtonState TSpeedButton::State() const {
  if (!IsEnabledInParents()) return bsDisabled;
  if (FPressed) return bsDown;
  if (FDown) return bsExclusive;
  return bsUp;
}

void TSpeedButton::SetGroupIndex(int value) {
  FGroupIndex = value;
  // A button that is already down in its new group releases the group's other buttons.
  UpdateGroup();
}

void TSpeedButton::SetDown(bool value) {
  // Only a grouped button stays down; the last one of a group stays unless AllowAllUp.
  if (FGroupIndex == 0) value = false;
  if (FDown == value) return;
  // Lifting the last down button of a group is refused unless AllowAllUp is set. This check is
  // skipped while loading.
  if (FDown && !FAllowAllUp && !IsLoading()) {
    bool otherDown = false;
    if (Parent())
      for (TControl* c : Parent()->ControlList())
        if (auto* b = dynamic_cast<TSpeedButton*>(c); b && b != this && b->FGroupIndex == FGroupIndex && b->FDown)
          otherDown = true;
    if (!otherDown) return;
  }
  FDown = value;
  if (value) UpdateGroup();
  Invalidate();
}

void TSpeedButton::UpdateGroup() {
  if (FGroupIndex == 0 || !FDown || !Parent()) return;
  // Clears FDown directly rather than through SetDown, which skips the AllowAllUp check and any
  // further group update.
  for (TControl* c : std::vector<TControl*>(Parent()->ControlList()))
    if (auto* b = dynamic_cast<TSpeedButton*>(c); b && b != this && b->FGroupIndex == FGroupIndex && b->FDown) {
      b->FDown = false;
      b->Invalidate();
    }
}

void TSpeedButton::SetAllowAllUp(bool value) { FAllowAllUp = value; }

void TSpeedButton::SetFlat(bool value) {
  FFlat = value;
  Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap& value) {
  FGlyph->Assign(value);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value) {
  FNumGlyphs = std::clamp(value, 1, 4);
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
  FLayout.Layout = value;
  Invalidate();
}

void TSpeedButton::SetMargin(int value) {
  FLayout.Margin = std::max(value, -1);
  Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
  FLayout.Spacing = value;
  Invalidate();
}

void TSpeedButton::ReadGlyph(TStream& stream) {
  FGlyph->LoadFromStream(stream);
  Invalidate();
}

void TSpeedButton::WriteGlyph(TStream& stream) const { FGlyph->SaveToStream(stream); }

void TSpeedButton::Paint() {
  TCanvas& c = Canvas();
  const TRect client = ClientRect();
  const TButtonState state = State();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  // A button held down in its group gets a lighter face.
  c.Brush().SetColor(state == bsExclusive ? cl3DLight : Color());
  c.FillRect(client);
  if (FFlat) {
    // A flat button shows its edge only under the mouse or when down.
    TRect r = client;
    // A flat button shows an edge only when down, or when the mouse is over it and it is enabled.
    if (state == bsDown || state == bsExclusive)
      DrawEdge(c, r, BDR_SUNKENOUTER, BF_RECT);
    else if (FMouseInside && state != bsDisabled)
      DrawEdge(c, r, BDR_RAISEDINNER, BF_RECT);
  } else {
    uint32_t flags = DFCS_BUTTONPUSH;
    if (state == bsDown) flags |= DFCS_PUSHED;
    if (state == bsExclusive) flags |= DFCS_CHECKED;
    DrawFrameControl(c, client, DFC_BUTTON, flags);
    if (state == bsExclusive) {
      // A button held down shows a light dither on its face.
      for (int y = 2; y < client.Bottom - 2; ++y)
        for (int x = 2 + (y & 1); x < client.Right - 2; x += 2) c.SetPixels(x, y, clBtnHighlight);
    }
  }
  c.Font().SetColor(Font().Color());
  DrawButtonGlyphAndCaption(c, InflateRect(client, -1, -1), FGlyph.get(), FNumGlyphs, Caption(), FLayout, state);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && IsEnabledInParents()) {
    FPressed = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  // While the left button is held, the press follows the pointer: the button shows up outside its
  // rectangle and pressed inside it.
  if (FControlState.Contains(csLButtonDown)) {
    const bool inside = PtInRect(ClientRect(), {x, y});
    if (inside != FPressed) {
      FPressed = inside;
      Invalidate();
    }
  }
  TGraphicControl::MouseMove(shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Worked out before FPressed is cleared: only a left release inside the button, after a press on
  // it, counts as a click.
  const bool inside = button == mbLeft && FPressed && PtInRect(ClientRect(), {x, y});
  if (button == mbLeft) {
    FPressed = false;
    Invalidate();
  }
  // A grouped button goes down on its click (or back up when the group allows it).
  if (inside && FGroupIndex != 0) SetDown(!FDown || !FAllowAllUp ? true : false);
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::MouseEnter() {
  FMouseInside = true;
  // Only flat buttons change their look on hover, so other buttons skip the repaint.
  if (FFlat) Invalidate();
  TGraphicControl::MouseEnter();
}

void TSpeedButton::MouseLeave() {
  FMouseInside = false;
  if (FFlat) Invalidate();
  TGraphicControl::MouseLeave();
}

}  // namespace kv
