/*
 * Tests ParseResource on text resources: scalar and structured values, object headers with source
 * positions, and syntax errors. Scalars and structures go through ValueOf, which wraps each value
 * as the one property X of an object and returns it. Position tests check line and column counting
 * across line-end styles. Error tests expect an EResourceError that gives a line, a column and a
 * message prefix.
 */
#include "platform/resources/ResourceError.h"
#include "platform/resources/ResourceParser.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The value of "X" in a one-property resource.
TResValue ValueOf(const String& text) {
  TResObject obj = ParseResource(u"object A: T\n  X = " + text + u"\nend", u"t.kvr");
  // EXPECT rather than ASSERT because the helper returns a value; a count other than one fails the
  // test but goes on to the guard below.
  EXPECT_EQ(obj.Properties.size(), 1u);
  // A default TResValue on an empty list lets the caller's checks fail instead of indexing an
  // empty vector.
  return obj.Properties.empty() ? TResValue() : obj.Properties[0].Value;
}

}  // namespace

// Each row sets only the field of its kind and leaves the rest zero or empty, so every case also
// checks that the unused fields stay at their defaults.
TEST(ParserTest, ScalarValues) {
  struct Case {
    const char16_t* Text;
    TResValueKind Kind;
    int64_t Int;
    double Float;
    String Str;
  };
  // A doubled quote inside a string is one apostrophe, and '+' joins strings across line breaks.
  // The row ending in #0 builds its String with an explicit length of 3 so that the NUL stays in
  // the expected text. Both 64-bit limits must parse, including INT64_MIN, whose magnitude does
  // not fit before the sign is applied.
  const Case cases[] = {
      {u"'It''s'#13#10'x' + 'y'", TResValueKind::String, 0, 0, u"It's\r\nxy"},
      {u"#$41#1046''", TResValueKind::String, 0, 0, u"AЖ"},
      {u"''", TResValueKind::String, 0, 0, u""},
      {u"'a' +\n    'b' + #0", TResValueKind::String, 0, 0, String(u"ab\0", 3)},
      {u"-5", TResValueKind::Integer, -5, 0, u""},
      {u"$FF", TResValueKind::Integer, 255, 0, u""},
      {u"-$10", TResValueKind::Integer, -16, 0, u""},
      {u"9223372036854775807", TResValueKind::Integer, INT64_MAX, 0, u""},
      {u"-9223372036854775808", TResValueKind::Integer, INT64_MIN, 0, u""},
      {u"1.5e3", TResValueKind::Float, 0, 1500, u""},
      {u"-0.25", TResValueKind::Float, 0, -0.25, u""},
      {u"2E-2", TResValueKind::Float, 0, 0.02, u""},
      {u"Module.Field", TResValueKind::Ident, 0, 0, u"Module.Field"},
      {u"True", TResValueKind::Ident, 0, 0, u"True"},
  };
  for (const Case& c : cases) {
    // Tags any failure with the input text, converted to UTF-8 for gtest's output.
    SCOPED_TRACE(StringToUtf8(c.Text));
    const TResValue v = ValueOf(c.Text);
    EXPECT_EQ(v.Kind, c.Kind);
    EXPECT_EQ(v.Int, c.Int);
    // An exact comparison, so the parser must produce the same double as the C++ literal, for
    // example 0.02 for "2E-2".
    EXPECT_EQ(v.Float, c.Float);
    EXPECT_EQ(v.Text, c.Str);
  }
}

TEST(ParserTest, StructuredValues) {
  TResValue set = ValueOf(u"[a, B]");
  ASSERT_EQ(set.Kind, TResValueKind::Set);
  ASSERT_EQ(set.Items.size(), 2u);
  EXPECT_EQ(set.Items[1].Text, u"B");
  EXPECT_TRUE(ValueOf(u"[]").Items.empty());

  // Items may be separated by commas or by whitespace alone. The five items are 1, 'x', (2 3), [a]
  // and (), so Items[2].Items[1] is 3.
  TResValue list = ValueOf(u"(1, 'x' (2 3) [a] ())");
  ASSERT_EQ(list.Kind, TResValueKind::List);
  ASSERT_EQ(list.Items.size(), 5u);
  EXPECT_EQ(list.Items[2].Kind, TResValueKind::List);
  EXPECT_EQ(list.Items[2].Items[1].Int, 3);
  EXPECT_EQ(list.Items[3].Kind, TResValueKind::Set);
  EXPECT_TRUE(list.Items[4].Items.empty());

  // Keywords ignore case ("ITEM END"), an item may have no properties, and property names may be
  // dotted.
  TResValue coll = ValueOf(u"<\n item\n  A = 1\n  B.C = 'x'\n end\n ITEM END>");
  ASSERT_EQ(coll.Kind, TResValueKind::Collection);
  ASSERT_EQ(coll.CollectionItems.size(), 2u);
  EXPECT_EQ(coll.CollectionItems[0].Properties[1].Name, u"B.C");
  EXPECT_TRUE(coll.CollectionItems[1].Properties.empty());
  EXPECT_TRUE(ValueOf(u"<>").CollectionItems.empty());

  // Hex pairs may use either case and may run across a line break; 0a 1B 2c gives 0x0A 0x1B 0x2C.
  TResValue bin = ValueOf(u"{ 0a 1B\n   2c }");
  ASSERT_EQ(bin.Kind, TResValueKind::Binary);
  EXPECT_EQ(bin.Bytes, (std::vector<uint8_t>{0x0A, 0x1B, 0x2C}));
  EXPECT_TRUE(ValueOf(u"{}").Bytes.empty());
}

TEST(ParserTest, ObjectsNamesAndPositions) {
  // A byte order mark and CR LF line ends; names are optional; keywords ignore case.
  const TResObject root = ParseResource(
      u"\uFEFFOBJECT Root: TRoot\r\n  Font.Style = [fsBold]\r\n  object TChild\r\n  End\r\nend", u"t.kvr");
  EXPECT_EQ(root.Name, u"Root");
  EXPECT_EQ(root.ClassName, u"TRoot");
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Name, u"");
  EXPECT_EQ(root.Children[0].ClassName, u"TChild");
  EXPECT_EQ(root.Children[0].Pos.Line, 3);
  EXPECT_EQ(root.Children[0].Pos.Column, 3);
  EXPECT_EQ(root.Properties[0].Name, u"Font.Style");
  // "  Font.Style = " is 2 + 10 + 3 = 15 characters, so the value starts at column 16.
  EXPECT_EQ(root.Properties[0].Value.Pos.Column, 16);
  // A lone CR ends a line too; a tab is one column.
  const TResObject mixed = ParseResource(u"object A: T\r  X = 1\n\r\n\tobject B: T\rend\rend", u"t.kvr");
  EXPECT_EQ(mixed.Properties[0].Value.Pos.Line, 2);
  EXPECT_EQ(mixed.Properties[0].Value.Pos.Column, 7);
  ASSERT_EQ(mixed.Children.size(), 1u);
  EXPECT_EQ(mixed.Children[0].Pos.Line, 4);
  EXPECT_EQ(mixed.Children[0].Pos.Column, 2);
}

// The reported column is where the fault lies, not where the value starts. For example, "1e"
// reports column 9, the end after '1' at 7 and 'e' at 8, and "'a' + 1" reports column 13, the '1'.
// Out-of-range numbers report column 7, the start of the number.
TEST(ParserTest, SyntaxErrorsSayWhereAndWhat) {
  struct Case {
    const char16_t* Value;  // the value of X on line 2, from column 7
    int Column;
    const char16_t* Detail;
  };
  const Case cases[] = {
      {u"#70000", 7, u"character code out of range"},
      {u"'a'#", 10, u"character code expected after '#'"},
      {u"1e", 9, u"digits expected in the exponent"},
      {u"12abc", 9, u"unexpected 'a' after a number"},
      {u"99999999999999999999", 7, u"integer out of range"},
      {u"1e999", 7, u"number out of range"},
      {u"$12345678901234567", 7, u"hexadecimal number too long"},
      {u"$", 7, u"hexadecimal digits expected after '$'"},
      {u"?", 7, u"unexpected '?'"},
      {u"\u00A0", 7, u"unexpected character #160"},
      {u"'a' + 1", 13, u"string expected but number found"},
      {u"[a b]", 10, u"',' or ']' expected but identifier 'b' found"},
      {u"[1]", 8, u"set element expected but number found"},
      {u"(1 2", 11, u"value expected but end of file found"},
      {u"< A = 1 >", 9, u"'item' or '>' expected"},
      {u"{ 0G }", 10, u"hexadecimal digit expected but 'G' found"},
      {u"Module.", 14, u"identifier expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.Value));
    try {
      // No closing "end" is appended; every case must fail before the parser would need one.
      ParseResource(u"object A: T\n  X = " + String(c.Value), u"t.kvr");
      // Records a failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const EResourceError& e) {
      EXPECT_EQ(e.Line(), 2);
      EXPECT_EQ(e.Column(), c.Column);
      // A prefix match, so the parser may add more after the expected detail; what() is printed on
      // a mismatch.
      EXPECT_TRUE(StartsWith(e.Detail(), c.Detail)) << e.what();
    }
  }
}
