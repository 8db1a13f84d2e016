// F1 help on controls: the long part of a control's hint shown as help text.
#pragma once

#include <cstdint>

namespace kv {

class TControl;

// F1 handling of a windowed control. Nothing happens unless key is VK_F1. The control's hint
// passes through TranslateTextProc; the help text is its part after the first "|" (the whole hint
// without one), untrimmed. The first control from this one up the parents whose HelpContext is not
// 0 (else the topmost one) has its HelpContext set to -1 meanwhile, so the platform's own help
// does not answer the same key; when the help text is not blank key becomes 0 and the text is
// shown with ShowHelpText. The HelpContext is restored afterwards, also when an error passes.
void HandleHelpKey(TControl* control, uint16_t& key);
// Help for any control: windowed ones as HandleHelpKey with F1, others show their whole hint
// (through TranslateTextProc) with ShowHelpText.
void ShowControlHelp(TControl* control);

}  // namespace kv
