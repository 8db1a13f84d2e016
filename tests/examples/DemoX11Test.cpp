// The demo wizard on a real (virtual) display: it opens, digits typed through the server reach the
// age edit, and the wizard's Forward and Back buttons clicked with the pointer move between pages. CTest runs them under xvfb-run (demo_x11_under_xvfb); elsewhere they skip.
#include "DemoApp.h"
#include "XTestInput.h"

#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/backend/x11/X11Session.h"
#include "platform/stdctrls/BitBtn.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kv {
namespace {

class DemoX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("KV_XVFB")) GTEST_SKIP() << "X11 smoke tests run under xvfb-run only (ctest -R demo_x11_under_xvfb)";
    ResetMessageQueue();
    xtest::KeepServerAlive();
    session = TWindowSession::Open(true);
    if (!session) GTEST_SKIP() << "no X display could be opened";
    if (!xtest::HasXTest(Dpy())) GTEST_SKIP() << "the X server has no XTEST extension";
    Application.ResetTerminated();
    demo = std::make_unique<TDemoApp>(Utf8ToString(KV_DEMO_DIR));
    demo->Wizard().Show();
    ASSERT_TRUE(Pump([&] {
      return session->Backend().Mapped(demo->Wizard().Handle()) &&
             xtest::FocusedWindow(Dpy()) == XWin(demo->Wizard()) && demo->Wizard().UpdateRegion().empty();
    }));
  }
  void TearDown() override {
    if (!session) return;
    demo.reset();
    Pump([] { return false; }, 50);
    EXPECT_EQ(session->Backend().ErrorCount(), 0) << session->Backend().LastError();
    session.reset();
    ResetMessageQueue();
  }

  Display* Dpy() { return session->Backend().XDisplay(); }
  unsigned long XWin(TWinControl& c) { return session->Backend().XWindowOf(c.Handle()); }
  bool Pump(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      Application.ProcessMessages();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      session->Backend().Wait(10);
    }
  }
  void ClickOn(TControl& c) { xtest::ClickAt(Dpy(), c.ClientToScreen({c.Width() / 2, c.Height() / 2})); }

  std::unique_ptr<TWindowSession> session;
  std::unique_ptr<TDemoApp> demo;
};

TEST_F(DemoX11, TypedTextReachesTheFieldAndTheButtonsMoveBetweenPages) {
  TF_Wizard& wizard = demo->Wizard();
  // The name is given (the server's keys carry no Shift here, and the rule wants capitals), which
  // enables Forward; the age is typed through the server.
  demo->FindField(u"Name")->SetText(u"Ann Lee");
  ASSERT_TRUE(wizard.Forward_BitBtn().Enabled());
  TWinControl& age = demo->Control(u"AgeEdit");
  ClickOn(age);
  ASSERT_TRUE(Pump([&] { return age.Focused(); }));
  for (unsigned long k : {XK_4, XK_2, XK_Tab}) xtest::TypeKeysym(Dpy(), k);
  ASSERT_TRUE(Pump([&] { return !age.Focused(); }));
  EXPECT_EQ(demo->FindField(u"Age")->GetText(), u"42");
  // The pointer takes the wizard to the choices and back.
  ClickOn(wizard.Forward_BitBtn());
  ASSERT_TRUE(Pump([&] { return wizard.FormID() == 1; }));
  EXPECT_EQ(wizard.CurrentPage()->ClassName(), u"TF_DemoChoicesPage");
  ASSERT_TRUE(Pump([&] { return wizard.UpdateRegion().empty(); }));
  ClickOn(wizard.Back_BitBtn());
  ASSERT_TRUE(Pump([&] { return wizard.FormID() == 0; }));
  EXPECT_EQ(wizard.CurrentPage()->ClassName(), u"TF_DemoPersonPage");
  EXPECT_EQ(demo->FindField(u"Age")->GetText(), u"42");
}

}  // namespace
}  // namespace kv
