/*
 * Tests TStringList: sorted insertion without case and the Duplicates modes, lines that carry
 * objects (freed by an owning list), splitting and joining as line-break, comma and delimited
 * text, name=value lines, change events held back by BeginUpdate, and Assign. TCounted counts live
 * instances through a shared int, so a test can see exactly when an owning list frees its objects.
 */
#include "platform/classes/Strings.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class TCounted : public TObject {
 public:
  // Each construction adds one to the shared counter and each destruction takes one off, so the
  // counter reads the number alive.
  explicit TCounted(int* alive) : FAlive(alive) { ++*FAlive; }
  ~TCounted() override { --*FAlive; }

 private:
  int* FAlive;
};

std::vector<String> Lines(const TStrings& s) {
  std::vector<String> out;
  for (int i = 0; i < s.Count(); ++i) out.push_back(s.Strings(i));
  return out;
}

}  // namespace

TEST(StringListTest, SortedAddFindsItsPlaceWithoutCase) {
  TStringList list;
  list.SetSorted(true);
  for (const char16_t* s : {u"pear", u"Apple", u"ёж", u"banana", u"Ёлка"}) list.Add(s);
  // Ordering ignores case, so "Apple" precedes "banana". Cyrillic follows Latin, and "ёж" precedes
  // "Ёлка" since ж sorts before л.
  EXPECT_EQ(Lines(list), (std::vector<String>{u"Apple", u"banana", u"pear", u"ёж", u"Ёлка"}));
  int index = -1;
  EXPECT_TRUE(list.Find(u"BANANA", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(list.Find(u"cherry", index));
  // A failed Find still sets index to the insertion point: "cherry" falls between banana at 1 and
  // pear at 2.
  EXPECT_EQ(index, 2);  // where it would go
  EXPECT_EQ(list.IndexOf(u"PEAR"), 2);
  EXPECT_EQ(list.IndexOf(u"plum"), -1);
  // On a sorted list Add chooses the position, so Insert and Put at a given index are refused.
  EXPECT_THROW(list.Insert(0, u"x"), EStringListError);
  EXPECT_THROW(list.Put(0, u"x"), EStringListError);
}

TEST(StringListTest, DuplicatesDecideWhatAnEqualLineDoes) {
  struct Case {
    TDuplicates Mode;
    std::vector<String> Expected;
    bool Throws;
  };
  // With "a" present, dupIgnore drops "A" silently, dupAccept places "A" before "a", and dupError
  // throws and leaves the list as it was.
  for (const Case& c : {Case{dupIgnore, {u"a", u"B"}, false}, Case{dupAccept, {u"A", u"a", u"B"}, false},
                        Case{dupError, {u"a", u"B"}, true}}) {
    TStringList list;
    list.SetSorted(true);
    list.Duplicates = c.Mode;
    list.Add(u"B");
    list.Add(u"a");
    if (c.Throws)
      EXPECT_THROW(list.Add(u"A"), EStringListError);
    else
      list.Add(u"A");
    EXPECT_EQ(Lines(list), c.Expected) << c.Mode;
  }
  // With equal lines present, Find answers the first of them.
  TStringList list;
  list.SetSorted(true);
  list.Duplicates = dupAccept;
  for (const char16_t* s : {u"x", u"m", u"M", u"m", u"a"}) list.Add(s);
  int index;
  ASSERT_TRUE(list.Find(u"m", index));
  // The list reads a, m, M, m, x, and Find returns the first equal line at 1.
  EXPECT_EQ(index, 1);
  // Case-sensitive comparison re-sorts and tells "m" from "M".
  list.SetCaseSensitive(true);
  // After re-sorting with case, "M" comes before both "m" lines, and "X" no longer matches "x".
  EXPECT_EQ(list.IndexOf(u"M"), 0);
  EXPECT_EQ(list.IndexOf(u"X"), -1);
}

TEST(StringListTest, ObjectsGoWithTheirLinesAndOwnedOnesAreFreed) {
  int alive = 0;
  {
    // An owning list frees an object when its line is deleted or cleared, or when the list is
    // destroyed.
    TStringList list(true);
    list.AddObject(u"one", new TCounted(&alive));
    list.AddObject(u"two", new TCounted(&alive));
    TObject* three = new TCounted(&alive);
    list.AddObject(u"three", three);
    // Exchange moves each object with its line, so "three" and its object are now at 0.
    list.Exchange(0, 2);
    EXPECT_EQ(list.Objects(0), three);
    EXPECT_EQ(list.IndexOfObject(three), 0);
    list.Delete(0);
    // Deleting "three" freed its object: three alive became two.
    EXPECT_EQ(alive, 2);
    list.AddObject(u"four", new TCounted(&alive));
    list.Clear();
    // "four" brought the count to three, and Clear freed all of them.
    EXPECT_EQ(alive, 0);
    list.AddObject(u"five", new TCounted(&alive));
  }
  // The owning list's destructor freed "five".
  EXPECT_EQ(alive, 0);
  TStringList plain;
  TCounted kept(&alive);
  plain.AddObject(u"x", &kept);
  // A plain list does not own its objects, so kept stays alive, and the index is then past the
  // end.
  plain.Delete(0);
  EXPECT_EQ(alive, 1);
  EXPECT_THROW(plain.Objects(0), EStringListError);
}

TEST(StringListTest, TextSplitsAtAnyLineBreak) {
  TStringList list;
  // "\r\n", "\r" and "\n" each end a line, so "\n\n" yields an empty line. The final break does
  // not add an empty last line, while Text writes "\r\n" after every line.
  list.SetText(u"a\r\nb\rc\n\nd\r\n");
  EXPECT_EQ(Lines(list), (std::vector<String>{u"a", u"b", u"c", u"", u"d"}));
  EXPECT_EQ(list.Text(), u"a\r\nb\r\nc\r\n\r\nd\r\n");
  list.SetText(u"");
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringListTest, CommaTextQuotesWhatWouldSplitAndReadsBack) {
  struct Case {
    std::vector<String> Lines;
    String Text;
  };
  // Lines with a blank, a quote (doubled) or a comma are quoted. A lone empty line is written as
  // "\"\"" to tell it from an empty list, and a trailing empty line as a final comma.
  for (const Case& c : {Case{{u"a", u"b c", u"d\"e", u"", u"f,g"}, u"a,\"b c\",\"d\"\"e\",,\"f,g\""},
                        Case{{u""}, u"\"\""}, Case{{}, u""}, Case{{u"x", u""}, u"x,"}}) {
    TStringList list;
    for (const String& s : c.Lines) list.Add(s);
    EXPECT_EQ(list.CommaText(), c.Text);
    TStringList back;
    back.SetCommaText(c.Text);
    EXPECT_EQ(Lines(back), c.Lines) << StringToUtf8(c.Text);
  }
  // Unquoted blanks separate lines too; a strict delimiter keeps them.
  TStringList list;
  // Unquoted blanks split lines and surrounding blanks are dropped, so "  one two,three " gives
  // three lines.
  list.SetCommaText(u"  one two,three ,\"four\"");
  EXPECT_EQ(Lines(list), (std::vector<String>{u"one", u"two", u"three", u"four"}));
  list.Delimiter = u';';
  // With StrictDelimiter only ';' splits, and "a b" stays one line both ways.
  list.StrictDelimiter = true;
  list.SetDelimitedText(u"a b;c");
  EXPECT_EQ(Lines(list), (std::vector<String>{u"a b", u"c"}));
  EXPECT_EQ(list.DelimitedText(), u"a b;c");
}

TEST(StringListTest, NamesAndValues) {
  TStringList list;
  list.SetText(u"Host=example\nPort=80\nplain");
  // Name lookup ignores case, and a line without '=' has an empty name.
  EXPECT_EQ(list.Values(u"PORT"), u"80");
  EXPECT_EQ(list.Names(2), u"");
  list.SetValue(u"Port", u"8080");
  list.SetValue(u"User", u"me");
  // An empty value removes the line, and an unknown name is appended at the end.
  list.SetValue(u"Host", u"");
  EXPECT_EQ(Lines(list), (std::vector<String>{u"Port=8080", u"plain", u"User=me"}));
  EXPECT_EQ(list.ValueFromIndex(0), u"8080");
}

TEST(StringListTest, ChangeEventsWaitForTheLastEndUpdate) {
  TStringList list;
  std::vector<String> events;
  list.OnChanging = [&](TObject*) { events.push_back(u"changing"); };
  list.OnChange = [&](TObject*) { events.push_back(u"change"); };
  // An Add outside any update fires both changing and change at once.
  list.Add(u"a");
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add(u"b");
  list.Delete(0);
  // The inner EndUpdate only lowers the count; change waits for the outer one.
  list.EndUpdate();
  EXPECT_EQ(events.size(), 3u);  // changing, change, and the changing of the first BeginUpdate
  list.EndUpdate();
  EXPECT_EQ(events, (std::vector<String>{u"changing", u"change", u"changing", u"change"}));
}

TEST(StringListTest, AssignCopiesLinesObjectsAndSeparators) {
  TStringList a;
  TObject marker;
  a.AddObject(u"x", &marker);
  a.Add(u"y");
  a.Delimiter = u';';
  TStringList b;
  b.Add(u"old");
  // Assign drops "old". The object pointer is copied, not the object, and the delimiter comes
  // along too.
  b.Assign(&a);
  EXPECT_TRUE(b.Equals(a));
  EXPECT_EQ(b.Objects(0), &marker);
  EXPECT_EQ(b.Delimiter, u';');
  // A null source throws EConvertError.
  EXPECT_THROW(b.Assign(nullptr), EConvertError);
}
