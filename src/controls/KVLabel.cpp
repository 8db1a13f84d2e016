/*
 * Draws and measures a label's caption as markup through one routine, DrawLabelText. Painting
 * calls it through DoDrawText, while CanAutoSize and DrawLeader call it with DT_CALCRECT. The
 * first real paint measures how far raised text reaches above the top and stores it in
 * FMeasuredOffset. A text or font change resets that offset to unknown. With adsDots and AutoSize
 * off, a dotted leader is drawn beside the text after it.
 */
#include "controls/KVLabel.h"

#include "controls/ControlOptions.h"
#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "text/markup/MarkupDraw.h"

#include <cmath>
#include <cstdlib>

namespace kv {

KV_REGISTER(TCustomKVLabel) {}

KV_REGISTER(TKVLabel) {
  P.Enum(u"AddDotsStyle", &TKVLabel::AddDotsStyle, &TKVLabel::SetAddDotsStyle).Default(adsNo);
  P.Enum(u"Alignment", AlignmentEnumInfo(), &TKVLabel::Alignment, &TKVLabel::SetAlignment)
      .Default(int64_t(TAlignment::taLeftJustify));
  P.String(u"Caption", &TKVLabel::Caption, &TKVLabel::SetCaption).Default(u"");
  P.Component(u"FocusControl", &TKVLabel::FocusControl, &TKVLabel::SetFocusControl);
  P.Enum(u"Layout", &TKVLabel::Layout, &TKVLabel::SetLayout).Default(tlTop);
  // Written always: a resource says the spacing it was drawn with.
  P.Float(u"LineSpaceing", &TKVLabel::LineSpaceing, &TKVLabel::SetLineSpaceing);
  P.Boolean(u"ShowAccelChar", &TKVLabel::ShowAccelChar, &TKVLabel::SetShowAccelChar).Default(true);
  P.Boolean(u"Transparent", &TKVLabel::Transparent, &TKVLabel::SetTransparent).Default(false);
  P.Boolean(u"WordWrap", &TKVLabel::WordWrap, &TKVLabel::SetWordWrap).Default(false);
}

KV_UNIT_CLASSES(KeepKVLabelClasses, TCustomKVLabel, TKVLabel)

TCustomKVLabel::TCustomKVLabel(TComponent* owner) : TCustomLabel(owner) {}

void TCustomKVLabel::SetLineSpaceing(double value) {
  // For example, 0, -2 and NaN (which fails value > 0) all become 1.0, and 0.05 becomes 0.1.
  if (!(value > 0)) value = 1.0;  // also NaN
  if (value < 0.1) value = 0.1;
  if (FLineSpaceing == value) return;
  FLineSpaceing = value;
  // The spacing changes the measured height, so an auto-sized label must resize.
  AdjustSize();
  Invalidate();
}

void TCustomKVLabel::SetAddDotsStyle(TAddDotsStyle value) {
  if (FAddDotsStyle == value) return;
  FAddDotsStyle = value;
  Invalidate();
}

void TCustomKVLabel::TextChanged() {
  FMeasuredOffset = MeasuredOffsetUnknown;
  TCustomLabel::TextChanged();
}

void TCustomKVLabel::FontChanged() {
  FMeasuredOffset = MeasuredOffsetUnknown;
  TCustomLabel::FontChanged();
}

void TCustomKVLabel::DoDrawText(TRect& rect, uint32_t flags) { DrawLabelText(Canvas(), rect, flags); }

void TCustomKVLabel::DrawLabelText(TCanvas& canvas, TRect& rect, uint32_t flags) {
  String text = GetLabelText();
  const bool calc = (flags & DT_CALCRECT) != 0;
  if (FMeasuredOffset == MeasuredOffsetUnknown && !calc) {
    // The first drawing measures how far raised text reaches up, so that it is not cut off.
    FMeasuredOffset = 0;
    TRect copy = rect;
    DrawLabelText(canvas, copy, flags | DT_CALCRECT);
  }
  // An empty label keeps one line of height.
  if (calc && (text.empty() || (ShowAccelChar() && text == u"&"))) text += u' ';
  if (!ShowAccelChar()) flags |= DT_NOPREFIX;
  TCanvasStateScope keep(canvas);
  canvas.SetFont(Font());
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // Measuring starts from a zero-height rectangle, with zero width unless wrapping, and
  // DrawMarkupText grows it. Drawing shifts down by the measured offset so raised text stays
  // inside.
  TRect work = calc ? TRect{rect.Left, rect.Top, WordWrap() ? rect.Right : rect.Left, rect.Top}
                    : OffsetRect(rect, 0, FMeasuredOffset);
  int height = 0;
  // A disabled label is drawn twice: a highlight copy one pixel right and down, then the text in
  // shadow colour over it.
  if (!calc && !IsEnabledInParents()) {
    TRect raised = OffsetRect(work, 1, 1);
    canvas.Font().SetColor(clBtnHighlight);
    DrawMarkupText(canvas, text, raised, FLineSpaceing, flags, Alignment());
    canvas.Font().SetColor(clBtnShadow);
  }
  height = DrawMarkupText(canvas, text, work, FLineSpaceing, flags, Alignment());
  if (!calc) {
    if (FAddDotsStyle == adsDots && !AutoSize()) DrawLeader(canvas, rect, flags);
    return;
  }
  if (!IsBlank(text)) {
    // Raised text moves work.Top above rect.Top. For example, a Top of -3 gives an offset of 3,
    // and 3 is added to the height.
    FMeasuredOffset = std::abs(work.Top - rect.Top);
    height += FMeasuredOffset;
  }
  // One extra pixel each way holds the disabled highlight copy.
  const int disabledExtra = IsEnabledInParents() ? 0 : 1;
  const int width = work.Right - rect.Left;
  rect.Right = rect.Left + width + disabledExtra;
  rect.Bottom = rect.Top + height + disabledExtra;
}

void TCustomKVLabel::DrawLeader(TCanvas& canvas, const TRect& rect, uint32_t flags) {
  TRect text = rect;
  DrawLabelText(canvas, text, flags | DT_CALCRECT);
  const int width = text.Width();
  const int y = int(std::lround((text.Top + text.Bottom) / 2.0));
  TCanvasStateScope keep(canvas);
  canvas.SetFont(Font());
  // The gap between text and dots is a third of a "W" height, so 15 pixels give 5.
  const int gap = int(std::lround(canvas.TextHeight(u"W") / 3.0));
  const TRect client = ClientRect();
  int from = 0, to = 0;
  // Left-aligned text gets dots from its end to the client's right edge. Right or centred text
  // gets them from the client's left edge up to the text's start.
  if (Alignment() == TAlignment::taLeftJustify) {
    from = rect.Left + width + gap;
    to = client.Right;
  } else {
    const int textLeft =
        Alignment() == TAlignment::taRightJustify ? rect.Right - width : rect.Left + (rect.Width() - width) / 2;
    from = client.Left;
    to = textLeft - gap;
  }
  if (from >= to) return;
  canvas.Pen().SetColor(clSilver);
  canvas.Pen().SetStyle(TPenStyle::psDot);
  canvas.Pen().SetWidth(1);
  canvas.MoveTo(from, y);
  canvas.LineTo(to, y);
}

bool TCustomKVLabel::CanAutoSize(int& newWidth, int& newHeight) {
  TCanvas measure(&CurrentBackend().MeasureDevice());
  // When wrapping, the width stays fixed so the text wraps at it and only the height is set.
  // Otherwise both follow the text.
  TRect r{0, 0, WordWrap() ? Width() : 0, 0};
  DrawLabelText(measure, r, DrawTextFlags() | DT_CALCRECT);
  if (!WordWrap()) newWidth = r.Width();
  newHeight = r.Height();
  return true;
}

void TCustomKVLabel::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TCustomLabel::HintShow(m);
}

}  // namespace kv
