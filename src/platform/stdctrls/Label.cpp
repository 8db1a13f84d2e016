/*
 * Registers the label's streamed properties and implements its drawing, auto-sizing and
 * accelerator handling. Setters store the value and repaint; the two that change the measured
 * extent (word wrap and accelerator display) also call AdjustSize before repainting. Paint fills
 * the background unless the label is transparent, takes its flags from DrawTextFlags and, for a
 * layout other than tlTop, first measures through DoDrawText with DT_CALCRECT. CanAutoSize
 * measures on the backend's measure device with the same flags. Dispatch answers CM_DIALOGCHAR by
 * focusing FocusControl when the key matches the accelerator.
 */
#include "platform/stdctrls/Label.h"

#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/ClassicDraw.h"
#include "platform/stdctrls/Panels.h"

namespace kv {

KV_REGISTER(TCustomLabel) {
  // What the constructor sets differently from its base, so that every descendant declares it.
  P.Boolean(u"AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(true);
}

KV_REGISTER(TLabel) {
  // Each Default matches the field's initial value in TCustomLabel: left justified, tlTop,
  // accelerator shown, opaque, no wrap.
  P.Enum(u"Alignment", AlignmentEnumInfo(), &TLabel::Alignment, &TLabel::SetAlignment)
      .Default(int64_t(TAlignment::taLeftJustify));
  P.String(u"Caption", &TLabel::Caption, &TLabel::SetCaption).Default(u"");
  P.Component(u"FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
  P.Enum(u"Layout", &TLabel::Layout, &TLabel::SetLayout).Default(tlTop);
  P.Boolean(u"ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
  P.Boolean(u"Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
  P.Boolean(u"WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false);
}

KV_UNIT_CLASSES(KeepLabelClasses, TCustomLabel, TLabel)

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // SetAutoSize(true) comes after the 65 by 17 bounds, so auto-sizing starts from them.
  SetBounds(0, 0, 65, 17);
  SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

// Wrapping changes the measured extent (see CanAutoSize), so the size is adjusted before the
// repaint.
void TCustomLabel::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  AdjustSize();
  Invalidate();
}

// With the accelerator hidden, DT_NOPREFIX makes an '&' draw and measure as an ordinary character,
// changing the extent.
void TCustomLabel::SetShowAccelChar(bool value) {
  if (FShowAccelChar == value) return;
  FShowAccelChar = value;
  AdjustSize();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  Invalidate();
}

String TCustomLabel::GetLabelText() const { return Caption(); }

// DT_EXPANDTABS is always set, and left justification adds no flag. Example: taCenter, wrapped,
// accelerator hidden gives DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX | DT_CENTER.
uint32_t TCustomLabel::DrawTextFlags() const {
  uint32_t flags = DT_EXPANDTABS;
  if (FWordWrap) flags |= DT_WORDBREAK;
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  if (FAlignment == TAlignment::taCenter) flags |= DT_CENTER;
  if (FAlignment == TAlignment::taRightJustify) flags |= DT_RIGHT;
  return flags;
}

void TCustomLabel::DoDrawText(TRect& rect, uint32_t flags) {
  String text = GetLabelText();
  // An empty label still measures one line, so that it keeps a height.
  if ((flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == u"&"))) text = u" ";
  TCanvas& c = Canvas();
  c.SetFont(Font());
  // bsClear keeps the text cell from painting over what Paint filled, or over what lies under a
  // transparent label.
  c.Brush().SetStyle(TBrushStyle::bsClear);
  // Measuring never takes the disabled path, so the extent always comes from plain DrawText.
  if (!(flags & DT_CALCRECT) && !IsEnabledInParents()) {
    DrawDisabledText(c, text, rect, flags);
    return;
  }
  c.DrawText(text, rect, flags);
}

void TCustomLabel::Paint() {
  TCanvas& c = Canvas();
  const TRect client = ClientRect();
  if (!FTransparent) {
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect(client);
  }
  TRect r = client;
  const uint32_t flags = DrawTextFlags();
  // The text is measured in a copy of the client rectangle and then moved down. Example: client
  // height 40 and measured height 16 give 24 free; tlBottom moves the top by 24, any other layout
  // by 12. When the text is taller than the client, free is negative and the top moves up.
  if (FLayout != tlTop) {
    TRect measured = client;
    DoDrawText(measured, flags | DT_CALCRECT);
    const int free = client.Height() - measured.Height();
    r.Top += FLayout == tlBottom ? free : free / 2;
  }
  DoDrawText(r, flags);
}

bool TCustomLabel::CanAutoSize(int& newWidth, int& newHeight) {
  // A label without a parent cannot measure with its parent's font yet; keep the size.
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  String text = GetLabelText();
  // Unlike DoDrawText, a lone "&" is not replaced here, only empty text.
  if (text.empty()) text = u" ";
  // With wrap on, the rectangle keeps Width() so DT_WORDBREAK breaks inside it and only the height
  // is taken. Without wrap, the rectangle starts zero wide and DT_CALCRECT widens it to the text.
  TRect r{0, 0, FWordWrap ? Width() : 0, 0};
  uint32_t flags = DrawTextFlags() | DT_CALCRECT;
  measure.DrawText(text, r, flags);
  if (!FWordWrap) newWidth = r.Width();
  newHeight = r.Height();
  // Always accepts the measured size.
  return true;
}

void TCustomLabel::Dispatch(TMessage& m) {
  if (m.Msg == CM_DIALOGCHAR) {
    TWinControl* target = FFocusControl.Get();
    // The message is marked handled (Result 1) only when accelerators are shown, a focus control
    // is set, the label is enabled, the key matches and the target can focus. In every case
    // CM_DIALOGCHAR stops here and never reaches the base.
    if (FShowAccelChar && target && Enabled() && IsAccel(char16_t(m.WParam), GetLabelText()) && target->CanFocus()) {
      target->SetFocus();
      m.Result = 1;
    }
    return;
  }
  TGraphicControl::Dispatch(m);
}

}  // namespace kv
