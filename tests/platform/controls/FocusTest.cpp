// Focus across nested containers: tab order, OnEnter/OnExit order, the form's key preview, the
// dialog keys that reach default and cancel buttons.
#include "ControlsTestSupport.h"
#include "platform/app/Screen.h"
#include "platform/backend/headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

using test::TLoggingBox;
using Log = std::vector<std::string>;

// A form with a box, a panel holding two boxes and an inner panel with one more, and a last box.
struct TNestedForm {
  // Every box logs to this one vector, so order across boxes is visible.
  Log log;
  // The form owns every control made here and frees them with itself.
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  TLoggingBox* a;
  TCustomControl* panel;
  TLoggingBox* b;
  TLoggingBox* c;
  TCustomControl* inner;
  TLoggingBox* d;
  TLoggingBox* e;

  TNestedForm() {
    form->SetBounds(0, 0, 400, 300);
    a = Box(form.get(), "a", 10);
    panel = new TCustomControl(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 40, 300, 150);
    b = Box(panel, "b", 10);
    c = Box(panel, "c", 40);
    inner = new TCustomControl(form.get());
    inner->SetParent(panel);
    inner->SetBounds(10, 70, 200, 60);
    d = Box(inner, "d", 10);
    e = Box(form.get(), "e", 200);
  }
  // Each box is owned by the form but parented to the given container. Only its top is set; left
  // and size stay as TLoggingBox's constructor made them.
  TLoggingBox* Box(TWinControl* parent, const char* name, int top) {
    auto* box = new TLoggingBox(form.get(), &log, name);
    box->SetParent(parent);
    box->SetTop(top);
    return box;
  }
};

TEST(Focus, ShowingAFormFocusesTheFirstControlInTabOrder) {
  THeadlessDriver ui;
  TNestedForm f;
  f.form->Show();
  // Showing focuses a, the first in tab order, and only its enter is logged.
  EXPECT_EQ(f.form->ActiveControl(), f.a);
  EXPECT_TRUE(f.a->Focused());
  EXPECT_EQ(Screen.ActiveForm(), f.form.get());
  EXPECT_EQ(Screen.ActiveControl(), f.a);
  EXPECT_EQ(f.log, (Log{"enter a"}));
}

TEST(Focus, TabWalksNestedContainersAndWrapsAround) {
  THeadlessDriver ui;
  TNestedForm f;
  f.form->Show();
  std::vector<TWinControl*> seen;
  for (int i = 0; i < 6; ++i) {
    ui.Tab();
    seen.push_back(f.form->ActiveControl());
  }
  // Six Tabs go b, c, d through both panels, then e, wrap to a, then b again.
  EXPECT_EQ(seen, (std::vector<TWinControl*>{f.b, f.c, f.d, f.e, f.a, f.b}));
  // From b, Shift+Tab twice goes back to a, then wraps to e.
  ui.ShiftTab();
  ui.ShiftTab();
  EXPECT_EQ(f.form->ActiveControl(), f.e);
}

TEST(Focus, TabOrderAndTabStopDecideTheWalk) {
  THeadlessDriver ui;
  TNestedForm f;
  f.e->SetTabOrder(0);  // e comes first among the form's children
  f.c->SetTabStop(false);
  // A disabled control is skipped like one without a tab stop.
  f.d->SetEnabled(false);
  f.form->Show();
  EXPECT_EQ(f.form->ActiveControl(), f.e);
  ui.Tab();
  EXPECT_EQ(f.form->ActiveControl(), f.a);
  ui.Tab();
  EXPECT_EQ(f.form->ActiveControl(), f.b);
  ui.Tab();  // c has no tab stop, d is disabled
  EXPECT_EQ(f.form->ActiveControl(), f.e);
}

TEST(Focus, EnterAndExitRunInnermostFirstAcrossContainers) {
  THeadlessDriver ui;
  TNestedForm f;
  std::vector<std::string>& log = f.log;
  f.panel->OnEnter = [&](TObject*) { log.push_back("enter panel"); };
  f.panel->OnExit = [&](TObject*) { log.push_back("exit panel"); };
  f.inner->OnEnter = [&](TObject*) { log.push_back("enter inner"); };
  f.inner->OnExit = [&](TObject*) { log.push_back("exit inner"); };
  f.form->Show();
  log.clear();
  f.d->SetFocus();
  // a is left first; then the containers are entered from outer to inner, then d.
  EXPECT_EQ(log, (Log{"exit a", "enter panel", "enter inner", "enter d"}));
  log.clear();
  f.b->SetFocus();  // inside the same panel: only the inner panel is left
  EXPECT_EQ(log, (Log{"exit d", "exit inner", "enter b"}));
  log.clear();
  ui.Click(*f.e);
  // A click moves focus like Tab, leaving the panel on the way to e.
  EXPECT_EQ(log, (Log{"exit b", "exit panel", "enter e"}));
}

TEST(Focus, AnOnExitThatTakesTheFocusBackWins) {
  THeadlessDriver ui;
  TNestedForm f;
  f.form->Show();
  // Taking focus back in OnExit cancels the move. a is not entered again, so its enter is logged
  // once.
  f.a->OnExit = [&](TObject*) { f.a->SetFocus(); };
  ui.Tab();
  EXPECT_EQ(f.form->ActiveControl(), f.a);
  EXPECT_EQ(f.log, (Log{"enter a", "exit a"}));
}

TEST(Focus, AnOnExitThatThrowsKeepsTheFocusAndTheLoopGoesOn) {
  THeadlessDriver ui;
  TNestedForm f;
  f.form->Show();
  // The exception is shown in one message box with a period appended, focus stays on a, and the
  // next Tab works once the handler is gone.
  f.a->OnExit = [](TObject*) { throw EConvertError(u"wrong value"); };
  ui.Tab();
  EXPECT_EQ(f.form->ActiveControl(), f.a);
  ASSERT_EQ(ui.Boxes().Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes().LastBox().Text, u"wrong value.");
  f.a->OnExit = nullptr;
  ui.Tab();
  EXPECT_EQ(f.form->ActiveControl(), f.b);
}

TEST(Focus, HidingOrFreeingTheFocusedControlTakesTheFocusAway) {
  THeadlessDriver ui;
  TNestedForm f;
  f.form->Show();
  f.d->SetFocus();
  // Hiding the container of the focused d clears the form's active control.
  f.panel->Hide();
  EXPECT_EQ(f.form->ActiveControl(), nullptr);
  f.e->SetFocus();
  delete f.e;
  EXPECT_EQ(f.form->ActiveControl(), nullptr);
  // With no focused control, the Screen's active control falls back to the form.
  EXPECT_EQ(Screen.ActiveControl(), f.form.get());
  // Tab then starts again from the first control.
  ui.Tab();
  EXPECT_EQ(f.form->ActiveControl(), f.a);
}

TEST(Keys, KeysReachTheFocusedControlAfterTheFormsPreview) {
  THeadlessDriver ui;
  TNestedForm f;
  f.form->Show();
  f.c->SetFocus();
  f.log.clear();
  ui.PressKey('X');
  // Without preview only c sees the key; 'X' is 88.
  EXPECT_EQ(f.log, (Log{"key c 88"}));
  f.form->SetKeyPreview(true);
  f.form->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    f.log.push_back("form " + std::to_string(key));
    if (key == 'Z') key = 0;  // the form eats Z
  };
  f.log.clear();
  ui.PressKey('Y');
  ui.PressKey('Z');
  // The form sees each key first. 'Z' was cleared to 0, so c logs nothing for it.
  EXPECT_EQ(f.log, (Log{"form 89", "key c 89", "form 90"}));
}

TEST(Keys, TypedTextArrivesAsCharactersCyrillicIncluded) {
  THeadlessDriver ui;
  TNestedForm f;
  f.form->Show();
  f.log.clear();
  ui.TypeText(u"Жd");
  // Ж arrives as character 1046, its UTF-16 code; d arrives as key 68 ('D') and character 100.
  EXPECT_EQ(f.log, (Log{"key a 16", "key a 186", "char a 1046", "key a 68", "char a 100"}));
}

TEST(Keys, AControlThatWantsTabKeepsIt) {
  THeadlessDriver ui;
  TNestedForm f;
  // A box that wants Tab receives it as key 9, and focus stays on a.
  f.a->DialogCode = DLGC_WANTTAB;
  f.form->Show();
  f.log.clear();
  ui.Tab();
  EXPECT_EQ(f.form->ActiveControl(), f.a);
  EXPECT_EQ(f.log, (Log{"key a 9"}));
}

}  // namespace
}  // namespace kv
