// The edit and the memo: typing, selection, the clipboard and its messages, the limits
// (MaxLength, CharCase, ReadOnly), AutoSelect and RecreateWnd.
#include "StdCtrlsTestSupport.h"
#include "platform/stdctrls/Clipboard.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

struct TEditFixture : test::TFormFixture {
  // Members are built in order: the clipboard exists before the scope takes its address. They are
  // destroyed in reverse, so the scope ends before the clipboard does.
  TInProcessClipboard clipboard;
  TClipboardScope clipboardScope{&clipboard};
  TEdit* edit = Add<TEdit>(10, 10, 200, 24);
  TEdit* other = Add<TEdit>(10, 50, 200, 24);
  int changes = 0;
  TEditFixture() {
    edit->OnChange = [this](TObject*) { ++changes; };
    edit->SetFocus();
  }
};

TEST(Edit, TypingInsertsAtTheCaretFiresOnChangeAndSetsModified) {
  TEditFixture f;
  f.edit->SetText(u"world");
  EXPECT_FALSE(f.edit->Modified());
  EXPECT_EQ(f.edit->CaretPos(), 0);  // a set text puts the caret at the start
  // The counter is reset so that only the typed characters are counted.
  f.changes = 0;
  f.ui.TypeText(u"Привет, ");
  EXPECT_EQ(f.edit->Text(), u"Привет, world");
  // One OnChange for each of the eight typed characters.
  EXPECT_EQ(f.changes, 8);
  EXPECT_TRUE(f.edit->Modified());
  f.ui.PressKey(VK_END);
  f.ui.PressKey(VK_BACK);
  f.ui.PressKey(VK_HOME);
  f.ui.PressKey(VK_DELETE);
  // End and Backspace drop the final "d", and Home and Delete drop the leading "П".
  EXPECT_EQ(f.edit->Text(), u"ривет, worl");
  f.edit->SetText(u"again");
  EXPECT_FALSE(f.edit->Modified());
}

TEST(Edit, SelectionAndClipboardOperations) {
  struct TCase {
    const char* Name;
    int Start, Length;
    uint32_t Msg;
    const char16_t* Clip;      // on the clipboard before
    const char16_t* Text;      // after
    const char16_t* ClipAfter;
    // Caret after each message: a cut or clear puts it at the selection start (2, 0). A copy
    // leaves it at the selection end (2+3=5). A paste puts it after the inserted text (2+2=4, and
    // 9+2=11, since only "12" goes in).
    int Caret;
  } cases[] = {
      {"cut", 2, 3, WM_CUT, u"x", u"ab fgh", u"cde", 2},
      {"copy", 2, 3, WM_COPY, u"x", u"abcde fgh", u"cde", 5},
      {"paste over the selection", 2, 3, WM_PASTE, u"XY", u"abXY fgh", u"XY", 4},
      {"paste keeps the first line only", 9, 0, WM_PASTE, u"12\r\n34", u"abcde fgh12", u"12\r\n34", 11},
      {"clear", 0, 6, WM_CLEAR, u"x", u"fgh", u"x", 0},
      {"cut without a selection", 4, 0, WM_CUT, u"x", u"abcde fgh", u"x", 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditFixture f;
    f.edit->SetText(u"abcde fgh");
    f.clipboard.SetAsText(c.Clip);
    f.edit->SetSelStart(c.Start);
    f.edit->SetSelLength(c.Length);
    // Confirms the selection before the message, so a wrong result points to the message and not
    // to the set-up.
    EXPECT_EQ(f.edit->SelText(), String(u"abcde fgh").substr(size_t(c.Start), size_t(c.Length)));
    f.edit->Perform(c.Msg);
    EXPECT_EQ(f.edit->Text(), c.Text);
    EXPECT_EQ(f.clipboard.AsText(), c.ClipAfter);
    EXPECT_EQ(f.edit->CaretPos(), c.Caret);
  }
}

TEST(Edit, UndoSwapsWithTheTextBeforeTheLastChange) {
  TEditFixture f;
  f.edit->SetText(u"abc");
  EXPECT_FALSE(f.edit->CanUndo());
  f.edit->SelectAll();
  f.edit->CutToClipboard();
  EXPECT_EQ(f.edit->Text(), u"");
  f.edit->Undo();
  EXPECT_EQ(f.edit->Text(), u"abc");
  // Undo swaps with a single saved text, so a second Undo brings the cut back.
  f.edit->Undo();
  EXPECT_EQ(f.edit->Text(), u"");
}

TEST(Edit, KeyboardClipboardKeysGoThroughTheMessagesADescendantSees) {
  TEditFixture f;
  f.edit->SetText(u"one two");
  f.clipboard.SetAsText(u"PASTED");
  // A handler of WM_PASTE refuses every paste, from any key.
  std::vector<uint32_t> seen;
  auto previous = f.edit->WindowProc;
  f.edit->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_PASTE || m.Msg == WM_COPY || m.Msg == WM_CUT) seen.push_back(m.Msg);
    // Dropping WM_PASTE here refuses both Ctrl+V and Shift+Insert, which proves the keys go
    // through the message rather than pasting directly.
    if (m.Msg == WM_PASTE) return;
    previous(m);
  };
  f.ui.PressKey('V', {ssCtrl});
  f.ui.PressKey(VK_INSERT, {ssShift});
  EXPECT_EQ(f.edit->Text(), u"one two");
  f.ui.PressKey(VK_END);
  // Shift+Ctrl+Left from the end selects back to the start of the last word.
  f.ui.PressKey(VK_LEFT, {ssShift, ssCtrl});  // selects "two"
  EXPECT_EQ(f.edit->SelText(), u"two");
  f.ui.PressKey('C', {ssCtrl});
  EXPECT_EQ(f.clipboard.AsText(), u"two");
  f.ui.PressKey(VK_DELETE, {ssShift});  // cut
  EXPECT_EQ(f.edit->Text(), u"one ");
  // Each clipboard key arrived as its message, in the order pressed.
  EXPECT_EQ(seen, (std::vector<uint32_t>{WM_PASTE, WM_PASTE, WM_COPY, WM_CUT}));
  f.edit->WindowProc = previous;
}

TEST(Edit, MaxLengthLimitsTheUserButNotTheProgram) {
  TEditFixture f;
  f.edit->SetMaxLength(5);
  f.ui.TypeText(u"abcdefg");
  EXPECT_EQ(f.edit->Text(), u"abcde");
  f.edit->SetSelStart(1);
  f.edit->SetSelLength(1);
  f.clipboard.SetAsText(u"XYZ");
  // Replacing one character leaves room for one, so only the "X" of "XYZ" goes in.
  f.edit->PasteFromClipboard();  // replaces one character: room for one more
  EXPECT_EQ(f.edit->Text(), u"aXcde");
  f.edit->SetText(u"longer than five");
  // SetText ignores MaxLength.
  EXPECT_EQ(f.edit->Text(), u"longer than five");
}

TEST(Edit, CharCaseFoldsWhatIsTypedPastedAndSet) {
  TEditFixture f;
  f.edit->SetCharCase(ecUpperCase);
  f.ui.TypeText(u"abя");
  f.clipboard.SetAsText(u"ёж");
  f.edit->PasteFromClipboard();
  EXPECT_EQ(f.edit->Text(), u"ABЯЁЖ");
  f.edit->SetText(u"Mixed Ёлка");
  EXPECT_EQ(f.edit->Text(), u"MIXED ЁЛКА");
  f.edit->SetCharCase(ecLowerCase);
  // Changing CharCase also folds the text that is already there.
  EXPECT_EQ(f.edit->Text(), u"mixed ёлка");
}

TEST(Edit, ReadOnlyRefusesChangesButSelectsAndCopies) {
  TEditFixture f;
  f.edit->SetText(u"fixed");
  f.edit->SetReadOnly(true);
  f.ui.TypeText(u"x");
  f.ui.PressKey(VK_BACK);
  f.edit->SelectAll();
  f.edit->CutToClipboard();
  EXPECT_EQ(f.edit->Text(), u"fixed");
  // The fixture's clipboard starts empty, so an empty clipboard proves the refused cut copied
  // nothing.
  EXPECT_FALSE(f.clipboard.HasText());
  f.edit->CopyToClipboard();
  EXPECT_EQ(f.clipboard.AsText(), u"fixed");
  EXPECT_FALSE(f.edit->Modified());
}

TEST(Edit, AutoSelectSelectsAllWhenTabbedIntoButNotWhenClicked) {
  TEditFixture f;
  f.other->SetText(u"tabbed");
  // Focus starts in edit, so Tab moves it to other, which then has all six characters selected.
  f.ui.Tab();
  ASSERT_TRUE(f.other->Focused());
  EXPECT_EQ(f.other->SelLength(), 6);
  f.edit->SetText(u"clicked");
  f.ui.Click(*f.edit, {4, 10});
  ASSERT_TRUE(f.edit->Focused());
  // A click places the caret and selects nothing.
  EXPECT_EQ(f.edit->SelLength(), 0);
}

TEST(Edit, RecreateWndKeepsTextSelectionAndModified) {
  TEditFixture f;
  f.ui.TypeText(u"keep me");
  f.edit->SetSelStart(2);
  f.edit->SetSelLength(3);
  f.edit->RecreateWnd();
  EXPECT_EQ(f.edit->Text(), u"keep me");
  EXPECT_EQ(f.edit->SelStart(), 2);
  EXPECT_EQ(f.edit->SelLength(), 3);
  EXPECT_TRUE(f.edit->Modified());
  f.edit->SetBorderStyle(bsNone);  // recreates the window too
  // "ep " is characters 2 to 4 of "keep me", so the selection also survived the second recreation.
  EXPECT_EQ(f.edit->SelText(), u"ep ");
}

TEST(Memo, LinesAndTextStayInStepAndTheCaretMovesByLines) {
  test::TFormFixture f;
  auto* memo = f.Add<TMemo>(10, 10, 200, 100);
  memo->Lines()->Add(u"first");
  memo->Lines()->Add(u"2nd");
  // Lines and Text hold the same content, with the lines joined by CRLF.
  EXPECT_EQ(memo->Text(), u"first\r\n2nd");
  memo->SetFocus();
  f.ui.PressKey(VK_END, {ssCtrl});
  f.ui.TypeText(u"\nthird");
  ASSERT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Lines()->Strings(2), u"third");
  // Up from column 5 of "third" lands at the end of "2nd", then at column 3 of "first".
  f.ui.PressKey(VK_UP);
  // The column is clamped to 3 on the shorter "2nd", and that 3, not the original 5, is what
  // carries up to "first".
  EXPECT_EQ(memo->CaretPoint(), (TPoint{3, 1}));
  f.ui.PressKey(VK_UP);
  EXPECT_EQ(memo->CaretPoint(), (TPoint{3, 0}));
  f.ui.PressKey(VK_BACK);
  // Backspace at column 3 of "first" removes the "r".
  EXPECT_EQ(memo->Lines()->Strings(0), u"fist");
  f.ui.PressKey(VK_DOWN);
  f.ui.PressKey(VK_HOME);
  // Down and Home put the caret at the start of "2nd", where Backspace removes the line break.
  f.ui.PressKey(VK_BACK);  // joins the lines
  EXPECT_EQ(memo->Lines()->Strings(0), u"fist2nd");
  EXPECT_EQ(memo->Lines()->Count(), 2);
}

}  // namespace
}  // namespace kv
