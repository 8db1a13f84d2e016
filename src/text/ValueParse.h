// Reading numbers and Booleans typed by a user (either decimal separator, a leading "=", whole
// expressions), and the reverse: numbers to fixed-width text. Readers never throw for bad input:
// they answer a flag, leave the no-value marker and describe the failure in the check result.
#pragma once

#include "platform/rtl/Format.h"
#include "platform/rtl/KVString.h"

#include <array>
#include <cstdint>

namespace kv {

// No-value markers.
constexpr int32_t UNDEFINED_INT = -2147483647;  // 0x80000001
constexpr double UNDEFINED_FLOAT = -1e17;
constexpr int64_t UNDEFINED_INT64 = static_cast<int64_t>(0x8000000000000001ULL);
constexpr uint16_t UNDEFINED_WORD = 65535;
constexpr uint8_t UNDEFINED_BYTE = 255;
constexpr uint8_t UNDEFINED_BOOL3 = 128;
constexpr double NO_LOWER_LIMIT = -1.1e17;
constexpr double NO_UPPER_LIMIT = 1.1e17;

// When true, every reader failure is also shown in an error box. Callers switch it off around
// silent checks and restore it.
extern bool MessagesEnabled;
// The decimal separator of the user's locale, read at start-up ("." when the locale gives none).
extern String LocaleDecimalText;

// Display texts of false ([0]) and true ([1]).
using TTextBoolValues = std::array<String, 2>;

// Answers true when the text is NOT a valid number or expression.
bool ParseFloatText(StringView text, double& value);
bool TryTextToFloat(StringView text, double& value);
bool TryTextToFloatMsg(StringView text, bool showMessages, double& value);
bool TryTextToInt(StringView text, int32_t& value);
bool TryTextToIntMsg(StringView text, bool showMessages, int32_t& value);
bool TryTextToWord(StringView text, uint16_t& value);
bool TryTextToByte(StringView text, uint8_t& value);
bool StrictTextToFloat(StringView text, double& value);
bool StrictTextToInt64(StringView text, int64_t& value);
// Fallback evaluator; answers true on error.
bool EvaluateSimpleText(StringView text, double& value);
bool CheckRange(int32_t messageId, double value, double minValue, double maxValue);
bool CheckRangeRequired(int32_t messageId, double value, double minValue, double maxValue);
bool CheckTextInRange(StringView text, int32_t messageId, double minValue, double maxValue);
bool TextToBool(StringView text, const TTextBoolValues& texts, bool& value);
bool TextToBoolRequired(StringView text, const TTextBoolValues& texts, bool& value);
String FloatToText(int width, int decimals, double value);
String FloatToShortText(int decimals, double value);
void RemoveNegativeZero(String& text);
int32_t FloatToIntDef(double value);
String IntToBase36(int32_t value, int width);
String SmallToBase36(int16_t value, int width);

// Reports a reader failure: shows string stringId formatted with args in an error box (when
// MessagesEnabled) and describes it in the check result: code 5 for string 2771 and 8 otherwise,
// Message the composed text, Text the input text, FieldKind 7.
void ReportParseError(int stringId, const TFormatArgs& args, StringView inputText);

// Restores MessagesEnabled when the scope ends.
class TMessagesEnabledScope {
 public:
  explicit TMessagesEnabledScope(bool enabled) : FSaved(MessagesEnabled) { MessagesEnabled = enabled; }
  ~TMessagesEnabledScope() { MessagesEnabled = FSaved; }
  TMessagesEnabledScope(const TMessagesEnabledScope&) = delete;
  TMessagesEnabledScope& operator=(const TMessagesEnabledScope&) = delete;

 private:
  bool FSaved;
};

}  // namespace kv
