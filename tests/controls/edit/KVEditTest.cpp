// The edit: Enter and the default button, the lookup check on exit, texts handed back by lists,
// the pull-down and F1 help through the lookup list hook, the boolean kinds and the first click.
#include "EditTestSupport.h"
#include "controls/ControlOptions.h"
#include "lookups/LookUpListHook.h"
#include "platform/rtl/StringTable.h"
#include "platform/stdctrls/Buttons.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::test {
namespace {

// The members are set up after the base constructor, so both edits land on an already shown form.
// Moving the focus to other is how the tests make edit run its exit checks.
struct TKVEditFixture : TEditFormFixture {
  TKVEdit* edit = Add<TKVEdit>(10, 10);
  TKVEdit* other = Add<TKVEdit>(10, 50);
};

TEST(KVEdit, EnterCommitsAndPressesTheDefaultButtonUnlessTheTextMustNotBeLeft) {
  struct TCase {
    const char* Name;
    bool HasDefault, Enabled, Visible;
    const char16_t* Typed;
    // DontExit feeds DontExitIfWrongData. Typed is what goes into the numeric edit, so "abc" is
    // refused text.
    bool DontExit;
    int Clicks, ParentEnters;
  } cases[] = {
      {"default button", true, true, true, u"5", false, 1, 0},
      {"no default button: the parent gets Enter", false, true, true, u"5", false, 0, 1},
      {"disabled default button", true, false, true, u"5", false, 0, 1},
      {"hidden default button", true, true, false, u"5", false, 0, 1},
      {"refused text that may be left", true, true, true, u"abc", false, 1, 0},
      {"refused text that must not be left", true, true, true, u"abc", true, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case builds its own form, so one case's default button or handlers never reach the
    // next.
    TEditFormFixture f;
    auto* edit = f.Add<TKVNumEdit>(10, 10);
    auto* ok = f.Add<TButton>(10, 100, 75, 25);
    ok->SetDefault(c.HasDefault);
    ok->SetEnabled(c.Enabled);
    ok->SetVisible(c.Visible);
    int clicks = 0, parentEnters = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    // This counts only the Enter keys that reach the form, meaning neither the edit nor a default
    // button took them.
    f.form->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
      if (key == VK_RETURN) ++parentEnters;
    };
    edit->DontExitIfWrongData = c.DontExit;
    edit->SetFocus();
    f.ui.TypeText(c.Typed);
    f.ui.PressKey(VK_RETURN);
    EXPECT_EQ(clicks, c.Clicks);
    EXPECT_EQ(parentEnters, c.ParentEnters);
    // Whenever no button was clicked, the edit must keep the focus, including when refused text
    // must not be left.
    if (c.Clicks == 0) {
      EXPECT_TRUE(edit->Focused());  // the focus stays (a clicked button takes it)
    }
  }
}

TEST(KVEdit, LookUpKindAcceptsOnlyCaptionsOfItsLookUp) {
  struct TCase {
    const char16_t* Typed;
    bool Valid;
  } cases[] = {{u"Green", true}, {u"", true}, {u"Purple", false}, {u"Gr", false}, {u"g", true}};  // one letter: the first letter of a caption
  for (const TCase& c : cases) {
    TKVEditFixture f;
    auto lookUp = MakeColourLookUp();
    f.edit->ValueKind = fkLookUp;
    f.edit->SetLookUp(lookUp.get());
    f.edit->SetFocus();
    f.ui.TypeText(c.Typed);
    // Leaving the edit is what runs the lookup check.
    f.other->SetFocus();
    EXPECT_EQ(f.edit->Valid(), c.Valid);
    if (!c.Valid) {
      // A refused text gets the resource 2741 message with the typed text as its hint, along with
      // the colour checked next.
      EXPECT_EQ(f.edit->Hint(), Format(LoadStr(2741), {c.Typed}));
      EXPECT_EQ(f.edit->Color(), TColor(255));
    }
  }
}

// A plain-text edit with a lookup accepts anything until SetCheckLookUpOnExit(true). After that, a
// focus round trip with no new typing is enough to re-run the check.
TEST(KVEdit, TextEditChecksItsLookUpOnlyWhenAsked) {
  TKVEditFixture f;
  auto lookUp = MakeColourLookUp();
  f.edit->SetLookUp(lookUp.get());
  f.edit->SetFocus();
  f.ui.TypeText(u"Purple");
  f.other->SetFocus();
  EXPECT_TRUE(f.edit->Valid());
  f.edit->SetCheckLookUpOnExit(true);
  f.edit->SetFocus();
  f.other->SetFocus();
  EXPECT_FALSE(f.edit->Valid());
  // The lookup going away leaves the edit without one.
  lookUp.reset();
  EXPECT_EQ(f.edit->LookUp(), nullptr);
}

// Recognised input such as "1" or "Лож" is rewritten to resource 3031 or 3032. Unknown text stays
// as typed and is refused. Empty text is accepted unless the edit is Required.
TEST(KVEdit, BooleanKindsTakeTheCanonicalText) {
  struct TCase {
    bool Required;
    const char16_t* Typed;
    bool Valid;
    String Text;
  } cases[] = {
      {false, u"1", true, LoadStr(3031)},  {false, u"Лож", true, LoadStr(3032)}, {false, u"", true, u""},
      {false, u"perhaps", false, u"perhaps"}, {true, u"", false, u""},
  };
  for (const TCase& c : cases) {
    TKVEditFixture f;
    f.edit->ValueKind = fkBoolean;
    f.edit->Required = c.Required;
    f.edit->SetFocus();
    f.ui.TypeText(c.Typed);
    f.other->SetFocus();
    EXPECT_EQ(f.edit->Valid(), c.Valid);
    EXPECT_EQ(f.edit->Text(), c.Text);
  }
}

TEST(KVEdit, TextsFromListsReplaceOrInsert) {
  TKVEditFixture f;
  f.edit->SetText(u"old");
  // A text made only of line breaks changes nothing and leaves Modified false.
  f.edit->ReplaceTextFromList(nullptr, u"\n\n", u"");
  EXPECT_EQ(f.edit->Text(), u"old");
  EXPECT_FALSE(f.edit->Modified());
  // The tab becomes a space, and all 9 characters of the new text end up selected.
  f.edit->ReplaceTextFromList(nullptr, u"two\tparts", u"");
  EXPECT_EQ(f.edit->Text(), u"two parts");
  EXPECT_TRUE(f.edit->Modified());
  EXPECT_EQ(f.edit->SelLength(), 9);
  // With the prefix "m/", "kg" stays "kg". "a m/ b" contains the prefix, so it becomes "m/a m/ b".
  f.edit->ReplaceTextFromList(nullptr, u"kg", u"m/");  // the prefix is kept only for a text that has it
  EXPECT_EQ(f.edit->Text(), u"kg");
  f.edit->ReplaceTextFromList(nullptr, u"a m/ b", u"m/");
  EXPECT_EQ(f.edit->Text(), u"m/a m/ b");
  f.edit->SetText(u"ab");
  f.edit->SetSelStart(1);
  // Inserting at caret 1 turns "ab" into "aXYb". The caret ends after the insert, at 1 + 2 = 3,
  // and the edit takes the focus.
  f.edit->InsertTextFromList(nullptr, u"XY", u"");
  EXPECT_EQ(f.edit->Text(), u"aXYb");
  EXPECT_EQ(f.edit->CaretPos(), 3);
  EXPECT_TRUE(f.edit->Focused());
  f.edit->InsertTextFromList(nullptr, u"\n\n", u"");
  EXPECT_EQ(f.edit->Text(), u"aXYb");
  // A read-only edit ignores both the replace and the insert.
  f.edit->SetReadOnly(true);
  f.edit->ReplaceTextFromList(nullptr, u"new", u"");
  f.edit->InsertTextFromList(nullptr, u"new", u"");
  EXPECT_EQ(f.edit->Text(), u"aXYb");
}

TEST(KVEdit, TypedControlCharactersBecomeSpaces) {
  TKVEditFixture f;
  // Tab and carriage return become spaces even when the text is set directly.
  f.edit->SetText(u"a\tb\rc");
  EXPECT_EQ(f.edit->Text(), u"a b c");
}

TEST(KVEdit, DotsButtonPullsDownThroughTheHandlerOrTheLookUpList) {
  TKVEditFixture f;
  f.edit->SetButtonStyle(btnsDots);
  std::vector<TLookUpListRequest> requests;
  // The hook records each request and answers at once by handing "Blue" back through OnSetText.
  TLookUpListHookScope hook([&](const TLookUpListRequest& r) {
    requests.push_back(r);
    if (r.OnSetText) r.OnSetText(nullptr, u"Blue", u"");
    return true;
  });
  // Without a lookup and a handler the button asks for help: the hint as a help text.
  f.edit->SetHint(u"Colour|The colour of the part");
  // With no lookup and no handler, the click opens one message box holding the part of the hint
  // after '|'.
  f.ui.Click(*f.edit, TEditFormFixture::ButtonPoint(*f.edit, true));
  ASSERT_EQ(f.ui.Boxes().Boxes().size(), 1u);
  EXPECT_EQ(f.ui.Boxes().LastBox().Text, u"The colour of the part");
  EXPECT_TRUE(f.edit->Focused());
  // With a lookup: its list, handing the chosen caption back.
  auto lookUp = MakeColourLookUp();
  f.edit->SetLookUp(lookUp.get());
  // With a lookup, one list request asks for captions, and its answer becomes the edit's text.
  f.ui.Click(*f.edit, TEditFormFixture::ButtonPoint(*f.edit, true));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].LookUp, lookUp.get());
  EXPECT_EQ(requests[0].ReturnStr, rsCaption);
  EXPECT_EQ(f.edit->Text(), u"Blue");
  // A handler replaces both, with the edit's place on the screen.
  TRect got;
  // Once OnPullDown is set, the hook is not called again. The handler gets the whole window's
  // screen rectangle, because client point (-inset.Left, -inset.Top) is the window's top-left
  // corner.
  f.edit->OnPullDown = [&](TObject*, const TSetTextEvent&, const String&, int x, int y, int w, int h) {
    got = Bounds(x, y, w, h);
  };
  f.ui.Click(*f.edit, TEditFormFixture::ButtonPoint(*f.edit, true));
  EXPECT_EQ(requests.size(), 1u);
  const TRect inset = f.edit->ClientInWindow();
  EXPECT_EQ(got, Bounds(f.edit->ClientToScreen({-inset.Left, -inset.Top}).X,
                        f.edit->ClientToScreen({-inset.Left, -inset.Top}).Y, f.edit->Width(), f.edit->Height()));
  // Read-only: no button, no pull-down.
  f.edit->SetReadOnly(true);
  EXPECT_FALSE(f.edit->HasButton());
}

TEST(KVEdit, F1ShowsTheHintOrTheLookUpHelpList) {
  TKVEditFixture f;
  std::vector<TLookUpListRequest> requests;
  TLookUpListHookScope hook([&](const TLookUpListRequest& r) {
    requests.push_back(r);
    return true;
  });
  auto lookUp = MakeColourLookUp();
  f.edit->SetLookUp(lookUp.get());
  f.form->SetHelpContext(77);
  f.edit->SetFocus();
  // With no hint and a help context on the form, F1 goes to the lookup list and opens no box.
  f.ui.PressKey(VK_F1);  // no hint: the lookup's list
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(f.ui.Boxes().Boxes().empty());
  f.edit->SetHint(u"Colour|Pick a colour");
  // Once a hint exists, F1 shows its text after '|' instead, and the form's help context is
  // restored afterwards.
  f.ui.PressKey(VK_F1);  // a hint: the hint
  EXPECT_EQ(requests.size(), 1u);
  ASSERT_EQ(f.ui.Boxes().Boxes().size(), 1u);
  EXPECT_EQ(f.ui.Boxes().LastBox().Text, u"Pick a colour");
  EXPECT_EQ(f.form->HelpContext(), 77);  // put back
  int helps = 0;
  // An OnHelp handler takes F1 over.
  f.edit->OnHelp = [&](TObject*, const TSetTextEvent&, const String&) { ++helps; };
  f.ui.PressKey(VK_F1);
  EXPECT_EQ(helps, 1);
}

TEST(KVEdit, FirstClickSelectsAllLaterClicksPlaceTheCaret) {
  TKVEditFixture f;
  f.edit->SetText(u"some text");
  f.other->SetFocus();
  // The first click, coming from another control, selects all 9 characters. The second click on
  // the now focused edit leaves no selection.
  f.ui.Click(*f.edit, {5, 5});
  EXPECT_TRUE(f.edit->Focused());
  EXPECT_EQ(f.edit->SelLength(), 9);
  f.ui.Click(*f.edit, {5, 5});
  EXPECT_EQ(f.edit->SelLength(), 0);
}

TEST(KVEdit, HintsFollowTheHintSwitch) {
  TKVEditFixture f;
  f.edit->SetHint(u"hint");
  f.edit->SetShowHint(true);
  {
    // With ShowHint true throughout, the global switch alone decides the answer to CM_HINTSHOW:
    // nonzero while off, zero while on.
    TShowControlHintsScope off(false);
    EXPECT_NE(f.edit->Perform(CM_HINTSHOW), 0);
  }
  TShowControlHintsScope on(true);
  EXPECT_EQ(f.edit->Perform(CM_HINTSHOW), 0);
}

}  // namespace
}  // namespace kv::test
