// The value readers: numbers (plain, or expressions through the shared calculator and the simple
// evaluator), integers of each width, range checks and Booleans.
#include "text/verdicts/ValueParse.h"

#include "platform/rtl/FloatText.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StringTable.h"
#include "text/boxes/MessageBoxes.h"
#include "text/verdicts/CalcExpress.h"
#include "text/verdicts/CheckResult.h"

#include <charconv>
#include <cmath>

namespace kv {

String LocaleDecimalText = u".";

namespace {

constexpr int kNotANumber = 2771;
constexpr int kTooLong = 2784;

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }

// Plain numbers skip the calculator: [spaces] [sign] digits [separator digits] [exponent]
// [spaces], either separator. Gives the value the calculator would give; anything else (and
// anything out of range) answers false and takes the full road.
bool FastPlainNumber(StringView text, double& value) {
  char buf[64];
  const size_t len = text.size();
  if (len >= sizeof buf) return false;  // every character below takes at most one byte of buf
  size_t n = 0;
  size_t i = 0;
  while (i < len && text[i] == u' ') ++i;
  if (i < len && (text[i] == u'-' || text[i] == u'+')) {
    if (text[i] == u'-') buf[n++] = '-';
    ++i;
  }
  auto digits = [&] {
    const size_t start = i;
    while (i < len && IsDigit(text[i])) buf[n++] = static_cast<char>(text[i++]);
    return i > start;
  };
  const bool integerPart = digits();
  if (i < len && (text[i] == u'.' || text[i] == u',')) {
    buf[n++] = '.';
    ++i;
    if (!digits()) return false;
  } else if (!integerPart) {
    return false;
  }
  if (i < len && (text[i] == u'e' || text[i] == u'E')) {
    buf[n++] = 'e';
    ++i;
    if (i < len && (text[i] == u'-' || text[i] == u'+')) buf[n++] = static_cast<char>(text[i++]);
    if (!digits()) return false;
  }
  while (i < len && text[i] == u' ') ++i;
  if (i != len) return false;
  const auto r = std::from_chars(buf, buf + n, value, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == buf + n;
}

// Both separators become the platform's one; "=" goes.
String NormaliseForCalculator(StringView text) {
  const Char separator = Locale().DecimalSeparator;
  String s;
  s.reserve(text.size());
  for (Char c : text) {
    if (c == u'=') continue;
    if (separator == u'.' ? c == u',' : c == u'.') c = separator;
    s.push_back(c);
  }
  return s;
}

// Reads into an unsigned type whose top value also marks "no value": rounded and clamped.
template <class T>
bool TryTextToUnsigned(StringView text, T& value, T top) {
  double v;
  const bool ok = TryTextToFloat(text, v);
  if (v == UNDEFINED_FLOAT || v > top) value = top;
  else if (v < 0) value = 0;
  else value = static_cast<T>(RoundHalfEven(v));
  return ok;
}

void ShowIfEnabled(int stringId, const TFormatArgs& args = {}) {
  if (MessagesEnabled) ShowErrorRes(stringId, args);
}

// What the check result keeps of an input text: all of a text the readers take, an excerpt of a
// longer one.
String KeptText(StringView text) {
  return text.size() > MaxValueTextLength ? QuotedExcerpt(text) : String(text);
}

}  // namespace

String QuotedExcerpt(StringView text) {
  if (text.size() <= MaxQuotedTextLength) return String(text);
  // A surrogate pair is not cut in two.
  size_t n = MaxQuotedTextLength;
  if (text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00) --n;
  return String(text.substr(0, n)) + u"...";
}

void ReportParseError(int stringId, const TFormatArgs& args, StringView inputText) {
  ShowIfEnabled(stringId, args);
  TCheckResult& result = CheckResult();
  result.Reset();  // nothing of an earlier failure may stay in this one
  result.SetMessageId(stringId == kNotANumber ? 5 : 8);
  result.Message = Format(LoadStr(stringId), args);
  result.SetText(KeptText(inputText));
  result.FieldKind = 7;
}

bool RefuseTooLongText(StringView text) {
  if (text.size() <= MaxValueTextLength) return false;
  ReportParseError(kTooLong, {QuotedExcerpt(text), static_cast<int64_t>(MaxValueTextLength)}, text);
  return true;
}

bool ParseFloatText(StringView text, double& value) {
  if (RefuseTooLongText(text)) {
    value = UNDEFINED_FLOAT;
    return true;
  }
  if (IsBlank(text)) {
    value = UNDEFINED_FLOAT;
    return false;
  }
  if (FastPlainNumber(text, value)) return false;
  TKVCalcExpress& calc = SharedCalcExpress();
  calc.SetExpression(NormaliseForCalculator(text));
  if (calc.HasError()) return EvaluateSimpleText(text, value);
  try {
    value = calc.Evaluate();
    return false;
  } catch (const EFormulaException&) {
    // Evaluation failed (division by zero, negative base, not a finite number): the text is
    // not a valid number, reported with the calculator's message.
    value = UNDEFINED_FLOAT;
    if (!calc.Reporting()) ReportParseError(calc.ErrorStringId(), calc.ErrorArgs(), text);
    return true;
  }
}

bool TryTextToFloat(StringView text, double& value) { return !ParseFloatText(text, value); }

bool TryTextToFloatMsg(StringView text, bool showMessages, double& value) {
  TMessagesEnabledScope scope(showMessages);
  return TryTextToFloat(text, value);
}

bool TryTextToInt(StringView text, int32_t& value) {
  double v;
  const bool ok = TryTextToFloat(text, v);
  if (v == UNDEFINED_FLOAT) value = UNDEFINED_INT;
  else if (v > 2147483647.0) value = 2147483647;
  else if (v < -2147483646.0) value = -2147483646;  // the lowest value that is not the marker
  else value = static_cast<int32_t>(RoundHalfEven(v));
  return ok;
}

bool TryTextToIntMsg(StringView text, bool showMessages, int32_t& value) {
  TMessagesEnabledScope scope(showMessages);
  return TryTextToInt(text, value);
}

bool TryTextToWord(StringView text, uint16_t& value) { return TryTextToUnsigned(text, value, UNDEFINED_WORD); }

bool TryTextToByte(StringView text, uint8_t& value) { return TryTextToUnsigned(text, value, UNDEFINED_BYTE); }

bool StrictTextToFloat(StringView text, double& value) {
  if (text.size() > MaxValueTextLength || !TextToFloat(ReplaceAll(text, u",", u"."), value, u'.')) {
    value = UNDEFINED_FLOAT;
    return false;
  }
  return true;
}

bool StrictTextToInt64(StringView text, int64_t& value) {
  if (text.size() > MaxValueTextLength || !TryStrToInt64(ReplaceAll(text, u",", u"."), value)) {
    value = UNDEFINED_INT64;
    return false;
  }
  return true;
}

bool CheckRange(int32_t messageId, double value, double minValue, double maxValue) {
  TCheckResult& result = CheckResult();
  if (value != UNDEFINED_FLOAT && minValue <= maxValue && (value < minValue || value > maxValue)) {
    result.Reset();
    result.SetMessageId(6);
    result.MinValue = minValue;
    result.MaxValue = maxValue;
    result.FieldKind = 7;
    result.Value = value;
    if (messageId >= 0) ShowIfEnabled(messageId == 0 ? 2746 : messageId, {value, minValue, maxValue});
    return false;
  }
  result.Reset();
  return true;
}

bool CheckRangeRequired(int32_t messageId, double value, double minValue, double maxValue) {
  if (!CheckRange(messageId, value, minValue, maxValue)) return false;
  TCheckResult& result = CheckResult();
  if (value == UNDEFINED_FLOAT) {
    result.SetMessageId(1);
    result.FieldKind = 7;
    result.Value = value;
    ShowIfEnabled(2733);
    return false;
  }
  result.Reset();
  return true;
}

bool CheckTextInRange(StringView text, int32_t messageId, double minValue, double maxValue) {
  double v;
  const bool ok = TryTextToFloat(text, v) && CheckRange(messageId, v, minValue, maxValue);
  if (!ok) CheckResult().SetText(KeptText(text));
  return ok;
}

bool TextToBool(StringView text, const TTextBoolValues& texts, bool& value) {
  if (RefuseTooLongText(text)) return false;
  const String t = Trim(text);
  TCheckResult& result = CheckResult();
  auto accept = [&](bool v) {
    value = v;
    result.Reset();
    return true;
  };
  if (SameText(t, u"true")) return accept(true);
  if (SameText(t, u"false")) return accept(false);
  if (t == u"1" || t == u"-1") return accept(true);
  if (t == u"0" || t.empty()) return accept(false);
  // Any beginning of a display text names it; the false text wins when both begin alike.
  const size_t len = t.size();
  if (SameText(t, StringView(texts[0]).substr(0, len))) return accept(false);
  if (SameText(t, StringView(texts[1]).substr(0, len))) return accept(true);
  result.Reset();
  result.SetMessageId(5);
  result.SetText(t);
  result.FieldKind = 6;
  ShowIfEnabled(2723, {QuotedExcerpt(t)});
  return false;
}

bool TextToBoolRequired(StringView text, const TTextBoolValues& texts, bool& value) {
  if (text.size() > MaxValueTextLength || !IsBlank(text)) return TextToBool(text, texts, value);
  value = false;
  TCheckResult& result = CheckResult();
  result.Reset();
  result.SetMessageId(1);
  result.FieldKind = 6;
  ShowIfEnabled(2735);
  return false;
}

}  // namespace kv
