// The one-shot suppression of the help message: it looks at the next message sent to a window
// only, swallows it when it is WM_HELP, and is gone afterwards either way; F1 that a control
// answered itself therefore asks for no help a second time.
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Messages.h"
#include "platform/app/VirtualKeys.h"
#include "platform/app/WindowHooks.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"
#include "shell/HtmlHelp.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// Keeps the messages sent to it; on F1 answers help itself and suppresses the platform's.
class TProbe : public TCustomControl {
 public:
  explicit TProbe(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
  std::vector<uint32_t> Messages;
  bool AnswersF1 = false;
  int OwnHelp = 0;

 protected:
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_HELP || m.Msg == WM_NULL || m.Msg == WM_SETTEXT) Messages.push_back(m.Msg);
    TCustomControl::Dispatch(m);
  }
  void KeyDown(uint16_t& key, TShiftState shift) override {
    if (key == VK_F1 && AnswersF1) {
      ++OwnHelp;
      SuppressNextHelpMessage();
    }
    TCustomControl::KeyDown(key, shift);
  }
};

struct TProbeForm {
  THeadlessDriver ui;
  TForm form{nullptr};
  TProbe* probe = new TProbe(&form);
  const int hooksBefore = HookCount(WH_CALLWNDPROC);
  TProbeForm() {
    form.SetBounds(0, 0, 300, 200);
    probe->SetParent(&form);
    probe->SetBounds(10, 10, 100, 30);
    form.Show();
    probe->SetFocus();
  }
  ~TProbeForm() { EXPECT_EQ(HookCount(WH_CALLWNDPROC), hooksBefore); }
};

TEST(SuppressNextHelpMessage, AFirstOtherMessagePassesAndTheHookIsGoneSoALaterHelpIsNotSuppressed) {
  TProbeForm f;
  SuppressNextHelpMessage();
  SuppressNextHelpMessage();  // one hook only
  EXPECT_TRUE(HelpMessageSuppressed());
  EXPECT_EQ(HookCount(WH_CALLWNDPROC), f.hooksBefore + 1);
  String text = u"x";
  SendMessage(f.probe->Handle(), WM_SETTEXT, 0, reinterpret_cast<intptr_t>(text.c_str()));
  EXPECT_FALSE(HelpMessageSuppressed());
  EXPECT_EQ(HookCount(WH_CALLWNDPROC), f.hooksBefore);
  SendMessage(f.probe->Handle(), WM_HELP, 0, 0);
  EXPECT_EQ(f.probe->Messages, (std::vector<uint32_t>{WM_SETTEXT, WM_HELP}));
}

TEST(SuppressNextHelpMessage, AFirstHelpMessageIsSwallowedAndTheNextOneArrives) {
  TProbeForm f;
  SuppressNextHelpMessage();
  EXPECT_EQ(SendMessage(f.probe->Handle(), WM_HELP, 0, 0), 0);
  EXPECT_TRUE(f.probe->Messages.empty());  // neither WM_HELP nor its WM_NULL reached the window
  EXPECT_FALSE(HelpMessageSuppressed());
  SendMessage(f.probe->Handle(), WM_HELP, 0, 0);
  EXPECT_EQ(f.probe->Messages, (std::vector<uint32_t>{WM_HELP}));
}

TEST(SuppressNextHelpMessage, F1AnsweredByTheControlAsksTheApplicationForNoHelp) {
  TProbeForm f;
  std::vector<intptr_t> viewed;
  THelpViewerScope viewer([&](const String&, uint16_t, intptr_t data) {
    viewed.push_back(data);
    return true;
  });
  const String savedFile = Application.HelpFile;
  Application.HelpFile = u"/help/app.html";
  f.form.SetHelpContext(300);
  f.probe->AnswersF1 = true;
  f.ui.PressKey(VK_F1);
  EXPECT_EQ(f.probe->OwnHelp, 1);
  EXPECT_TRUE(f.probe->Messages.empty());
  EXPECT_TRUE(viewed.empty());
  EXPECT_FALSE(HelpMessageSuppressed());
  // Without its own answer, F1's WM_HELP goes up to the form, which asks the application.
  f.probe->AnswersF1 = false;
  f.ui.PressKey(VK_F1);
  EXPECT_EQ(f.probe->Messages, (std::vector<uint32_t>{WM_HELP}));
  EXPECT_EQ(viewed, (std::vector<intptr_t>{300}));
  Application.HelpFile = savedFile;
}

}  // namespace
}  // namespace kv
