// The markup hint window on a real (virtual) display: CTest runs this under xvfb-run
// (x11_controls_under_xvfb), which sets KV_XVFB; anywhere else it is skipped.
#include "X11TestDisplay.h"
#include "controls/ControlOptions.h"
#include "controls/KVHint.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/app/Windows.h"
#include "platform/backend/x11/X11Backend.h"
#include "platform/backend/x11/X11Session.h"
#include "platform/controls/Form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kv {
namespace {

// A control whose hint request obeys the hint switch and which fills itself white, so the hint
// test has a hinted area that paints something of its own.
class THinted : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void HintShow(TMessage& m) override { RefuseHintWhileSwitchedOff(m); }
  void Paint() override {
    Canvas().Brush().SetColor(clWhite);
    Canvas().FillRect(ClientRect());
  }
};

class X11KVHint : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here, before a session is opened, leaves session null, and TearDown reads that as
    // nothing to undo.
    if (!std::getenv("KV_XVFB")) GTEST_SKIP() << "X11 smoke tests run under xvfb-run only (ctest -R x11_controls_under_xvfb)";
    // The message queue is reset on both sides of each test so messages queued by one test are not
    // handled in the next.
    ResetMessageQueue();
    // If no display opens, the test is skipped rather than failed, and TearDown again finds no
    // session.
    session = TWindowSession::Open(true);
    if (!session) GTEST_SKIP() << "no X display could be opened";
    // Clears any terminated state left by an earlier test before Pump starts calling
    // ProcessMessages.
    Application.ResetTerminated();
  }
  void TearDown() override {
    if (!session) return;
    // The form is destroyed first and its messages are pumped for the full 50 ms (the condition is
    // never true), so errors caused by destroying its windows are counted before ErrorCount is
    // read and the session closes.
    form.reset();
    Pump([] { return false; }, 50);
    EXPECT_EQ(session->Backend().ErrorCount(), 0);
    session.reset();
    ResetMessageQueue();
  }
  // Handles messages and then checks done, so a condition that already holds still costs one
  // round. Between rounds it waits on the backend for up to 10 ms. It returns true as soon as done
  // holds and false once the deadline (5000 ms by default) has passed.
  bool Pump(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      Application.ProcessMessages();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      session->Backend().Wait(10);
    }
  }
  // The hint window the application shows, once the server has mapped it.
  TKVHintWindow* MappedHint() {
    for (TWindowHandle h : AllWindows()) {
      auto* handler = FindWindowHandler(h);
      auto* hint = handler ? dynamic_cast<TKVHintWindow*>(handler->HandlerComponent()) : nullptr;
      // A hint counts only when it is active and the server has mapped its window, because the
      // window can exist before it is shown.
      if (hint && hint->Active() && session->Backend().Mapped(h)) return hint;
    }
    return nullptr;
  }
  std::unique_ptr<TWindowSession> session;
  std::unique_ptr<TForm> form;
};

TEST_F(X11KVHint, AMarkupHintWindowAppearsAfterTheHintPause) {
  form = std::make_unique<TForm>();
  form->SetBounds(100, 80, 320, 200);
  form->SetText(u"Подсказки");
  auto* box = new THinted(form.get());
  box->SetParent(form.get());
  box->SetBounds(20, 20, 200, 60);
  box->SetShowHint(true);
  box->SetHint(u"!BСумма!b заказа: цена !C255¤без скидки!c, умноженная на количество !LTerm¤товара!l");
  form->Show();
  // The pause is timed only once the form is mapped and has nothing left to paint, so a slow first
  // paint is not counted as part of the hint pause.
  ASSERT_TRUE(Pump([&] { return session->Backend().Mapped(form->Handle()) && form->UpdateRegion().empty(); }));
  const auto start = std::chrono::steady_clock::now();
  test::WarpPointer(session->Backend().XDisplay(), box->ClientToScreen({50, 30}));
  ASSERT_TRUE(Pump([&] { return MappedHint() != nullptr; }));
  const auto waited = std::chrono::steady_clock::now() - start;
  // The hint must not come before HintPause, with 50 ms of slack allowed.
  EXPECT_GE(waited, std::chrono::milliseconds(Application.HintPause - 50));
  TKVHintWindow* hint = MappedHint();
  // The hint may be as wide as half the screen plus the 6 pixels the hint window adds around its
  // text.
  EXPECT_LE(hint->Width(), HalfHintWidth(Screen.Width()) + 6);
  // The markup reached the screen: the text in !C255¤ is red.
  const unsigned long window = session->Backend().XWindowOf(hint->Handle());
  // Waits until the hint has finished painting, then counts red pixels on the server. More than 20
  // means the !C255¤ code was applied to "без скидки" rather than printed.
  EXPECT_TRUE(Pump([&] { return hint->UpdateRegion().empty() && test::RedPixels(session->Backend().XDisplay(), window) > 20; }));
}

}  // namespace
}  // namespace kv
