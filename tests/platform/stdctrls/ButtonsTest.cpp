// The "BUTTON" class: clicks through BN_CLICKED, default and cancel buttons in a modal form, the
// check box's states and the radio buttons' group.
#include "StdCtrlsTestSupport.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// A dialog with an edit, an OK button (default) and a Cancel button.
struct TDialog {
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  TEdit* edit = new TEdit(form.get());
  TButton* ok = new TButton(form.get());
  TBitBtn* cancel = new TBitBtn(form.get());
  TButton* other = new TButton(form.get());
  TDialog() {
    form->SetBounds(200, 200, 300, 120);
    // Each control is parented to the form so that it is shown and can take focus and keys.
    for (TWinControl* c : std::initializer_list<TWinControl*>{edit, ok, cancel, other}) c->SetParent(form.get());
    ok->SetBounds(10, 60, 75, 25);
    // The default button is clicked by Enter from a control that is not a button, and its modal
    // result mrOk ends ShowModal.
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetBounds(100, 60, 75, 25);
    cancel->SetKind(bkCancel);  // Cancel, with mrCancel
    other->SetBounds(190, 60, 75, 25);
    // This button has a modal result but is not the default, so it only closes the form when it is
    // focused and pressed.
    other->SetModalResult(mrRetry);
  }
};

TEST(Button, DefaultAndCancelButtonsAnswerEnterAndEscapeInAModalForm) {
  struct TCase {
    const char* Name;
    uint16_t Key;
    bool FocusOther;
    TModalResult Expected;
  } cases[] = {
      {"Enter in the edit reaches the default button", VK_RETURN, false, mrOk},
      {"Escape reaches the cancel button", VK_ESCAPE, false, mrCancel},
      {"Enter reaches the focused button instead", VK_RETURN, true, mrRetry},
      {"Space clicks the focused button", VK_SPACE, true, mrRetry},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case builds a new driver and dialog, because ShowModal closes the form it ran.
    THeadlessDriver ui;
    TDialog d;
    int okClicks = 0;
    d.ok->OnClick = [&](TObject*) { ++okClicks; };
    // The keys are queued to run once the modal loop is idle; pressed before ShowModal, they would
    // reach no running loop.
    ui.WhenIdle([&] {
      if (c.FocusOther) d.other->SetFocus();
      ui.PressKey(c.Key);
    });
    EXPECT_EQ(d.form->ShowModal(), c.Expected);
    // Only the Enter-in-the-edit case clicks OK; the other cases click cancel or the focused
    // button.
    EXPECT_EQ(okClicks, c.Expected == mrOk ? 1 : 0);
  }
}

TEST(Button, AClickIsAPressAndReleaseInsideAndArrivesAsBnClicked) {
  test::TFormFixture f;
  auto* button = f.Add<TButton>(10, 10, 80, 25);
  std::vector<uint16_t> codes;
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  auto previous = button->WindowProc;
  // The wrapper records the notification code of each CN_COMMAND from its WParam's high word and
  // then passes the message on; it is removed at the end.
  button->WindowProc = [&](TMessage& m) {
    if (m.Msg == CN_COMMAND) codes.push_back(HiWord(m.WParam));
    previous(m);
  };
  f.ui.Press(*button, {5, 5});
  EXPECT_TRUE(button->Pressed());
  EXPECT_EQ(button->Perform(BM_GETSTATE) & intptr_t(BST_PUSHED), intptr_t(BST_PUSHED));
  // The press alone already shows the pushed state; a release outside the button ends the press
  // with no click.
  f.ui.Release(*button, {200, 200});  // released outside: no click
  EXPECT_FALSE(button->Pressed());
  f.ui.Click(*button);
  // A programmatic BM_CLICK counts as a click and arrives as BN_CLICKED too, which makes two
  // clicks with the earlier real one.
  button->Perform(BM_CLICK);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(codes, (std::vector<uint16_t>{BN_CLICKED, BN_CLICKED}));
  button->SetEnabled(false);
  // The disabled button ignores the click.
  f.ui.Click(*button);
  EXPECT_EQ(clicks, 2);
  button->WindowProc = previous;
}

TEST(CheckBox, ClicksAndSpaceToggleAndEveryChangeFiresOnClick) {
  test::TFormFixture f;
  auto* box = f.Add<TCheckBox>(10, 10, 100, 17);
  std::vector<TCheckBoxState> seen;
  box->OnClick = [&](TObject*) { seen.push_back(box->State()); };
  f.ui.Click(*box);
  box->SetFocus();
  f.ui.PressKey(VK_SPACE);
  box->SetAllowGrayed(true);
  f.ui.Click(*box);
  f.ui.Click(*box);
  f.ui.Click(*box);
  box->SetChecked(false);  // no change, no event
  box->Perform(BM_SETCHECK, BST_INDETERMINATE);
  EXPECT_EQ(box->Perform(BM_GETCHECK), intptr_t(BST_INDETERMINATE));
  // Traced: a click checks and Space unchecks. With AllowGrayed, three clicks go checked, grayed,
  // unchecked. SetChecked(false) on an unchecked box fires nothing, and BM_SETCHECK to
  // indeterminate fires once more.
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked, cbGrayed, cbUnchecked, cbGrayed}));
}

TEST(RadioButton, CheckingOneUnchecksItsSiblingsAndOnlyTheCheckedOneIsATabStop) {
  test::TFormFixture f;
  auto* group = f.Add<TCustomControl>(10, 10, 200, 100);
  TRadioButton* radios[3];
  // The three radios share the TCustomControl as parent, and parent is what makes a group.
  for (int i = 0; i < 3; ++i) radios[i] = f.Add<TRadioButton>(5, 5 + i * 20, 100, 17, group);
  auto* outside = f.Add<TRadioButton>(220, 10, 100, 17);
  outside->SetChecked(true);
  std::vector<int> clicked;
  // Capturing i by value keeps each handler's own index after the loop moves on.
  for (int i = 0; i < 3; ++i) radios[i]->OnClick = [&clicked, i](TObject*) { clicked.push_back(i); };
  f.ui.Click(*radios[1]);
  EXPECT_TRUE(radios[1]->Checked());
  EXPECT_TRUE(radios[1]->TabStop());
  EXPECT_TRUE(outside->Checked());  // another parent, another group
  // A programmatic check fires OnClick too, which is why 2 follows 1 in the clicks.
  radios[2]->SetChecked(true);
  EXPECT_FALSE(radios[1]->Checked());
  EXPECT_FALSE(radios[1]->TabStop());
  // The arrows move the check and the focus around the group.
  radios[2]->SetFocus();
  // Down from the last radio wraps to the first, and Up from the first wraps back to the last;
  // each move checks, focuses and clicks.
  f.ui.PressKey(VK_DOWN);
  EXPECT_TRUE(radios[0]->Checked());
  EXPECT_TRUE(radios[0]->Focused());
  f.ui.PressKey(VK_UP);
  EXPECT_TRUE(radios[2]->Checked());
  EXPECT_EQ(clicked, (std::vector<int>{1, 2, 0, 2}));
  // A double click tells of itself through BN_DOUBLECLICKED.
  int doubles = 0;
  radios[0]->OnDblClick = [&](TObject*) { ++doubles; };
  f.ui.DoubleClick(*radios[0]);
  EXPECT_EQ(doubles, 1);
  // A double click reports itself without unchecking the radio it lands on.
  EXPECT_TRUE(radios[0]->Checked());
}

TEST(Label, TheAcceleratorFocusesTheFocusControlAndAutoSizeFollowsTheText) {
  test::TFormFixture f;
  auto* edit = f.Add<TEdit>(80, 10, 100, 24);
  auto* other = f.Add<TEdit>(80, 40, 100, 24);
  auto* label = f.Add<TLabel>(10, 14, 60, 17);
  label->SetCaption(u"&Имя:");
  label->SetFocusControl(edit);
  other->SetFocus();
  // "&" marks "И" as the accelerator, and the lower-case "и" sent with Alt still matches it.
  other->Perform(WM_SYSCHAR, u'и');  // Alt+И, without case
  EXPECT_TRUE(edit->Focused());
  const int narrow = label->Width();
  label->SetCaption(u"A much longer caption");
  EXPECT_GT(label->Width(), narrow);
  delete edit;  // the reference clears itself
  // Deleting the focus control clears the label's reference, so the label holds no dangling
  // pointer.
  EXPECT_EQ(label->FocusControl(), nullptr);
}

}  // namespace
}  // namespace kv
