// The record-bound rich edit in a real (virtual) window: CTest runs this under xvfb-run
// (x11_controls_under_xvfb), which sets KV_XVFB; anywhere else it is skipped.
#include "X11TestDisplay.h"
#include "controls/KVDBRichEdit.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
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

// Each test gets its own X session, opened in SetUp. TearDown frees the form before the session,
// so that the form's windows go while the display is still open, and it expects the backend to
// have counted no X errors.
class X11RichEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without KV_XVFB the test is skipped before any display is opened, so runs outside xvfb-run
    // never reach a real X server.
    if (!std::getenv("KV_XVFB")) GTEST_SKIP() << "X11 smoke tests run under xvfb-run only (ctest -R x11_controls_under_xvfb)";
    ResetMessageQueue();
    session = TWindowSession::Open(true);
    if (!session) GTEST_SKIP() << "no X display could be opened";
    Application.ResetTerminated();
  }
  void TearDown() override {
    if (!session) return;
    form.reset();
    // This predicate is never true, so the loop runs the full 50 ms. That gives the form's
    // destruction time to be processed, and any resulting X errors time to be counted, before
    // ErrorCount is read.
    Pump([] { return false; }, 50);
    EXPECT_EQ(session->Backend().ErrorCount(), 0);
    session.reset();
    ResetMessageQueue();
  }
  // Each round processes pending messages before testing done, so a condition that is already true
  // still costs one round. Between rounds it blocks for at most 10 ms, and it returns false once
  // ms has passed.
  bool Pump(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      Application.ProcessMessages();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      session->Backend().Wait(10);
    }
  }
  std::unique_ptr<TWindowSession> session;
  std::unique_ptr<TForm> form;
};

TEST_F(X11RichEdit, AReplacedTagIsPaintedInItsColourInTheWindow) {
  form = std::make_unique<TForm>();
  form->SetBounds(100, 80, 360, 200);
  auto* edit = new TKVDBRichEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 10, 320, 140);
  edit->SetText(u"Total: {sum}\r\nPaid in full.");
  form->Show();
  // The form must be mapped and have an empty update region, meaning its first paint is finished,
  // before any pixels are sampled.
  ASSERT_TRUE(Pump([&] { return session->Backend().Mapped(form->Handle()) && form->UpdateRegion().empty(); }));
  const unsigned long window = session->Backend().XWindowOf(form->Handle());
  // This baseline of under 5 red pixels shows that the red counted later comes from the replaced
  // tag.
  EXPECT_LT(test::RedPixels(session->Backend().XDisplay(), window), 5);
  edit->ReplaceTag(u"sum", u"1 250.00 EUR", u"", true, 14, clRed);
  // The replacement must lead to a repaint on its own; more than 20 red pixels are expected once
  // the update region is empty again.
  EXPECT_TRUE(Pump([&] { return form->UpdateRegion().empty() && test::RedPixels(session->Backend().XDisplay(), window) > 20; }));
}

}  // namespace
}  // namespace kv
