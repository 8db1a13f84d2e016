// The message log of silent mode: one line per message box that was not shown.
#pragma once

#include "platform/rtl/KVString.h"

namespace kv {

// The line for a box: the marker "   G7105791!! ", the caption, ": " and the text, each of caption
// and text made plain on its own so that markup in one cannot reach into the other or into the
// marker.
String MessageLogLine(StringView caption, StringView text);

// Appends MessageLogLine and CR LF to the file in UTF-8, creating the file when missing; what the
// file already holds is never touched. Throws EInOutError when the file cannot be written.
void AppendMessageLogLine(const String& fileName, StringView caption, StringView text);

}  // namespace kv
