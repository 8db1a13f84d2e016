// Modal forms: default and cancel buttons, closing, and what happens when windows close or
// handlers fail while a modal loop runs.
#include "ControlsTestSupport.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/app/WindowHooks.h"
#include "platform/backend/headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

using test::TPushButton;

// A dialog with an edit-like box, an OK button (default) and a Cancel button.
struct TDialog {
  // The dialog has no owner, so the unique_ptr frees it and the controls it owns.
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  // The box is made in the constructor body, not here, because log is declared after it and is
  // only built by then.
  test::TLoggingBox* box;
  TPushButton* ok = new TPushButton(form.get());
  TPushButton* cancel = new TPushButton(form.get());
  std::vector<std::string> log;
  TDialog() {
    form->SetBounds(200, 200, 300, 120);
    box = new test::TLoggingBox(form.get(), &log, "box");
    box->SetParent(form.get());
    ok->SetParent(form.get());
    ok->SetBounds(10, 60, 75, 25);
    // Default lets Enter reach this button and Cancel lets Escape reach the other. Each button's
    // ModalResult becomes the value ShowModal returns.
    ok->Default = true;
    ok->ModalResult = mrOk;
    cancel->SetParent(form.get());
    cancel->SetBounds(100, 60, 75, 25);
    cancel->Cancel = true;
    cancel->ModalResult = mrCancel;
  }
};

TEST(Modal, EnterReachesTheDefaultButtonAndEscapeTheCancelButton) {
  struct TCase {
    uint16_t Key;
    TModalResult Expected;
  } cases[] = {{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}};
  // Each case builds its own driver and dialog, so nothing from the Enter case carries into the
  // Escape case.
  for (const TCase& c : cases) {
    THeadlessDriver ui;
    TDialog d;
    // ShowModal does not return until its loop ends, so the key press is queued to run once the
    // loop is idle.
    ui.WhenIdle([&] { ui.PressKey(c.Key); });
    EXPECT_EQ(d.form->ShowModal(), c.Expected);
    EXPECT_FALSE(d.form->Visible());
    EXPECT_FALSE(d.form->Modal());
  }
}

TEST(Modal, AClickOnAButtonWithAModalResultEndsTheLoop) {
  THeadlessDriver ui;
  TDialog d;
  // The loop ends with the result of the button clicked, here mrAbort instead of mrCancel.
  d.cancel->ModalResult = mrAbort;
  ui.WhenIdle([&] { ui.Click(*d.cancel); });
  EXPECT_EQ(d.form->ShowModal(), mrAbort);
}

TEST(Modal, OtherWindowsGetNoInputWhileAModalFormRuns) {
  THeadlessDriver ui;
  std::unique_ptr<TForm> main(test::NewShownForm());
  auto* mainButton = new TPushButton(main.get());
  mainButton->SetParent(main.get());
  int mainClicks = 0;
  mainButton->OnClick = [&](TObject*) { ++mainClicks; };
  TDialog d;
  // The idle actions run in the order given. The click on the main form's button comes first and
  // must be dropped, then Enter ends the dialog.
  ui.WhenIdle([&] { ui.Click(*mainButton); });
  ui.WhenIdle([&] { ui.PressKey(VK_RETURN); });
  EXPECT_EQ(d.form->ShowModal(), mrOk);
  EXPECT_EQ(mainClicks, 0);
  // Once the dialog closes, input reaches the main form again, as the click below shows.
  EXPECT_EQ(Screen.ActiveForm(), main.get());  // the input goes back to the form below
  ui.Click(*mainButton);
  EXPECT_EQ(mainClicks, 1);
}

TEST(Modal, OnCloseQueryMayKeepTheFormOpen) {
  THeadlessDriver ui;
  TDialog d;
  int asked = 0;
  // The first ask (asked = 1) refuses, so Escape leaves the form open. The second (asked = 2)
  // allows, so Enter closes it with mrOk.
  d.form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
  ui.WhenIdle([&] { ui.PressKey(VK_ESCAPE); });
  ui.WhenIdle([&] { ui.PressKey(VK_RETURN); });
  EXPECT_EQ(d.form->ShowModal(), mrOk);
  EXPECT_EQ(asked, 2);
}

TEST(Modal, ShowingAVisibleFormModalIsRefused) {
  THeadlessDriver ui;
  TDialog d;
  d.form->Show();
  // A form already shown modeless cannot be made modal; ShowModal throws EInvalidOperation.
  EXPECT_THROW(d.form->ShowModal(), EInvalidOperation);
}

// Without queued idle actions the headless loop has nothing to wait for and ends with mrCancel.
TEST(Modal, AHeadlessLoopWithNothingLeftToDoEndsWithCancel) {
  THeadlessDriver ui;
  TDialog d;
  EXPECT_EQ(d.form->ShowModal(), mrCancel);
}

TEST(Faults, AHandlerExceptionReachesTheErrorBoxAndTheModalLoopGoesOn) {
  THeadlessDriver ui;
  TDialog d;
  d.ok->OnClick = [](TObject*) { throw EConvertError(u"bad input"); };
  // With no modal result, the failing click does not end the loop. The exception becomes one error
  // box, whose text gains a trailing period and whose caption is Application.Title, and Escape
  // then ends the loop.
  d.ok->ModalResult = mrNone;
  ui.WhenIdle([&] { ui.Click(*d.ok); });
  ui.WhenIdle([&] { ui.PressKey(VK_ESCAPE); });
  EXPECT_EQ(d.form->ShowModal(), mrCancel);
  ASSERT_EQ(ui.Boxes().Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes().LastBox().Text, u"bad input.");
  EXPECT_EQ(ui.Boxes().LastBox().Caption, Application.Title);
  EXPECT_EQ(GetCapture(), TWindowHandle(0));  // the press that failed left no capture behind
}

TEST(Faults, OnExceptionReplacesTheErrorBox) {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form(test::NewShownForm());
  std::string seen;
  // With OnException set, the exception goes to the handler and no box is shown. Application is
  // global, so the handler is cleared before the checks, for the tests that follow.
  Application.OnException = [&](TObject*, const std::exception& e) { seen = e.what(); };
  form->OnClick = [](TObject*) { throw std::runtime_error("plain failure"); };
  ui.Click(*form);
  Application.OnException = nullptr;
  EXPECT_EQ(seen, "plain failure");
  EXPECT_TRUE(ui.Boxes().Boxes().empty());
}

TEST(Faults, AControlFreedFromItsOwnHandlerGoesAfterTheHandlerReturns) {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form(test::NewShownForm());
  auto* button = new TPushButton(form.get());
  button->SetParent(form.get());
  bool aliveAfterRelease = false;
  button->OnClick = [&](TObject* sender) {
    auto* self = static_cast<TPushButton*>(sender);
    // The release is only queued, so the button stays usable for the rest of this handler.
    ReleaseLater(self);
    self->SetCaption(u"still here");  // the handler may go on using it
    aliveAfterRelease = form->FindComponent(u"") != nullptr || form->ComponentCount() == 1;
  };
  ui.Click(*button);
  EXPECT_TRUE(aliveAfterRelease);
  // By the time Click returns the queued release has run: the button has left the form's
  // components and controls, and nothing is pending.
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(PendingReleases(), 0);
}

TEST(Faults, AReleaseAskedInsideANestedLoopWaitsForThatLoopOnly) {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form(test::NewShownForm());
  auto* victim = new TPushButton(form.get());
  victim->SetParent(form.get());
  int countInsideHandler = -1;
  form->OnClick = [&](TObject*) {
    ReleaseLater(victim);
    // The release was asked for by the outer pass, so this nested pass must not free the victim;
    // the form still counts it as 1 here.
    Application.ProcessMessages();  // a nested pass: not the loop that asked
    countInsideHandler = form->ComponentCount();
  };
  ui.Click(*form, {300, 250});
  EXPECT_EQ(countInsideHandler, 1);
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST(Faults, ClosingTheMainFormUnderModalFormsEndsThemInOrderAndFreesOnce) {
  THeadlessDriver ui;
  // No unique_ptr holds the main form: its OnClose sets caFree, so closing frees it.
  auto* main = test::NewShownForm();
  Application.SetMainForm(main);
  main->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  std::vector<std::string> order;
  // Both dialogs are owned by the main form, so freeing it frees them, and the FormCount of 0
  // shows each went exactly once.
  auto* outer = new TForm(main);  // owned by the main form: freed with it
  auto* inner = new TForm(main);
  // OnShow runs inside outer's ShowModal, so inner's modal loop nests in outer's. The close
  // request for the main form is posted once inner's loop is idle.
  outer->OnShow = [&](TObject*) {
    ui.WhenIdle([&] { PostCloseRequest(main->Handle()); });
    // The inner loop returns first, so its entry comes before outer's.
    order.push_back(inner->ShowModal() == mrCancel ? "inner cancelled" : "inner?");
  };
  order.push_back(outer->ShowModal() == mrCancel ? "outer cancelled" : "outer?");
  // This pass lets the deferred work after both loops run, such as freeing the main form.
  ui.ProcessMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"inner cancelled", "outer cancelled"}));
  EXPECT_TRUE(Application.Terminated());
  EXPECT_EQ(Screen.FormCount(), 0);  // the main form and both dialogs are gone, each once
  EXPECT_EQ(Application.MainForm(), nullptr);
}

TEST(Faults, ExceptionsInHooksNeverLeaveAHookInstalled) {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form(test::NewShownForm());
  {
    // The hook throws on the mouse message. The scope keeps it installed through the click (count
    // 1), and leaving the block removes it; the failure still reached an error box.
    TWindowHookScope hook(WH_MOUSE, [](THookEvent&) -> bool { throw Exception(u"hook failed"); });
    ui.Click(*form);
    EXPECT_EQ(HookCount(WH_MOUSE), 1);
  }
  EXPECT_EQ(HookCount(WH_MOUSE), 0);
  EXPECT_FALSE(ui.Boxes().Boxes().empty());
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A pop-up as the lookup list makes one: a top-level window under a grab, closed by a
// call-window-procedure hook when its form loses the activation.
class TPopup : public TCustomControl {
 public:
  explicit TPopup(TComponent* owner) : TCustomControl(owner) {}
  // The destructor removes its own hook and counts frees. Freed is static, so the test resets it
  // before use.
  ~TPopup() override {
    UnhookWindowsHookEx(Hook);
    ++Freed;
  }
  THookHandle Hook = 0;
  static inline int Freed = 0;

 protected:
  // A Popup window is top level rather than a child of the form, and showing it takes the backend
  // grab.
  void CreateParams(TCreateParams& params) override {
    TCustomControl::CreateParams(params);
    params.Kind = TWindowKind::Popup;
  }
};

TEST(Faults, ClosingTheFormUnderAPopupClosesThePopupFirstAndFreesItOnce) {
  THeadlessDriver ui;
  auto* form = test::NewShownForm();
  form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  TPopup::Freed = 0;
  auto* popup = new TPopup(form);
  popup->SetBounds(150, 150, 80, 120);
  popup->Show();
  EXPECT_EQ(ui.Backend().Grab(), popup->Handle());
  const TWindowHandle formHandle = form->Handle();
  std::vector<std::string> order;
  // The hook captures popup by value. When the form is told it is inactive, the hook queues the
  // popup's release and returns false, so the message still goes on to the form.
  popup->Hook = SetWindowsHookEx(WH_CALLWNDPROC, [&, popup](THookEvent& e) {
    if (e.Msg.Msg == WM_ACTIVATE && LoWord(e.Msg.WParam) == WA_INACTIVE && e.Window == formHandle) {
      order.push_back("popup closes");
      ReleaseLater(popup);
    }
    return false;
  });
  form->OnDestroy = [&](TObject*) { order.push_back("form freed"); };
  // Closing deactivates the form first, which fires the hook, and only then does caFree free the
  // form. That gives the expected order, one free of the popup, and no grab or hook left.
  PostCloseRequest(formHandle);
  ui.ProcessMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"popup closes", "form freed"}));
  EXPECT_EQ(TPopup::Freed, 1);
  EXPECT_EQ(ui.Backend().Grab(), TWindowHandle(0));
  EXPECT_EQ(HookCount(WH_CALLWNDPROC), 0);
  EXPECT_EQ(Screen.FormCount(), 0);
}

}  // namespace
}  // namespace kv
