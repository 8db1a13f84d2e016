/*
 * Checks helpers that split "|"-separated text into short, long and numbered parts, that strip "&"
 * accelerators, and which procedure TranslateText uses before InitializeTranslateText and after
 * FinalizeTranslateText.
 */
#include "text/plain/TextParts.h"
#include "text/plain/TranslateText.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(TextPartsTest, ShortLongAndParts) {
  EXPECT_EQ(GetShortText(u"Name|Type the name|x"), u"Name");
  EXPECT_EQ(GetShortText(u" Name "), u" Name ");
  // The long part loses only its leading blanks; with no "|", the whole text is trimmed.
  EXPECT_EQ(GetLongText(u"Name| Type the name |x"), u"Type the name |x");
  EXPECT_EQ(GetLongText(u" Name "), u"Name");
  EXPECT_EQ(GetLongText(u"Name|"), u"");
  EXPECT_EQ(GetTextPart(u"a|b||d", 0), u"a");
  EXPECT_EQ(GetTextPart(u"a|b||d", 1), u"b");
  EXPECT_EQ(GetTextPart(u"a|b||d", 2), u"");
  EXPECT_EQ(GetTextPart(u"a|b||d", 3), u"d");
  EXPECT_EQ(GetTextPart(u"a|b||d", 4), u"");
  EXPECT_EQ(GetTextPart(u"a|b", -1), u"");
  EXPECT_EQ(GetTextPart(u"", 0), u"");
}

TEST(TextPartsTest, Accelerators) {
  EXPECT_EQ(StripAccelerators(u"&Save &as"), u"Save as");
  EXPECT_EQ(StripAccelerators(u"R&&D"), u"R&D");
  // "&&" gives one "&" and a lone "&" is dropped, even at the end: "a&&&b&" gives "a&b".
  EXPECT_EQ(StripAccelerators(u"a&&&b&"), u"a&b");
  EXPECT_EQ(RemoveAmpersands(u"R&&D &x&"), u"RD x");
}

TEST(TextPartsTest, TranslateTextHook) {
  {
    // With the hook set to nullptr, TranslateText returns its input, and initializing installs a
    // procedure that does the same.
    TTranslateTextProcScope none(nullptr);
    EXPECT_EQ(TranslateText(u"@$1"), u"@$1");  // no hook: unchanged
    InitializeTranslateText();
    ASSERT_TRUE(TranslateTextProc());
    EXPECT_EQ(TranslateTextProc()(u"@$1"), u"@$1");
  }

  // A procedure installed before start-up stays in force; shutdown clears it.
  TTranslateTextProcScope hint(
      [](const String& text) { return text == u"@$1" ? String(u"Hint") : DefaultTranslateText(text); });
  InitializeTranslateText();
  EXPECT_EQ(TranslateText(u"@$1"), u"Hint");
  EXPECT_EQ(TranslateText(u"other"), u"other");
  FinalizeTranslateText();
  EXPECT_FALSE(TranslateTextProc());
}
