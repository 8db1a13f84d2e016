// A pop-up lookup list on a real (virtual) display: opened under an edit of a form in a window,
// chosen by a click that XTest injects, so that the press and release take the server's path
// through the pointer grab to the list. CTest runs it under xvfb-run (lookup_list_under_xvfb),
// which sets KV_XVFB; anywhere else it is skipped.
#include "PopupFixture.h"
#include "XTestInput.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/backend/x11/X11Session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace kv::test {
namespace {

class LookUpListX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("KV_XVFB")) GTEST_SKIP() << "runs under xvfb-run only (ctest -R lookup_list_under_xvfb)";
    ResetMessageQueue();
    xtest::KeepServerAlive();
    session = TWindowSession::Open(true);
    if (!session) GTEST_SKIP() << "no X display could be opened";
    if (!xtest::HasXTest(session->Backend().XDisplay())) GTEST_SKIP() << "the X server has no XTEST extension";
  }
  void TearDown() override {
    if (!session) return;
    if (TCustomLookUpList* list = TCustomLookUpList::CurrentPopup()) list->CloseList(false);
    form.reset();
    Pump([] { return false; }, 50);
    EXPECT_EQ(session->Backend().ErrorCount(), 0) << session->Backend().LastError();
    session.reset();
    ResetMessageQueue();
  }
  bool Pump(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      Application.ProcessMessages();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      session->Backend().Wait(10);
    }
  }
  bool Shown(TWinControl& w) { return session->Backend().Mapped(w.Handle()) && w.UpdateRegion().empty(); }

  std::unique_ptr<TWindowSession> session;
  std::unique_ptr<TForm> form;
};

TEST_F(LookUpListX11, APopUpListUnderAnEditIsChosenByAClick) {
  form = std::make_unique<TForm>();
  form->SetBounds(100, 80, 320, 200);
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(20, 20, 150, 21);
  form->Show();
  edit->SetFocus();
  ASSERT_TRUE(Pump([&] { return Shown(*form); }));

  TLookUp lookUp;
  for (int i = 0; i < 4; ++i) lookUp.AddItem(u"Item " + IntToStr(i), u"", u"", i);
  String chosen;
  const THookCounts before;
  const TPoint at = form->ClientToScreen({edit->Left(), edit->Top()});
  ASSERT_TRUE(lookUp.PullDown(at.X, at.Y, edit->Width(), edit->Height(), rsCaption,
                              [&](TObject*, const String& text, const String&) { chosen = text; }));
  TCustomLookUpList* list = TCustomLookUpList::CurrentPopup();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Pump([&] { return Shown(*list); }));
  EXPECT_EQ(list->Top(), at.Y + edit->Height()) << "under the edit";

  const TRect cell = list->CellRect(2);
  xtest::ClickAt(session->Backend().XDisplay(), list->ClientToScreen({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}));
  ASSERT_TRUE(Pump([&] { return !chosen.empty(); }));
  EXPECT_EQ(chosen, u"Item 2");
  EXPECT_EQ(TCustomLookUpList::CurrentPopup(), nullptr);
  EXPECT_EQ(THookCounts{}, before);
  EXPECT_EQ(session->Backend().Grab(), 0u) << "the pointer is given back";
}

}  // namespace
}  // namespace kv::test
