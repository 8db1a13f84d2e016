/*
 * Exercises the value readers. ParseFloatText tries a plain number, then the expression
 * calculator, then a simple precedence evaluator, and reports failures through the shared
 * CheckResult() object. The file also covers the integer readers built on it, the strict readers,
 * the simple evaluator, the range checks and the Boolean reader. Parameterised suites run once for
 * each platform decimal separator and expect the same values both times. Each case resets
 * CheckResult() first, so its code, FieldKind and Text come from that read alone.
 */
#include "VerdictFixture.h"

#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv;
using kv::test::VerdictTest;

namespace {

// The sentinel that readers write for blank input and on failure.
constexpr double kInvalid = UNDEFINED_FLOAT;

class ReadersTest : public VerdictTest {};
INSTANTIATE_TEST_SUITE_P(BothSeparators, ReadersTest, ::testing::Values(u',', u'.'), kv::test::SeparatorName);

// Input -> value, or the failure's check-result code and Message. The same table holds with
// either platform separator: users may type either.
TEST_P(ReadersTest, ParseFloatTextTable) {
  struct Case {
    const char16_t* text;
    // Blank input is a success with kInvalid as its value; only unreadable text fails. "1e-400"
    // underflows to 0, while "1e400" overflows and fails.
    double value;    // kInvalid with a code for failures
    int code;        // 0 for success
    // Messages quote a normalised text, so "12 руб" appears as '12руб'. Spaces inside a number are
    // dropped the same way, which is why "1 000" reads as 1000.
    const char16_t* message;
  } cases[] = {
      {u"", kInvalid, 0, nullptr},
      {u"   ", kInvalid, 0, nullptr},
      {u"12,5", 12.5, 0, nullptr},
      {u"12.5", 12.5, 0, nullptr},
      {u"=12,5", 12.5, 0, nullptr},
      {u" -5 ", -5, 0, nullptr},
      {u"+.5", 0.5, 0, nullptr},
      {u"1E3", 1000, 0, nullptr},
      {u"1e-400", 0, 0, nullptr},
      {u"=2*(3,5+1)", 9, 0, nullptr},
      {u"2+3*4", 14, 0, nullptr},
      {u"2^3^2", 64, 0, nullptr},  // the calculator's powers chain to the left
      {u"sin(0)+cos(0)", 1, 0, nullptr},
      {u"SQRT(16)", 4, 0, nullptr},
      {u"h(-0,1)", 0, 0, nullptr},
      // The calculator refuses these; the simple evaluator reads them with standard precedence.
      {u"2*-3", -6, 0, nullptr},
      {u"8/-2/2", -2, 0, nullptr},
      {u"6/-3*2", -4, 0, nullptr},
      {u"2^(1+1)*3", 12, 0, nullptr},
      {u"1 000", 1000, 0, nullptr},
      {u"5.", 5, 0, nullptr},
      // Failures: evaluation errors never escape, they answer "invalid".
      {u"1/0", kInvalid, 8, u"Деление на нуль"},
      {u"-2^2", kInvalid, 8, u"Отрицательное число -2 нельзя возводить в степень"},
      {u"sqrt(-1)", kInvalid, 5,
       u"Введенная величина 'sqrt(-1)' не является числом или не входит в допускаемый диапазон."},
      {u"exp(1000)", kInvalid, 5,
       u"Введенная величина 'exp(1000)' не является числом или не входит в допускаемый диапазон."},
      {u"1e400", kInvalid, 5,
       u"Введенная величина '1e400' не является числом или не входит в допускаемый диапазон."},
      {u"20--20", kInvalid, 8,
       u"Неправильная комбинация операторов или знаков '--'. Используйте скобки для разделения операторов, "
       u"напр. 20--20 замените на 20-(-20)"},
      {u"(1+2", kInvalid, 8, u"Число левых скобок '(' больше числа правых скобок ')'"},
      {u"1+2)", kInvalid, 8, u"Число левых скобок '(' меньше числа правых скобок ')'"},
      {u"abc", kInvalid, 5,
       u"Введенная величина 'abc' не является числом или не входит в допускаемый диапазон."},
      {u"12 руб", kInvalid, 5,
       u"Введенная величина '12руб' не является числом или не входит в допускаемый диапазон."},
      {u"2*", kInvalid, 8, u"Отсутствует аргумент"},
      {u"2(3)", kInvalid, 8, u"Неправильный оператор '('"},
      {u"=", kInvalid, 8, u"Отсутствует аргумент"},
      // No special values and no hexadecimal numbers.
      {u"nan", kInvalid, 5, nullptr},
      {u"inf", kInvalid, 5, nullptr},
      {u"-inf", kInvalid, 5, nullptr},
      {u"0x1A", kInvalid, 5, nullptr},
      {u"1e", kInvalid, 5, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    CheckResult().Reset();
    double v = 0;
    // ParseFloatText returns true when the text is invalid, the reverse of the Try readers.
    const bool invalid = ParseFloatText(c.text, v);
    EXPECT_EQ(invalid, c.code != 0);
    // The sentinel is compared exactly. Computed values such as sin(0)+cos(0) use a tolerant
    // compare.
    if (c.value == kInvalid) {
      EXPECT_EQ(v, kInvalid);
    } else {
      EXPECT_DOUBLE_EQ(v, c.value);
    }
    if (c.code == 0) continue;
    EXPECT_EQ(CheckResult().Code(), c.code);
    // Every failure is marked as a numeric field and keeps the raw text, even when Message quotes
    // a changed form.
    EXPECT_EQ(CheckResult().FieldKind, 7);
    EXPECT_EQ(CheckResult().Text, c.text);
    if (c.message) {
      EXPECT_EQ(CheckResult().Message, c.message);
    }
  }
}

// Plain numbers of every length around the fast path's limit read as the full road reads them.
TEST_P(ReadersTest, LongPlainNumbers) {
  // Lengths 50 to 69, each with an exponent, a fraction with an exponent and a trailing space.
  // StrictTextToFloat is the reference because it reads plain numbers only.
  for (size_t digits = 50; digits < 70; ++digits) {
    for (const char16_t* tail : {u"", u"e+5", u".25e-3", u"5 "}) {
      const String text = String(digits, u'1') + Local(tail);
      SCOPED_TRACE(StringToUtf8(text));
      double v = 0, expected = 0;
      EXPECT_FALSE(ParseFloatText(text, v));
      ASSERT_TRUE(StrictTextToFloat(text, expected));
      EXPECT_EQ(v, expected);
    }
  }
}

TEST_P(ReadersTest, FailureReplacesWhatAnEarlierCheckLeft) {
  CheckResult().SetMessageId(8);
  CheckResult().Caption = u"Цена";
  CheckResult().Units = u"руб";
  double v;
  // The earlier check already had code 8. The reader still clears Caption and Units, although
  // SetMessageId with the same code would have kept them.
  EXPECT_TRUE(ParseFloatText(u"1/0", v));
  EXPECT_EQ(CheckResult().Code(), 8);
  EXPECT_EQ(CheckResult().Caption, u"");
  EXPECT_EQ(CheckResult().GetMessage(), u"Деление на нуль");
  // A parse failure answers with the "expression is not a number" message.
  EXPECT_TRUE(ParseFloatText(u"12a", v));
  // With code 5 and a numeric field, GetMessage uses the "expression is not a number" wording, not
  // the Message the reader stored.
  EXPECT_EQ(CheckResult().GetMessage(), u"Заданное выражение '12a' не является числом.");
}

// Values round half to even (2.5 to 2, 3.5 to 4). Int clamps to 2147483647 above and -2147483646
// below. Word and byte clamp negatives to 0 and large values to their maximum. Blank input
// succeeds, and unreadable text fails; both leave the same values.
TEST_P(ReadersTest, IntegerReadersClampAndRoundHalfToEven) {
  struct Case {
    const char16_t* text;
    bool ok;
    int32_t asInt;
    uint16_t asWord;
    uint8_t asByte;
  } cases[] = {
      {u"3000000000", true, 2147483647, 65535, 255},
      {u"-3000000000", true, -2147483646, 0, 0},
      {u"2,5", true, 2, 2, 2},
      {u"3.5", true, 4, 4, 4},
      {u"-5", true, -5, 0, 0},
      {u"70000", true, 70000, 65535, 255},
      {u"300", true, 300, 300, 255},
      {u"", true, UNDEFINED_INT, 65535, 255},
      {u"abc", false, UNDEFINED_INT, 65535, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    int32_t i = 0;
    uint16_t w = 0;
    uint8_t b = 0;
    EXPECT_EQ(TryTextToInt(c.text, i), c.ok);
    EXPECT_EQ(TryTextToWord(c.text, w), c.ok);
    EXPECT_EQ(TryTextToByte(c.text, b), c.ok);
    EXPECT_EQ(i, c.asInt);
    EXPECT_EQ(w, c.asWord);
    EXPECT_EQ(b, c.asByte);
  }
}

TEST_P(ReadersTest, MsgVariantsRestoreTheSwitch) {
  MessagesEnabled = true;
  double v;
  int32_t i;
  // The false argument keeps messages silent for the call, and the switch is back to its earlier
  // value afterwards.
  EXPECT_FALSE(TryTextToFloatMsg(u"abc", false, v));
  EXPECT_TRUE(MessagesEnabled);
  EXPECT_FALSE(TryTextToIntMsg(u"abc", false, i));
  EXPECT_TRUE(MessagesEnabled);
  MessagesEnabled = false;
  // With the switch already off, a valid text is still read.
  EXPECT_TRUE(TryTextToIntMsg(u"7", false, i));
  EXPECT_EQ(i, 7);
}

// Strict readers accept only a plain number in either separator. Expressions, nan, inf, hex,
// overflow and blank text all fail and write kInvalid.
TEST(StrictReadersTest, PlainNumbersOnly) {
  struct Case {
    const char16_t* text;
    bool ok;
    double value;
  } cases[] = {
      {u"12,5", true, 12.5}, {u"12.5", true, 12.5}, {u" -1e3 ", true, -1000}, {u".5", true, 0.5},
      {u"2*3", false, kInvalid}, {u"nan", false, kInvalid}, {u"inf", false, kInvalid},
      {u"0x1A", false, kInvalid}, {u"1e400", false, kInvalid}, {u"", false, kInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    double v = 0;
    EXPECT_EQ(StrictTextToFloat(c.text, v), c.ok);
    EXPECT_EQ(v, c.value);
  }
  int64_t n = 0;
  EXPECT_TRUE(StrictTextToInt64(u"-9223372036854775807", n));
  EXPECT_EQ(n, -9223372036854775807LL);
  // A fraction fails and writes UNDEFINED_INT64.
  EXPECT_FALSE(StrictTextToInt64(u"1,5", n));
  EXPECT_EQ(n, UNDEFINED_INT64);
  // One past INT64_MAX is refused, not clamped.
  EXPECT_FALSE(StrictTextToInt64(u"9223372036854775808", n));
}

// Unlike the calculator, powers chain to the right here: 2^3^2 is 2^9 = 512, not 64. A negative
// exponent is allowed ("2^-2" is 0.25), but "-2^2" fails because the minus belongs to the base.
// "2%3" fails as an unknown operator.
TEST(SimpleEvaluatorTest, PrecedenceAndFailures) {
  TMessagesEnabledScope silent(false);
  struct Case {
    const char16_t* text;
    double value;
    const char16_t* message;  // nullptr for success
  } cases[] = {
      {u"2+3*4", 14, nullptr},
      {u"2*3^2", 18, nullptr},
      {u"2^3^2", 512, nullptr},
      {u"8/-2/2", -2, nullptr},
      {u"6/-3*2", -4, nullptr},
      {u"2^(1+1)*3", 12, nullptr},
      {u"= (1,5 + 0.5) * -2", -4, nullptr},
      {u"((5))", 5, nullptr},
      {u"2^-2", 0.25, nullptr},
      {u"1e-5*2", 2e-5, nullptr},
      {u"20--20", kInvalid, u"Неправильная комбинация операторов или знаков '--'. Используйте скобки для "
                            u"разделения операторов, напр. 20--20 замените на 20-(-20)"},
      {u"20-(-20)", 40, nullptr},
      {u"-2^2", kInvalid, u"Отрицательное число -2 нельзя возводить в степень"},
      {u"2^(-2)^2", kInvalid, u"Отрицательное число -2 нельзя возводить в степень"},
      {u"4/(2-2)", kInvalid, u"Деление на нуль"},
      {u"()", kInvalid, u"Отсутствует аргумент"},
      {u"2+", kInvalid, u"Отсутствует аргумент"},
      {u"2%3", kInvalid, u"Введенная величина '2%3' не является числом или не входит в допускаемый диапазон."},
      {u"x", kInvalid, u"Введенная величина 'x' не является числом или не входит в допускаемый диапазон."},
      {u"1e308*10", kInvalid,
       u"Введенная величина '1e308*10' не является числом или не входит в допускаемый диапазон."},
      {u"-1e17", kInvalid,
       u"Введенная величина '-1e17' не является числом или не входит в допускаемый диапазон."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    CheckResult().Reset();
    double v = 0;
    // Like ParseFloatText, it returns true on failure.
    EXPECT_EQ(EvaluateSimpleText(c.text, v), c.message != nullptr);
    if (!c.message) {
      EXPECT_DOUBLE_EQ(v, c.value);
      continue;
    }
    // A failure writes kInvalid and keeps the raw text.
    EXPECT_EQ(v, kInvalid);
    EXPECT_EQ(CheckResult().Message, c.message);
    EXPECT_EQ(CheckResult().Text, c.text);
  }
}

TEST(SimpleEvaluatorTest, DeepOrLongInputIsRefusedNotCutOrOverflowed) {
  TMessagesEnabledScope silent(false);
  double v;
  // Nested beyond the limit: a message, no stack overflow.
  const String deep = String(300, u'(') + u"1+1" + String(300, u')');
  // 300 levels of nesting are refused with code 5 and 200 are accepted, so the nesting limit lies
  // between them.
  EXPECT_TRUE(EvaluateSimpleText(deep, v));
  EXPECT_EQ(CheckResult().Code(), 5);
  const String fine = String(200, u'(') + u"1+1" + String(200, u')');
  EXPECT_FALSE(EvaluateSimpleText(fine, v));
  EXPECT_EQ(v, 2);
  // A text past the length limit is refused as a whole rather than read in part.
  String longText = u"1";
  while (longText.size() <= 1024) longText += u"+1";
  EXPECT_TRUE(EvaluateSimpleText(longText, v));
  EXPECT_EQ(v, kInvalid);
}

TEST_P(ReadersTest, RangeChecks) {
  // An undefined value passes CheckRange; only CheckRangeRequired treats it as an error, with code
  // 1.
  EXPECT_TRUE(CheckRange(0, 5, 10, 1));  // Min > Max: no limits
  EXPECT_TRUE(CheckRange(0, kInvalid, 0, 10));
  EXPECT_FALSE(CheckRange(0, 12.5, 0, 10));
  const TCheckResult& r = CheckResult();
  EXPECT_EQ(r.Code(), 6);
  EXPECT_EQ(r.FieldKind, 7);
  EXPECT_EQ(r.Value, 12.5);
  EXPECT_EQ(r.MinValue, 0);
  EXPECT_EQ(r.MaxValue, 10);
  // Sep() inserts the run's separator, so the message prints 12,5 or 12.5.
  EXPECT_EQ(r.GetMessage(), u"В поле задано число 12" + String(1, Sep()) +
                                u"5, которое не входит в допускаемый диапазон 0 .. 10 .");
  // The limits are inclusive, and a passing check resets the code to 0.
  EXPECT_TRUE(CheckRange(0, 10, 0, 10));
  EXPECT_EQ(r.Code(), 0);

  EXPECT_FALSE(CheckRangeRequired(0, kInvalid, 0, 10));
  EXPECT_EQ(r.Code(), 1);
  EXPECT_EQ(r.FieldKind, 7);
  EXPECT_EQ(r.GetMessage(), u"В поле задано неправильное числовое значение.");
  EXPECT_FALSE(CheckRangeRequired(0, 11, 0, 10));
  EXPECT_EQ(r.Code(), 6);
  EXPECT_TRUE(CheckRangeRequired(0, 3, 0, 10));

  // The text is parsed first. Out of range gives code 6, unreadable text gives code 5, and both
  // keep Text. Expressions are accepted, and "2*3" gives 6.
  EXPECT_FALSE(CheckTextInRange(u"15", 0, 0, 10));
  EXPECT_EQ(r.Code(), 6);
  EXPECT_EQ(r.Text, u"15");
  EXPECT_FALSE(CheckTextInRange(u"abc", 0, 0, 10));
  EXPECT_EQ(r.Code(), 5);
  EXPECT_EQ(r.Text, u"abc");
  EXPECT_TRUE(CheckTextInRange(u"2*3", 0, 0, 10));
}

TEST(TextToBoolTest, Table) {
  TMessagesEnabledScope silent(false);
  const TTextBoolValues texts = {u"Nie", u"Tak"};
  struct Case {
    const char16_t* text;
    bool ok;
    bool value;
  } cases[] = {
      {u"Tak", true, true}, {u"N", true, false},    {u"TRUE", true, true}, {u" false ", true, false},
      {u"1", true, true},   {u"-1", true, true},    {u"0", true, false},   {u"", true, false},
      {u"tA", true, true},  {u"Takk", false, false}, {u"x", false, false}, {u"2", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    bool v = !c.value;
    EXPECT_EQ(TextToBool(c.text, texts, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
      EXPECT_EQ(CheckResult().Code(), 0);
    } else {
      EXPECT_EQ(CheckResult().Code(), 5);
      EXPECT_EQ(CheckResult().FieldKind, 6);
      // The stored Text is trimmed.
      EXPECT_EQ(CheckResult().Text, Trim(c.text));
    }
  }
  // The message comes from the last failing row.
  EXPECT_EQ(CheckResult().GetMessage(), u"Введенный текст '2' не является логической величиной");

  // The false text wins when both begin alike.
  bool v = true;
  // "ta" begins both texts, and the false one is taken.
  EXPECT_TRUE(TextToBool(u"ta", {u"Taip", u"Tak"}, v));
  EXPECT_FALSE(v);

  // The required form turns blank input into code 1.
  EXPECT_FALSE(TextToBoolRequired(u"  ", texts, v));
  EXPECT_EQ(CheckResult().Code(), 1);
  EXPECT_EQ(CheckResult().GetMessage(), u"В поле задано неправильное логическое значение.");
  EXPECT_TRUE(TextToBoolRequired(u"t", texts, v));
  EXPECT_TRUE(v);
}

}  // namespace
