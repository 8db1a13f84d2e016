/*
 * Holds the message switches and captions, and sends every box through ShowMessageBox.
 * ShowMessageBox either logs in silent mode or converts markup and hands off to the current
 * presenter. ShowResMessage and ShowTextMessage compose the text, turning "|" into line breaks and
 * applying arguments. They add MB_TASKMODAL and answer IDOK without showing anything when
 * MessagesEnabled is false. The kind-specific calls only choose caption and flags.
 */
#include "text/boxes/MessageBoxes.h"

#include "platform/app/Focus.h"
#include "platform/dialogs/MessageBoxPresenter.h"
#include "platform/rtl/StringTable.h"
#include "text/boxes/MessageLog.h"
#include "text/plain/MarkupPlain.h"

namespace kv {

bool MessagesEnabled = true;
bool SilentMode = false;
bool LogMessages = false;
String MessageLogFile;
String InfoCaption, HelpCaption, ConfirmCaption, ErrorCaption, WarningCaption, SeriousWarningCaption;

namespace {

void ClearMessageTexts() {
  MessageLogFile.clear();
  for (String* caption : {&InfoCaption, &HelpCaption, &ConfirmCaption, &ErrorCaption, &WarningCaption,
                          &SeriousWarningCaption})
    caption->clear();
}

}  // namespace

// Resets both switches and empties the log file name and captions.
void InitializeMessageBoxes() {
  SilentMode = false;
  LogMessages = false;
  ClearMessageTexts();
}

void FinalizeMessageBoxes() { ClearMessageTexts(); }

int ShowMessageBox(const String& text, const String& caption, uint32_t flags) {
  // Silent mode answers 0, which is none of IDOK, IDCANCEL, IDYES or IDNO, and writes a log line
  // only when LogMessages is set.
  if (SilentMode) {
    if (LogMessages) AppendMessageLogLine(MessageLogFile, caption, text);
    return 0;
  }
  // The framework's serious marker is swapped for the warning icon, so the presenter sees only
  // platform flags.
  if (flags & MB_SERIOUS) flags = (flags & ~MB_SERIOUS) | MB_ICONWARNING;
  // Caption and text are both stripped of markup before display.
  return CurrentMessageBoxPresenter().Show(MarkupToPlainText(text, false), MarkupToPlainText(caption, false),
                                           flags);
}

namespace {

// "Line one|Line two" becomes two lines joined by CR LF.
String LineBreaks(StringView text) { return ReplaceAll(text, u"|", u"\r\n"); }

// The composed text is handed on as it is: it may hold "%" from the user, so it is never
// formatted again.
int ShowComposed(const String& text, const String& caption, uint32_t flags) {
  return ShowMessageBox(text, caption, flags | MB_TASKMODAL);
}

}  // namespace

int ShowResMessage(const String& caption, int stringId, uint32_t flags, const TFormatArgs& args) {
  // With messages switched off the call answers IDOK as if the user had confirmed.
  if (!MessagesEnabled) return IDOK;
  TFocusKeeper focus;
  String text = LoadStr(stringId);
  // Arguments are formatted in before bars are replaced, so a "|" inside an argument also becomes
  // a line break here.
  if (!args.empty()) text = Format(text, args);
  return ShowComposed(LineBreaks(text), caption, flags);
}

int ShowTextMessage(const String& caption, const String& text, uint32_t flags, const TFormatArgs& args) {
  if (!MessagesEnabled) return IDOK;
  TFocusKeeper focus;
  // Bars are replaced before formatting, so a "|" inside an argument stays as it is.
  String composed = LineBreaks(text);
  if (!args.empty()) composed = Format(composed, args);
  return ShowComposed(composed, caption, flags);
}

int ShowInfoRes(int stringId, const TFormatArgs& args) {
  return ShowResMessage(InfoCaption, stringId, MB_ICONINFORMATION, args);
}
int ShowInfo(const String& text) { return ShowTextMessage(InfoCaption, text, MB_ICONINFORMATION); }
int ShowHelpText(const String& text) { return ShowTextMessage(HelpCaption, text, MB_ICONINFORMATION); }
int ShowErrorRes(int stringId, const TFormatArgs& args) {
  return ShowResMessage(ErrorCaption, stringId, MB_ICONERROR, args);
}
int ShowErrorId(int stringId) { return ShowResMessage(ErrorCaption, stringId, MB_ICONERROR); }
int ShowErrorFmt(const String& text, const TFormatArgs& args) {
  return ShowTextMessage(ErrorCaption, text, MB_ICONERROR, args);
}
int ShowError(const String& text) { return ShowTextMessage(ErrorCaption, text, MB_ICONERROR); }
// The warning offers OK and Cancel, so callers should test for IDOK.
int ShowWarning(const String& text) { return ShowTextMessage(WarningCaption, text, MB_OKCANCEL | MB_ICONWARNING); }
int ShowSeriousWarning(const String& text) {
  // MB_SERIOUS is later shown with the warning icon by ShowMessageBox.
  return ShowTextMessage(SeriousWarningCaption, text, MB_OKCANCEL | MB_SERIOUS);
}
int AskYesNoRes(int stringId, const TFormatArgs& args) {
  // Answers IDYES or IDNO when shown, but IDOK when messages are off and 0 in silent mode.
  return ShowResMessage(ConfirmCaption, stringId, MB_YESNO | MB_ICONWARNING, args);
}

}  // namespace kv
