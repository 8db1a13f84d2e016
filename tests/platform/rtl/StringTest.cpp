/*
 * Checks the string layer one routine at a time: UTF-8 both ways with U+FFFD standing in for
 * malformed input, case mapping, trimming and case-insensitive replacement, integer parsing at the
 * type limits, the single-byte code pages, the built-in string table, and class names with
 * registration through KV_CLASS.
 */
#include "platform/rtl/CodePage.h"
#include "platform/rtl/KVString.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/StringTable.h"
#include "platform/classes/PropertyRegistry.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(StringTest, Utf8RoundTripAndMalformedInput) {
  const std::string utf8 = "Поле \xF0\x9F\x98\x80 x";
  const String s = Utf8ToString(utf8);
  EXPECT_EQ(s.size(), 9u);  // 5 Cyrillic/space units + surrogate pair + space + x
  EXPECT_EQ(StringToUtf8(s), utf8);
  // Truncated sequence, overlong form, lone continuation byte, encoded surrogate.
  EXPECT_EQ(Utf8ToString("a\xD0"), u"a\uFFFD");
  EXPECT_EQ(Utf8ToString("\xC0\xAF"), u"\uFFFD");
  EXPECT_EQ(Utf8ToString("\x80z"), u"\uFFFDz");
  EXPECT_EQ(Utf8ToString("\xED\xA0\x80"), u"\uFFFD");
  // A lone high surrogate in the String is written as the three UTF-8 bytes of U+FFFD, followed by
  // the rest.
  EXPECT_EQ(StringToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST(StringTest, CaseAndTrim) {
  EXPECT_EQ(UpperCase(u"abc Привет ёж ĺ"), u"ABC ПРИВЕТ ЁЖ Ĺ");
  EXPECT_EQ(LowerCase(u"ABC ПРИВЕТ ЁЖ"), u"abc привет ёж");
  EXPECT_TRUE(SameText(u"Tak", u"TAK"));
  EXPECT_LT(CompareText(u"a", u"B"), 0);
  EXPECT_EQ(Trim(u"\t a b \r\n"), u"a b");
  EXPECT_TRUE(IsBlank(u" \t"));
  // The match is case-insensitive, so "{Enter}" and "{ENTER}" both match "{enter}".
  EXPECT_EQ(ReplaceAllText(u"x{Enter}y{ENTER}", u"{enter}", u"\r\n"), u"x\r\ny\r\n");
}

TEST(StringTest, IntegerText) {
  int32_t v = 0;
  // INT32_MIN is accepted, while one past INT32_MAX, empty text and a trailing blank are all
  // refused.
  EXPECT_TRUE(TryStrToInt(u"-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);
  EXPECT_FALSE(TryStrToInt(u"2147483648", v));
  EXPECT_FALSE(TryStrToInt(u"", v));
  EXPECT_FALSE(TryStrToInt(u"1 ", v));
  int64_t w = 0;
  EXPECT_TRUE(TryStrToInt64(u"-9223372036854775808", w));
  EXPECT_FALSE(TryStrToInt64(u"9223372036854775808", w));
  EXPECT_EQ(IntToHex(255, 4), u"00FF");
}

TEST(CodePageTest, OneBytePerUnitAndQuestionMarks) {
  EXPECT_EQ(StringToAnsi(u"Ёж№"), std::string("\xA8\xE6\xB9"));
  EXPECT_EQ(AnsiToString("\xC0\xFF"), u"Ая");
  EXPECT_EQ(StringToCodePage(u"Łódź", TCodePage::cp1250), std::string("\xA3\xF3\x64\x9F"));
  // Each unit the code page cannot hold becomes one '?'.
  EXPECT_EQ(StringToCodePage(u"Ж\u4E00", TCodePage::cp1250), "??");
  EXPECT_EQ(StringToAnsi(u"\xD83D\xDE00"), "??");  // a surrogate pair is two units
  // All 256 bytes of cp1251 must survive the trip to a Char and back.
  for (int b = 0; b < 256; ++b) {
    const Char c = CodePageToChar(static_cast<unsigned char>(b), TCodePage::cp1251);
    EXPECT_EQ(CharToCodePage(c, TCodePage::cp1251), b) << b;
  }
}

TEST(StringTableTest, BuiltInTableAndMissingNumbers) {
  EXPECT_EQ(LoadStr(2747), u"Неизвестная ошибка №:");
  // A negative id yields an empty string rather than throwing, and HasStr reports an absent id.
  EXPECT_EQ(LoadStr(-5), u"");
  EXPECT_FALSE(HasStr(1));
}

namespace {
class TAnimal : public TObject {
  KV_CLASS(TAnimal, TObject)
};
class TDog : public TAnimal {
  KV_CLASS(TDog, TAnimal)
};
KV_REGISTER(TAnimal) {}
KV_REGISTER(TDog) {}
}  // namespace

TEST(ObjectTest, ClassNamesAndInheritance) {
  TDog dog;
  const TObject& o = dog;
  EXPECT_EQ(o.ClassName(), u"TDog");
  // Is<> follows the parent chain declared through KV_CLASS, but never goes down it.
  EXPECT_TRUE(o.Is<TAnimal>());
  EXPECT_TRUE(o.Is<TObject>());
  EXPECT_FALSE(TAnimal().Is<TDog>());
  RegisterClass(TDog::StaticClass());
  // The name lookup ignores case, and after UnregisterClass the class is no longer found.
  EXPECT_EQ(FindClass(u"tdog"), &TDog::StaticClass());
  UnregisterClass(TDog::StaticClass());
  EXPECT_EQ(FindClass(u"TDog"), nullptr);
}
