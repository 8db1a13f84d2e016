/*
 * Turns a control's hint into F1 help: the part after the first "|" is shown as help text. The
 * nearest HelpContext holder is silenced while that happens.
 */
#include "text/boxes/ControlHelp.h"

#include "platform/app/VirtualKeys.h"
#include "platform/controls/WinControl.h"
#include "text/boxes/MessageBoxes.h"
#include "text/plain/TranslateText.h"

namespace kv {

void HandleHelpKey(TControl* control, uint16_t& key) {
  if (key != VK_F1 || !control) return;
  const String hint = TranslateText(control->Hint());
  const size_t bar = hint.find(u'|');
  // The hint "Save|Saves the file" gives "Saves the file"; a hint without a bar is used whole.
  const String help = bar == String::npos ? hint : hint.substr(bar + 1);
  TControl* holder = control;
  while (holder->HelpContext() == 0 && holder->Parent()) holder = holder->Parent();
  const int32_t saved = holder->HelpContext();
  holder->SetHelpContext(-1);
  try {
    if (!IsBlank(help)) {
      key = 0;
      ShowHelpText(help);
    }
  } catch (...) {
    // Restores the holder's context before the error passes on, as the normal path does below.
    holder->SetHelpContext(saved);
    throw;
  }
  holder->SetHelpContext(saved);
}

void ShowControlHelp(TControl* control) {
  if (!control) return;
  if (dynamic_cast<TWinControl*>(control)) {
    uint16_t key = VK_F1;
    HandleHelpKey(control, key);
    return;
  }
  // Non-windowed controls show their whole hint, with no splitting at the bar.
  ShowHelpText(TranslateText(control->Hint()));
}

}  // namespace kv
