// The message box service: every box of the framework passes through ShowMessageBox, which turns
// markup into plain text, can be silenced, and in silent mode writes the message log instead.
// The calls by kind pick the caption and icon. Boxes are shown by the platform presenter
// (platform/dialogs), which tests replace by a scripted one.
#pragma once

#include "platform/dialogs/BoxFlags.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/KVString.h"
#include "text/boxes/MessageSwitch.h"

#include <cstdint>

namespace kv {

// Framework marker in the flags of a box: a serious warning. ShowMessageBox turns it into the
// warning icon before the box reaches the platform.
constexpr uint32_t MB_SERIOUS = 0x0080;

// Silent mode: boxes are never shown and ShowMessageBox answers 0; with LogMessages each message
// is appended as one line to MessageLogFile (created when missing).
extern bool SilentMode;
extern bool LogMessages;
extern String MessageLogFile;
// The caption of each kind of box (markup allowed).
extern String InfoCaption, HelpCaption, ConfirmCaption, ErrorCaption, WarningCaption, SeriousWarningCaption;

// Start-up and shutdown of the state above: switches off, captions and log name empty.
void InitializeMessageBoxes();
void FinalizeMessageBoxes();

// The one routine every box passes through: the text and caption lose their markup, the serious
// marker becomes the warning icon, and the current presenter shows the box. Neither text is
// formatted here. Throws EInOutError when a line cannot be appended to the message log.
int ShowMessageBox(const String& text, const String& caption, uint32_t flags);
// The string-table entry (formatted only when args is not empty) with every "|" as CR LF, also one
// that came in with an argument. Answers 1 without a box while MessagesEnabled is false. The
// focused window gets the focus back after the box.
int ShowResMessage(const String& caption, int stringId, uint32_t flags, const TFormatArgs& args = {});
// As ShowResMessage for a text: its own "|" become CR LF before the formatting, a "|" inside an
// argument stays.
int ShowTextMessage(const String& caption, const String& text, uint32_t flags, const TFormatArgs& args = {});
// The calls by kind: caption and icon of the kind, the flags above plus MB_TASKMODAL.
// Info and help: information icon; errors: error icon; warnings: OK/Cancel with the warning icon;
// the serious warning: OK/Cancel with MB_SERIOUS; AskYesNoRes: Yes/No with the warning icon.
int ShowInfoRes(int stringId, const TFormatArgs& args = {});
int ShowInfo(const String& text);
int ShowHelpText(const String& text);
int ShowErrorRes(int stringId, const TFormatArgs& args = {});
int ShowErrorId(int stringId);
int ShowErrorFmt(const String& text, const TFormatArgs& args);
int ShowError(const String& text);
int ShowWarning(const String& text);
int ShowSeriousWarning(const String& text);
int AskYesNoRes(int stringId, const TFormatArgs& args = {});

}  // namespace kv
