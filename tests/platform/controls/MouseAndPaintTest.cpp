// The mouse reaches the control under it (or the one holding the capture) in its own
// coordinates; painting covers only the dirty region, graphic controls below windowed ones.
#include "ControlsTestSupport.h"
#include "platform/app/Input.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/GraphicControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

using Log = std::vector<std::string>;

// A graphic control that fills itself in its colour and logs mouse events with coordinates.
class TSpot : public TGraphicControl {
 public:
  TSpot(TComponent* owner, Log* log) : TGraphicControl(owner), FLog(log) {}

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
  }
  void MouseDown(TMouseButton, TShiftState shift, int x, int y) override {
    FLog->push_back("down " + std::to_string(x) + "," + std::to_string(y) + (shift.Contains(ssDouble) ? " double" : ""));
  }
  void MouseMove(TShiftState, int x, int y) override { FLog->push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
  void MouseUp(TMouseButton, TShiftState, int x, int y) override {
    FLog->push_back("up " + std::to_string(x) + "," + std::to_string(y));
  }
  void Click() override { FLog->push_back("click"); }
  void DblClick() override { FLog->push_back("dblclick"); }

 private:
  Log* FLog;
};

struct TSpotForm {
  THeadlessDriver ui;
  Log log;
  std::unique_ptr<TForm> form{test::NewShownForm()};
  TCustomControl* panel = new TCustomControl(form.get());
  TSpot* spot = new TSpot(form.get(), &log);
  TSpotForm() {
    panel->SetParent(form.get());
    panel->SetBounds(50, 40, 200, 100);
    spot->SetParent(panel);
    spot->SetBounds(20, 10, 40, 30);
    spot->SetColor(clRed);
  }
};

TEST(Mouse, AClickReachesTheControlUnderItInItsCoordinates) {
  TSpotForm f;
  f.ui.Click(*f.spot, {5, 7});
  EXPECT_EQ(f.log, (Log{"move 5,7", "down 5,7", "up 5,7", "click"}));
}

TEST(Mouse, ADoubleClickArrivesAsSuch) {
  TSpotForm f;
  f.ui.DoubleClick(*f.spot, {1, 2});
  EXPECT_EQ(f.log, (Log{"move 1,2", "down 1,2", "up 1,2", "click", "dblclick", "down 1,2 double", "up 1,2", "click"}));
}

TEST(Mouse, ReleasingOutsideIsNoClickAndTheCaptureFollowsTheDrag) {
  TSpotForm f;
  // Drag from the spot to a point outside it: every move and the release still reach the spot,
  // in its coordinates, and no click happens.
  f.ui.Drag(*f.spot, {5, 5}, {85, 65}, 2);
  EXPECT_EQ(f.log, (Log{"move 5,5", "down 5,5", "move 45,35", "move 85,65", "up 85,65"}));
  EXPECT_EQ(GetCapture(), TWindowHandle(0));
  f.log.clear();
  f.ui.MoveTo(*f.panel, {150, 80});  // the capture is gone: the spot hears nothing
  EXPECT_TRUE(f.log.empty());
}

TEST(Mouse, DisabledControlsHearNothing) {
  TSpotForm f;
  f.panel->SetEnabled(false);
  f.ui.Click(*f.spot);
  EXPECT_TRUE(f.log.empty());
}

TEST(Mouse, EnterAndLeaveFollowTheMouse) {
  TSpotForm f;
  Log seen;
  f.spot->OnMouseEnter = [&](TObject*) { seen.push_back("enter"); };
  f.spot->OnMouseLeave = [&](TObject*) { seen.push_back("leave"); };
  f.ui.MoveTo(*f.spot);
  f.ui.MoveTo(*f.spot, {1, 1});
  f.ui.MoveTo(*f.panel, {190, 90});
  EXPECT_EQ(seen, (Log{"enter", "leave"}));
}

TEST(Paint, ShowingPaintsTheWholeFormOnceTheQueueIsEmpty) {
  TSpotForm f;
  TRecordingDevice& rec = f.ui.Recording(*f.form);
  const auto* window = f.ui.Backend().Window(f.form->Handle());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->PaintCount, 1);
  EXPECT_EQ(window->LastPainted, Rect(0, 0, 400, 300));
  // The form's background, the panel's background, the spot: in that order, at window coordinates.
  ASSERT_GE(rec.Items().size(), 3u);
  EXPECT_EQ(rec.Items()[0].Rect, Rect(0, 0, 400, 300));
  EXPECT_EQ(rec.Items()[1].Rect, Rect(50, 40, 250, 140));
  EXPECT_EQ(rec.Items()[2].Rect, Rect(70, 50, 110, 80));
  EXPECT_EQ(rec.Items()[2].Brush.Color, clRed);
}

TEST(Paint, InvalidatingOneControlRepaintsOnlyItsRectangle) {
  TSpotForm f;
  TRecordingDevice& rec = f.ui.Recording(*f.form);
  rec.Clear();
  f.spot->Invalidate();
  f.spot->Invalidate();  // twice: still one paint
  f.ui.ProcessMessages();
  const auto* window = f.ui.Backend().Window(f.form->Handle());
  EXPECT_EQ(window->PaintCount, 2);
  EXPECT_EQ(window->LastPainted, Rect(70, 50, 110, 80));
  for (const TDrawItem& item : rec.Items()) {
    ASSERT_TRUE(item.Clipped);
    EXPECT_EQ(item.Clip, Rect(70, 50, 110, 80));
  }
}

TEST(Paint, NothingIsPaintedInsideInvalidate) {
  TSpotForm f;
  TRecordingDevice& rec = f.ui.Recording(*f.form);
  rec.Clear();
  f.spot->SetColor(clBlue);
  EXPECT_TRUE(rec.Items().empty());
  f.spot->Repaint();  // an explicit repaint paints now
  EXPECT_FALSE(rec.Items().empty());
}

TEST(Paint, AFormRendersToPngWithCairo) {
  TSpotForm f;
  const std::string png = f.ui.RenderPng(*f.form);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(Paint, OnAFormOfManyControlsOnlyTheChangedOneIsPaintedAgain) {
  THeadlessDriver ui;
  Log log;
  std::unique_ptr<TForm> form(test::NewShownForm());
  std::vector<TSpot*> spots;
  for (int i = 0; i < 200; ++i) {
    auto* s = new TSpot(form.get(), &log);
    s->SetParent(form.get());
    s->SetBounds((i % 20) * 20, (i / 20) * 20, 18, 18);
    s->SetColor(clSilver);
    spots.push_back(s);
  }
  TRecordingDevice& rec = ui.Recording(*form);
  rec.Clear();
  spots[55]->SetColor(clRed);
  spots[55]->SetLeft(spots[55]->Left() + 1);  // moved too: the index follows
  ui.ProcessMessages();
  // The old and the new place: the background and the spot, nothing else.
  std::vector<TRect> filled;
  for (const TDrawItem& item : rec.Items())
    if (item.Kind == TDrawKind::FillRect && item.Brush.Color == clRed) filled.push_back(item.Rect);
  EXPECT_EQ(filled, (std::vector<TRect>{Bounds(301, 40, 18, 18)}));
  EXPECT_LE(rec.Items().size(), 4u);
  // A click still finds the moved spot.
  log.clear();
  ui.Click(*form, {100 - 100 + 301 + 17, 40 + 5});
  EXPECT_EQ(log.size(), 4u);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(Mouse, TheWheelGoesToTheControlUnderTheCursorAndUpItsParentsUntilHandled) {
  TSpotForm f;
  std::vector<std::string> seen;
  f.spot->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint pos, bool& handled) {
    seen.push_back("spot " + std::to_string(delta) + " at " + std::to_string(pos.X) + "," + std::to_string(pos.Y));
    handled = delta > 0;
  };
  f.panel->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    seen.push_back("panel " + std::to_string(delta));
    handled = true;
  };
  f.ui.Wheel(*f.spot, WHEEL_DELTA);
  f.ui.Wheel(*f.spot, -2 * WHEEL_DELTA);
  // The spot's centre on the screen: form at (100, 100), panel at (50, 40), spot at (20, 10).
  EXPECT_EQ(seen, (std::vector<std::string>{"spot 120 at 190,165", "spot -240 at 190,165", "panel -240"}));
}

}  // namespace
}  // namespace kv
