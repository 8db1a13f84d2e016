// A press outside a pop-up (the combo box's list, a pop-up menu) closes it and is used up; the
// backend's grab is given back. Under the grab a press elsewhere on the screen reaches the pop-up
// with a point outside it; a press on another of our windows reaches that window.
#include "StdCtrlsTestSupport.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Menus.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv {
namespace {

struct TPopupFixture : test::TFormFixture {
  TComboBox* combo = Add<TComboBox>(10, 10, 150, 24);
  TButton* button = Add<TButton>(200, 10, 80, 24);
  TPopupMenu* menu = new TPopupMenu(form.get());
  int clicks = 0, closeUps = 0, menuCloses = 0, chosen = 0;
  TPopupFixture() {
    for (const char16_t* s : {u"one", u"two", u"three"}) combo->Items()->Add(s);
    combo->OnCloseUp = [this](TObject*) { ++closeUps; };
    button->OnClick = [this](TObject*) { ++clicks; };
    for (const char16_t* s : {u"Open", u"Save"}) {
      auto* item = new TMenuItem(menu);
      item->Caption = s;
      item->OnClick = [this](TObject*) { ++chosen; };
    }
    menu->OnClose = [this](TObject*) { ++menuCloses; };
  }
  TWinControl* List() { return combo->ListWindow(); }
};

TEST(PopupDismiss, APressOnTheFormClosesTheListAndReachesNothing) {
  TPopupFixture f;
  f.combo->SetDroppedDown(true);
  ASSERT_EQ(f.ui.Backend().Grab(), f.List()->Handle());
  f.ui.Click(*f.button);
  EXPECT_FALSE(f.combo->DroppedDown());
  EXPECT_FALSE(f.List()->Visible());
  EXPECT_EQ(f.closeUps, 1);
  EXPECT_EQ(f.clicks, 0);  // the press that closed the list is used up
  EXPECT_EQ(f.ui.Backend().Grab(), 0u);
  f.ui.Click(*f.button);  // the next one is an ordinary click
  EXPECT_EQ(f.clicks, 1);
  // A press on the box itself while it is down rolls it up and does not drop it again.
  f.combo->SetDroppedDown(true);
  f.ui.Click(*f.combo);
  EXPECT_FALSE(f.combo->DroppedDown());
}

TEST(PopupDismiss, APressOutsideUnderTheGrabClosesTheListAndOneInsideChooses) {
  TPopupFixture f;
  // Points relative to the list: beyond each edge (the grab hands them to the list), then inside.
  for (TPoint outside : {TPoint{-40, 5}, TPoint{5, -40}, TPoint{400, 5}, TPoint{5, 400}}) {
    f.combo->SetDroppedDown(true);
    f.ui.Click(*f.List(), outside, mbRight);
    EXPECT_FALSE(f.combo->DroppedDown()) << outside.X << "," << outside.Y;
  }
  EXPECT_EQ(f.closeUps, 4);
  f.combo->SetDroppedDown(true);
  f.ui.Click(*f.List(), {10, f.combo->ItemHeight() + 4});
  EXPECT_FALSE(f.combo->DroppedDown());
  EXPECT_EQ(f.combo->ItemIndex(), 1);
}

TEST(PopupDismiss, APressOutsideClosesTheMenuWithoutChoosing) {
  TPopupFixture f;
  f.menu->Popup(150, 150);
  ASSERT_TRUE(f.menu->IsShown());
  f.ui.Click(*f.menu->Window(), {-5, -5});
  EXPECT_FALSE(f.menu->IsShown());
  EXPECT_EQ(f.menuCloses, 1);
  f.menu->Popup(150, 150);
  f.ui.Click(*f.form, {5, 5});
  EXPECT_FALSE(f.menu->IsShown());
  EXPECT_EQ(f.menuCloses, 2);
  EXPECT_EQ(f.chosen, 0);
  EXPECT_EQ(f.ui.Backend().Grab(), 0u);
}

// A pop-up of another kind that ignores WM_CANCELMODE, or whose closing handler throws, is hidden
// all the same: nothing keeps the grab.
class TPlainPopup : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void CreateParams(TCreateParams& params) override {
    TCustomControl::CreateParams(params);
    params.Kind = TWindowKind::Popup;
    params.Style = WS_POPUP;
  }
};

TEST(PopupDismiss, APopUpThatDoesNotCloseItselfIsHidden) {
  TPopupFixture f;
  TPlainPopup popup(nullptr);
  popup.SetBounds(300, 300, 50, 50);
  popup.Show();
  ASSERT_EQ(f.ui.Backend().Grab(), popup.Handle());
  f.ui.Click(*f.button);
  EXPECT_FALSE(popup.Visible());
  EXPECT_EQ(f.clicks, 0);
  EXPECT_EQ(f.ui.Backend().Grab(), 0u);

  f.combo->OnCloseUp = [](TObject*) { throw std::runtime_error("close-up failed"); };
  f.combo->SetDroppedDown(true);
  f.ui.Click(*f.button);  // the error goes to the application's handler; the loop goes on
  EXPECT_EQ(f.ui.Boxes().Boxes().size(), 1u);
  EXPECT_FALSE(f.List()->Visible());
  EXPECT_EQ(f.ui.Backend().Grab(), 0u);
}

}  // namespace
}  // namespace kv
