// Integer and float fields: both separators, expressions, limits, half rounding, the no-value
// marker, defaults and their checks.
#include "FieldTestSupport.h"

#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using NumericFields = FieldTest;

// Each text goes to an integer and a float field at once, so the integer column shows how the
// parsed value is rounded: "3.5" gives 4 while "2,5" gives 2 and "-2.5" gives -2, and "=2*(3,5+1)"
// is evaluated as 2*4.5 = 9. Comma and point both serve as the decimal separator, and the spaces
// around " 7 " are ignored.
TEST_F(NumericFields, TextsInEitherSeparatorAndExpressions) {
  auto* i = Make<TKVIntegerField0>(u"I");
  auto* x = Make<TKVFloatField0>(u"X");
  struct Case {
    const char16_t* Text;
    int32_t Integer;
    double Float;
  } cases[] = {
      {u"12", 12, 12},        {u"2,5", 2, 2.5},    {u"3.5", 4, 3.5},     {u"-2.5", -2, -2.5},
      {u"=2*(3,5+1)", 9, 9},  {u"1e3", 1000, 1000}, {u" 7 ", 7, 7},      {u"0.5", 0, 0.5},
  };
  for (const Case& c : cases) {
    i->SetText(c.Text);
    x->SetText(c.Text);
    EXPECT_EQ(i->GetAsInteger(), c.Integer) << U8(c.Text);
    EXPECT_EQ(x->GetAsFloat(), c.Float) << U8(c.Text);
  }
  // No message box may appear for any of these texts, so an empty box log shows every one was
  // taken without complaint.
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(NumericFields, BlankIsNoValue) {
  auto* i = Make<TKVIntegerField0>(u"I");
  auto* x = Make<TKVFloatField0>(u"X");
  i->SetText(u"5");
  x->SetText(u"5");
  // Text of spaces only and empty text both clear a value set before, one on each field kind.
  i->SetText(u"  ");
  x->SetText(u"");
  // Blank text reads back as the no-value markers rather than zero, and the variant is null.
  EXPECT_EQ(i->GetAsInteger(), UNDEFINED_INT);
  EXPECT_EQ(x->GetAsFloat(), UNDEFINED_FLOAT);
  EXPECT_TRUE(i->IsEmpty());
  EXPECT_EQ(i->GetText(), u"");
  EXPECT_EQ(x->GetDisplayText(), u"");
  EXPECT_TRUE(i->GetAsVariant().IsNull());
}

TEST_F(NumericFields, AValueOutsideTheLimitsIsRefusedWithTheRangeMessage) {
  auto* i = Make<TKVIntegerField0>(u"I");
  i->SetCaption(u"Count");
  i->SetMinValue(1);
  i->SetMaxValue(10);
  i->SetText(u"4");
  // Code 6 is the range refusal, 5 an unreadable text and 0 acceptance. "=5*3" is refused because
  // its result 15 exceeds 10, so expressions are evaluated before the limits apply. "0,6" and
  // "10.4" pass because they are rounded to 1 and 10 before the check.
  struct Case {
    const char16_t* Text;
    uint8_t Code;
  } cases[] = {{u"11", 6}, {u"0", 6}, {u"=5*3", 6}, {u"abc", 5}, {u"10", 0}, {u"0,6", 0}, {u"10.4", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(i->CheckText(c.Text, false, false), c.Code) << U8(c.Text);
    i->SetText(c.Text);
    // A refused text must leave the previous value untouched.
    if (c.Code != 0) {
      EXPECT_EQ(i->GetAsInteger(), 4) << U8(c.Text);  // refused: the value stays
    }
    // Resetting to 4 gives every case the same starting value, whether or not its text was taken.
    i->SetAsInteger(4);
  }
  // After this check the shared CheckResult carries the limits 1 and 10, and the last box shown
  // quotes them as "1 .. 10", the same text GetRangeText returns.
  EXPECT_EQ(i->CheckText(u"12", false, true), 6);
  EXPECT_EQ(CheckResult().MinValue, 1);
  EXPECT_EQ(CheckResult().MaxValue, 10);
  ASSERT_FALSE(Boxes().Boxes().empty());
  EXPECT_NE(Boxes().LastBox().Text.find(u"1 .. 10"), String::npos) << U8(Boxes().LastBox().Text);
  EXPECT_EQ(i->GetRangeText(), u"1 .. 10");
  // Empty text validates to 1, a code apart from the parse and range codes above.
  EXPECT_EQ(i->ValidateText(u"", false), 1);
}

TEST_F(NumericFields, HalvesRoundToTheEvenNeighbour) {
  auto* i = Make<TKVIntegerField0>(u"I");
  struct Case {
    double Value;
    int32_t Expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
  // Assigning a float rounds exact halves to the even neighbour, e.g. 0.5 to 0, 2.5 to 2 and -2.5
  // to -2. Only a value past the half moves up: 2.5001 gives 3.
  for (const Case& c : cases) {
    i->SetAsFloat(c.Value);
    EXPECT_EQ(i->GetAsInteger(), c.Expected) << c.Value;
  }
  i->SetAsInteger(1);
  // 3e10 is far above the int32 maximum of about 2.1e9, so the field keeps 1, and checking the
  // same number as text is refused too.
  i->SetAsFloat(3e10);  // beyond 32 bits: refused
  EXPECT_EQ(i->GetAsInteger(), 1);
  EXPECT_NE(i->CheckText(u"3e10", false, false), 0);
}

TEST_F(NumericFields, TextsFollowTheDecimalSeparatorAndDecimals) {
  auto* x = Make<TKVFloatField0>(u"X");
  x->SetAsFloat(2.125);
  // With no decimals set, all three decimals of 2.125 show after the locale's separator. Setting 2
  // decimals leaves "12".
  EXPECT_EQ(x->GetText(), u"2" + LocaleDecimalText + u"125");
  x->SetDecimals(2);
  EXPECT_EQ(x->GetText(), u"2" + LocaleDecimalText + u"12");
  // The number text takes the place of %s in the display format.
  x->SetDisplayFormat(u"%s kg");
  EXPECT_EQ(x->GetDisplayText(), u"2" + LocaleDecimalText + u"12 kg");
  x->SetAlignment(taRightJustify);
  x->SetDisplayFormat(u"");
  // Right alignment with display length 6 pads the four characters of "2.12" (one-character
  // separator) with two leading spaces.
  x->SetDisplayLength(6);
  EXPECT_EQ(x->GetDisplayText(), u"  2" + LocaleDecimalText + u"12");
}

TEST_F(NumericFields, ADefaultIsShownGreenAndWrittenAsNoValue) {
  auto* i = Make<TKVIntegerField0>(u"I");
  // The default shows in the display text and in green, yet GetText stays empty, so it is written
  // as no value. A typed 6 then replaces it and is written.
  i->SetDefaultValue(5);
  EXPECT_EQ(i->GetDisplayText(), u"5");
  EXPECT_EQ(i->GetText(), u"");
  EXPECT_TRUE(i->IsDefaultValue());
  EXPECT_EQ(i->GetDisplayFontColor(), clGreen);
  i->SetText(u"6");
  EXPECT_FALSE(i->IsDefaultValue());
  EXPECT_EQ(i->GetText(), u"6");
}

TEST_F(NumericFields, FormulasComeFromTheHandlerOrTheCalculator) {
  auto* x = Make<TKVFloatField0>(u"X");
  // "^" is taken as a power, 2^3 = 8. "1/0" makes the calculator fail, which leaves the 8 in
  // place.
  EXPECT_TRUE(x->CalculateFormula(u"2^3"));
  EXPECT_EQ(x->GetAsFloat(), 8);
  EXPECT_FALSE(x->CalculateFormula(u"1/0"));
  EXPECT_EQ(x->GetAsFloat(), 8);
  // Once a handler is set, its result is used for any formula text, even one the calculator could
  // not read.
  x->OnGetValueFromFormula = [](TCustomKVField*, const String&, double& v, bool& ok, bool&, bool&) {
    v = 42;
    ok = true;
  };
  EXPECT_TRUE(x->CalculateFormula(u"anything"));
  EXPECT_EQ(x->GetAsFloat(), 42);
}

TEST_F(NumericFields, HintsAndPullDownOfNumericFields) {
  auto* i = Make<TKVIntegerField0>(u"I");
  i->SetCaption(u"Count");
  i->SetReadOnly(true);  // no range part for a read-only field
  i->SetMinValue(1);
  // Because the field was made read-only before the minimum was set, the hint is only the caption,
  // an empty line and the closing "!B!b", with no range part.
  EXPECT_EQ(i->GetHint(), u"Count\r\n\r\n!B!b");
  EXPECT_TRUE(i->PullDownEnabled());  // the caption serves as hint
}

}  // namespace
}  // namespace kv::test
