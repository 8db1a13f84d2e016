// The framework combo box: read-only disables without re-enabling, border styles make the window
// anew, items in markup, F1 by its option, and a drop-down count of 0 or less read from a form.
#include "KVControlsTestSupport.h"
#include "controls/KVControls.h"
#include "platform/app/VirtualKeys.h"
#include "platform/resources/ComponentResource.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

struct TComboFixture : test::TKVFormFixture {
  // Made along with the fixture, on its form, before the constructor body adds the items.
  TKVComboBox* combo = Add<TKVComboBox>(10, 10, 150, 22);
  TComboFixture() {
    // The first item carries italic markup, which DroppedItemsAreDrawnInMarkup looks for.
    for (const char16_t* s : {u"!Ipicked!i one", u"second"}) combo->Items()->Add(s);
  }
};

TEST(KVComboBox, ReadOnlyDisablesAndClearingItDoesNotEnableAgain) {
  TComboFixture f;
  // The window exists first, so the later comparison of handles shows a new window was made.
  f.combo->HandleNeeded();
  const TWindowHandle before = f.combo->Handle();
  f.combo->SetReadOnly(true);
  EXPECT_TRUE(f.combo->ReadOnly());
  EXPECT_FALSE(f.combo->Enabled());
  EXPECT_NE(f.combo->Handle(), before);  // the window is made anew
  f.combo->SetReadOnly(false);
  EXPECT_FALSE(f.combo->ReadOnly());
  // Clearing ReadOnly leaves the box disabled; only SetEnabled turns it back on.
  EXPECT_FALSE(f.combo->Enabled());
  f.combo->SetEnabled(true);
  EXPECT_TRUE(f.combo->Enabled());
}

TEST(KVComboBox, BorderStylesMakeTheWindowAnewAndTheFlatOneDrawsAThinFrame) {
  TComboFixture f;
  EXPECT_EQ(f.combo->BorderStyle(), TKVBorderStyle::bsSingle);
  for (TKVBorderStyle style : {TKVBorderStyle::bsFlat, TKVBorderStyle::bsNone, TKVBorderStyle::bsSingle}) {
    // Asked for on each pass, so every style change starts from an existing window.
    f.combo->HandleNeeded();
    const TWindowHandle before = f.combo->Handle();
    f.combo->SetBorderStyle(style);
    EXPECT_EQ(f.combo->BorderStyle(), style);
    EXPECT_NE(f.combo->Handle(), before);
  }
  f.combo->SetBorderStyle(TKVBorderStyle::bsFlat);
  // Cleared, so that only what this repaint draws is searched.
  f.ui.Recording(*f.form).Clear();
  f.form->Repaint();
  bool shadowFrame = false;
  // The thin frame is recognised as a FrameRect in clBtnShadow exactly as wide as the combo box.
  for (const TDrawItem& item : f.ui.Recording(*f.form).Items())
    if (item.Kind == TDrawKind::FrameRect && item.Brush.Color == clBtnShadow &&
        item.Rect.Width() == f.combo->Width())
      shadowFrame = true;
  EXPECT_TRUE(shadowFrame);
}

TEST(KVComboBox, DroppedItemsAreDrawnInMarkup) {
  TComboFixture f;
  f.combo->SetDroppedDown(true);
  const auto texts = f.ui.Recording(*f.combo->ListWindow()).Texts();
  bool italic = false, codes = false;
  for (const TDrawItem& t : texts) {
    // Taken from the last drawn text that holds "picked"; the markup codes themselves must never
    // appear in drawn text.
    if (t.Text.find(u"picked") != String::npos) italic = t.Italic();
    if (t.Text.find(u"!I") != String::npos) codes = true;
  }
  EXPECT_TRUE(italic);
  EXPECT_FALSE(codes);
}

TEST(KVComboBox, F1ShowsHelpWhileTheOptionIsOn) {
  for (bool option : {true, false}) {
    // A fresh fixture per pass, so no box from the first pass is counted in the second.
    TComboFixture f;
    f.combo->SetHint(u"Kind|The kind of the order");
    f.combo->SetF1Help(option);
    f.combo->SetFocus();
    f.ui.PressKey(VK_F1);
    EXPECT_EQ(f.ui.Boxes().Boxes().size(), option ? 1u : 0u);
    if (option) {
      // The box shows the part of the hint after "|".
      EXPECT_EQ(f.ui.Boxes().LastBox().Text, u"The kind of the order");
    }
  }
}

TEST(KVComboBox, EveryChangeSetsTheChangedFlag) {
  TComboFixture f;
  EXPECT_FALSE(f.combo->ChangedFlag());
  f.combo->SetFocus();
  f.ui.TypeText(u"x");
  EXPECT_TRUE(f.combo->ChangedFlag());
  f.combo->SetChangedFlag(false);
  f.combo->SetText(u"set by the program");
  EXPECT_TRUE(f.combo->ChangedFlag());
}

TEST(KVComboBox, ADropDownCountOfZeroOrLessBecomesEightAfterLoading) {
  struct TCase {
    int Stored;
    int Loaded;
  } cases[] = {{0, 8}, {-3, 8}, {1, 1}, {12, 12}};
  for (const TCase& c : cases) {
    // BorderStyle and ReadOnly come after DropDownCount in the text, so the other properties are
    // checked to load along with it.
    const String text = u"object F: TForm\n  object C: TKVComboBox\n    DropDownCount = " +
                        Utf8ToString(std::to_string(c.Stored)) + u"\n    BorderStyle = bsFlat\n    ReadOnly = True\n  end\nend\n";
    auto form = std::make_unique<TForm>(nullptr);
    form->LoadFromText(text);
    auto* combo = dynamic_cast<TKVComboBox*>(form->FindComponent(u"C"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->DropDownCount(), c.Loaded) << c.Stored;
    EXPECT_EQ(combo->BorderStyle(), TKVBorderStyle::bsFlat);
    EXPECT_TRUE(combo->ReadOnly());
    // ReadOnly read from a form disables the box, as setting it in code does.
    EXPECT_FALSE(combo->Enabled());
  }
}

}  // namespace
}  // namespace kv
