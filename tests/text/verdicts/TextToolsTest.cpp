/*
 * Checks the fixed-width number texts, the padding, centring and trimming helpers, and the
 * comparison and bit helpers. All of them are pure functions of their arguments with no shared
 * state. Undefined sentinels print as blanks of the requested width, and a width smaller than a
 * number never cuts it.
 */
#include "text/verdicts/TextTools.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace kv;

TEST(TextToolsTest, FixedWidthNumbers) {
  // Numbers are right-aligned in the width.
  EXPECT_EQ(IntToTextWidth(42, 5), u"   42");
  EXPECT_EQ(IntToTextWidth(-42, 2), u"-42");  // never cut
  EXPECT_EQ(IntToTextWidth(UNDEFINED_INT, 4), u"    ");
  // INT32_MIN prints in full, so the minus sign is not produced by negating the value.
  EXPECT_EQ(IntToTextWidth(-2147483647 - 1, 0), u"-2147483648");
  // For the word and byte forms the all-ones value counts as undefined and prints as spaces; 65534
  // and 7 print normally.
  EXPECT_EQ(WordToTextWidth(65535, 3), u"   ");
  EXPECT_EQ(WordToTextWidth(65534, 6), u" 65534");
  EXPECT_EQ(ByteToTextWidth(255, 2), u"  ");
  EXPECT_EQ(ByteToTextWidth(7, 2), u" 7");
  EXPECT_EQ(Spaces(3), u"   ");
  EXPECT_EQ(Spaces(-1), u"");
}

// CenterText trims tabs, CR and LF as well as spaces, puts the odd spare space on the right ("ab"
// in 5 gives one space left, two right) and cuts from the right when too wide. PadRightText and
// PadLeftText trim first and cut only when the flag is true. PadRightRaw keeps leading spaces and
// always cuts to the width.
TEST(TextToolsTest, PaddingCentringAndTrimming) {
  struct Case {
    const char* what;
    String got, expected;
  } cases[] = {
      {"center fits", CenterText(u"ab", 5), u" ab  "},
      {"center cut", CenterText(u"abcdef", 3), u"abc"},
      {"center trims", CenterText(u"\t ab \r\n", 4), u" ab "},
      {"center blank", CenterText(u" \t", 3), u"   "},
      {"center no width", CenterText(u" ab ", 0), u"ab"},
      {"center negative width", CenterText(u"ab", -3), u"ab"},
      {"center equal", CenterText(u"abc", 3), u"abc"},
      {"pad right", PadRightText(u" ab ", 4, false), u"ab  "},
      {"pad right long", PadRightText(u"abcdef", 3, false), u"abcdef"},
      {"pad right cut", PadRightText(u"abcdef", 3, true), u"abc"},
      {"pad right blank", PadRightText(u"", 2, true), u"  "},
      {"pad left", PadLeftText(u" ab ", 4, false), u"  ab"},
      {"pad left cut", PadLeftText(u"abcdef", 3, true), u"abc"},
      {"pad left no width", PadLeftText(u" ab", 0, true), u"ab"},
      {"raw", PadRightRaw(u" ab", 5), u" ab  "},
      {"raw cut", PadRightRaw(u" abcdef", 3), u" ab"},
      {"raw blank", PadRightRaw(u"  ", 3), u"   "},
      {"raw no width", PadRightRaw(u" ab ", 0), u" ab "},
      {"trim right", TrimRightSpaces(u" a\t  "), u" a\t"},
      {"trim right all", TrimRightSpaces(u"   "), u""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  String text = u"\r\n x y \t";
  // Trims both ends in place, CR, LF and tab included, and leaves inner spaces alone.
  TrimText(text);
  EXPECT_EQ(text, u"x y");
}

// A width far below the text's length asks for a negative number of spaces, which gives none; the
// count must not overflow on the way (widths near INT_MAX only ask for many spaces).
TEST(TextToolsTest, ExtremeNegativeWidthsGiveTheTextAlone) {
  // kMin minus the text's length would overflow int, so these rows show the spare-space count is
  // worked out without wrapping round to a large positive padding.
  constexpr int kMin = INT32_MIN;
  struct Case {
    const char* what;
    String got, expected;
  } cases[] = {
      {"center", CenterText(u" ab ", kMin), u"ab"},
      {"center, one above", CenterText(u"abc", kMin + 1), u"abc"},
      {"center blank", CenterText(u"  ", kMin), u""},
      {"pad right", PadRightText(u" ab ", kMin, false), u"ab"},
      {"pad right cut", PadRightText(u" ab ", kMin + 1, true), u"ab"},
      {"pad left", PadLeftText(u" ab ", kMin, true), u"ab"},
      {"raw", PadRightRaw(u" ab", kMin), u" ab"},
      {"int", IntToTextWidth(-42, kMin), u"-42"},
      {"word", WordToTextWidth(7, kMin), u"7"},
      {"byte", ByteToTextWidth(7, kMin + 1), u"7"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(TextToolsTest, ComparisonsAndBits) {
  EXPECT_EQ(CompareInt(1, 2), -1);
  EXPECT_EQ(CompareInt(2, 2), 0);
  // Comparing the 64-bit extremes must not overflow a subtraction.
  EXPECT_EQ(CompareInt(INT64_MAX, INT64_MIN), 1);

  uint64_t set = 0;
  SetBit64(set, 63);
  SetBit64(set, 0);
  // Indexes outside 0..63 are ignored by both set and test, so the value stays bit 63 plus bit 0.
  SetBit64(set, 64);  // outside: nothing
  SetBit64(set, -1);
  EXPECT_EQ(set, 0x8000000000000001ULL);
  EXPECT_TRUE(TestBit64(63, set));
  EXPECT_FALSE(TestBit64(62, set));
  EXPECT_FALSE(TestBit64(64, ~0ULL));
  ClearBit64(set, 63);
  EXPECT_EQ(set, 1u);

  uint16_t f16 = 0x00F0;
  // 0x00F0 with 0x0F00 set gives 0x0FF0, and clearing 0x0030 then leaves 0x0FC0.
  SetFlags16(f16, 0x0F00, true);
  SetFlags16(f16, 0x0030, false);
  EXPECT_EQ(f16, 0x0FC0);
  uint32_t f32 = 0xFFFFFFFF;
  // Clearing both end bits of all ones leaves 0x7FFFFFFE.
  SetFlags32(f32, 0x80000001, false);
  EXPECT_EQ(f32, 0x7FFFFFFEu);
}
