// Controls the toolkit tests drive: a focusable box that logs what happens to it, and a push button
// with the default and cancel behaviour of the platform's button.
#pragma once

#include "platform/controls/CustomControl.h"
#include "platform/controls/Form.h"

#include <string>
#include <vector>

namespace kv::test {

// Appends one line per event to a shared log.
class TLoggingBox : public TCustomControl {
 public:
  TLoggingBox(TComponent* owner, std::vector<std::string>* log, const char* name);
  std::vector<std::string>* Log;
  std::string Tag;
  int Paints = 0;
  intptr_t DialogCode = 0;  // what WM_GETDLGCODE answers

 protected:
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void Paint() override;
  void Dispatch(TMessage& message) override;
};

// Clicks set the form's ModalResult; Enter reaches a Default button, Escape a Cancel button.
class TPushButton : public TCustomControl {
 public:
  explicit TPushButton(TComponent* owner);
  bool Default = false;
  bool Cancel = false;
  TModalResult ModalResult = mrNone;
  void Click() override;

 protected:
  void Dispatch(TMessage& message) override;
};

// A form of size 400 x 300 at (100, 100), shown.
TForm* NewShownForm(TComponent* owner = nullptr);

}  // namespace kv::test
