#include "controls/KVGroupBox.h"

#include "controls/ControlOptions.h"
#include "platform/classes/PropertyRegistry.h"
#include "text/markup/MarkupDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomKVGroupBox) {}

KV_REGISTER(TKVGroupBox) { P.String(u"Caption", &TKVGroupBox::Caption, &TKVGroupBox::SetCaption).Default(u""); }

KV_UNIT_CLASSES(KeepKVGroupBoxClasses, TCustomKVGroupBox, TKVGroupBox)

void TCustomKVGroupBox::Paint() {
  TCanvas& c = Canvas();
  const TRect client = ClientRect();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(client);
  c.SetFont(Font());
  const int h = c.TextHeight(u"0");
  const int top = h / 2 - 1;
  // The etched look: a highlight frame one pixel right and down under a shadow frame.
  c.Brush().SetColor(clBtnHighlight);
  c.FrameRect(TRect{client.Left + 1, top + 1, client.Right, client.Bottom});
  c.Brush().SetColor(clBtnShadow);
  c.FrameRect(TRect{client.Left, top, client.Right - 1, client.Bottom - 1});
  if (Caption().empty()) return;
  // Measured as drawn, so that the gap in the frame fits the caption and not its markup codes.
  const int width = MarkupTextWidth(c, Caption());
  TRect text{8, 0, std::min(8 + width, client.Right - 8), h};
  c.Brush().SetColor(Color());
  c.FillRect(text);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  if (!IsEnabledInParents()) c.Font().SetColor(clGrayText);
  MarkupDrawText(c, Caption(), -1, text, DT_SINGLELINE);
}

void TCustomKVGroupBox::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TCustomGroupBox::HintShow(m);
}

}  // namespace kv
