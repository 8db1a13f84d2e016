// The queue, hooks and timers: what a pass dispatches, removal of a range, hooks that swallow,
// change or pass messages, and timers at their virtual times.
#include "ControlsTestSupport.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Timers.h"
#include "platform/app/WindowHooks.h"
#include "platform/backend/headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

using Log = std::vector<std::string>;

// A window that logs every message number it gets, and can post to itself while handling one.
class TProbe : public TCustomControl {
 public:
  // The tab stop lets SetFocus give the probe the focus, so key presses reach it.
  explicit TProbe(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
  std::vector<uint32_t> Seen;
  std::vector<uint64_t> TimerTimes;
  bool Repost = false;

 protected:
  void WndProc(TMessage& m) override {
    // Messages from WM_USER to WM_USER + 99 are logged and consumed without the base WndProc; all
    // other messages go to the base class.
    if (m.Msg >= WM_USER && m.Msg < WM_USER + 100) {
      Seen.push_back(m.Msg);
      if (Repost) PostMessage(Handle(), m.Msg);
      return;
    }
    TCustomControl::WndProc(m);
  }
  // Each tick logs the current virtual time.
  void Timer(uintptr_t) override { TimerTimes.push_back(GetTickCount()); }
};

struct TProbeForm {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form{test::NewShownForm()};
  TProbe* probe = new TProbe(form.get());
  TProbeForm() {
    probe->SetParent(form.get());
    probe->SetFocus();
  }
};

TEST(Queue, APassDispatchesWhatWasPostedBeforeItAndDropsMessagesForGoneWindows) {
  TProbeForm f;
  f.probe->Repost = true;
  PostMessage(f.probe->Handle(), WM_USER + 1);
  Application.ProcessMessages();
  // A pass dispatches only what was queued before it began, so the repost made during WM_USER + 1
  // waits for the next pass.
  EXPECT_EQ(f.probe->Seen.size(), 1u);  // the repost waits for the next pass
  Application.ProcessMessages();
  EXPECT_EQ(f.probe->Seen.size(), 2u);
  const TWindowHandle gone = f.probe->Handle();
  delete f.probe;
  // After the window is deleted, posting to its old handle fails and returns false.
  EXPECT_FALSE(PostMessage(gone, WM_USER + 1));
  Application.ProcessMessages();
  EXPECT_EQ(QueuedMessageCount(), 0);
}

TEST(Queue, PeekMessageRemovesARangeAndKeepsTheRest) {
  TProbeForm f;
  const TWindowHandle h = f.probe->Handle();
  for (uint32_t m : {WM_USER + 1, WM_USER + 5, WM_USER + 2, WM_USER + 9}) PostMessage(h, m);
  TMsg msg;
  // The range WM_USER + 2 to + 5 matches + 5 and + 2. Queue order decides which is taken: + 5 was
  // posted first, so it is removed and returned.
  ASSERT_TRUE(PeekMessage(msg, h, WM_USER + 2, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(msg.Message, WM_USER + 5u);
  // Of + 1, + 2 and + 9 left, the range + 1 to + 2 removes two, leaving only + 9 to be dispatched.
  EXPECT_EQ(RemoveMessages(h, WM_USER + 1, WM_USER + 2), 2);
  EXPECT_FALSE(PeekMessage(msg, h, WM_USER + 1, WM_USER + 5, PM_NOREMOVE));
  Application.ProcessMessages();
  EXPECT_EQ(f.probe->Seen, (std::vector<uint32_t>{WM_USER + 9}));
}

TEST(Hooks, AKeyboardHookSwallowsChangesOrPassesKeys) {
  TProbeForm f;
  std::vector<uint16_t> keys;
  f.probe->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { keys.push_back(key); };
  // Returning true swallows the key. Changing WParam passes a different key on, and returning
  // false passes it unchanged, so 'A' vanishes, 'B' arrives as 'C' and 'D' as is.
  TWindowHookScope hook(WH_KEYBOARD, [](THookEvent& e) {
    if (e.Msg.WParam == 'A') return true;              // swallowed
    if (e.Msg.WParam == 'B') e.Msg.WParam = 'C';       // changed
    return false;                                      // passed
  });
  f.ui.PressKey('A');
  f.ui.PressKey('B');
  f.ui.PressKey('D');
  EXPECT_EQ(keys, (std::vector<uint16_t>{'C', 'D'}));
}

TEST(Hooks, AMouseHookSeesScreenPointsAndMaySwallowClicks) {
  TProbeForm f;
  f.probe->SetBounds(10, 10, 100, 50);
  int clicks = 0;
  f.probe->OnClick = [&](TObject*) { ++clicks; };
  std::vector<TPoint> points;
  bool swallow = true;
  TWindowHookScope hook(WH_MOUSE, [&](THookEvent& e) {
    points.push_back(e.ScreenPos);
    // Only the button-down is swallowed, and without it no click happens, although the hook still
    // sees every point.
    return swallow && e.Msg.Msg == WM_LBUTTONDOWN;
  });
  f.ui.Click(*f.probe, {3, 4});
  EXPECT_EQ(clicks, 0);
  ASSERT_FALSE(points.empty());
  // The screen point adds the form's origin 100, the probe's offset 10 and the local point: (113,
  // 114).
  EXPECT_EQ(points.back(), Point(100 + 10 + 3, 100 + 10 + 4));
  swallow = false;
  f.ui.Click(*f.probe, {3, 4});
  EXPECT_EQ(clicks, 1);
}

TEST(Hooks, HooksRunNewestFirstAndMayRemoveThemselves) {
  TProbeForm f;
  Log log;
  THookHandle first = SetWindowsHookEx(WH_GETMESSAGE, [&](THookEvent&) {
    log.push_back("first");
    return false;
  });
  THookHandle second = 0;
  // Added later, this hook runs first. It unhooks itself during its first call, so WM_USER + 2
  // reaches only the first hook.
  second = SetWindowsHookEx(WH_GETMESSAGE, [&](THookEvent&) {
    log.push_back("second");
    UnhookWindowsHookEx(second);
    return false;
  });
  PostMessage(f.probe->Handle(), WM_USER + 1);
  PostMessage(f.probe->Handle(), WM_USER + 2);
  Application.ProcessMessages();
  EXPECT_EQ(log, (Log{"second", "first", "first"}));
  // The first hook is still installed, so removing it succeeds and leaves no WH_GETMESSAGE hooks.
  EXPECT_TRUE(UnhookWindowsHookEx(first));
  EXPECT_EQ(HookCount(WH_GETMESSAGE), 0);
}

TEST(Hooks, AOneMessageHookRemovesItselfEvenWhenItsHandlerThrows) {
  TProbeForm f;
  int calls = 0;
  // The predicate picks the one message the hook waits for. Other messages leave it installed, and
  // the matching one removes it even though the handler throws.
  SetOneShotHook(
      WH_CALLWNDPROC, [](const THookEvent& e) { return e.Msg.Msg == WM_HELP; },
      [&](THookEvent&) -> bool {
        ++calls;
        throw Exception(u"help failed");
      });
  SendMessage(f.probe->Handle(), WM_USER + 1);  // not the message it waits for
  EXPECT_EQ(HookCount(WH_CALLWNDPROC), 1);
  SendMessage(f.probe->Handle(), WM_HELP);
  EXPECT_EQ(HookCount(WH_CALLWNDPROC), 0);
  SendMessage(f.probe->Handle(), WM_HELP);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(f.ui.Boxes().Boxes().size(), 1u);  // the error reached HandleException, once
  EXPECT_EQ(f.ui.Boxes().LastBox().Text, u"help failed.");
}

TEST(Timers, AnAutoRepeatFiresAfter200MsThenEvery100Ms) {
  TProbeForm f;
  // The auto-repeat of a held arrow button: the first tick after 200 ms switches to 100 ms.
  const TWindowHandle h = f.probe->Handle();
  const uint64_t start = f.ui.Clock().Now();
  std::vector<uint64_t> ticks;
  SetTimer(h, 7, 200);
  TWindowHookScope repeat(WH_CALLWNDPROC, [&](THookEvent& e) {
    if (e.Msg.Msg == WM_TIMER && e.Msg.WParam == 7) {
      ticks.push_back(GetTickCount() - start);
      // The first tick re-arms timer 7 at 100 ms, the same way the auto-repeat speeds up.
      if (ticks.size() == 1) SetTimer(h, 7, 100);
    }
    return false;
  });
  f.ui.Advance(199);
  EXPECT_TRUE(ticks.empty());
  f.ui.Advance(1);
  // From 200 to 550 the 100 ms timer ticks at 300, 400 and 500.
  f.ui.Advance(350);
  EXPECT_EQ(ticks, (std::vector<uint64_t>{200, 300, 400, 500}));
  // Killing the timer stops it: a further 1000 ms adds no tick.
  KillTimer(h, 7);
  f.ui.Advance(1000);
  EXPECT_EQ(ticks.size(), 4u);
}

TEST(Timers, TimersOfAGoneWindowStop) {
  TProbeForm f;
  SetTimer(f.probe->Handle(), 1, 50);
  EXPECT_EQ(TimerCount(), 1);
  // Deleting the window removes its timer, so the later advance has nothing to fire.
  delete f.probe;
  EXPECT_EQ(TimerCount(), 0);
  f.ui.Advance(100);
}

}  // namespace
}  // namespace kv
