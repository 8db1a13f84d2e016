// The real message box: a modal window of its own with an icon, the text (several lines when it
// has line breaks or is long) and the buttons the flags ask for. Enter presses the focused button
// (the first one when the box opens), Escape and the close box answer Cancel where the box has a
// Cancel answer (OK for a box with OK alone) and do nothing otherwise, as on the platform.
//
// TWindowBoxPresenter puts it behind the message-box presenter seam: a windowed program installs
// it (TMessageBoxPresenterScope), and every message box of the process becomes such a window on
// whatever backend is in force. A box whose loop ends without an answer (the application ends,
// or a headless run has nothing left to do) answers the cautious one: Cancel, No or Abort.
#pragma once

#include "platform/controls/Form.h"
#include "platform/dialogs/MessageBoxPresenter.h"

#include <vector>

namespace kv {

class TBoxButton;

class TMessageBoxForm : public TForm {
  KV_CLASS(TMessageBoxForm, TForm)
 public:
  explicit TMessageBoxForm(TComponent* owner = nullptr);

  // Lays the box out for text, caption and flags (MB_ buttons and icon).
  void Setup(const String& text, const String& caption, uint32_t flags);
  // Shows the box modally and answers the ID of the button chosen.
  int Execute();

  // The answer given so far (0 while none).
  int Answer() const { return FAnswer; }
  const std::vector<TBoxButton*>& Buttons() const { return FButtons; }
  // Where the text and the icon are drawn (client coordinates).
  TRect TextRect() const { return FTextRect; }
  TRect IconRect() const { return FIconRect; }

  // The answers of Escape (0 when Escape does nothing) and of a box closed without one.
  static int EscapeAnswer(uint32_t flags);
  static int CancelAnswer(uint32_t flags);

  bool CloseQuery() override;

 protected:
  void Paint() override;
  void DialogKey(TMessage& message) override;

 private:
  void Choose(int answer);
  void PaintIcon(TCanvas& canvas);
  String FMessage;
  uint32_t FFlags = 0;
  int FAnswer = 0;
  TRect FTextRect;
  TRect FIconRect;
  std::vector<TBoxButton*> FButtons;
};

// Shows every message box as a TMessageBoxForm.
class TWindowBoxPresenter : public TMessageBoxPresenter {
 public:
  int Show(const String& text, const String& caption, uint32_t flags) override;
};

}  // namespace kv
