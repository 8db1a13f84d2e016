// Starting a program on a real display. A program that wants windows opens a session: it installs
// the X11 backend and the real message-box window for its lifetime and puts back what was in force
// before. Without a display (or when the program does not ask for windows) there is no session and
// the program runs headless.
//
//   if (auto session = TWindowSession::Open(wantWindows)) { ... windows ... } else { ... headless ... }
//   RunFormInWindow(form);   // the one call a program's main needs: false when there is no display
#pragma once

#include "platform/backend/x11/X11Backend.h"
#include "platform/dialogs/window/MessageBoxWindow.h"

#include <memory>

namespace kv {

class TForm;

class TWindowSession {
 public:
  // A session on displayName (nullptr: $DISPLAY) when wantWindows and the display opens; nullptr
  // otherwise.
  static std::unique_ptr<TWindowSession> Open(bool wantWindows = true, const char* displayName = nullptr);
  ~TWindowSession();
  TWindowSession(const TWindowSession&) = delete;
  TWindowSession& operator=(const TWindowSession&) = delete;

  TX11Backend& Backend() { return *FBackend; }

 private:
  explicit TWindowSession(std::unique_ptr<TX11Backend> backend);
  std::unique_ptr<TX11Backend> FBackend;
  TWindowBoxPresenter FBoxes;
  TBackend* FPreviousBackend = nullptr;
  TMessageBoxPresenter* FPreviousBoxes = nullptr;
};

// The backend a program starts on: X11 when it asks for windows and a display opens, else a
// headless one. The caller installs it (SetBackend) and keeps it alive while it is installed.
std::unique_ptr<TBackend> ChooseBackend(bool wantWindows, const char* displayName = nullptr);

// Shows form in a window of its own and runs the message loop until the form is closed (hidden or
// freed) or the application ends. False, with nothing shown, when no display can be opened.
bool RunFormInWindow(TForm& form);

}  // namespace kv
