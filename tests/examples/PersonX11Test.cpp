// The person form on a real (virtual) display: digits typed through the server reach the age edit
// and are written to the field on Tab, and a colour clicked in the lookup's pop-up list (opened
// by the edit's arrow button) becomes the field's value. CTest runs them under xvfb-run (person_x11_under_xvfb);
// elsewhere they skip.
#include "PersonDemo.h"
#include "XTestInput.h"

#include "controls/KVEdit.h"
#include "lookups/controls/CustomLookUpList.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/backend/x11/X11Session.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kv {
namespace {

class PersonX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("KV_XVFB")) GTEST_SKIP() << "X11 smoke tests run under xvfb-run only (ctest -R person_x11_under_xvfb)";
    ResetMessageQueue();
    xtest::KeepServerAlive();
    session = TWindowSession::Open(true);
    if (!session) GTEST_SKIP() << "no X display could be opened";
    if (!xtest::HasXTest(Dpy())) GTEST_SKIP() << "the X server has no XTEST extension";
    Application.ResetTerminated();
    demo = std::make_unique<TPersonDemo>(TPersonSource{Utf8ToString(KV_PERSON_DIR)});
    // The name is required and may not be left blank: given, so the focus can leave it (a refusal
    // would show its box on the display and wait for an answer).
    demo->Field(u"Name").SetText(u"Ann Smith");
    demo->Form().Show();
    ASSERT_TRUE(Pump([&] {
      return session->Backend().Mapped(demo->Form().Handle()) && xtest::FocusedWindow(Dpy()) == XWin(demo->Form()) &&
             demo->Form().UpdateRegion().empty();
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

  std::unique_ptr<TWindowSession> session;
  std::unique_ptr<TPersonDemo> demo;
};

TEST_F(PersonX11, TypedDigitsReachTheFieldOnTab) {
  TWinControl& age = demo->Control(u"AgeEdit");
  xtest::ClickAt(Dpy(), age.ClientToScreen({10, age.ClientHeight() / 2}));
  ASSERT_TRUE(Pump([&] { return age.Focused(); }));
  xtest::TypeKeysym(Dpy(), XK_4);
  xtest::TypeKeysym(Dpy(), XK_2);
  xtest::TypeKeysym(Dpy(), XK_Tab);
  ASSERT_TRUE(Pump([&] { return !age.Focused(); }));
  EXPECT_EQ(demo->Field(u"Age").GetText(), u"42");
}

TEST_F(PersonX11, AColourClickedInThePopUpListBecomesTheValue) {
  auto* colour = dynamic_cast<TCustomKVEdit*>(&demo->Control(u"ColourEdit"));
  ASSERT_TRUE(colour && colour->HasButton());
  // The real pointer on the edit's arrow button.
  const TRect b = colour->ButtonRect();
  const TRect inset = colour->ClientInWindow();
  xtest::ClickAt(Dpy(), colour->ClientToScreen({(b.Left + b.Right) / 2 - inset.Left, (b.Top + b.Bottom) / 2 - inset.Top}));
  TCustomLookUpList* list = nullptr;
  ASSERT_TRUE(Pump([&] {
    list = TCustomLookUpList::CurrentPopup();
    return list && list->Visible() && session->Backend().Mapped(list->Handle());
  }));
  int red = -1;
  for (int i = 0; i < list->CellCount(); ++i)
    if (list->GetCaption(i, false) == u"Red") red = i;
  ASSERT_GE(red, 0);
  const TRect cell = list->CellRect(red);
  xtest::ClickAt(Dpy(), list->ClientToScreen({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}));
  ASSERT_TRUE(Pump([&] { return TCustomLookUpList::CurrentPopup() == nullptr; }));
  xtest::TypeKeysym(Dpy(), XK_Tab);
  ASSERT_TRUE(Pump([&] { return !colour->Focused(); }));
  EXPECT_EQ(demo->Field(u"Colour").GetDisplayText(), u"Red");
}

}  // namespace
}  // namespace kv
