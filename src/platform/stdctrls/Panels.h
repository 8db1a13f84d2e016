// Containers: the panel (bevels around a caption) and the group box (an etched frame with its
// caption in the top edge). Both hold other controls declared inside them.
#pragma once

#include "platform/controls/CustomControl.h"
#include "platform/controls/Form.h"
#include "platform/stdctrls/StdTypes.h"

namespace kv {

// A panel: an outer and an inner bevel BevelWidth wide, BorderWidth between them, an optional
// single-line frame (BorderStyle bsSingle), and the caption placed by Alignment.
class TCustomPanel : public TCustomControl {
  KV_CLASS(TCustomPanel, TCustomControl)
 public:
  explicit TCustomPanel(TComponent* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);

 protected:
  void Paint() override;
  void AdjustClientRect(TRect& rect) const override;
  // The width the bevels and the frame take on each side.
  int FrameWidth() const;

 private:
  TAlignment FAlignment = TAlignment::taCenter;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  TBorderStyle FBorderStyle = bsNone;
};

class TPanel : public TCustomPanel {
  KV_CLASS(TPanel, TCustomPanel)
 public:
  using TCustomPanel::TCustomPanel;
};

// A group box: children sit inside an etched frame whose top edge carries the caption.
class TCustomGroupBox : public TCustomControl {
  KV_CLASS(TCustomGroupBox, TCustomControl)
 public:
  explicit TCustomGroupBox(TComponent* owner);

 protected:
  void Paint() override;
  void AdjustClientRect(TRect& rect) const override;
  void Dispatch(TMessage& message) override;
};

class TGroupBox : public TCustomGroupBox {
  KV_CLASS(TGroupBox, TCustomGroupBox)
 public:
  using TCustomGroupBox::TCustomGroupBox;
};

// Whether key (an Alt+key character) is the accelerator of caption: the character after a single
// "&", compared without case.
bool IsAccel(char16_t key, StringView caption);

}  // namespace kv
