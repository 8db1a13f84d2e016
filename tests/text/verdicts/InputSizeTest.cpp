// How long a text the readers and the calculator take, and how much of a user's text a message
// quotes.
#include "VerdictFixture.h"

#include "text/verdicts/CalcExpress.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using kv::test::VerdictTest;

namespace {

class InputSizeTest : public VerdictTest {
 protected:
  // The longest chain "1+1+...+1" that fits in length characters, padded with spaces to it.
  static String Chain(size_t length) {
    String s = u"1";
    while (s.size() + 2 <= length) s += u"+1";
    return s + String(length - s.size(), u' ');
  }
  static String TooLongMessage(const String& excerpt) {
    return u"Введенный текст '" + excerpt + u"' слишком длинный: допускается не более 4096 символов.";
  }
};
INSTANTIATE_TEST_SUITE_P(BothSeparators, InputSizeTest, ::testing::Values(u',', u'.'), kv::test::SeparatorName);

TEST_P(InputSizeTest, AHugeTextIsRefusedUnreadWithAnExcerpt) {
  // 20 MB of text that would be a valid number if it were read.
  const String huge = u"1234567890" + String(10'000'000, u'9');
  const String excerpt = huge.substr(0, MaxQuotedTextLength) + u"...";
  TKVCalcExpress& shared = SharedCalcExpress();
  shared.SetExpression(u"7");
  double d = 0;
  int32_t i = 0;
  uint16_t w = 0;
  bool b = true;
  struct TReader {
    const char* Name;
    std::function<bool()> Read;  // true when the text was taken
  };
  const TReader readers[] = {
      {"ParseFloatText", [&] { return !ParseFloatText(huge, d); }},
      {"TryTextToFloat", [&] { return TryTextToFloat(huge, d); }},
      {"TryTextToInt", [&] { return TryTextToInt(huge, i); }},
      {"TryTextToWord", [&] { return TryTextToWord(huge, w); }},
      {"CheckTextInRange", [&] { return CheckTextInRange(huge, 0, 0, 10); }},
      {"EvaluateSimpleText", [&] { return !EvaluateSimpleText(huge, d); }},
      {"TextToBool", [&] { return TextToBool(huge, {u"Nie", u"Tak"}, b); }},
      {"TextToBoolRequired", [&] { return TextToBoolRequired(String(5000, u' '), {u"Nie", u"Tak"}, b); }},
  };
  for (const TReader& r : readers) {
    SCOPED_TRACE(r.Name);
    CheckResult().Reset();
    EXPECT_FALSE(r.Read());
    const TCheckResult& result = CheckResult();
    EXPECT_EQ(result.Code(), 8);
    EXPECT_EQ(result.FieldKind, 7);
    if (std::string(r.Name) != "TextToBoolRequired") {
      EXPECT_EQ(result.Message, TooLongMessage(excerpt));
      EXPECT_EQ(result.Text, excerpt);
    }
    EXPECT_EQ(result.GetMessage(), result.Message);
  }
  EXPECT_EQ(d, UNDEFINED_FLOAT);
  EXPECT_EQ(i, UNDEFINED_INT);
  EXPECT_EQ(w, UNDEFINED_WORD);
  EXPECT_TRUE(b);  // a refused Boolean leaves the value alone
  EXPECT_EQ(shared.Text(), u"7");  // the calculator never saw the text

  // The strict readers refuse it silently, as they refuse anything.
  int64_t l = 0;
  EXPECT_FALSE(StrictTextToFloat(huge, d));
  EXPECT_FALSE(StrictTextToInt64(huge, l));
  EXPECT_EQ(l, UNDEFINED_INT64);

  // The calculator itself refuses it without parsing, and keeps only the excerpt.
  TKVCalcExpress calc;
  calc.ReportErrors = true;
  CheckResult().Reset();
  calc.SetExpression(huge);
  EXPECT_TRUE(calc.HasError());
  EXPECT_EQ(calc.ErrorStringId(), 2784);
  EXPECT_EQ(calc.Text(), excerpt);
  EXPECT_EQ(CheckResult().Message, TooLongMessage(excerpt));
  try {
    calc.Evaluate();
    ADD_FAILURE() << "no exception";
  } catch (const EFormulaException& e) {
    EXPECT_EQ(e.StringId, 2784);
    EXPECT_EQ(e.Text, TooLongMessage(excerpt));
  }
}

TEST_P(InputSizeTest, ATextAtTheLimitIsStillRead) {
  const String number = String(MaxValueTextLength - 3, u'0') + Local(u"1.5");
  const String chain = Chain(MaxValueTextLength);
  ASSERT_EQ(number.size(), MaxValueTextLength);
  ASSERT_EQ(chain.size(), MaxValueTextLength);
  double v = 0;
  EXPECT_TRUE(TryTextToFloat(number, v));
  EXPECT_EQ(v, 1.5);
  EXPECT_TRUE(TryTextToFloat(chain, v));
  EXPECT_EQ(v, double(MaxValueTextLength / 2));
  EXPECT_TRUE(StrictTextToFloat(number, v));
  EXPECT_EQ(v, 1.5);
  TKVCalcExpress calc;
  calc.SetExpression(chain);
  EXPECT_FALSE(calc.HasError());

  // One character more and neither is read.
  for (const String& longer : {u"0" + number, chain + u" "}) {
    CheckResult().Reset();
    EXPECT_FALSE(TryTextToFloat(longer, v));
    EXPECT_EQ(CheckResult().Message, TooLongMessage(longer.substr(0, MaxQuotedTextLength) + u"..."));
  }
  calc.SetExpression(chain + u" ");
  EXPECT_EQ(calc.ErrorStringId(), 2784);
}

TEST_P(InputSizeTest, MessagesQuoteAnExcerptOfALongText) {
  const String x = String(3000, u'x');
  const String excerpt = String(MaxQuotedTextLength, u'x') + u"...";
  double v;
  // The calculator fails on the unknown name and hands the text to the simple evaluator.
  EXPECT_FALSE(TryTextToFloat(x + u"+1", v));
  EXPECT_EQ(CheckResult().Code(), 5);
  EXPECT_EQ(CheckResult().Text, x + u"+1");  // the check result keeps what the reader was given
  EXPECT_EQ(CheckResult().Message,
            u"Введенная величина '" + excerpt + u"' не является числом или не входит в допускаемый диапазон.");
  EXPECT_EQ(CheckResult().GetMessage(), u"Заданное выражение '" + excerpt + u"' не является числом.");

  TKVCalcExpress calc;
  calc.ReportErrors = true;
  calc.SetExpression(x);
  EXPECT_EQ(CheckResult().Message, u"В выражении задан несуществующий символ переменной '" + excerpt + u"'.");

  bool b;
  EXPECT_FALSE(TextToBool(x, {u"Nie", u"Tak"}, b));
  EXPECT_EQ(CheckResult().GetMessage(), u"Введенный текст '" + excerpt + u"' не является логической величиной");
  CheckResult().SetMessageId(7);  // a new code clears the fields, so the symbol comes after it
  CheckResult().Symbol = x;
  EXPECT_EQ(CheckResult().GetMessage(), u"В выражении задан несуществующий символ переменной '" + excerpt + u"'.");

  // A surrogate pair at the cut is kept whole, and a short text is quoted as it is.
  const String emoji = String(MaxQuotedTextLength - 1, u'a') + u"\U0001F600tail";
  EXPECT_EQ(QuotedExcerpt(emoji), String(MaxQuotedTextLength - 1, u'a') + u"...");
  EXPECT_EQ(QuotedExcerpt(String(MaxQuotedTextLength, u'a')), String(MaxQuotedTextLength, u'a'));
}

}  // namespace
