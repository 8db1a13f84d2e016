/*
 * Splits texts on "|" into their parts and removes accelerator "&", each by a forward scan of the
 * view that returns a new String.
 */
#include "text/plain/TextParts.h"

namespace kv {

// With no "|", find gives npos and substr takes the whole text.
String GetShortText(StringView text) { return String(text.substr(0, text.find(u'|'))); }

String GetLongText(StringView text) {
  const size_t bar = text.find(u'|');
  return Trim(bar == StringView::npos ? text : text.substr(bar + 1));
}

String GetTextPart(StringView text, int index) {
  if (index < 0) return String();
  size_t start = 0;
  for (int part = 0; part < index; ++part) {
    const size_t bar = text.find(u'|', start);
    if (bar == StringView::npos) return String();
    start = bar + 1;
  }
  // For the last part find gives npos, and npos - start still makes substr take the rest; "a|b|c"
  // with index 1 starts at 2, finds "|" at 3 and answers "b".
  return String(text.substr(start, text.find(u'|', start) - start));
}

String StripAccelerators(StringView text) {
  String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == u'&') {
      out += u'&';
      ++i;
    }
  }
  return out;
}

String RemoveAmpersands(StringView text) {
  String out(text);
  std::erase(out, u'&');
  return out;
}

}  // namespace kv
