// The numeric edit: spin steps on the increment grid and at the limits, the auto-repeat of a held
// half on the virtual clock, integer rounding, leaving with a refused text and coming back, and the
// checks callers make.
#include "EditTestSupport.h"
#include "platform/rtl/StringTable.h"
#include "text/plain/TranslateText.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The numeric edit and a plain edit: moving the focus to the plain edit makes the numeric one run
// its leave checks.
struct TNumEditFixture : TEditFormFixture {
  TKVNumEdit* edit = Add<TKVNumEdit>(10, 10);
  TKVEdit* other = Add<TKVEdit>(10, 50);
};

// With increment 0.5, 7.3 spins up to 8.0 and down to 7.0. From 9 with increment 4, the step to 13
// is held at the maximum 10 and beeps, as a spin at 10 does. An undefined value is set to the
// minimum 3, or to 0 with no lower limit, and is not stepped further. Limits 10 and 0 limit
// nothing, so 20 goes to 21.
TEST(NumEdit, SpinStepsOnTheIncrementGridAndStopsAtTheLimits) {
  struct TCase {
    const char* Name;
    double Min, Max, Increment, Value;
    bool Up;
    double Expected;
    int Beeps;
  } cases[] = {
      {"up onto the grid and one step on", NO_LOWER_LIMIT, NO_UPPER_LIMIT, 0.5, 7.3, true, 8.0, 0},
      {"down onto the grid and one step back", NO_LOWER_LIMIT, NO_UPPER_LIMIT, 0.5, 7.3, false, 7.0, 0},
      {"at the maximum", 0, 10, 1, 10, true, 10, 1},
      {"past the maximum", 0, 10, 4, 9, true, 10, 1},
      {"at the minimum", 0, 10, 1, 0, false, 0, 1},
      {"no-limit values leave the side open", NO_LOWER_LIMIT, NO_UPPER_LIMIT, 1, 1e16, true, 1e16 + 1, 0},
      {"no-limit minimum", NO_LOWER_LIMIT, 10, 1, -1e16, false, -1e16 - 1, 0},
      {"no value starts at the minimum", 3, 10, 1, UNDEFINED_FLOAT, true, 3, 0},
      {"no value without limits starts at 0", NO_LOWER_LIMIT, NO_UPPER_LIMIT, 1, UNDEFINED_FLOAT, false, 0, 0},
      {"unordered limits limit nothing", 10, 0, 1, 20, true, 21, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNumEditFixture f;
    f.edit->MinValue = c.Min;
    f.edit->MaxValue = c.Max;
    f.edit->Increment = c.Increment;
    f.edit->Decimals = 2;
    f.edit->SetValue(c.Value);
    int afterClicks = 0;
    // The after-click event fires once for each spin, even when a limit blocks the spin and it
    // beeps.
    f.edit->OnAfterUpDownClick = [&](TObject*) { ++afterClicks; };
    if (c.Up) f.edit->SpinUp();
    else f.edit->SpinDown();
    EXPECT_DOUBLE_EQ(f.edit->GetValue(), c.Expected);
    EXPECT_EQ(f.beeps, c.Beeps);
    EXPECT_EQ(afterClicks, 1);
    // Modified is set only when the spin changed the value.
    EXPECT_EQ(f.edit->Modified(), c.Value != c.Expected);
  }
}

TEST(NumEdit, IntegerKindsRoundHalvesAwayFromZero) {
  struct TCase {
    double Value;
    const char16_t* Text;
  } cases[] = {{2.5, u"3"}, {-2.5, u"-3"}, {3.5, u"4"}, {2.4999, u"2"}, {0, u"0"}, {UNDEFINED_FLOAT, u""}};
  TNumEditFixture f;
  // Kind 2 is one of the integer kinds whose rounding this test pins.
  f.edit->ValueKind = 2;
  f.edit->Decimals = 0;
  for (const TCase& c : cases) {
    f.edit->SetValue(c.Value);
    EXPECT_EQ(Trim(f.edit->Text()), c.Text) << c.Value;
  }
}

TEST(NumEdit, ReadOnlySpinEditHasNoButtonAndItsArrowKeysOnlyBeep) {
  TNumEditFixture f;
  const int fullWidth = f.edit->ClientWidth();
  f.edit->SetReadOnly(true);
  EXPECT_FALSE(f.edit->HasButton());
  // Without its button the edit's client area grows by exactly EditButtonWidth, and it shrinks
  // back when the edit is editable again.
  EXPECT_EQ(f.edit->ClientWidth(), fullWidth + EditButtonWidth);
  f.edit->SetValue(5);
  f.edit->SetFocus();
  f.ui.PressKey(VK_UP);
  f.ui.PressKey(VK_DOWN);
  // Each arrow key beeps once and leaves 5 unchanged; after ReadOnly is cleared, VK_UP steps 5 to
  // 6.
  EXPECT_EQ(f.beeps, 2);
  EXPECT_DOUBLE_EQ(f.edit->GetValue(), 5);
  f.edit->SetReadOnly(false);
  EXPECT_EQ(f.edit->ClientWidth(), fullWidth);
  f.ui.PressKey(VK_UP);
  EXPECT_DOUBLE_EQ(f.edit->GetValue(), 6);
}

TEST(NumEdit, HeldSpinHalfStepsAtOnceThenAfter200msThenEvery100ms) {
  TNumEditFixture f;
  f.edit->SetValue(100);
  int steps = 0;
  f.edit->OnAfterUpDownClick = [&](TObject*) { ++steps; };
  // False picks the lower half, which steps down: 100 becomes 99 at once, and the press also gives
  // the edit the focus.
  f.ui.Press(*f.edit, TEditFormFixture::ButtonPoint(*f.edit, false));
  EXPECT_TRUE(f.edit->Focused());
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(f.edit->ButtonState() & ebsDownPressed, ebsDownPressed);  // the press keeps its state
  // The first repeat waits 200 ms, so at 199 ms there is still one step.
  f.ui.Advance(199);
  EXPECT_EQ(steps, 1);
  f.ui.Advance(1);
  EXPECT_EQ(steps, 2);
  f.ui.Advance(99);
  EXPECT_EQ(steps, 2);
  f.ui.Advance(1);
  EXPECT_EQ(steps, 3);
  // After that a step comes every 100 ms, so 300 ms add three: six steps in all, and 100 - 6 = 94.
  f.ui.Advance(300);
  EXPECT_EQ(steps, 6);
  EXPECT_DOUBLE_EQ(f.edit->GetValue(), 94);
  f.ui.Release(*f.edit, TEditFormFixture::ButtonPoint(*f.edit, false));
  EXPECT_EQ(f.edit->ButtonState() & ebsPressedMask, 0);
  // Once released, the clock runs without stepping.
  f.ui.Advance(1000);
  EXPECT_EQ(steps, 6);
  // The upper half steps up.
  f.ui.Click(*f.edit, TEditFormFixture::ButtonPoint(*f.edit, true));
  EXPECT_DOUBLE_EQ(f.edit->GetValue(), 95);
}

TEST(NumEdit, LeavingWithANonNumberMarksTheEditUntilItIsEnteredAgain) {
  TNumEditFixture f;
  // The normal hint is a field reference: the user reads what it stands for.
  TTranslateTextProcScope translate([](const String& text) { return text == u"@$7" ? String(u"Weight, kg") : text; });
  f.edit->SetNormalHint(u"@$7");
  f.edit->SetNormalColor(clWindow);
  f.edit->SetFocus();
  f.ui.TypeText(u"abc");
  f.other->SetFocus();
  // Leaving with "abc" beeps once, sets colour 255 and shows the hint. The hint is the formatted
  // message with the typed text, then a line break, then the translated normal hint.
  EXPECT_FALSE(f.edit->Valid());
  EXPECT_EQ(f.beeps, 1);
  EXPECT_EQ(f.edit->Color(), TColor(255));
  EXPECT_TRUE(f.edit->ShowHint());
  EXPECT_EQ(f.edit->Hint(), Format(LoadStr(2771), {u"abc"}) + u"\r\nWeight, kg");
  EXPECT_EQ(f.edit->Text(), u"abc");
  // Entering again clears the mark and puts back the raw "@$7", not its translation.
  f.edit->SetFocus();
  EXPECT_TRUE(f.edit->Valid());
  EXPECT_EQ(f.edit->Color(), clWindow);
  EXPECT_EQ(f.edit->Hint(), u"@$7");
}

// "7,5" is read as a number within 0..10. An ErrorMessage with %G receives the value, the minimum
// and the maximum, in that order; one without %G is shown as it is. A no-limit side accepts 5e17,
// an expression starting with "=" is accepted, and a blank text is valid.
TEST(NumEdit, LeavingWithANumberOutsideTheLimitsGivesTheRangeMessage) {
  struct TCase {
    const char* Name;
    double Min, Max;
    const char16_t* ErrorMessage;
    const char16_t* Typed;
    bool Valid;
    String Hint;
  } cases[] = {
      {"within", 0, 10, u"", u"7,5", true, u""},
      {"above", 0, 10, u"", u"12", false, Format(LoadStr(2746), {12.0, 0.0, 10.0})},
      {"the application's message", 0, 10, u"%G is not in %G..%G", u"-1", false, u"-1 is not in 0..10"},
      {"a message that takes no numbers", 0, 10, u"Too big", u"11", false, u"Too big"},
      {"no-limit maximum", 0, NO_UPPER_LIMIT, u"", u"5e17", true, u""},
      {"no-limit minimum", NO_LOWER_LIMIT, 0, u"", u"-5e17", true, u""},
      {"an expression", 0, 10, u"", u"=2*3", true, u""},
      {"blank", 0, 10, u"", u"", true, u""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNumEditFixture f;
    f.edit->MinValue = c.Min;
    f.edit->MaxValue = c.Max;
    f.edit->ErrorMessage = c.ErrorMessage;
    f.edit->SetFocus();
    f.ui.TypeText(c.Typed);
    f.other->SetFocus();
    EXPECT_EQ(f.edit->Valid(), c.Valid);
    EXPECT_EQ(f.beeps, c.Valid ? 0 : 1);
    EXPECT_EQ(f.edit->Hint(), c.Hint);
    // The typed text is kept for the next entry.
    EXPECT_EQ(f.edit->EditText(), c.Typed);
  }
}

// With one decimal the display is "3.1" and the value itself is 3.1. Entering again brings back
// the typed "3.14159".
TEST(NumEdit, EditTextKeepsTheTypedPrecisionWhileTheDisplayIsFormatted) {
  TNumEditFixture f;
  f.edit->Decimals = 1;
  f.edit->SetFocus();
  f.ui.TypeText(u"3.14159");
  f.other->SetFocus();
  EXPECT_EQ(f.edit->Text(), u"3.1");
  EXPECT_DOUBLE_EQ(f.edit->GetValue(), 3.1);
  f.edit->SetFocus();
  EXPECT_EQ(f.edit->Text(), u"3.14159");
  // With KeepEditText off, leaving throws the typed text away, so EditText is empty.
  f.edit->SetKeepEditText(false);
  f.other->SetFocus();
  EXPECT_EQ(f.edit->EditText(), u"");
  // Set from outside: shown formatted and padded to the display width.
  f.edit->DisplayWidth = 6;
  f.edit->SetAlignment(TAlignment::taRightJustify);
  f.edit->SetEditText(u"2.25");
  // Three spaces plus "2.2" fill the display width of 6.
  EXPECT_EQ(f.edit->Text(), u"   2.2");
}

// Kinds 1, 7 and 6 are the text, number and boolean cases named below. A refused number fails both
// checks, one box each, so 2 boxes. A blank required value fails only the required check, so 1
// box.
TEST(NumEdit, ChecksForCallers) {
  struct TCase {
    const char* Name;
    int Kind;
    bool Required;
    const char16_t* Text;
    bool EditValue, RequiredValue;
    // Boxes counts the boxes shown by the two loud checks together.
    int Boxes;  // shown by both checks together
  } cases[] = {
      {"text", 1, false, u"", true, true, 0},
      {"required text left blank", 1, true, u"", true, false, 1},
      {"number within", 7, false, u"5", true, true, 0},
      {"number above", 7, false, u"50", false, false, 2},
      {"not a number", 7, false, u"x", false, false, 2},
      {"blank number, not required", 7, false, u"", true, true, 0},
      {"blank number, required", 7, true, u"", true, false, 1},
      {"boolean", 6, false, u"1", true, true, 0},
      {"not a boolean", 6, false, u"maybe", false, false, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNumEditFixture f;
    f.edit->ValueKind = c.Kind;
    f.edit->Required = c.Required;
    f.edit->MinValue = 0;
    f.edit->MaxValue = 10;
    f.edit->SetText(c.Text);
    f.other->SetFocus();
    EXPECT_EQ(f.edit->CheckEditValueNow(true), c.EditValue);
    EXPECT_EQ(f.edit->CheckRequiredValueNow(true), c.RequiredValue);
    EXPECT_EQ(int(f.ui.Boxes().Boxes().size()), c.Boxes);
    // A refusal brings the edit into view and gives it the focus.
    EXPECT_EQ(f.edit->Focused(), c.Boxes > 0);
    // Quiet checks show nothing.
    const size_t before = f.ui.Boxes().Boxes().size();
    // The check with false must add no box, even for a value that the loud checks refused.
    f.edit->CheckEditValue(false, 1);
    EXPECT_EQ(f.ui.Boxes().Boxes().size(), before);
  }
}

TEST(NumEdit, WheelStepsTheFocusedEdit) {
  TNumEditFixture f;
  f.edit->SetValue(1);
  // One notch of 120 steps the value by one increment, but only while the edit has the focus; two
  // notches of -120 take 2 to 0.
  f.ui.Wheel(*f.edit, 120);
  EXPECT_DOUBLE_EQ(f.edit->GetValue(), 1);  // not focused: the wheel is not the edit's
  f.edit->SetFocus();
  f.ui.Wheel(*f.edit, 120);
  EXPECT_DOUBLE_EQ(f.edit->GetValue(), 2);
  f.ui.Wheel(*f.edit, -120);
  f.ui.Wheel(*f.edit, -120);
  EXPECT_DOUBLE_EQ(f.edit->GetValue(), 0);
}

}  // namespace
}  // namespace kv::test
