// The framework's label: its text is drawn in markup with a line spacing of its own, and a label
// that does not size itself may run a dotted leader from its text to its far edge.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/stdctrls/Label.h"

#include <cstdint>

namespace kv {

// Whether a label runs a dotted leader across the room its text leaves (only when not AutoSize).
KV_ENUM(TAddDotsStyle, adsNo, adsDots)

class TCustomKVLabel : public TCustomLabel {
  KV_CLASS(TCustomKVLabel, TCustomLabel)
 public:
  explicit TCustomKVLabel(TComponent* owner);

  // Distance between lines as a multiple of the line height. A value of 0 or less becomes 1, a
  // positive one below 0.1 becomes 0.1.
  double LineSpaceing() const { return FLineSpaceing; }
  void SetLineSpaceing(double value);
  TAddDotsStyle AddDotsStyle() const { return FAddDotsStyle; }
  void SetAddDotsStyle(TAddDotsStyle value);
  // How far raised text on the first line reaches above the text's top, as the last measuring
  // found it; MeasuredOffsetUnknown until the label was measured.
  static constexpr int MeasuredOffsetUnknown = int(0x80000001u);
  int MeasuredOffset() const { return FMeasuredOffset; }

 protected:
  // Draws (or with DT_CALCRECT measures) the label's text in markup on the label's canvas.
  void DoDrawText(TRect& rect, uint32_t flags) override;
  // Measures the markup text, so that an auto-sized label fits what it draws.
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void HintShow(TMessage& message) override;
  // A new text or font must be measured again before the offset can be trusted.
  void TextChanged() override;
  void FontChanged() override;

  // The drawing and measuring on a given canvas (the label's own, or a measuring one).
  void DrawLabelText(TCanvas& canvas, TRect& rect, uint32_t flags);

 private:
  void DrawLeader(TCanvas& canvas, const TRect& rect, uint32_t flags);
  double FLineSpaceing = 1.0;
  int FMeasuredOffset = MeasuredOffsetUnknown;
  TAddDotsStyle FAddDotsStyle = adsNo;
};

// The label as forms declare it.
class TKVLabel : public TCustomKVLabel {
  KV_CLASS(TKVLabel, TCustomKVLabel)
 public:
  using TCustomKVLabel::TCustomKVLabel;
};

}  // namespace kv
