// The label: text painted on its parent, optionally wrapped, with an accelerator ("&Name") that
// moves the focus to FocusControl. Descendants change what is shown through GetLabelText and how
// it is drawn through DoDrawText.
#pragma once

#include "platform/controls/GraphicControl.h"
#include "platform/controls/WinControl.h"
#include "platform/stdctrls/StdTypes.h"

namespace kv {

class TCustomLabel : public TGraphicControl {
  KV_CLASS(TCustomLabel, TGraphicControl)
 public:
  explicit TCustomLabel(TComponent* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  // A transparent label leaves what lies under it; an opaque one fills its rectangle with Color.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // The control that takes the focus when the accelerator is pressed (cleared when it goes).
  TWinControl* FocusControl() const { return FFocusControl.Get(); }
  void SetFocusControl(TWinControl* value) { FFocusControl.Set(value); }

 protected:
  // The text shown; the caption unless a descendant says otherwise.
  virtual String GetLabelText() const;
  // Draws the text in rect with DrawText flags; with DT_CALCRECT only measures (rect receives the
  // extent). Disabled labels draw embossed.
  virtual void DoDrawText(TRect& rect, uint32_t flags);
  void Paint() override;
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void Dispatch(TMessage& message) override;
  // The DrawText flags of the label's settings (alignment, wrap, accelerator).
  uint32_t DrawTextFlags() const;

 private:
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  bool FTransparent = false;
  TComponentRef<TWinControl> FFocusControl{this};
};

class TLabel : public TCustomLabel {
  KV_CLASS(TLabel, TCustomLabel)
 public:
  using TCustomLabel::TCustomLabel;
};

}  // namespace kv
