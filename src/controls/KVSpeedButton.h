// The framework's speed button: tells one handler when it is shown, hidden, clicked and freed,
// may be drawn flat with a border, and its hint obeys the hint switch.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/stdctrls/BitBtn.h"

#include <functional>

namespace kv {

KV_ENUM(TControlEventType, cet_Show, cet_Hide, cet_Free, cet_Click)
KV_ENUM(TSpeedButtonPaintMode, sbpm_Standard, sbpm_FlatWithBorder)

// What happened to a control (OnControlEvent of TKVSpeedButton).
using TControlEvent = std::function<void(TControl* sender, TControlEventType event)>;

class TKVSpeedButton : public TSpeedButton {
  KV_CLASS(TKVSpeedButton, TSpeedButton)
 public:
  using TSpeedButton::TSpeedButton;

  // sbpm_FlatWithBorder: the flat look, with a thin frame also while the mouse is elsewhere.
  TSpeedButtonPaintMode PaintMode() const { return FPaintMode; }
  void SetPaintMode(TSpeedButtonPaintMode value);

  // Fired with cet_Show / cet_Hide after the visibility changed, cet_Click after the click's own
  // handling (OnClick), cet_Free when the button is being freed, before the platform lets it go.
  TControlEvent OnControlEvent;

  void Click() override;

 protected:
  void BeforeDestruction() override;
  void VisibleChanged() override;
  void Paint() override;
  void HintShow(TMessage& message) override;

 private:
  void Notify(TControlEventType event);
  TSpeedButtonPaintMode FPaintMode = sbpm_Standard;
};

}  // namespace kv
