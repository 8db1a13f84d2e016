// The hint switch: while off, every framework control refuses its hint, whatever its ShowHint;
// while on, the platform's handling decides.
#include "KVControlsTestSupport.h"
#include "controls/KVControls.h"
#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

// Looked up by name, so each must be registered, or the test stops at the first missing one.
const char16_t* const HintedClasses[] = {u"TKVPanel0", u"TKVPanel",    u"TCustomKVGroupBox", u"TKVGroupBox",
                                         u"TKVCustomListBox", u"TKVListBox", u"TKVCustomComboBox",
                                         u"TKVComboBox", u"TCustomKVLabel", u"TKVLabel", u"TKVSpeedButton"};

TEST(HintSwitch, EveryFrameworkControlRefusesItsHintWhileTheSwitchIsOff) {
  for (const char16_t* name : HintedClasses) {
    const TMetaClass* cls = FindClass(name);
    ASSERT_NE(cls, nullptr) << StringToUtf8(name);
    // A class whose instances are not controls gives null through the cast and stops the test.
    std::unique_ptr<TControl> control(dynamic_cast<TControl*>(cls->Create(nullptr)));
    ASSERT_NE(control, nullptr) << StringToUtf8(name);
    control->SetHint(u"Hint");
    control->SetShowHint(true);
    for (bool on : {false, true}) {
      // The switch holds for one pass only: first off, then on.
      TShowControlHintsScope scope(on);
      THintInfo info;
      info.HintControl = control.get();
      info.HintStr = u"Hint";
      // A nonzero answer to CM_HINTSHOW refuses the hint; it is expected exactly while the switch
      // is off.
      EXPECT_EQ(control->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info)) != 0, !on) << StringToUtf8(name);
    }
  }
}

TEST(HintSwitch, NoHintWindowAppearsOverAFrameworkControlWhileOff) {
  test::TKVFormFixture f;
  auto* list = f.Add<TKVListBox>(10, 10, 150, 100);
  list->SetHint(u"Items|All the items");
  list->SetShowHint(true);
  // True when the backend has any visible tooltip window, whoever owns it.
  auto hintShown = [&] {
    for (TWindowHandle h : f.ui.Backend().Windows()) {
      const auto* w = f.ui.Backend().Window(h);
      if (w->Visible && w->Params.Kind == TWindowKind::Tooltip) return true;
    }
    return false;
  };
  {
    // The inner block limits the switch being off to the first hover.
    TShowControlHintsScope off(false);
    f.ui.MoveTo(*list);
    f.ui.Advance(Application.HintPause + 10);
    EXPECT_FALSE(hintShown());
  }
  // Moving away and waiting longer than HintHidePause ends the first hover, so the second hover
  // starts a fresh hint.
  f.ui.MoveTo(*f.form, {300, 250});
  f.ui.Advance(Application.HintHidePause + 10);
  f.ui.MoveTo(*list);
  f.ui.Advance(Application.HintPause + 10);
  EXPECT_TRUE(hintShown());
}

}  // namespace
}  // namespace kv
