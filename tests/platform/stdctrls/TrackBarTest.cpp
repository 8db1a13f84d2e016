// The track bar's window ("msctls_trackbar32"): its TBM_ messages, and the scroll notifications
// keys, clicks and drags send, each ended by TB_ENDTRACK.
#include "StdCtrlsTestSupport.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/TrackBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

struct TTrackFixture : test::TFormFixture {
  TTrackBar* bar = Add<TTrackBar>(10, 10, 216, 45);
  std::vector<std::string> notes;  // "code position" per notification
  int changes = 0;
  TTrackFixture() {
    bar->OnChange = [this](TObject*) { ++changes; };
    auto previous = bar->WindowProc;
    bar->WindowProc = [this, previous](TMessage& m) {
      if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL)
        notes.push_back(std::to_string(LoWord(m.WParam)) + " " + std::to_string(bar->Window().Position()));
      previous(m);
    };
    bar->HandleNeeded();
  }
};

TEST(TrackBar, MessagesSetAndAnswerTheWindowsState) {
  TTrackFixture f;
  TTrackBar& b = *f.bar;
  b.Perform(TBM_SETRANGE, 1, MakeLParam(uint16_t(-5), 20));
  EXPECT_EQ(b.Perform(TBM_GETRANGEMIN), -5);
  EXPECT_EQ(b.Perform(TBM_GETRANGEMAX), 20);
  b.Perform(TBM_SETPOS, 1, 50);  // clamped to the range
  EXPECT_EQ(b.Perform(TBM_GETPOS), 20);
  EXPECT_EQ(b.Perform(TBM_SETPAGESIZE, 0, 5), 2);  // answers the previous size
  EXPECT_EQ(b.Perform(TBM_GETPAGESIZE), 5);
  EXPECT_EQ(b.Perform(TBM_SETLINESIZE, 0, 3), 1);
  b.Perform(TBM_SETSEL, 0, MakeLParam(2, 8));
  EXPECT_EQ(b.Perform(TBM_GETSELSTART), 2);
  EXPECT_EQ(b.Perform(TBM_GETSELEND), 8);
  b.Perform(TBM_SETTHUMBLENGTH, 14);
  EXPECT_EQ(b.ThumbLength(), 14);  // read from the window
  // Ticks: one per Frequency step with TBS_AUTOTICKS, the ends included.
  b.Perform(TBM_SETTICFREQ, 5);
  EXPECT_EQ(b.Perform(TBM_GETNUMTICS), 6);  // -5, 0, 5, 10, 15, 20
  TRect thumb, channel;
  b.Perform(TBM_GETTHUMBRECT, 0, reinterpret_cast<intptr_t>(&thumb));
  b.Perform(TBM_GETCHANNELRECT, 0, reinterpret_cast<intptr_t>(&channel));
  EXPECT_EQ(thumb.Height(), 14);
  EXPECT_EQ((thumb.Left + thumb.Right) / 2, b.Window().PositionToPixel(20));
  EXPECT_LT(channel.Left, thumb.Left);
  EXPECT_TRUE(f.notes.empty());  // messages from the program notify nobody
  EXPECT_EQ(f.changes, 0);
}

TEST(TrackBar, KeysSendLineAndPageNotificationsEachEndedByEndTrack) {
  TTrackFixture f;
  f.bar->SetPosition(5);
  f.bar->SetFocus();
  f.ui.PressKey(VK_RIGHT);
  f.ui.PressKey(VK_PRIOR);
  f.ui.PressKey(VK_END);
  EXPECT_EQ(f.notes, (std::vector<std::string>{"1 6", "8 6", "2 4", "8 4", "7 10", "8 10"}));
  EXPECT_EQ(f.bar->Position(), 10);
  EXPECT_EQ(f.changes, 6);  // OnChange on every notification, as the platform's track bar
}

TEST(TrackBar, DraggingTheThumbTracksThenSetsThePosition) {
  TTrackFixture f;
  TRect thumb;
  f.bar->Perform(TBM_GETTHUMBRECT, 0, reinterpret_cast<intptr_t>(&thumb));
  const TPoint grip{(thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2};
  f.ui.Drag(*f.bar, grip, {f.bar->Window().PositionToPixel(6), grip.Y}, 3);
  ASSERT_GE(f.notes.size(), 3u);
  EXPECT_EQ(f.notes[0].substr(0, 2), "5 ");  // TB_THUMBTRACK while moving
  EXPECT_EQ(f.notes[f.notes.size() - 2], "4 6");
  EXPECT_EQ(f.notes.back(), "8 6");
  EXPECT_EQ(f.bar->Position(), 6);
}

TEST(TrackBar, AClickOnTheChannelMovesAPageTowardIt) {
  TTrackFixture f;
  f.bar->SetPosition(5);
  TRect thumb;
  f.bar->Perform(TBM_GETTHUMBRECT, 0, reinterpret_cast<intptr_t>(&thumb));
  const int y = (thumb.Top + thumb.Bottom) / 2;
  f.ui.Click(*f.bar, {f.bar->ClientWidth() - 10, y});
  f.ui.Click(*f.bar, {10, y});
  f.ui.Click(*f.bar, {10, y});
  EXPECT_EQ(f.notes, (std::vector<std::string>{"3 7", "8 7", "2 5", "8 5", "2 3", "8 3"}));
}

TEST(TrackBar, StateSetBeforeTheWindowReachesItAndSurvivesRecreation) {
  test::TFormFixture f;
  auto* bar = new TTrackBar(f.form.get());
  bar->SetMax(40);
  bar->SetPosition(30);
  bar->SetPageSize(7);
  bar->SetParent(f.form.get());
  bar->HandleNeeded();
  EXPECT_EQ(bar->Perform(TBM_GETPOS), 30);
  EXPECT_EQ(bar->Perform(TBM_GETPAGESIZE), 7);
  const TRect before = bar->BoundsRect();
  bar->SetOrientation(trVertical);  // turns the bar and makes the window anew
  EXPECT_EQ(bar->Width(), before.Height());
  EXPECT_EQ(bar->Perform(TBM_GETPOS), 30);
  EXPECT_NE(bar->Window().Style & TBS_VERT, 0u);
}

TEST(TrackBar, ABarFirstPaintedBeforeItHasAWindowShowsItsOwnState) {
  // A bar on a page not shown yet has no window until its first paint; the paint makes it, so the
  // thumb stands at the position set, not at 0.
  test::TFormFixture f;
  auto* bar = new TTrackBar(f.form.get());
  bar->SetMax(40);
  bar->SetPosition(30);
  bar->SetParent(f.form.get());
  ASSERT_FALSE(bar->HandleAllocated());
  TCairoDevice page(bar->Width(), bar->Height(), clBtnFace);
  TCanvas canvas(&page);
  bar->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  EXPECT_EQ(bar->Window().Position(), 30);
  EXPECT_EQ(bar->Window().Max(), 40);
}

}  // namespace
}  // namespace kv
