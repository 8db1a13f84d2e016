// The framework speed button: one handler hears show, hide, click and free, in that order of
// events and after the platform's own handling; the paint mode repaints.
#include "KVControlsTestSupport.h"
#include "controls/KVControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

TEST(KVSpeedButton, TellsShowHideClickAndFree) {
  test::TKVFormFixture f;
  auto* button = f.Add<TKVSpeedButton>(10, 10, 60, 24);
  std::vector<std::string> log;
  button->OnClick = [&](TObject*) { log.push_back("OnClick"); };
  button->OnControlEvent = [&](TControl* sender, TControlEventType event) {
    EXPECT_EQ(sender, button);
    log.push_back(StringToUtf8(EnumInfoOf<TControlEventType>().NameOf(event)) + (button->Visible() ? " shown" : " hidden"));
  };
  button->Hide();
  // The control events must each be reported with the visibility already changed, which shows they
  // come after the platform's own handling. OnClick comes before cet_Click, and the button still
  // reads as shown at cet_Free.
  button->Hide();  // no change, no event
  button->Show();
  f.ui.Click(*button);
  delete button;
  EXPECT_EQ(log, (std::vector<std::string>{"cet_Hide hidden", "cet_Show shown", "OnClick", "cet_Click shown",
                                           "cet_Free shown"}));
}

TEST(KVSpeedButton, TheOwnerFreeingTheButtonTellsItWhileItIsWhole) {
  std::vector<TControlEventType> events;
  {
    test::TKVFormFixture f;
    auto* button = f.Add<TKVSpeedButton>(10, 10, 60, 24);
    button->OnControlEvent = [&](TControl* sender, TControlEventType event) {
      EXPECT_NE(dynamic_cast<TKVSpeedButton*>(sender), nullptr);
      events.push_back(event);
    };
  }
  // The fixture's form frees the button. The sender still casts to TKVSpeedButton, so cet_Free is
  // sent before the button's own part is torn down. It is the only event sent.
  EXPECT_EQ(events, (std::vector<TControlEventType>{cet_Free}));
}

TEST(KVSpeedButton, FlatWithBorderKeepsAFrameWhileTheMouseIsAway) {
  test::TKVFormFixture f;
  auto* button = f.Add<TKVSpeedButton>(10, 10, 60, 24);
  button->SetFlat(true);
  auto frames = [&] {
    int n = 0;
    for (const TDrawItem& item : f.ui.Recording(*f.form).Items())
      if (item.Kind == TDrawKind::FrameRect && item.Brush.Color == clBtnShadow && item.Rect.Width() == 60) ++n;
    return n;
  };
  f.ui.Recording(*f.form).Clear();
  f.form->Repaint();
  // A flat button draws no 60-pixel shadow frame while the mouse is away.
  EXPECT_EQ(frames(), 0);
  f.ui.Recording(*f.form).Clear();
  button->SetPaintMode(sbpm_FlatWithBorder);
  // No explicit repaint is made: setting the paint mode repaints on its own.
  EXPECT_EQ(frames(), 1);
}

}  // namespace
}  // namespace kv
