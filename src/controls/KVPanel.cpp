/*
 * TKVPanel0 filters hints through the hint switch. TKVPanel paints itself: an optional single
 * frame, the outer bevel, the border, the inner bevel, then the fill and the caption.
 */
#include "controls/KVPanel.h"

#include "controls/ControlOptions.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/ClassicDraw.h"
#include "text/markup/MarkupDraw.h"

namespace kv {

KV_REGISTER(TKVPanel0) {}
KV_REGISTER(TKVPanel) {}

KV_UNIT_CLASSES(KeepKVPanelClasses, TKVPanel0, TKVPanel)

void TKVPanel0::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TPanel::HintShow(m);
}

void TKVPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  if (BorderStyle() == bsSingle) Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    const bool lowered = cut == bvLowered;
    // Lowered swaps the shadow and highlight colours of a raised bevel.
    Frame3D(c, r, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow, BevelWidth());
  };
  bevel(BevelOuter());
  if (BorderWidth() > 0) {
    // The border between the bevels is the panel's own colour.
    TRect inner = r;
    Frame3D(c, inner, Color(), Color(), BorderWidth());
    r = inner;
  }
  bevel(BevelInner());
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(r);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.SetFont(Font());
  // When disabled anywhere up the parent chain, the caption draws in the gray text colour.
  if (!IsEnabledInParents()) c.Font().SetColor(clGrayText);
  const int lineHeight = c.TextHeight(u"W");
  TRect text = r;
  // Centred on one line: with r 30 high and a line of 13, the text band starts 8 below r.Top and
  // is 13 high.
  text.Top = r.Top + (r.Height() - lineHeight) / 2;
  text.Bottom = text.Top + lineHeight;
  uint32_t flags = DT_VCENTER | DT_EXPANDTABS;
  if (Alignment() == TAlignment::taCenter) flags |= DT_CENTER;
  if (Alignment() == TAlignment::taRightJustify) flags |= DT_RIGHT;
  MarkupDrawText(c, Caption(), -1, text, flags);
}

}  // namespace kv
