// Smoke tests of the X11 backend on a real (virtual) display. CTest runs them under xvfb-run
// (x11_backend_under_xvfb), which sets KV_XVFB; anywhere else they are skipped, so that a desktop's
// window manager never takes part. Input is injected with XTest, so it takes the server's real
// path: keycodes through the keymap and the input method, pointer events through the window tree.
#include "XTestInput.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/backend/x11/X11Session.h"
#include "platform/controls/Form.h"
#include "platform/controls/HintWindow.h"
#include "platform/dialogs/window/BoxButton.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kv {
namespace {

// A focusable box that keeps what reached it.
class TProbe : public TCustomControl {
 public:
  explicit TProbe(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
  std::vector<uint16_t> Keys;
  String Chars;
  std::vector<TPoint> Presses;
  int Clicks = 0;

 protected:
  void KeyDown(uint16_t& key, TShiftState shift) override {
    Keys.push_back(key);
    TCustomControl::KeyDown(key, shift);
  }
  void KeyPress(char16_t& key) override {
    Chars += key;
    TCustomControl::KeyPress(key);
  }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    Presses.push_back({x, y});
    TCustomControl::MouseDown(button, shift, x, y);
  }
  void Click() override {
    ++Clicks;
    TCustomControl::Click();
  }
  void Paint() override {
    Canvas().Brush().SetColor(clWhite);
    Canvas().FillRect(ClientRect());
  }
};

// A pop-up list's window: no frame, above its owner, shown under a grab.
class TPopup : public TProbe {
 public:
  using TProbe::TProbe;

 protected:
  void CreateParams(TCreateParams& params) override {
    TProbe::CreateParams(params);
    params.Kind = TWindowKind::Popup;
    params.Style = WS_POPUP | WS_BORDER;
  }
};

class X11Backend : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("KV_XVFB")) GTEST_SKIP() << "X11 smoke tests run under xvfb-run only (ctest -R x11_backend_under_xvfb)";
    ResetMessageQueue();
    xtest::KeepServerAlive();
    session = TWindowSession::Open(true);
    if (!session) GTEST_SKIP() << "no X display could be opened";
    if (!xtest::HasXTest(Dpy())) GTEST_SKIP() << "the X server has no XTEST extension";
    Application.ResetTerminated();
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
  bool Ready(TForm& f) {
    return session->Backend().Mapped(f.Handle()) && xtest::FocusedWindow(Dpy()) == XWin(f) && f.UpdateRegion().empty();
  }

  // Runs the loop (messages, timers, paints, display events) until done or the time is up.
  bool Pump(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      Application.ProcessMessages();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      session->Backend().Wait(10);
    }
  }

  // A shown form with its window mapped, painted and holding the X focus.
  TForm& ShowForm(TColor color = clBtnFace) {
    form = std::make_unique<TForm>();
    form->SetBounds(100, 80, 320, 200);
    form->SetColor(color);
    form->SetText(u"Окно");
    form->Show();
    EXPECT_TRUE(Pump([&] { return Ready(*form); }));
    return *form;
  }

  TProbe& AddProbe(TRect bounds) {
    auto* p = new TProbe(form.get());
    p->SetParent(form.get());
    p->SetBoundsRect(bounds);
    return *p;
  }

  std::unique_ptr<TWindowSession> session;
  std::unique_ptr<TForm> form;
};

TEST_F(X11Backend, AWindowOpensWithWhatTheFormPaints) {
  TForm& f = ShowForm(TColor(0x0000FF));  // red
  int width = 0, height = 0;
  EXPECT_TRUE(xtest::Viewable(Dpy(), XWin(f), &width, &height));
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 200);
  // The pixels came through the back buffer to the window.
  EXPECT_EQ(xtest::PixelAt(Dpy(), XWin(f), 160, 100), 0xFF0000u);
  EXPECT_EQ(xtest::WindowName(Dpy(), XWin(f)), "Окно");
}

TEST_F(X11Backend, AResizeFromOutsideReachesTheFormAndThePaint) {
  TForm& f = ShowForm(TColor(0x00FF00));  // green
  xtest::ResizeFromOutside(Dpy(), XWin(f), 400, 260);
  ASSERT_TRUE(Pump([&] { return f.Width() == 400 && f.Height() == 260 && f.UpdateRegion().empty(); }));
  // The part the window gained is painted too.
  EXPECT_TRUE(Pump([&] { return xtest::PixelAt(Dpy(), XWin(f), 390, 250) == 0x00FF00u; }, 2000));
}

TEST_F(X11Backend, AHintWindowBypassesTheWindowManagerAndNeverTakesTheFocus) {
  TForm& f = ShowForm();
  THintWindow hint(nullptr);
  hint.ActivateHint({150, 120, 260, 140}, u"Подсказка");
  ASSERT_TRUE(Pump([&] { return session->Backend().Mapped(hint.Handle()) && hint.UpdateRegion().empty(); }));
  EXPECT_TRUE(xtest::OverrideRedirect(Dpy(), XWin(hint)));
  EXPECT_EQ(xtest::WindowType(Dpy(), XWin(hint)), "_NET_WM_WINDOW_TYPE_TOOLTIP");
  EXPECT_EQ(xtest::WindowType(Dpy(), XWin(f)), "_NET_WM_WINDOW_TYPE_NORMAL");
  EXPECT_EQ(xtest::FocusedWindow(Dpy()), XWin(f));
  hint.ReleaseHandle();
  EXPECT_TRUE(Pump([&] { return !session->Backend().Mapped(hint.Handle()); }));
}

TEST_F(X11Backend, APopupTakesThePointerGrabOnceMappedAndGivesItBack) {
  ShowForm();
  TPopup popup(nullptr);
  popup.Hide();
  popup.SetBounds(150, 120, 120, 80);
  popup.Show();
  // Asked before the server mapped it: the grab waits for MapNotify (it would fail before).
  CurrentBackend().SetGrab(popup.Handle());
  ASSERT_TRUE(Pump([&] { return session->Backend().Grab() == popup.Handle(); }));
  EXPECT_TRUE(xtest::PointerGrabbedElsewhere());
  EXPECT_TRUE(xtest::OverrideRedirect(Dpy(), XWin(popup)));
  EXPECT_EQ(xtest::WindowType(Dpy(), XWin(popup)), "_NET_WM_WINDOW_TYPE_POPUP_MENU");
  // Hiding the pop-up gives the pointer back at once.
  popup.Hide();
  EXPECT_EQ(session->Backend().Grab(), 0u);
  EXPECT_FALSE(xtest::PointerGrabbedElsewhere());
  CurrentBackend().SetGrab(0);
}

TEST_F(X11Backend, ATypedKeyReachesTheFocusedControlInBothLayouts) {
  ShowForm();
  AddProbe({10, 10, 100, 40});
  TProbe& second = AddProbe({10, 50, 100, 80});
  second.SetFocus();
  xtest::TypeKeysym(Dpy(), XK_a);
  ASSERT_TRUE(Pump([&] { return !second.Chars.empty(); }));
  EXPECT_EQ(second.Keys, std::vector<uint16_t>{'A'});
  EXPECT_EQ(second.Chars, u"a");
  // The same physical key under a Russian layout: still VK 'A', the text is Cyrillic.
  {
    xtest::TRemappedKey russian(Dpy(), XK_a, XK_Cyrillic_ef, XK_Cyrillic_EF);
    Pump([] { return false; }, 100);  // MappingNotify
    russian.Type();
    ASSERT_TRUE(Pump([&] { return second.Chars.size() == 2; }));
  }
  EXPECT_EQ(second.Keys, (std::vector<uint16_t>{'A', 'A'}));
  EXPECT_EQ(second.Chars, u"aф");
}

TEST_F(X11Backend, AClickReachesTheControlUnderThePointer) {
  ShowForm();
  AddProbe({10, 10, 100, 40});
  TProbe& target = AddProbe({120, 60, 220, 100});
  Pump([&] { return form->UpdateRegion().empty(); });
  xtest::ClickAt(Dpy(), target.ClientToScreen({15, 7}));
  ASSERT_TRUE(Pump([&] { return target.Clicks == 1; }));
  ASSERT_EQ(target.Presses.size(), 1u);
  EXPECT_EQ(target.Presses[0], (TPoint{15, 7}));
  EXPECT_TRUE(target.Focused());  // a press gives a focusable control the focus
}

TEST_F(X11Backend, AMessageBoxAppearsAndIsAnsweredWithTheMouseAndTheKeyboard) {
  ShowForm();
  // The user's side, played once per box from the idle moments of the box's own modal loop.
  std::function<void(TMessageBoxForm&)> user;
  bool acted = false;
  const auto start = std::chrono::steady_clock::now();
  Application.OnIdle = [&](TObject*, bool& done) {
    done = false;  // come back soon: the display is read here, with a short wait
    session->Backend().Wait(10);
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) Application.Terminate();
    auto* box = dynamic_cast<TMessageBoxForm*>(Screen.ActiveForm());
    if (acted || !box || !Ready(*box)) return;
    acted = true;
    user(*box);
  };
  user = [&](TMessageBoxForm& box) { xtest::ClickAt(Dpy(), box.Buttons()[1]->ClientToScreen({10, 10})); };  // "Нет"
  const int first = Application.MessageBox(u"Сохранить изменения?\nВторая строка.", u"Заказ", MB_YESNO | MB_ICONQUESTION);
  acted = false;
  user = [&](TMessageBoxForm&) { xtest::TypeKeysym(Dpy(), XK_Escape); };
  const int second = Application.MessageBox(u"Продолжить?", u"Заказ", MB_OKCANCEL);
  Application.OnIdle = nullptr;
  EXPECT_FALSE(Application.Terminated());
  EXPECT_EQ(first, IDNO);
  EXPECT_EQ(second, IDCANCEL);
  // The input goes back to the form below.
  EXPECT_TRUE(Pump([&] { return Screen.ActiveForm() == form.get() && Ready(*form); }));
}

TEST_F(X11Backend, TheCloseBoxAsksTheFormAndTheWindowGoesCleanly) {
  TForm& f = ShowForm();
  int queries = 0;
  bool allow = false;
  f.OnCloseQuery = [&](TObject*, bool& canClose) {
    ++queries;
    canClose = allow;
  };
  xtest::SendCloseBox(Dpy(), XWin(f));
  ASSERT_TRUE(Pump([&] { return queries == 1; }));
  EXPECT_TRUE(f.Visible());
  allow = true;
  xtest::SendCloseBox(Dpy(), XWin(f));
  ASSERT_TRUE(Pump([&] { return !f.Visible() && !session->Backend().Mapped(f.Handle()); }));
  EXPECT_EQ(queries, 2);
  const unsigned long id = XWin(f);
  ASSERT_TRUE(xtest::RootHasChild(Dpy(), id));
  form.reset();
  EXPECT_FALSE(xtest::RootHasChild(Dpy(), id));
}

}  // namespace
}  // namespace kv
