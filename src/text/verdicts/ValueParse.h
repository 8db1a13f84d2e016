// Reading numbers and Booleans typed by a user (either decimal separator, a leading "=", whole
// expressions), and the reverse: numbers to fixed-width text. Readers never throw for bad input:
// they answer a flag, leave the no-value marker and describe the failure in the check result.
#pragma once

#include "platform/rtl/Format.h"
#include "platform/rtl/KVString.h"
#include "platform/rtl/NoValue.h"
#include "text/boxes/MessageSwitch.h"

#include <array>
#include <cstdint>

namespace kv {

// Longest text the value readers and the calculator (TKVCalcExpress::SetExpression) take. A number
// or formula typed into a field is far shorter (a numeric field holds at most 1024 characters); a
// longer text is refused before any work is done on it: it is not valid, and the check result
// says so (code 8, the message of string 2784 quoting an excerpt). The strict readers refuse it
// silently, as they refuse anything.
constexpr size_t MaxValueTextLength = 4096;
// How much of a user's text a message quotes: a longer text appears as its first
// MaxQuotedTextLength characters followed by "...".
constexpr size_t MaxQuotedTextLength = 64;

// The text as a message quotes it (see MaxQuotedTextLength).
String QuotedExcerpt(StringView text);

// The decimal separator of the user's locale, read at start-up ("." when the locale gives none).
extern String LocaleDecimalText;

// Display texts of false ([0]) and true ([1]).
using TTextBoolValues = std::array<String, 2>;

// Reads a number or an expression ("=2*(3,5+1)"), either separator; a blank text is the no-value
// marker and valid. Answers true when the text is NOT valid (value -1e17, check result filled):
// also when the expression cannot be evaluated ("1/0") or its value is not finite.
bool ParseFloatText(StringView text, double& value);
// The same answered the other way round: true on success.
bool TryTextToFloat(StringView text, double& value);
// With MessagesEnabled set to showMessages for the call.
bool TryTextToFloatMsg(StringView text, bool showMessages, double& value);
// Rounded half to even and clamped to 2147483647 / -2147483646; the marker for no value.
bool TryTextToInt(StringView text, int32_t& value);
bool TryTextToIntMsg(StringView text, bool showMessages, int32_t& value);
// Rounded and clamped to 0..65535 / 0..255, the top value also for no value.
bool TryTextToWord(StringView text, uint16_t& value);
bool TryTextToByte(StringView text, uint8_t& value);
// A plain number only ("," or "." as separator, optional exponent; no "nan", "inf" or hex);
// true on success, else the no-value marker.
bool StrictTextToFloat(StringView text, double& value);
bool StrictTextToInt64(StringView text, int64_t& value);
// The fallback evaluator (+ - * / ^ and parentheses, standard precedence, "^" right to left);
// answers true on error.
bool EvaluateSimpleText(StringView text, double& value);
// True when value lies in minValue..maxValue (minValue > maxValue: no limits; no value passes).
// A failure sets code 6 and shows string messageId (0: 2746; negative: no box).
bool CheckRange(int32_t messageId, double value, double minValue, double maxValue);
// As CheckRange, and no value fails with code 1.
bool CheckRangeRequired(int32_t messageId, double value, double minValue, double maxValue);
bool CheckTextInRange(StringView text, int32_t messageId, double minValue, double maxValue);
// "true"/"false", "1"/"-1"/"0", blank (false), or any beginning of a display text (false wins).
bool TextToBool(StringView text, const TTextBoolValues& texts, bool& value);
// As TextToBool, but a blank text fails with code 1.
bool TextToBoolRequired(StringView text, const TTextBoolValues& texts, bool& value);
// Right-aligned in width with LocaleDecimalText; decimals < 0 picks the shortest form that fits,
// scientific when needed. The no-value marker gives width spaces.
String FloatToText(int width, int decimals, double value);
// The shortest text with at most decimals decimals (fraction zeros dropped); empty for no value.
String FloatToShortText(int decimals, double value);
// A text that is "-0" once trimmed loses its minus.
void RemoveNegativeZero(String& text);
// Rounded half to even; ERangeError outside 32 bits; the marker for no value.
int32_t FloatToIntDef(double value);
// |value| in base 36 ("0"-"9", "A"-"Z") from the left of width spaces; width 0: 5, trimmed.
String IntToBase36(int32_t value, int width);
// -1 is no value; other values count as unsigned 16-bit.
String SmallToBase36(int16_t value, int width);

// Reports a reader failure: shows string stringId formatted with args in an error box (when
// MessagesEnabled) and describes it in the check result: code 5 for string 2771 and 8 otherwise,
// Message the composed text, Text the input text (its excerpt when it is longer than
// MaxValueTextLength), FieldKind 7. Arguments that quote the user's text are excerpts.
void ReportParseError(int stringId, const TFormatArgs& args, StringView inputText);
// Refuses a text longer than MaxValueTextLength: reports it (string 2784) and answers true.
// Answers false, reporting nothing, for any other text.
bool RefuseTooLongText(StringView text);

}  // namespace kv
