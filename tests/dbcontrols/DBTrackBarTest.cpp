// The data-aware track bar: the window style its properties make (automatic ticks only up to 10000
// of them), the range from the field's limits (a side without a limit keeps the bar's own bound),
// values outside the range shown at the nearest end and written back only after the user moved the
// thumb, the range error, and the selection sent to the window whole.
#include "DBTestSupport.h"
#include "platform/app/VirtualKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::test {
namespace {

// Adds two helpers to the shared fixture: a track bar factory and a factory for the integer field
// named Level in the Person module.
class DBTrackBarTest : public DBControlTest {
 protected:
  // Add places the bar at 200 by 24 at top 10; the bar is then re-bounded to 45 pixels high at the
  // same spot.
  TKVDBTrackBar* AddBar() {
    auto* bar = Add<TKVDBTrackBar>();
    bar->SetBounds(10, 10, 200, 45);
    return bar;
  }
  // Takes the limits as doubles, the type the field's limit setters are given, so the range cases
  // elsewhere can pass fractions and the no-limit markers.
  TKVIntegerField0* Level(double min, double max) {
    auto* f = Field<TKVIntegerField0>(u"Level");
    f->SetMinValue(min);
    f->SetMaxValue(max);
    return f;
  }
};

// Automatic ticks depend on range over frequency: 20000 / 1 = 20000 ticks is over the 10000 limit,
// while 20000 / 2 = 10000 is within it.
TEST_F(DBTrackBarTest, TheWindowStyleFollowsTheProperties) {
  auto* level = Level(0, 20000);
  auto* bar = AddBar();
  bar->SetKVField(level);
  bar->HandleNeeded();
  EXPECT_EQ(bar->Window().Style & TBS_AUTOTICKS, 0u);  // 20000 ticks: only the ends
  bar->SetFrequency(2);
  EXPECT_EQ(bar->Window().Style & TBS_AUTOTICKS, TBS_AUTOTICKS);  // 10000 ticks still fit
  struct TCase {
    const char* Name;
    std::function<void(TKVDBTrackBar&)> Set;
    uint32_t Style;
  } cases[] = {
      {"defaults", [](TKVDBTrackBar&) {}, TBS_FIXEDLENGTH | TBS_AUTOTICKS | TBS_ENABLESELRANGE},
      {"no ticks", [](TKVDBTrackBar& b) { b.SetTickStyle(tsNone); }, TBS_FIXEDLENGTH | TBS_NOTICKS | TBS_ENABLESELRANGE},
      {"manual ticks, both sides", [](TKVDBTrackBar& b) { b.SetTickStyle(tsManual); b.SetTickMarks(tmBoth); },
       TBS_FIXEDLENGTH | TBS_BOTH | TBS_ENABLESELRANGE},
      {"vertical, ticks left", [](TKVDBTrackBar& b) { b.SetOrientation(trVertical); b.SetTickMarks(tmTopLeft); },
       TBS_FIXEDLENGTH | TBS_VERT | TBS_TOP | TBS_AUTOTICKS | TBS_ENABLESELRANGE},
      {"no thumb, no range, tool tip",
       [](TKVDBTrackBar& b) { b.SetSliderVisible(false); b.SetShowSelRange(false); b.SetPositionToolTip(ptTop); },
       TBS_FIXEDLENGTH | TBS_AUTOTICKS | TBS_NOTHUMB | TBS_TOOLTIPS},
  };
  // Each case uses a fresh bar whose window already exists before the property is set. The change
  // must reach the live window's style, and it must agree with the style the bar computes itself.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* fresh = AddBar();
    fresh->HandleNeeded();
    c.Set(*fresh);
    EXPECT_EQ(fresh->Window().Style, c.Style);
    EXPECT_EQ(fresh->TrackBarStyle(), c.Style);
  }
}

// The field's refresh with its first flag set carries the new maximum to both the bar and its
// window. At 50000 ticks the window is remade without automatic ticks.
TEST_F(DBTrackBarTest, CrossingTheTickLimitByTheRangeRecreatesTheWindow) {
  auto* level = Level(0, 100);
  auto* bar = AddBar();
  bar->SetKVField(level);
  bar->HandleNeeded();
  ASSERT_EQ(bar->Window().Style & TBS_AUTOTICKS, TBS_AUTOTICKS);
  level->SetMaxValue(50000);
  level->UpdateLinkedControls(true, false, false);
  EXPECT_EQ(bar->Max(), 50000);
  EXPECT_EQ(bar->Window().Max(), 50000);
  EXPECT_EQ(bar->Window().Style & TBS_AUTOTICKS, 0u);
}

// A float field allows fractional limits. These round half to even: 0.5 gives 0 and 2.5 gives 2. A
// side with no limit keeps the bar's default 0 or 10, raised or lowered to the other side when
// needed: a kept 10 under a minimum of 20 becomes 20. Crossed limits count as no limits.
TEST_F(DBTrackBarTest, TheRangeComesFromTheFieldAndASideWithoutALimitKeepsTheBarsBound) {
  struct TCase {
    const char* Name;
    double Min, Max;
    int BarMin, BarMax;
  } cases[] = {
      {"both limits", -5, 40, -5, 40},
      {"halves to even", 0.5, 2.5, 0, 2},
      {"no lower limit", NO_LOWER_LIMIT, 50, 0, 50},
      {"no upper limit", 3, NO_UPPER_LIMIT, 3, 10},
      {"no limits", NO_LOWER_LIMIT, NO_UPPER_LIMIT, 0, 10},
      {"kept maximum below the field's minimum", 20, NO_UPPER_LIMIT, 20, 20},
      {"kept minimum above the field's maximum", NO_LOWER_LIMIT, -3, -3, -3},
      {"crossed limits: none at all", 9, 1, 0, 10},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* f = new TKVFloatField0(&Module);
    f->SetMinValue(c.Min);
    f->SetMaxValue(c.Max);
    auto* bar = AddBar();
    bar->SetKVField(f);
    EXPECT_EQ(bar->Min(), c.BarMin);
    EXPECT_EQ(bar->Max(), c.BarMax);
  }
}

// 5e9 is past 2147483647, so both the field's refresh and a direct property refresh throw. The
// maximum stays 100, and the help context set just before never reaches the bar.
TEST_F(DBTrackBarTest, ALimitBeyondThirtyTwoBitsRaisesBeforeAnythingChanges) {
  auto* level = Level(0, 100);
  auto* bar = AddBar();
  bar->SetKVField(level);
  level->SetHelpContext(7);
  EXPECT_THROW(level->SetMaxValue(5e9), ERangeError);  // the field's refresh of its controls
  EXPECT_THROW(bar->UpdateControlProperties(), ERangeError);
  EXPECT_EQ(bar->Max(), 100);
  EXPECT_EQ(bar->HelpContext(), 0);
}

// After the refusal the bar keeps its default range of 0 to 10.
TEST_F(DBTrackBarTest, AMaximumBelowTheMinimumIsRefused) {
  auto* bar = AddBar();
  try {
    bar->SetParams(0, 5, 1);
    FAIL() << "no error";
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), u"TKVDBTrackBar property out of range");
  }
  EXPECT_EQ(bar->Min(), 0);
  EXPECT_EQ(bar->Max(), 10);
}

// The value 150 was stored while 200 was allowed. Showing it at the end of the range and then just
// leaving the bar writes nothing: the value stays 150 and the field's OnChange never fires.
TEST_F(DBTrackBarTest, AValueOutsideTheRangeShowsAtTheEndAndIsWrittenOnlyAfterTheUsersMove) {
  auto* level = Level(0, 100);
  auto* bar = AddBar();
  int writes = 0;
  bar->SetKVField(level);
  // The field's limits changed after the value was stored: 150 is past the new end.
  level->SetMaxValue(200);
  level->SetAsInteger(150);
  level->SetMaxValue(100);
  level->OnChange = [&](TObject*) { ++writes; };
  level->UpdateLinkedControls(false, false, false);
  EXPECT_EQ(bar->Position(), 100);
  bar->SetFocus();
  Leave();
  level->CommitLinkedControls();
  EXPECT_EQ(level->GetAsInteger(), 150);
  EXPECT_EQ(writes, 0);
  // The user's move is written at once (SetFieldDataOnChange).
  bar->SetFocus();
  // One step left from the shown 100 gives 99, and that value replaces the stored 150.
  UI.PressKey(VK_LEFT);
  EXPECT_EQ(bar->Position(), 99);
  EXPECT_EQ(level->GetAsInteger(), 99);
}

// The bar's OnChange records 4, the field's value before the write. It therefore runs before the
// move to 5 is stored.
TEST_F(DBTrackBarTest, OnChangeComesBeforeTheWriteAndWithoutWriteOnChangeTheExitWrites) {
  auto* level = Level(0, 10);
  level->SetAsInteger(4);
  auto* bar = AddBar();
  bar->SetKVField(level);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->Position(), 4);
  std::vector<int> seen;
  bar->OnChange = [&](TObject*) { seen.push_back(level->GetAsInteger()); };
  bar->SetFocus();
  UI.PressKey(VK_RIGHT);
  EXPECT_EQ(seen, (std::vector<int>{4}));
  EXPECT_EQ(level->GetAsInteger(), 5);
  bar->SetSetFieldDataOnChange(false);
  // With write-on-change off, End moves the thumb to the maximum of 10, but only the exit writes
  // it to the field.
  UI.PressKey(VK_END);
  EXPECT_EQ(level->GetAsInteger(), 5);
  Leave();
  EXPECT_EQ(level->GetAsInteger(), 10);
  // An empty field leaves the thumb where it was and nothing is written.
  level->Clear();
  EXPECT_EQ(bar->Position(), 10);
  bar->SetFocus();
  Leave();
  EXPECT_TRUE(level->IsEmpty());
}

// The cases include values past 32767, such as 40000 and 50000, and a negative start. All of them
// must read back unchanged. End is used as the trace label because it differs in every case.
TEST_F(DBTrackBarTest, TheSelectionReachesTheWindowWhole) {
  auto* bar = AddBar();
  bar->HandleNeeded();
  struct TCase {
    int Start, End;
  } cases[] = {{3, 7}, {-20, 30000}, {40000, 50000}, {100, 32767}, {0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.End);
    bar->SetSelStart(c.Start);
    bar->SetSelEnd(c.End);
    EXPECT_EQ(bar->Perform(TBM_GETSELSTART), c.Start);
    EXPECT_EQ(bar->Perform(TBM_GETSELEND), c.End);
  }
}

// Position, range, selection and thumb length are set before the window exists. The field's
// refresh with its second flag set must leave the window holding them all.
TEST_F(DBTrackBarTest, TheStateSurvivesANewWindow) {
  auto* level = Level(0, 50);
  level->SetAsInteger(30);
  auto* bar = AddBar();
  bar->SetKVField(level);
  bar->SetSelStart(10);
  bar->SetSelEnd(20);
  bar->SetThumbLength(14);
  bar->HandleNeeded();
  level->UpdateLinkedControls(false, true, false);
  EXPECT_EQ(bar->Window().Position(), 30);
  EXPECT_EQ(bar->Window().Max(), 50);
  EXPECT_EQ(bar->Perform(TBM_GETSELEND), 20);
  EXPECT_EQ(bar->ThumbLength(), 14);
}

}  // namespace
}  // namespace kv::test
