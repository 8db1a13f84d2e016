// Hints: shown after the pause over a control with ShowHint, refused through CM_HINTSHOW, changed
// by the control, hidden by a click, a move to another control or the hide pause.
#include "ControlsTestSupport.h"
#include "platform/app/Application.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/HintWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

// Answers CM_HINTSHOW: refuses, or changes the text.
class THinted : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  bool Refuse = false;
  String Replace;

 protected:
  void HintShow(TMessage& m) override {
    auto& info = *reinterpret_cast<THintInfo*>(m.LParam);
    if (Refuse) m.Result = 1;
    if (!Replace.empty()) info.HintStr = Replace;
  }
};

struct THintForm {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form{test::NewShownForm()};
  THinted* a = new THinted(form.get());
  THinted* b = new THinted(form.get());
  THintForm() {
    for (auto [c, left] : {std::pair{a, 10}, std::pair{b, 200}}) {
      c->SetParent(form.get());
      c->SetBounds(left, 10, 100, 30);
      c->SetShowHint(true);
    }
    a->SetHint(u"Name|Type the name");
    b->SetHint(u"Sum");
  }
  // The hint window when one is up.
  THintWindow* Shown() {
    for (TWindowHandle h : ui.Backend().Windows()) {
      const auto* w = ui.Backend().Window(h);
      if (w->Visible && w->Params.Kind == TWindowKind::Tooltip) {
        auto* handler = FindWindowHandler(h);
        return handler ? dynamic_cast<THintWindow*>(handler->HandlerComponent()) : nullptr;
      }
    }
    return nullptr;
  }
};

TEST(Hints, AHintShowsAfterThePauseWithItsShortPart) {
  THintForm f;
  f.ui.MoveTo(*f.a);
  EXPECT_EQ(Application.Hint(), u"Type the name");
  f.ui.Advance(Application.HintPause - 1);
  EXPECT_EQ(f.Shown(), nullptr);
  f.ui.Advance(1);
  ASSERT_NE(f.Shown(), nullptr);
  EXPECT_EQ(f.Shown()->Text(), u"Name");
  f.ui.Advance(Application.HintHidePause);
  EXPECT_EQ(f.Shown(), nullptr);
}

TEST(Hints, CMHintShowMayRefuseOrChangeTheHint) {
  THintForm f;
  f.a->Refuse = true;
  f.ui.MoveTo(*f.a);
  f.ui.Advance(Application.HintPause);
  EXPECT_EQ(f.Shown(), nullptr);
  f.a->Refuse = false;
  f.b->Replace = u"Total";
  f.ui.MoveTo(*f.b);
  f.ui.Advance(Application.HintPause);
  ASSERT_NE(f.Shown(), nullptr);
  EXPECT_EQ(f.Shown()->Text(), u"Total");
}

TEST(Hints, AClickOrAMoveToAnotherControlCancelsTheHint) {
  THintForm f;
  f.ui.MoveTo(*f.a);
  f.ui.Advance(Application.HintPause);
  ASSERT_NE(f.Shown(), nullptr);
  f.ui.Click(*f.a);
  EXPECT_EQ(f.Shown(), nullptr);
  f.ui.MoveTo(*f.b);
  f.ui.Advance(Application.HintPause);
  ASSERT_NE(f.Shown(), nullptr);
  f.ui.MoveTo(*f.a);  // a hint was up: the next one comes after the short pause
  EXPECT_EQ(f.Shown(), nullptr);
  f.ui.Advance(Application.HintShortPause);
  ASSERT_NE(f.Shown(), nullptr);
  EXPECT_EQ(f.Shown()->Text(), u"Name");
}

TEST(Hints, ApplicationShowHintOffMeansNoHints) {
  THintForm f;
  Application.SetShowHint(false);
  f.ui.MoveTo(*f.a);
  f.ui.Advance(Application.HintPause);
  Application.SetShowHint(true);
  EXPECT_EQ(f.Shown(), nullptr);
}

}  // namespace
}  // namespace kv
