// The rich document: runs stay minimal whatever the edits, new text takes the attributes a rich
// edit gives it, lines are paragraphs.
#include "platform/richedit/RichDocument.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TRichAttributes Bold() {
  TRichAttributes a;
  a.Style.Include(TFontStyle::fsBold);
  return a;
}

// "plain BOLD plain": three runs.
TRichDocument Sample() {
  TRichDocument d;
  d.Append(u"plain ", TRichAttributes());
  d.Append(u"BOLD", Bold());
  d.Append(u" plain", TRichAttributes());
  return d;
}

TEST(RichDocument, ReplacedTextTakesTheFirstReplacedCharactersAttributes) {
  TRichDocument d = Sample();
  d.Replace(6, 4, u"heavy");  // the whole bold word
  EXPECT_EQ(d.Text(), u"plain heavy plain");
  ASSERT_EQ(d.Runs().size(), 3u);
  EXPECT_EQ(d.Runs()[1], (TRichRun{5, Bold()}));

  d.Replace(11, 0, u"!");  // an insertion takes the character before it: bold
  EXPECT_EQ(d.Runs()[1].Length, 6);
  d.Replace(0, 0, u">");  // at the start: the first character's
  EXPECT_EQ(d.Runs()[0], (TRichRun{7, TRichAttributes()}));
}

TEST(RichDocument, RunsMergeWhenTheirAttributesBecomeEqual) {
  TRichDocument d = Sample();
  TRichAttrChange notBold;
  notBold.Bold = false;
  d.ApplyAttributes(6, 4, notBold);
  ASSERT_EQ(d.Runs().size(), 1u);
  EXPECT_EQ(d.Runs()[0].Length, 16);
  // Deleting a whole run joins its neighbours too.
  TRichDocument e = Sample();
  e.Delete(6, 4);
  ASSERT_EQ(e.Runs().size(), 1u);
  e.Delete(0, e.Length());
  EXPECT_TRUE(e.Runs().empty());
  EXPECT_EQ(e.AttributesAt(0), e.DefaultAttributes());
}

TEST(RichDocument, RangesOutsideTheTextAreRefused) {
  TRichDocument d = Sample();
  EXPECT_THROW(d.Replace(17, 0, u"x"), ERangeError);
  EXPECT_THROW(d.Replace(10, 7, u"x"), ERangeError);
  EXPECT_THROW(d.ApplyAttributes(-1, 2, {}), ERangeError);
  EXPECT_EQ(d.Text(), u"plain BOLD plain");
}

TEST(RichDocument, NewDefaultsRestyleOnlyTextWithoutAttributesOfItsOwn) {
  TRichDocument d = Sample();
  TRichAttributes big;
  big.Size = 20;
  d.SetDefaultAttributes(big);
  EXPECT_EQ(d.Runs()[0].Attr.Size, 20);
  EXPECT_EQ(d.Runs()[1].Attr.Size, 8);  // bold text keeps its own
}

TEST(RichDocument, LinesAreParagraphs) {
  TRichDocument d;
  d.SetText(u"one\r\ntwo\r\n\r\nfour");
  EXPECT_EQ(d.LineCount(), 4);
  EXPECT_EQ(d.LineText(1), u"two");
  EXPECT_EQ(d.LineText(2), u"");
  EXPECT_EQ(d.LineStart(3), 12);
  EXPECT_EQ(d.LineAt(12), 3);
  EXPECT_EQ(d.LineAt(4), 0);  // the break belongs to its line
  EXPECT_THROW(d.LineStart(4), ERangeError);

  const struct {
    int Line;
    const char16_t* After;
  } cases[] = {
      {0, u"two\r\n\r\nfour"},
      {2, u"one\r\ntwo\r\nfour"},
      {3, u"one\r\ntwo\r\n"},  // the last line takes the break before it
  };
  for (const auto& c : cases) {
    TRichDocument e = d;
    e.DeleteLine(c.Line);
    EXPECT_EQ(e.Text(), c.After) << "line " << c.Line;
  }
  TRichDocument one;
  one.SetText(u"only");
  one.DeleteLine(0);
  EXPECT_EQ(one.Text(), u"");
}

TEST(RichDocument, FindLooksInsideTheSpan) {
  TRichDocument d;
  d.SetText(u"Tag {a} and {A}");
  EXPECT_EQ(d.Find(u"{a}", 0), 4);
  EXPECT_EQ(d.Find(u"{a}", 5), 12);          // without case by default
  EXPECT_EQ(d.Find(u"{a}", 5, -1, true), -1);
  EXPECT_EQ(d.Find(u"{a}", 0, 6), -1);       // must end inside the span
  EXPECT_EQ(d.Find(u"", 0), -1);
  EXPECT_EQ(d.Find(u"{A}", 100), -1);
}

}  // namespace
}  // namespace kv
