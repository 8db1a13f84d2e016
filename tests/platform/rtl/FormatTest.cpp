/*
 * Checks the text formatting and float conversion routines against case tables. It covers Format's
 * conversions, widths, precisions, argument indexes and star arguments, and shows that argument
 * text is never reread as a format and that a mismatch throws EConvertError. It also covers
 * FloatToStrF, StrFloat and TextToFloat under a chosen decimal separator, and half-to-even
 * rounding. Most tests loop over an array of cases and stream the failing format or value with
 * each expectation, so a new case needs only a new row.
 */
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kv;

TEST(FormatTest, Conversions) {
  // The expected texts assume '.' as the decimal separator, so the scope fixes it instead of
  // taking it from the locale; %n's grouping also shows up as commas in "1,234,567.89".
  TDecimalSeparatorScope dot(u'.');
  struct Case {
    const char16_t* format;
    TFormatArgs args;
    // Worked rows: %.3d of -7 pads the digits to three and then adds the sign, giving "-007". %u
    // of -1 reads the bits as unsigned, giving 4294967295. %f defaults to two decimals, and %e to
    // fifteen significant digits with a three-digit exponent. In "%1:s %0:s %s" the bare %s takes
    // the argument after the last index, so "y" comes back. The star row reads width 4 for 1,
    // width 3 for 2, then precision 1 for 2.25, giving "2.2".
    const char16_t* expected;
  } cases[] = {
      {u"%d|%5d|%-5d|%.3d|%.3d", {42, 42, 42, 7, -7}, u"42|   42|42   |007|-007"},
      {u"%u %x %.4X", {-1, 255, 10}, u"4294967295 FF 000A"},
      {u"%s and %S", {u"a", u"b"}, u"a and b"},
      {u"[%5s][%-5s][%.2s]", {u"ab", u"ab", u"abcdef"}, u"[   ab][ab   ][ab]"},
      {u"%f %.3f %.0f", {3.14159, 2.0, 2.5}, u"3.14 2.000 2"},
      {u"%e", {1234.5}, u"1.23450000000000E+003"},
      {u"%.3e", {-0.000123}, u"-1.23E-004"},
      {u"%g %g %g", {0.5, 100.0, 1e20}, u"0.5 100 1E020"},
      {u"%n", {1234567.891}, u"1,234,567.89"},
      {u"%1:s %0:s %s", {u"x", u"y"}, u"y x y"},
      {u"%*d|%-*d|%.*f", {4, 1, 3, 2, 1, 2.25}, u"   1|2  |2.2"},
      {u"100%% sure", {}, u"100% sure"},
      {u"%D%G", {5, 1.5}, u"51.5"},
  };
  // Converting the char16_t format to UTF-8 lets gtest print it beside the failing row.
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << StringToUtf8(c.format);
}

TEST(FormatTest, ArgumentTextIsNeverAFormat) {
  // The %s, %d and %% inside the argument come out as written; only the format's own %% collapses
  // to a single %.
  EXPECT_EQ(Format(u"Value '%s' of %d%%", {u"50%s %d %%", 7}), u"Value '50%s %d %%' of 7%");
}

TEST(FormatTest, MismatchThrowsNamingTheFormat) {
  // The rows are a text given to %d, a number given to %s, too few arguments, a lone trailing %,
  // an unknown conversion, and a precision dot with no digits.
  for (auto [format, args] : std::initializer_list<std::pair<const char16_t*, TFormatArgs>>{
           {u"%d", {u"text"}}, {u"%s", {1}}, {u"%d %d", {1}}, {u"%", {}}, {u"%q", {1}}, {u"%.f", {1.0}}}) {
    try {
      Format(format, args);
      ADD_FAILURE() << StringToUtf8(format);
    } catch (const EConvertError& e) {
      // Each message must contain the format text itself, so the caller can tell which call
      // failed.
      EXPECT_NE(e.Message().find(format), String::npos);
    }
  }
}

TEST(FloatTextTest, FloatToStrF) {
  // With ',' as the separator, every decimal point in the expected texts is a comma.
  TDecimalSeparatorScope comma(u',');
  struct Case {
    double value;
    TFloatFormat format;
    int precision, digits;
    // General switches to an exponent once the integer digits exceed the precision: 1e15 has 16
    // digits, while 123456789012345 has 15 and stays plain. Fixed drops the sign of a value that
    // rounds to zero, as in -0.001 giving "0,00". Fixed also rounds to the precision before
    // padding to the digits, so precision 3 with 5 digits gives "1,23000". 1e20 is beyond the
    // precision, so ffFixed falls back to an exponent. 9.999 carries over to "10,00".
    const char16_t* expected;
  } cases[] = {
      {12.5, TFloatFormat::ffGeneral, 15, 0, u"12,5"},
      {0.1 + 0.2, TFloatFormat::ffGeneral, 15, 0, u"0,3"},
      {1e15, TFloatFormat::ffGeneral, 15, 0, u"1E15"},
      {123456789012345.0, TFloatFormat::ffGeneral, 15, 0, u"123456789012345"},
      {0.00001, TFloatFormat::ffGeneral, 15, 0, u"0,00001"},
      {0.000001, TFloatFormat::ffGeneral, 15, 0, u"1E-6"},
      {-2.5e-7, TFloatFormat::ffGeneral, 15, 0, u"-2,5E-7"},
      {0.0, TFloatFormat::ffGeneral, 15, 0, u"0"},
      {-1e17, TFloatFormat::ffGeneral, 15, 0, u"-1E17"},
      {3.14159, TFloatFormat::ffFixed, 15, 2, u"3,14"},
      {-0.001, TFloatFormat::ffFixed, 15, 2, u"0,00"},
      {1.23456789, TFloatFormat::ffFixed, 3, 5, u"1,23000"},
      {1e20, TFloatFormat::ffFixed, 15, 2, u"1,00000000000000E+20"},
      {9.999, TFloatFormat::ffFixed, 15, 2, u"10,00"},
      {1.5, TFloatFormat::ffExponent, 4, 2, u"1,500E+00"},
      {0.0, TFloatFormat::ffExponent, 3, 0, u"0,00E+0"},
      {std::numeric_limits<double>::quiet_NaN(), TFloatFormat::ffGeneral, 15, 0, u"NAN"},
      {-std::numeric_limits<double>::infinity(), TFloatFormat::ffFixed, 15, 2, u"-INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.expected) << c.value;
}

TEST(FloatTextTest, FixedWidthConversion) {
  // The width pads on the left, and a text longer than the width is kept whole rather than cut.
  EXPECT_EQ(StrFloat(3.14159, 8, 2), u"    3.14");
  EXPECT_EQ(StrFloat(-2.5, 0, 0), u"-2");  // halves to even
  EXPECT_EQ(StrFloat(123.456, 2, 1), u"123.5");  // never cut
  // Decimals of -1 select scientific form with a four-digit exponent. The mantissa takes as many
  // decimals as the width allows, but at least one: width 12 gives "1.500", while widths 8 and 10
  // give one decimal.
  EXPECT_EQ(StrFloat(1e10, 8, -1), u" 1.0E+0010");
  EXPECT_EQ(StrFloat(-1.5e-3, 12, -1), u"-1.500E-0003");
  EXPECT_EQ(StrFloat(0.0, 10, -1), u" 0.0E+0000");
}

TEST(FloatTextTest, TextToFloat) {
  struct Case {
    const char16_t* text;
    Char sep;
    bool ok;
    double value;
  } cases[] = {
      {u"12.5", u'.', true, 12.5},   {u" -12,5 ", u',', true, -12.5}, {u"12,5", u'.', false, 0},
      {u".5", u'.', true, 0.5},      {u"5.", u'.', true, 5},          {u"+1e3", u'.', true, 1000},
      {u"1E-2", u'.', true, 0.01},   {u"1e", u'.', false, 0},         {u"1e+", u'.', false, 0},
      {u"", u'.', false, 0},         {u"-", u'.', false, 0},          {u".", u'.', false, 0},
      {u"nan", u'.', false, 0},      {u"inf", u'.', false, 0},        {u"0x10", u'.', false, 0},
      {u"1.2.3", u'.', false, 0},    {u"1 000", u'.', false, 0},      {u"1e400", u'.', false, 0},
      {u"1e-400", u'.', true, 0},    {u"0e999999999", u'.', true, 0},
  };
  for (const auto& c : cases) {
    // The sentinel -7 shows that a failed parse leaves the output untouched.
    double v = -7;
    // The table accepts blanks around the number and a separator at either end when a digit is
    // present. It rejects a bare sign or separator, an exponent with no digits, nan, inf, hex and
    // inner blanks. Overflow such as 1e400 fails, while underflow and a huge exponent on zero both
    // give 0.
    EXPECT_EQ(TextToFloat(c.text, v, c.sep), c.ok) << StringToUtf8(c.text);
    if (c.ok) EXPECT_EQ(v, c.value) << StringToUtf8(c.text);
    else EXPECT_EQ(v, -7) << StringToUtf8(c.text);
  }
}

TEST(FloatTextTest, RoundHalfEven) {
  // Only exact halves go to the even neighbour; -2.5 gives -2 because the rule holds on both sides
  // of zero.
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
}
