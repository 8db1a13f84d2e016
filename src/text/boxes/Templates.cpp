/*
 * Expands tags and "{ENTER}" in plain or string-table text, and reads environment variables and
 * command-line switch values.
 */
#include "text/boxes/Templates.h"

#include "platform/io/Environment.h"
#include "platform/rtl/StringTable.h"

namespace kv {

namespace {
constexpr char16_t EnterTag[] = u"{ENTER}";
}  // namespace

String ReplaceTags(const String& templateText, const TTagPairs& pairs) {
  String text = templateText;
  for (const auto& [tag, value] : pairs)
    if (!tag.empty()) text = ReplaceAllText(text, tag, value);
  // "{ENTER}" is replaced after all tags, so a tag value that holds "{ENTER}" also becomes a line
  // break.
  return ReplaceAllText(text, EnterTag, u"\r\n");
}

String LoadTemplateStr(int stringId, const TTagPairs& pairs) { return ReplaceTags(LoadStr(stringId), pairs); }

String LoadStrWithBreaks(int stringId) { return ReplaceAllText(LoadStr(stringId), EnterTag, u"\r\n"); }

String GetEnvVar(const String& name) { return GetEnvironmentVariable(name); }

bool FindCmdLineSwitchValue(const String& switchText, String& value) {
  if (switchText.empty()) return false;
  for (int i = 1; i <= ParamCount(); ++i) {
    const String param = ParamStr(i);
    const size_t pos = PosText(switchText, param);
    if (pos == String::npos) continue;
    // A parameter that ends at the switch or its separator, such as "/S" or "/S:" for "/S", gives
    // start 3 and therefore an empty value, yet still answers true.
    const size_t start = pos + switchText.size() + 1;
    value = start < param.size() ? param.substr(start) : String();
    return true;
  }
  return false;
}

}  // namespace kv
