// Text templates with tags and "{ENTER}", and what the process was started with: command-line
// switch values and environment variables.
#pragma once

#include "platform/rtl/KVString.h"

#include <utility>
#include <vector>

namespace kv {

// (Tag, Value) pairs, applied in order.
using TTagPairs = std::vector<std::pair<String, String>>;

// Replaces every occurrence of each non-empty tag, ignoring case, by its value, pair by pair; then
// every "{ENTER}", ignoring case, by CR LF.
String ReplaceTags(const String& templateText, const TTagPairs& pairs);
// ReplaceTags of the string-table entry.
String LoadTemplateStr(int stringId, const TTagPairs& pairs);
// The string-table entry with every "{ENTER}" (any case) replaced by CR LF.
String LoadStrWithBreaks(int stringId);

// The value of the environment variable; empty when it is not set. Values of any length are answered
// whole.
String GetEnvVar(const String& name);

// The first command-line parameter (from the first after the program's name) that contains
// switchText, ignoring case, gives value: its text from the second character after the switch (one
// separator is skipped: '/s:C:\x.log' gives 'C:\x.log' for "/S"), and true. Otherwise false and
// value unchanged; an empty switch is never found.
bool FindCmdLineSwitchValue(const String& switchText, String& value);

}  // namespace kv
