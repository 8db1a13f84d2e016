/*
 * Holds the process's application object and the hooks it relies on: the help viewer, the
 * exception display and the control layer, each a function-local static built on first use. Every
 * dispatch is followed by FreeDeferredReleases, and due timers and paints run after queued
 * messages. HandleMessage does one step and otherwise calls Idle, which runs OnIdle and then the
 * idle wait with a timeout reaching the next timer. Run repeats HandleMessage until Terminated.
 */
#include "platform/app/Application.h"

#include "platform/app/Clock.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Timers.h"
#include "platform/dialogs/BoxFlags.h"
#include "platform/dialogs/MessageBoxPresenter.h"
#include "platform/rtl/Object.h"

namespace kv {

TApplication Application;

namespace {
THook<THelpViewerProc>& HelpViewerHook() {
  static THook<THelpViewerProc> hook;
  return hook;
}
THook<TShowExceptionProc>& ShowExceptionHook() {
  static THook<TShowExceptionProc> hook;
  return hook;
}
TControlLayer*& Layer() {
  static TControlLayer* layer = nullptr;
  return layer;
}
}  // namespace

THelpViewerProc HelpViewer() { return HelpViewerHook().Get(); }
THelpViewerProc SetHelpViewer(THelpViewerProc viewer) { return HelpViewerHook().Set(std::move(viewer)); }
TShowExceptionProc ShowExceptionProc() { return ShowExceptionHook().Get(); }
TShowExceptionProc SetShowExceptionProc(TShowExceptionProc proc) { return ShowExceptionHook().Set(std::move(proc)); }
TControlLayer* ControlLayer() { return Layer(); }
// Swaps in the new layer and returns the one it replaced, which may be nil.
TControlLayer* SetControlLayer(TControlLayer* layer) {
  std::swap(Layer(), layer);
  return layer;
}

void TApplication::ProcessMessages() {
  TMessageLoopLevel level;
  TPassMark pass;
  while (pass.DispatchNext()) FreeDeferredReleases();
  FireDueTimers();
  DispatchPaints();
  FreeDeferredReleases();
}

bool TApplication::HandleMessage() {
  FreeDeferredReleases();
  TMsg msg;
  if (PeekMessage(msg, 0, 0, 0, PM_REMOVE)) {
    // WM_QUIT ends the loop by setting the flag directly, without the control-layer notification
    // that Terminate makes.
    if (msg.Message == WM_QUIT)
      FTerminated = true;
    else
      DispatchMessage(msg);
    FreeDeferredReleases();
    return true;
  }
  // Fired timers and paints count as work, so the caller loops again instead of waiting.
  if (FireDueTimers() > 0 || DispatchPaints() > 0) {
    FreeDeferredReleases();
    return true;
  }
  Idle();
  return false;
}

void TApplication::Idle() {
  bool done = true;
  if (OnIdle) {
    try {
      FireEvent(OnIdle, nullptr, done);
    } catch (...) {
      HandleException(nullptr);
    }
  }
  // An OnIdle that sets done to false skips the wait, so HandleMessage returns false at once.
  if (!done) return;
  const TIdleWaitProc wait = IdleWaitProc();
  if (!wait) return;
  int64_t timeout = -1;
  if (auto due = NextTimerDue()) {
    const uint64_t now = GetTickCount();
    // With a timer due at tick 1500 and now 1200 the wait is 300; an overdue timer gives 0, and no
    // timer leaves -1.
    timeout = *due > now ? int64_t(*due - now) : 0;
  }
  wait(timeout);
}

void TApplication::Run() {
  TMessageLoopLevel level;
  if (FMainForm && ControlLayer()) {
    try {
      ControlLayer()->ShowMainForm(FMainForm);
    } catch (...) {
      HandleException(nullptr);
    }
  }
  // Without a backend to wait on, the loop ends once there is nothing left to do.
  while (!FTerminated)
    if (!HandleMessage() && !IdleWaitProc() && QueuedMessageCount() == 0 && !PaintPending()) break;
}

void TApplication::Terminate() {
  if (FTerminated) return;
  // The flag is set before the layer is told, so any further call, including one made during
  // Terminating, returns at once.
  FTerminated = true;
  if (ControlLayer()) ControlLayer()->Terminating();
}

void TApplication::HandleException(TObject* sender) {
  const std::exception_ptr current = std::current_exception();
  if (!current) return;
  try {
    // Rethrowing the exception in flight lets the catch clauses classify it. EAbort is swallowed,
    // std exceptions go to OnException or ShowException, and anything else is shown with a generic
    // message.
    std::rethrow_exception(current);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    try {
      if (OnException)
        FireEvent(OnException, sender, e);
      else
        ShowException(e);
    } catch (...) {
      // An exception while reporting one is dropped: the loop must go on.
    }
  } catch (...) {
    try {
      ShowException(Exception(u"An unknown exception occurred"));
    } catch (...) {
    }
  }
}

void TApplication::ShowException(const std::exception& e) {
  const auto* kvError = dynamic_cast<const Exception*>(&e);
  // Framework exceptions carry their message as a String; other std exceptions have their what()
  // converted from UTF-8.
  String message = kvError ? kvError->Message() : Utf8ToString(e.what());
  if (!message.empty() && message.back() > u'.') message += u'.';
  if (const TShowExceptionProc show = ShowExceptionProc()) {
    show(message, Title);
    return;
  }
  CurrentMessageBoxPresenter().Show(message, Title, MB_OK | MB_ICONERROR);
}

void TApplication::SetShowHint(bool value) {
  if (FShowHint == value) return;
  FShowHint = value;
  if (!value) CancelHint();
}

void TApplication::ActivateHint(TPoint cursorPos) {
  if (ControlLayer()) ControlLayer()->ActivateHint(cursorPos);
}

void TApplication::CancelHint() {
  if (ControlLayer()) ControlLayer()->CancelHint();
}

void TApplication::SetHint(const String& value) {
  if (FHint == value) return;
  FHint = value;
  FireEvent(OnHint, nullptr);
}

bool TApplication::HelpContext(intptr_t context) { return HelpCommand(HELP_CONTEXT, context); }

bool TApplication::HelpCommand(uint16_t command, intptr_t data) {
  bool callHelp = true;
  bool result = false;
  // Without OnHelp, result stays false and callHelp stays true, so the viewer decides; whenever
  // the viewer runs, its answer replaces OnHelp's.
  if (OnHelp) result = FireEventOr(OnHelp, false, command, data, callHelp);
  if (!callHelp) return result;
  const THelpViewerProc viewer = HelpViewer();
  if (!viewer || HelpFile.empty()) return result;
  return viewer(HelpFile, command, data);
}

int TApplication::MessageBox(const String& text, const String& caption, uint32_t flags) {
  return CurrentMessageBoxPresenter().Show(text, caption, flags);
}

}  // namespace kv
