// The memo: F1 with and without a hint, the blank check, the error mark and the pull-down.
#include "EditTestSupport.h"
#include "platform/rtl/StringTable.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The second edit gives the tests somewhere to move the focus, so that leaving and re-entering the
// memo can be driven.
struct TMemoFixture : TEditFormFixture {
  TKVMemo* memo = Add<TKVMemo>(10, 10, 200, 80);
  TKVEdit* other = Add<TKVEdit>(10, 120);
};

TEST(KVMemo, F1ShowsTheLongPartOfTheHintAndIsSwallowed) {
  TMemoFixture f;
  f.memo->SetFocus();
  f.ui.PressKey(VK_F1);  // no hint: the platform's F1 (nothing shown here)
  EXPECT_TRUE(f.ui.Boxes().Boxes().empty());
  // The text after the bar is what F1 shows, as exactly one box; before the hint was set, F1 left
  // no box.
  f.memo->SetHint(u"Notes|Anything the driver should know");
  f.ui.PressKey(VK_F1);
  ASSERT_EQ(f.ui.Boxes().Boxes().size(), 1u);
  EXPECT_EQ(f.ui.Boxes().LastBox().Text, u"Anything the driver should know");
}

TEST(KVMemo, BlankCheckAndErrorMark) {
  TMemoFixture f;
  f.memo->SetNormalHint(u"Notes");
  f.other->SetFocus();
  // With false, the blank check only reports the result, with no box and no change of focus; with
  // true, one box appears and the memo takes the focus.
  EXPECT_FALSE(f.memo->CheckNotBlank(false));
  EXPECT_TRUE(f.ui.Boxes().Boxes().empty());
  EXPECT_FALSE(f.memo->CheckNotBlank(true));
  ASSERT_EQ(f.ui.Boxes().Boxes().size(), 1u);
  EXPECT_EQ(f.ui.Boxes().LastBox().Text, LoadStr(2737));
  EXPECT_TRUE(f.memo->Focused());
  f.memo->ErrorMessage = u"Say something";
  // One call gives one beep, marks the memo invalid, sets colour 255 and puts ErrorMessage in
  // place of the hint.
  f.memo->ShowError();
  EXPECT_EQ(f.beeps, 1);
  EXPECT_FALSE(f.memo->Valid());
  EXPECT_EQ(f.memo->Color(), TColor(255));
  EXPECT_EQ(f.memo->Hint(), u"Say something");
  // Leaving and entering again clears the mark, bringing back the normal hint "Notes" and the
  // clWindow colour.
  f.other->SetFocus();
  f.memo->SetFocus();
  EXPECT_TRUE(f.memo->Valid());
  EXPECT_EQ(f.memo->Hint(), u"Notes");
  EXPECT_EQ(f.memo->Color(), clWindow);
  f.memo->Lines()->Add(u"line");
  EXPECT_TRUE(f.memo->CheckNotBlank(true));
}

TEST(KVMemo, PullDownAndListTexts) {
  TMemoFixture f;
  String offered;
  // The handler receives the memo's current text and calls setText, whose two lines replace the
  // memo's content.
  f.memo->OnPullDown = [&](TObject*, const TSetTextEvent& setText, const String& text, int, int, int, int) {
    offered = text;
    setText(nullptr, u"first\r\nsecond", u"");
  };
  f.memo->SetText(u"x");
  f.memo->ButtonClick(0, 0, 10, 10);
  EXPECT_EQ(offered, u"x");
  EXPECT_EQ(f.memo->Lines()->Count(), 2);
  // Replacing with text made only of line breaks must still leave the count at 2.
  f.memo->ReplaceTextFromList(nullptr, u"\n\n", u"");
  EXPECT_EQ(f.memo->Lines()->Count(), 2);
  // A read-only memo does not call OnPullDown when its button is clicked, so offered stays empty.
  f.memo->SetReadOnly(true);
  offered.clear();
  f.memo->ButtonClick(0, 0, 10, 10);
  EXPECT_EQ(offered, u"");
}

}  // namespace
}  // namespace kv::test
