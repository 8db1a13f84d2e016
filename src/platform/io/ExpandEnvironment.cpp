/*
 * Expands references in one left-to-right pass. At each "%" or "$", ReferenceAt measures a
 * reference and extracts its name, and ExpandEnvironmentStrings appends either the variable's
 * value or the raw text. The scan then moves past that text, so inserted values are never scanned
 * again.
 */
#include "platform/io/ExpandEnvironment.h"

#include "platform/io/Environment.h"

namespace kv {

namespace {

bool IsNameStart(Char c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsNameChar(Char c) { return IsNameStart(c) || (c >= u'0' && c <= u'9'); }

// The reference starting at text[i] ("%" or "$"): its length and the variable's name; 0 when there
// is none.
std::size_t ReferenceAt(StringView text, std::size_t i, String& name) {
  if (text[i] == u'%') {
    const std::size_t end = text.find(u'%', i + 1);
    // "%%" (empty name) and a "%" with no closing "%" are not references.
    if (end == StringView::npos || end == i + 1) return 0;
    name = String(text.substr(i + 1, end - i - 1));
    return end - i + 1;
  }
  if (i + 1 < text.size() && text[i + 1] == u'{') {
    const std::size_t end = text.find(u'}', i + 2);
    // "${}", "${1A}" and "${A-B}" all fail as a whole and are copied unchanged.
    if (end == StringView::npos || end == i + 2 || !IsNameStart(text[i + 2])) return 0;
    for (std::size_t k = i + 2; k < end; ++k)
      if (!IsNameChar(text[k])) return 0;
    name = String(text.substr(i + 2, end - i - 2));
    return end - i + 1;
  }
  // The bare "$NAME" form takes the longest run of name characters: "$HOME/x" gives HOME and
  // length 5.
  std::size_t k = i + 1;
  if (k >= text.size() || !IsNameStart(text[k])) return 0;
  while (k < text.size() && IsNameChar(text[k])) ++k;
  name = String(text.substr(i + 1, k - i - 1));
  return k - i;
}

}  // namespace

bool ExpandEnvironmentStrings(StringView text, String& result, std::size_t maxLength) {
  result.clear();
  String name;
  String value;
  for (std::size_t i = 0; i < text.size();) {
    const Char c = text[i];
    std::size_t length = (c == u'%' || c == u'$') ? ReferenceAt(text, i, name) : 0;
    if (length > 0 && FindEnvironmentVariable(name, value)) {
      result += value;
    } else {
      // An unset reference is copied whole. With X unset, "%X%Y%" copies "%X%", then "Y", then the
      // lone "%", so the middle "%" never starts a second reference.
      if (length == 0) length = 1;
      result += text.substr(i, length);
    }
    i += length;
    // Checked after every step, so the scan stops as soon as the limit is passed.
    if (result.size() > maxLength) {
      result.clear();
      return false;
    }
  }
  return true;
}

}  // namespace kv
