/*
 * Builds the line a silent-mode message box leaves in the log, and appends it with CR LF, encoded
 * as UTF-8, to the named file.
 */
#include "text/boxes/MessageLog.h"

#include "platform/io/FileAppend.h"
#include "text/plain/MarkupPlain.h"

namespace kv {

String MessageLogLine(StringView caption, StringView text) {
  return u"   G7105791!! " + MarkupToPlainText(caption, false) + u": " + MarkupToPlainText(text, false);
}

void AppendMessageLogLine(const String& fileName, StringView caption, StringView text) {
  AppendToFile(fileName, StringToUtf8(MessageLogLine(caption, text) + u"\r\n"));
}

}  // namespace kv
