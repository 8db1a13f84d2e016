/*
 * Registers the extended check box's published properties and implements it. SetChecked applies
 * the group rules and unchecks siblings through ButtonPressed. Click toggles with OnClick fired
 * once, then fires OnChange. Every visual state change (hover, focus, enabled, caption, font,
 * size, glyphs) invalidates; caption, font and glyph changes also AdjustSize. Paint draws the
 * whole box into the bitmap CheckBoxPaintBitmap returns and copies it to the control's canvas. The
 * glyph is either an own bitmap or the strip cell of Style.
 */
#include "controls/KVCheckBox.h"

#include "controls/CheckBoxStrip.h"
#include "controls/ControlOptions.h"
#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/io/Stream.h"
#include "text/boxes/ControlHelp.h"
#include "text/markup/MarkupDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TKVCustomExtCheckBox) {
  P.Boolean(u"TabStop", &TKVCustomExtCheckBox::TabStop, &TKVCustomExtCheckBox::SetTabStop).Default(true);
}

KV_REGISTER(TKVExtCheckBox) {
  P.Enum(u"Alignment", &TKVExtCheckBox::Alignment, &TKVExtCheckBox::SetAlignment).Default(TKVCBAlignment::taRightJustify);
  P.Boolean(u"AllowAllUp", &TKVExtCheckBox::AllowAllUp, &TKVExtCheckBox::SetAllowAllUp).Default(true);
  P.Boolean(u"AutoSize", &TKVExtCheckBox::AutoSize, &TKVExtCheckBox::SetAutoSize).Default(true);
  P.String(u"Caption", &TKVExtCheckBox::Caption, &TKVExtCheckBox::SetCaption).Default(u"");
  P.Boolean(u"Checked", &TKVExtCheckBox::Checked, &TKVExtCheckBox::SetChecked).Default(false);
  // Glyphs are streamed as binary through the Read/Write methods, and written only when the glyph
  // is not empty.
  P.Binary(u"GlyphChecked", &TKVExtCheckBox::ReadGlyphChecked, &TKVExtCheckBox::WriteGlyphChecked,
           [](const TKVExtCheckBox& b) { return !b.GlyphChecked().Empty(); });
  P.Binary(u"GlyphUnChecked", &TKVExtCheckBox::ReadGlyphUnChecked, &TKVExtCheckBox::WriteGlyphUnChecked,
           [](const TKVExtCheckBox& b) { return !b.GlyphUnChecked().Empty(); });
  P.Integer(u"GroupIndex", &TKVExtCheckBox::GroupIndex, &TKVExtCheckBox::SetGroupIndex).Default(0);
  P.Boolean(u"ReadOnly", &TKVExtCheckBox::ReadOnly, &TKVExtCheckBox::SetReadOnly).Default(false);
  // The default of 3 matches FStyle's initial value.
  P.Integer(u"Style", &TKVExtCheckBox::Style, &TKVExtCheckBox::SetStyle).Default(3);
  P.Event(u"OnChange", &TKVExtCheckBox::OnChange);
}

KV_UNIT_CLASSES(KeepKVCheckBoxClasses, TKVCustomExtCheckBox, TKVExtCheckBox)

TKVCustomExtCheckBox::TKVCustomExtCheckBox(TComponent* owner)
    : TCustomControl(owner), FGlyphChecked(std::make_unique<TBitmap>()), FGlyphUnChecked(std::make_unique<TBitmap>()) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csOpaque};
  SetTabStop(true);
  SetBounds(0, 0, 100, 17);
  SetAutoSize(true);  // fits the box to its glyph at once
}

TKVCustomExtCheckBox::~TKVCustomExtCheckBox() = default;

void TKVCustomExtCheckBox::SetChecked(bool value) {
  if (value == FChecked) return;
  // Group 0 always allows the change, and so does checking an unchecked box. Unchecking a checked
  // box of a positive group needs AllowAllUp, and of a negative group is refused. Example: group
  // 2, AllowAllUp false, checked, SetChecked(false) is refused, yet OnClick below still fires.
  const bool allowed = FGroupIndex == 0 || !FChecked || (FGroupIndex > 0 && FAllowAllUp) || value;
  if (allowed) {
    FChecked = value;
    Invalidate();
    if (FGroupIndex > 0 && FChecked && Parent()) {
      // The siblings of the group let go without events of their own.
      for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* box = dynamic_cast<TKVCustomExtCheckBox*>(Parent()->Controls(i))) box->ButtonPressed(FGroupIndex, this);
    }
  }
  if (FClickNotify) TCustomControl::Click();
}

void TKVCustomExtCheckBox::ButtonPressed(int groupIndex, const TKVCustomExtCheckBox* sender) {
  // Read-only siblings and ones already unchecked keep their state. No event fires here.
  if (groupIndex != FGroupIndex || sender == this || FReadOnly || !FChecked) return;
  FChecked = false;
  Invalidate();
}

void TKVCustomExtCheckBox::Click() {
  // With notification off, the inner SetChecked does not fire OnClick. It is restored before
  // rethrowing, so later SetChecked calls notify again.
  FClickNotify = false;
  try {
    if (!FReadOnly) SetChecked(!FChecked);
  } catch (...) {
    FClickNotify = true;
    throw;
  }
  FClickNotify = true;
  // OnClick fires once even when read-only blocked the toggle. OnChange then reports the state
  // now, changed or not.
  TCustomControl::Click();
  if (CanFocus() && !Focused()) SetFocus();
  FireEvent(OnChange, this, FChecked);
}

void TKVCustomExtCheckBox::Loaded() {
  TCustomControl::Loaded();
  // While loading, SetBounds skips the auto-size measurement, so the size is fitted here once
  // everything has been read.
  AdjustSize();
}

void TKVCustomExtCheckBox::SetBounds(int left, int top, int width, int height) {
  // CanAutoSize overwrites width and height before the base applies them, so auto-sized boxes
  // ignore the requested size.
  if (AutoSize() && !IsLoading()) CanAutoSize(width, height);
  TCustomControl::SetBounds(left, top, width, height);
}

void TKVCustomExtCheckBox::SetAutoSize(bool value) {
  TCustomControl::SetAutoSize(value);  // switching on resizes at once
}

void TKVCustomExtCheckBox::SetAlignment(TKVCBAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TKVCustomExtCheckBox::SetGlyphChecked(const TBitmap& value) {
  FGlyphChecked->Assign(value);
  GlyphChanged();
}

void TKVCustomExtCheckBox::SetGlyphUnChecked(const TBitmap& value) {
  FGlyphUnChecked->Assign(value);
  GlyphChanged();
}

void TKVCustomExtCheckBox::GlyphChanged() {
  // Own glyphs are drawn as the strip's cells are: their bottom-left colour left out.
  FGlyphChecked->SetTransparent(true);
  FGlyphUnChecked->SetTransparent(true);
  AdjustSize();
  Invalidate();
}

void TKVCustomExtCheckBox::ReadGlyphChecked(TStream& stream) {
  FGlyphChecked->LoadFromStream(stream);
  GlyphChanged();
}
void TKVCustomExtCheckBox::WriteGlyphChecked(TStream& stream) const { FGlyphChecked->SaveToStream(stream); }
void TKVCustomExtCheckBox::ReadGlyphUnChecked(TStream& stream) {
  FGlyphUnChecked->LoadFromStream(stream);
  GlyphChanged();
}
void TKVCustomExtCheckBox::WriteGlyphUnChecked(TStream& stream) const { FGlyphUnChecked->SaveToStream(stream); }

void TKVCustomExtCheckBox::SetStyle(int value) {
  // Clamped: 0 becomes 1, and anything above the strip's count becomes the count. It repaints even
  // when the value is unchanged.
  FStyle = std::max(1, std::min(value, CheckBoxStyleCount()));
  Invalidate();
}

void TKVCustomExtCheckBox::SetReadOnly(bool value) {
  if (FReadOnly == value) return;
  FReadOnly = value;
  Invalidate();
}

void TKVCustomExtCheckBox::Dispatch(TMessage& m) {
  if (m.Msg == CM_BUTTONPRESSED) {
    // WParam carries the group index and LParam the checking box. The message is handled here and
    // not passed to the base.
    ButtonPressed(int(m.WParam), reinterpret_cast<const TKVCustomExtCheckBox*>(m.LParam));
    return;
  }
  TCustomControl::Dispatch(m);
}

void TKVCustomExtCheckBox::KeyDown(uint16_t& key, TShiftState shift) {
  if (key == VK_F1) {
    HandleHelpKey(this, key);
    // HandleHelpKey zeroes the key once it has handled help, and then the base never sees F1.
    if (key == 0) return;
  }
  TCustomControl::KeyDown(key, shift);
}

void TKVCustomExtCheckBox::KeyUp(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  // Only Space released with no modifiers toggles, after the base has handled the key up.
  if (key == VK_SPACE && shift.Empty()) Click();
}

void TKVCustomExtCheckBox::MouseEnter() {
  if (!FMouseOver) {
    FMouseOver = true;
    Invalidate();
  }
  TCustomControl::MouseEnter();
}

void TKVCustomExtCheckBox::MouseLeave() {
  if (FMouseOver) {
    FMouseOver = false;
    Invalidate();
  }
  TCustomControl::MouseLeave();
}

void TKVCustomExtCheckBox::DoEnter() {
  // Repaints on focus changes because the focus rectangle is drawn around the caption.
  Invalidate();
  TCustomControl::DoEnter();
}

void TKVCustomExtCheckBox::DoExit() {
  Invalidate();
  TCustomControl::DoExit();
}

void TKVCustomExtCheckBox::EnabledChanged() {
  TCustomControl::EnabledChanged();
  Invalidate();
}

void TKVCustomExtCheckBox::TextChanged() {
  TCustomControl::TextChanged();
  AdjustSize();
  Invalidate();
}

void TKVCustomExtCheckBox::FontChanged() {
  TCustomControl::FontChanged();
  AdjustSize();
  Invalidate();
}

void TKVCustomExtCheckBox::Resize() {
  TCustomControl::Resize();
  Invalidate();
}

void TKVCustomExtCheckBox::HintShow(TMessage& m) {
  // While hints are switched off, the base never handles the request.
  if (RefuseHintWhileSwitchedOff(m)) return;
  TCustomControl::HintShow(m);
}

void TKVCustomExtCheckBox::EraseBackground(TCanvas&) {}  // painting covers the whole box

// Example: with a strip cell of 13, a 16x16 checked glyph and an empty unchecked one give {16,
// 16}.
TSize TKVCustomExtCheckBox::GlyphBox() const {
  const int cell = CheckBoxCellSize();
  auto side = [cell](const TBitmap& glyph, bool wide) {
    if (glyph.Empty()) return cell;
    return wide ? glyph.Width() : glyph.Height();
  };
  return {std::max(side(*FGlyphChecked, true), side(*FGlyphUnChecked, true)),
          std::max(side(*FGlyphChecked, false), side(*FGlyphUnChecked, false))};
}

const TBitmap* TKVCustomExtCheckBox::ShownGlyph() const {
  const TBitmap& own = FChecked ? *FGlyphChecked : *FGlyphUnChecked;
  // An own glyph for the current state wins even while disabled or read-only. The strip cell is
  // used only when it is empty.
  if (!own.Empty()) return &own;
  // Read-only boxes look unavailable too: a click would not change them.
  const bool disabled = !IsEnabledInParents() || FReadOnly;
  const TCheckBoxCell cell = FChecked ? (disabled ? cbcCheckedDisabled : cbcChecked)
                                      : (disabled ? cbcUncheckedDisabled : cbcUnchecked);
  return CheckBoxCell(FStyle, cell);
}

bool TKVCustomExtCheckBox::CanAutoSize(int& newWidth, int& newHeight) {
  // Measured as the screen measures (a program that only loads forms draws nothing).
  TCanvas c(&CurrentBackend().MeasureDevice());
  c.SetFont(Font());
  const TSize glyph = GlyphBox();
  // Example: a 13x13 glyph and a text height of 13 give a height of max(13, 15) = 15 and a width
  // of 13 plus the caption's markup width plus 4.
  newHeight = std::max(glyph.cy, c.TextHeight(u"Wg") + 2);
  newWidth = glyph.cx;
  if (!Caption().empty()) newWidth += MarkupTextWidth(c, Caption()) + 4;
  return true;
}

void TKVCustomExtCheckBox::Paint() {
  const int w = ClientWidth(), h = ClientHeight();
  if (w <= 0 || h <= 0) return;
  TBitmap& bitmap = CheckBoxPaintBitmap(w, h);
  TCanvas& c = bitmap.Canvas();
  {
    // The state and clip scopes end before the copy, so the bitmap's canvas is restored after
    // every paint.
    TCanvasStateScope keep(c);
    TClipScope clip(c, {0, 0, w, h});
    PaintBox(c, w, h);
  }
  Canvas().CopyRect({0, 0, w, h}, bitmap, {0, 0, w, h});
}

void TKVCustomExtCheckBox::PaintBox(TCanvas& c, int w, int h) {
  const TSize glyph = GlyphBox();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect({0, 0, w, h});
  // taRightJustify puts the caption right of the box, so the glyph goes at 0; otherwise it goes at
  // the right edge.
  const int glyphLeft = FAlignment == TKVCBAlignment::taRightJustify ? 0 : w - glyph.cx;
  const TRect glyphRect{glyphLeft, (h - glyph.cy) / 2, glyphLeft + glyph.cx, (h - glyph.cy) / 2 + glyph.cy};
  if (const TBitmap* shown = ShownGlyph()) {
    // A glyph smaller than the glyph box is centred inside it.
    c.Draw(glyphRect.Left + (glyph.cx - shown->Width()) / 2, glyphRect.Top + (glyph.cy - shown->Height()) / 2,
           *shown);
  }
  if (Caption().empty()) return;
  c.SetFont(Font());
  const int textHeight = c.TextHeight(u"Wg");
  const int captionWidth = MarkupTextWidth(c, Caption());
  TRect text;
  if (FAlignment == TKVCBAlignment::taRightJustify) {
    // Example: h 17, textHeight 13, glyph 13 wide, caption 40 wide gives {15, 1, 59, 16}, with
    // Right clamped to the client width.
    text = {glyph.cx + 2, (h - textHeight) / 2 - 1, glyph.cx + captionWidth + 6, 0};
    text.Bottom = text.Top + textHeight + 2;
    text.Right = std::min(text.Right, w);
  } else {
    // For a caption on the left: with h 17 and textHeight 13, Top is 0 and Bottom 17. The width is
    // cut to leave the glyph and a 2-pixel gap.
    text = {0, (h - textHeight) / 2 - 2, std::min(captionWidth + 2, w - glyph.cx - 2), 0};
    text.Bottom = text.Top + textHeight + 4;
  }
  text.Top = std::max(text.Top, 0);
  text.Bottom = std::min(text.Bottom, h);
  {
    TClipScope clip(c, text);
    // Text is drawn one pixel inside the rectangle, which leaves room for the focus rectangle
    // drawn around it.
    const TRect inner{text.Left + 1, text.Top + 1, text.Right - 1, text.Bottom - 1};
    c.Brush().SetStyle(TBrushStyle::bsClear);
    if (IsEnabledInParents()) {
      c.Font().SetColor(Font().Color());
      MarkupTextRect(c, inner, inner.Left, inner.Top, Caption(), 0);
    } else {
      // The engraved look of disabled text: a white copy one pixel down and right, gray on top.
      c.Font().SetColor(clWhite);
      MarkupTextRect(c, OffsetRect(inner, 1, 1), inner.Left + 1, inner.Top + 1, Caption(), 0);
      c.Font().SetColor(clGray);
      MarkupTextRect(c, inner, inner.Left, inner.Top, Caption(), 0);
    }
  }
  // Drawn after the clip scope ends, on the full text rectangle.
  if (Focused()) c.DrawFocusRect(text);
}

}  // namespace kv
