// Numbers to text: fixed-width and shortest forms with the locale's separator, base 36.
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatText.h"
#include "text/verdicts/ValueParse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv {
namespace {

const String& DecimalText() {
  static const String dot = u".";
  return LocaleDecimalText.empty() ? dot : LocaleDecimalText;
}

// One scientific attempt of the automatic format: the platform's fixed-width scientific text
// without its sign space and with the exponent's leading zeros removed; a zero exponent goes
// altogether and then so do the trailing zeros of the mantissa.
String ScientificAttempt(double value, int width) {
  String s = TrimLeft(StrFloat(value, width, -1));
  const size_t e = s.find(u'E');
  if (e == String::npos || e + 1 >= s.size()) return s;
  size_t digits = e + 2;  // after "E" and the exponent's sign
  size_t firstNonZero = digits;
  while (firstNonZero < s.size() && s[firstNonZero] == u'0') ++firstNonZero;
  s.erase(digits, firstNonZero - digits);
  if (digits < s.size()) return s;
  s.erase(e);
  if (s.find(u'.') != String::npos) {
    while (!s.empty() && s.back() == u'0') s.pop_back();
    if (!s.empty() && s.back() == u'.') s.pop_back();
  }
  return s;
}

String AlignRight(String s, int width) {
  if (width <= 0) return s;
  const size_t w = static_cast<size_t>(width);
  if (s.size() > w) s.resize(w);
  else s.insert(0, w - s.size(), u' ');
  return s;
}

}  // namespace

String FloatToText(int width, int decimals, double value) {
  if (value == UNDEFINED_FLOAT) return String(static_cast<size_t>(std::max(width, 0)), u' ');
  String s;
  if (decimals < 0) {
    s = FloatToShortText(14, value);
    if (static_cast<int>(s.size()) > width) {
      for (int w = width + 5; w >= width; --w) {
        s = ScientificAttempt(value, w);
        if (static_cast<int>(s.size()) <= width) break;
      }
    }
    s = AlignRight(std::move(s), width);
  } else {
    s = StrFloat(value, width, decimals);
    if (width > 0 && static_cast<int>(s.size()) > width)
      s = StrFloat(value, width, std::max(0, decimals + width - static_cast<int>(s.size())));
  }
  const size_t point = s.find(u'.');
  if (point != String::npos) s.replace(point, 1, DecimalText());
  RemoveNegativeZero(s);
  return s;
}

String FloatToShortText(int decimals, double value) {
  if (value == UNDEFINED_FLOAT) return String();
  String s = Trim(FloatToText(48, decimals, value));
  // Only zeros of a fraction go; the integer part and an exponent keep theirs.
  const String& sep = DecimalText();
  const size_t point = s.find(sep);
  if (point == String::npos || s.find(u'E') != String::npos) return s;
  while (s.size() > point + sep.size() && s.back() == u'0') s.pop_back();
  if (s.size() == point + sep.size()) s.erase(point);
  return s;
}

void RemoveNegativeZero(String& text) {
  if (Trim(text) != u"-0") return;
  text[text.find(u'-')] = u' ';
}

int32_t FloatToIntDef(double value) {
  if (value == UNDEFINED_FLOAT) return UNDEFINED_INT;
  const double r = RoundHalfEven(value);
  if (!(r >= INT32_MIN && r <= INT32_MAX)) throw ERangeError(u"Range check error");
  return static_cast<int32_t>(r);
}

String IntToBase36(int32_t value, int width) {
  const bool trim = width == 0;
  if (width == 0) width = 5;
  String s(static_cast<size_t>(std::max(width, 0)), u' ');
  if (value != UNDEFINED_INT) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    uint64_t m = static_cast<uint64_t>(std::llabs(static_cast<long long>(value)));
    size_t pos = 0;
    bool started = false;
    for (uint64_t weight = 60466176; weight > 0; weight /= 36) {  // 36^5: six digits at most
      const uint64_t d = m / weight;
      m %= weight;
      if (d == 0 && !started && weight > 1) continue;
      started = true;
      if (pos < s.size()) s[pos] = kDigits[d];
      ++pos;
    }
  }
  return trim ? Trim(s) : s;
}

String SmallToBase36(int16_t value, int width) {
  return IntToBase36(value == -1 ? UNDEFINED_INT : static_cast<int32_t>(static_cast<uint16_t>(value)), width);
}

}  // namespace kv
