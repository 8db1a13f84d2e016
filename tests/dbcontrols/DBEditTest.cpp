// The data-aware edit: the default value shown and kept, the placeholder, the colours while focused,
// leaving with a text the field refuses (with and without DontExitControlIfWrongData), writing while
// typing.
#include "DBTestSupport.h"
#include "platform/app/VirtualKeys.h"
#include "platform/device/RecordingDevice.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

class DBEditTest : public DBControlTest {
 protected:
  // An integer field captioned Age that takes 0 to 150. A non-number is refused by the field's own
  // check.
  TKVIntegerField0* Age() {
    auto* age = Field<TKVIntegerField0>(u"Age");
    age->SetCaption(u"Age");
    age->SetMinValue(0);
    age->SetMaxValue(150);
    return age;
  }
  // Whether the last paint of the form drew text in colour.
  bool DrewText(const String& text, TColor color) {
    // Searches what UI.Recording kept for the form. Callers clear the recording and invalidate
    // first, so only the next paint is searched.
    for (const TDrawItem& item : UI.Recording(*Form).Items())
      if (item.Kind == TDrawKind::Text && item.Text == text && item.Color == color) return true;
    return false;
  }
};

TEST_F(DBEditTest, ADefaultIsShownUnfocusedAsAPlaceholderFocusedAndNeverWrittenByPassingThrough) {
  auto* age = Age();
  age->SetDefaultValue(18);
  int changes = 0;
  age->OnChange = [&](TObject*) { ++changes; };
  auto* edit = Add<TKVDBEdit>();
  edit->SetKVField(age);
  EXPECT_TRUE(edit->Visible());
  // Unfocused, the default shows as the edit's text, in the field's display font colour.
  EXPECT_TRUE(edit->ShowsDefault());
  EXPECT_EQ(edit->Text(), u"18");
  EXPECT_EQ(edit->Font().Color(), age->GetDisplayFontColor());

  // Focusing empties the text. The default is then only painted, as a placeholder, which DrewText
  // checks after a fresh paint.
  edit->SetFocus();
  EXPECT_EQ(edit->Text(), u"");
  UI.Recording(*Form).Clear();
  edit->Invalidate();
  EXPECT_TRUE(DrewText(u"18", PlaceholderColor));
  EXPECT_EQ(PlaceholderColor, TColor(50 | 178 << 8 | 50 << 16));

  // Passing through without typing writes nothing: OnChange stays silent, the field keeps its
  // default, and "18" is shown again.
  Leave();
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(age->IsDefaultValue());
  EXPECT_EQ(edit->Text(), u"18");

  // Typed and deleted again: the change cleared ShowsDefault, so leaving writes.
  edit->SetFocus();
  UI.TypeText(u"4");
  EXPECT_FALSE(edit->ShowsDefault());
  // Backspace removes the 4, leaving an empty text, before 42 is typed. Leaving then writes 42.
  UI.PressKey(VK_BACK);
  UI.TypeText(u"42");
  Leave();
  EXPECT_EQ(age->GetAsInteger(), 42);
  EXPECT_FALSE(age->IsDefaultValue());
}

TEST_F(DBEditTest, FocusedTheEditTakesTheFieldsEditColoursAndLeftItsDisplayColours) {
  auto* name = Field<TDataStringField>(u"Name");
  name->SetText(u"Ann");
  auto* edit = Add<TKVDBEdit>();
  edit->SetKVField(name);
  EXPECT_EQ(edit->Color(), name->GetDisplayBackgroundColor());
  edit->SetFocus();
  EXPECT_EQ(edit->Color(), name->GetEditBackgroundColor());
  EXPECT_EQ(edit->Font().Color(), name->GetEditFontColor());
  Leave();
  EXPECT_EQ(edit->Color(), name->GetDisplayBackgroundColor());
  EXPECT_EQ(edit->MaxLength(), 32768);
}

TEST_F(DBEditTest, LeavingWithATextTheFieldRefuses) {
  struct TCase {
    const char* Name;
    bool MustNotLeave;
    bool Rule;  // an OnCheckText rule refuses "13" (else the field's own number check refuses "abc")
  } cases[] = {{"number check, must not leave", true, false},
               {"OnCheckText rule, must not leave", true, true},
               {"number check, may leave", false, false},
               {"OnCheckText rule, may leave", false, true}};
  // Each case makes and deletes its own field and edit, so one case's binding and handlers never
  // reach the next.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* age = Age();
    age->SetAsInteger(30);
    age->SetDontExitControlIfWrongData(c.MustNotLeave);
    if (c.Rule)
      age->OnCheckText = [](TCustomKVField*, bool, bool, const String& text, uint8_t& result, bool&) {
        if (text == u"13") {
          CheckResult().Message = u"Unlucky";
          // Setting result and a CheckResult message refuses "13". The message becomes the text of
          // the box shown on leaving.
          result = 8;
        }
      };
    auto* edit = Add<TKVDBEdit>();
    edit->SetKVField(age);
    int exits = 0;
    age->OnControlExit = [&](TObject*, TKVBoundControl*) { ++exits; };
    // Counted before focusing, so the check below sees exactly the one box raised by the refusal.
    const size_t boxes = Boxes().Boxes().size();
    edit->SetFocus();
    edit->SelectAll();
    UI.TypeText(c.Rule ? u"13" : u"abc");
    Leave();
    // With DontExitControlIfWrongData, focus, the typed text and the old value 30 stay, and no
    // exit event fires. Without it, focus leaves, OnControlExit fires once, and the edit is marked
    // invalid in the field's error colour.
    if (c.MustNotLeave) {
      EXPECT_EQ(age->GetAsInteger(), 30);  // nothing written
      ASSERT_EQ(Boxes().Boxes().size(), boxes + 1);
      EXPECT_FALSE(IsBlank(Boxes().LastBox().Text));
      if (c.Rule) {
        EXPECT_EQ(Boxes().LastBox().Text, u"Unlucky");
      }
      EXPECT_TRUE(edit->Focused());
      EXPECT_EQ(exits, 0);
      EXPECT_EQ(edit->Text(), c.Rule ? u"13" : u"abc");
    } else {
      EXPECT_FALSE(edit->Focused());
      EXPECT_EQ(exits, 1);
      EXPECT_FALSE(edit->Valid());
      EXPECT_EQ(edit->Color(), age->ErrorColor());
    }
    delete edit;
    delete age;
  }
}

TEST_F(DBEditTest, AValidExitAfterARefusalRestoresTheDisplay) {
  auto* age = Age();
  age->SetDontExitControlIfWrongData(true);
  auto* edit = Add<TKVDBEdit>();
  edit->SetKVField(age);
  edit->SetFocus();
  UI.TypeText(u"abc");
  Leave();
  // The refusal kept focus, so SelectAll lets 77 replace "abc".
  ASSERT_TRUE(edit->Focused());
  edit->SelectAll();
  UI.TypeText(u"77");
  Leave();
  EXPECT_FALSE(edit->Focused());
  EXPECT_EQ(age->GetAsInteger(), 77);
  EXPECT_TRUE(edit->Valid());
  // A valid exit writes 77 and clears the invalid state, bringing back the display colour and the
  // field's hint.
  EXPECT_EQ(edit->Color(), age->GetDisplayBackgroundColor());
  EXPECT_EQ(edit->Hint(), FieldHintReference(*age));
}

TEST_F(DBEditTest, WritingWhileTypingKeepsTheTextAndTheCaret) {
  auto* name = Field<TDataStringField>(u"Name");
  name->SetText(u"abcdef");
  auto* edit = Add<TKVDBEdit>();
  // Set before binding, so every keystroke writes the field. The rewrite keeps the caret: typing
  // XY at position 3 leaves it at 5, and the mirror edit on the same field shows the text at once.
  edit->SetSetFieldDataOnChange(true);
  edit->SetKVField(name);
  auto* mirror = Add<TKVDBEdit>(50);
  mirror->SetKVField(name);
  edit->SetFocus();
  edit->SetSelStart(3);
  UI.TypeText(u"XY");
  EXPECT_EQ(name->GetText(), u"abcXYdef");
  EXPECT_EQ(edit->Text(), u"abcXYdef");
  EXPECT_EQ(edit->CaretPos(), 5);
  EXPECT_EQ(mirror->Text(), u"abcXYdef");
}

TEST_F(DBEditTest, MemoShowsLinesAndWritesOnExitOnlyWhenAsked) {
  auto* notes = Field<TDataStringField>(u"Notes");
  notes->SetText(u"first");
  auto* memo = Add<TKVDBMemo>();
  memo->SetKVField(notes);
  EXPECT_TRUE(memo->Visible());
  EXPECT_EQ(memo->Text(), u"first");
  memo->SetFocus();
  UI.PressKey(VK_END);
  // The typed \n reaches the field as \r\n.
  UI.TypeText(u"\nsecond");
  Leave();
  EXPECT_EQ(notes->GetText(), u"first\r\nsecond");
  // With SetFieldDataOnExit off, leaving writes nothing, so the typed x never reaches the field.
  memo->SetSetFieldDataOnExit(false);
  memo->SetFocus();
  UI.TypeText(u"x");
  Leave();
  EXPECT_EQ(notes->GetText(), u"first\r\nsecond");
}

}  // namespace
}  // namespace kv::test
