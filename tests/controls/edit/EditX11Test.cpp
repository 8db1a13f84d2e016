// The edits on a real (virtual) display: typed text, Cyrillic included, reaches an edit through the
// server's keymap, and a spin half held with the real pointer keeps stepping on the real clock until
// it is released. CTest runs them under xvfb-run (controls_x11_under_xvfb); elsewhere they skip.
#include "XTestInput.h"
#include "controls/Edit.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/backend/x11/X11Session.h"
#include "platform/controls/Form.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kv {
namespace {

class EditX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("KV_XVFB")) GTEST_SKIP() << "X11 smoke tests run under xvfb-run only (ctest -R controls_x11_under_xvfb)";
    ResetMessageQueue();
    xtest::KeepServerAlive();
    session = TWindowSession::Open(true);
    if (!session) GTEST_SKIP() << "no X display could be opened";
    if (!xtest::HasXTest(Dpy())) GTEST_SKIP() << "the X server has no XTEST extension";
    Application.ResetTerminated();
    form = std::make_unique<TForm>();
    form->SetBounds(100, 80, 320, 160);
    form->SetColor(clBtnFace);
    text = new TKVEdit(form.get());
    text->SetParent(form.get());
    text->SetBounds(10, 10, 200, 24);
    number = new TKVNumEdit(form.get());
    number->SetParent(form.get());
    number->SetBounds(10, 50, 120, 24);
    number->SetValue(50);
    form->Show();
    ASSERT_TRUE(Pump([&] {
      return session->Backend().Mapped(form->Handle()) && xtest::FocusedWindow(Dpy()) == XWin(*form) &&
             form->UpdateRegion().empty();
    }));
  }
  void TearDown() override {
    if (!session) return;
    form.reset();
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
  // The middle of a spin half on the screen.
  TPoint SpinHalf(TCustomKVEdit& edit, bool upper) {
    const TRect b = edit.ButtonRect();
    const TRect inset = edit.ClientInWindow();
    const int y = upper ? b.Top + b.Height() / 4 : b.Bottom - b.Height() / 4;
    return edit.ClientToScreen({(b.Left + b.Right) / 2 - inset.Left, y - inset.Top});
  }

  std::unique_ptr<TWindowSession> session;
  std::unique_ptr<TForm> form;
  TKVEdit* text = nullptr;
  TKVNumEdit* number = nullptr;
};

TEST_F(EditX11, TypedTextReachesTheEditInBothLayouts) {
  text->SetFocus();
  xtest::TypeKeysym(Dpy(), XK_a);
  ASSERT_TRUE(Pump([&] { return text->Text() == u"a"; }));
  {
    xtest::TRemappedKey russian(Dpy(), XK_a, XK_Cyrillic_ef, XK_Cyrillic_EF);
    Pump([] { return false; }, 100);  // MappingNotify
    russian.Type();
    ASSERT_TRUE(Pump([&] { return text->Text().size() == 2; }));
  }
  EXPECT_EQ(text->Text(), u"aф");
}

TEST_F(EditX11, HeldSpinHalfRepeatsUntilReleased) {
  int steps = 0;
  number->OnAfterUpDownClick = [&](TObject*) { ++steps; };
  xtest::PressAt(Dpy(), SpinHalf(*number, true));
  ASSERT_TRUE(Pump([&] { return steps >= 1; }));
  EXPECT_TRUE(number->Focused());
  // At once, then after 200 ms and every 100 ms: four steps take at most about half a second.
  ASSERT_TRUE(Pump([&] { return steps >= 4; }, 3000));
  xtest::ReleaseButton(Dpy());
  ASSERT_TRUE(Pump([&] { return (number->ButtonState() & ebsPressedMask) == 0; }));
  const int held = steps;
  Pump([] { return false; }, 400);
  EXPECT_EQ(steps, held);  // the release stopped it
  EXPECT_DOUBLE_EQ(number->GetValue(), 50 + held);
}

}  // namespace
}  // namespace kv
