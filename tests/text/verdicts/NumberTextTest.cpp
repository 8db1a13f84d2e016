#include "VerdictFixture.h"

#include "platform/rtl/Exception.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::VerdictTest;

namespace {

class NumberTextTest : public VerdictTest {};
INSTANTIATE_TEST_SUITE_P(BothSeparators, NumberTextTest, ::testing::Values(u',', u'.'), kv::test::SeparatorName);

// Expected texts are written with "."; each run expects its own separator there.
TEST_P(NumberTextTest, FloatToText) {
  struct Case {
    int width, decimals;
    double value;
    const char16_t* expected;
  } cases[] = {
      {8, 2, 3.14159, u"    3.14"},
      {5, -1, UNDEFINED_FLOAT, u"     "},
      {0, 3, UNDEFINED_FLOAT, u""},
      {3, 2, 123.456, u"123"},       // too wide: fewer decimals
      {5, 2, 123.456, u"123.5"},
      {0, 0, 2.5, u"2"},
      {4, 0, -0.4, u"   0"},         // no negative zero
      {6, -1, 2.5, u"   2.5"},
      {6, -1, 3, u"     3"},
      {8, -1, 1e10, u"1.00E+10"},   // automatic: scientific when the short form is too wide
      {0, -1, 1.5, u"1.5"},          // width 0: a zero exponent comes out plain
      {0, -1, -2, u"-2"},
      {9, -1, -1.25e-7, u"-1.250E-7"},  // mantissa zeros stay unless the exponent went
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.expected));
    EXPECT_EQ(FloatToText(c.width, c.decimals, c.value), Local(c.expected));
  }
}

TEST_P(NumberTextTest, FloatToShortText) {
  struct Case {
    int decimals;
    double value;
    const char16_t* expected;
  } cases[] = {
      {14, 2.5, u"2.5"},   {14, 3.0, u"3"},    {0, 120, u"120"},  {2, 100.0, u"100"},
      {2, 0.1, u"0.1"},    {14, -0.5, u"-0.5"}, {3, 1000.25, u"1000.25"}, {14, UNDEFINED_FLOAT, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.expected));
    EXPECT_EQ(FloatToShortText(c.decimals, c.value), Local(c.expected));
  }
  // An exponent keeps its zeros.
  const String big = FloatToShortText(-1, 1e100);
  EXPECT_TRUE(EndsWith(big, u"E+100")) << StringToUtf8(big);
}

TEST(NumberTextTest, SmallConversions) {
  String s = u" -0";
  RemoveNegativeZero(s);
  EXPECT_EQ(s, u"  0");
  s = u"-0.0";
  RemoveNegativeZero(s);
  EXPECT_EQ(s, u"-0.0");

  EXPECT_EQ(FloatToIntDef(2.5), 2);
  EXPECT_EQ(FloatToIntDef(-3.5), -4);
  EXPECT_EQ(FloatToIntDef(UNDEFINED_FLOAT), UNDEFINED_INT);
  EXPECT_THROW(FloatToIntDef(3e9), ERangeError);

  struct Case {
    int32_t value;
    int width;
    const char16_t* expected;
  } cases[] = {
      {35, 0, u"Z"},          {36, 3, u"10 "},        {0, 0, u"0"},          {0, 2, u"0 "},
      {-36, 0, u"10"},        {UNDEFINED_INT, 4, u"    "}, {UNDEFINED_INT, 0, u""},
      {2147483647, 6, u"ZIK0ZJ"}, {2147483647, 0, u"ZIK0Z"},  // five of the six digits fit
  };
  for (const auto& c : cases) EXPECT_EQ(IntToBase36(c.value, c.width), c.expected) << c.value;
  EXPECT_EQ(SmallToBase36(-1, 3), u"   ");
  EXPECT_EQ(SmallToBase36(-2, 0), u"1EKE");  // 65534
}

}  // namespace
