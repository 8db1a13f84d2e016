// The message box service: every box of the framework passes through ShowMessageBox, which turns
// markup into plain text, can be silenced, and in silent mode writes the message log instead.
// The calls by kind pick the caption and icon. Boxes are shown by the platform presenter
// (platform/dialogs), which tests replace by a scripted one.
#pragma once

#include "platform/rtl/Format.h"
#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

// Box flags and answers of the platform.
constexpr uint32_t MB_OK = 0x0000;
constexpr uint32_t MB_OKCANCEL = 0x0001;
constexpr uint32_t MB_YESNO = 0x0004;
constexpr uint32_t MB_ICONERROR = 0x0010;
constexpr uint32_t MB_ICONQUESTION = 0x0020;
constexpr uint32_t MB_ICONWARNING = 0x0030;
constexpr uint32_t MB_ICONINFORMATION = 0x0040;
constexpr uint32_t MB_SERIOUS = 0x0080;  // framework marker: serious warning, shown with the warning icon
constexpr uint32_t MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

extern bool SilentMode;
extern bool LogMessages;
extern String MessageLogFile;
extern String InfoCaption, HelpCaption, ConfirmCaption, ErrorCaption, WarningCaption, SeriousWarningCaption;

int ShowMessageBox(const String& text, const String& caption, uint32_t flags);
int ShowResMessage(const String& caption, int stringId, uint32_t flags, const TFormatArgs& args = {});
int ShowTextMessage(const String& caption, const String& text, uint32_t flags, const TFormatArgs& args = {});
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
