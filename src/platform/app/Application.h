// The application object: the message loop (ProcessMessages, HandleMessage, Run), the main form,
// exception handling for everything a handler lets out, hints and help. Controls and forms sit
// above this folder: they plug in through TControlLayer at start-up, so the loop can show the main
// form and the hint window without knowing their classes.
#pragma once

#include "platform/classes/Events.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Hook.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <exception>
#include <functional>

namespace kv {

class TComponent;
class TForm;
class TMetaClass;
class TObject;
struct THintInfo;

// Help commands (the help engine's numbers).
constexpr uint16_t HELP_CONTEXT = 0x0001;
constexpr uint16_t HELP_QUIT = 0x0002;
constexpr uint16_t HELP_CONTENTS = 0x0003;
constexpr uint16_t HELP_CONTEXTPOPUP = 0x0008;
constexpr uint16_t HELP_FINDER = 0x000B;
constexpr uint16_t HELP_KEY = 0x0101;

// OnHelp: answers whether help was given; callHelp (preset true) lets the help viewer run too.
using THelpEvent = std::function<bool(uint16_t command, intptr_t data, bool& callHelp)>;
// OnException: replaces the error box for exceptions that handlers let out.
using TExceptionEvent = std::function<void(TObject* sender, const std::exception& e)>;
// OnShowHint: may change the hint's text and placement, or refuse it (canShow false).
using TShowHintEvent = std::function<void(String& hintStr, bool& canShow, THintInfo& hintInfo)>;
// OnIdle: done (preset true) false asks for another idle call before waiting.
using TIdleEvent = std::function<void(TObject* sender, bool& done)>;

// Shows the help file's topic (command, data); answers whether it could. Installed by whoever has
// a help viewer (the shell); without one, help requests answer false.
using THelpViewerProc = std::function<bool(const String& helpFile, uint16_t command, intptr_t data)>;
THelpViewerProc HelpViewer();
THelpViewerProc SetHelpViewer(THelpViewerProc viewer);
using THelpViewerScope = THookScope<SetHelpViewer>;

// Shows the error of an exception nobody handled. The default shows an error box through the
// message box presenter; the framework installs one that obeys its silent mode (the message log).
using TShowExceptionProc = std::function<void(const String& message, const String& title)>;
TShowExceptionProc ShowExceptionProc();
TShowExceptionProc SetShowExceptionProc(TShowExceptionProc proc);
using TShowExceptionScope = THookScope<SetShowExceptionProc>;

// What the control layer does for the application.
class TControlLayer {
 public:
  virtual ~TControlLayer() = default;
  // Shows the main form when Run starts.
  virtual void ShowMainForm(TForm* form) = 0;
  // Asks the control under the cursor for its hint (CM_HINTSHOW) and shows it, or cancels.
  virtual void ActivateHint(TPoint cursorPos) = 0;
  // Hides the hint and forgets the control it was for.
  virtual void CancelHint() = 0;
  virtual bool HintShowing() const = 0;
  // Closes every form (Run ends); the control layer frees what it must.
  virtual void Terminating() = 0;
};
TControlLayer* ControlLayer();
TControlLayer* SetControlLayer(TControlLayer* layer);

class TApplication {
 public:
  TApplication() = default;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The form whose closing ends the program; the first form made by CreateForm.
  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* form) { FMainForm = form; }
  // A new form of class F owned by owner; the first one becomes the main form.
  template <class F>
  F* CreateForm(TComponent* owner = nullptr) {
    F* form = new F(owner);
    if (!FMainForm) FMainForm = form;
    return form;
  }

  // Dispatches every message posted so far, then the due timers, then the paints; never waits.
  void ProcessMessages();
  // Dispatches one message; when the queue is empty runs timers, paints and OnIdle and then waits
  // for input through the backend (when one is installed). Answers whether it dispatched anything.
  bool HandleMessage();
  // Shows the main form and loops until Terminate (or the main form closes).
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Clears Terminated (tests start the next run).
  void ResetTerminated() { FTerminated = false; }

  // Called inside a catch block: hands the exception in flight to OnException, or shows it.
  // EAbort is silent. Never throws.
  void HandleException(TObject* sender);
  // Shows the exception's message in the error box (the ShowException hook).
  void ShowException(const std::exception& e);

  // Hints.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  TColor HintColor = clInfoBk;
  int HintPause = 500;       // ms from resting over a control to its hint
  int HintShortPause = 50;   // the same while moving from one hinted control to another
  int HintHidePause = 2500;  // ms a hint stays up
  // Class of the hint windows made for hints (a THintWindow descendant); set by the control layer.
  const TMetaClass* HintWindowClass = nullptr;
  void ActivateHint(TPoint cursorPos);
  void CancelHint();
  // The hint text of the control under the mouse, as OnHint reports it.
  const String& Hint() const { return FHint; }
  void SetHint(const String& value);

  // Help: OnHelp first; unless it says otherwise, the help viewer with HelpFile.
  String HelpFile;
  bool HelpContext(intptr_t context);
  bool HelpCommand(uint16_t command, intptr_t data);

  String Title = u"KV";
  // The answer of a message box through the presenter in force.
  int MessageBox(const String& text, const String& caption, uint32_t flags);

  TExceptionEvent OnException;
  THelpEvent OnHelp;
  TShowHintEvent OnShowHint;
  TNotifyEvent OnHint;
  TIdleEvent OnIdle;

 private:
  void Idle();
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FShowHint = true;
  String FHint;
};

// The application of the process.
extern TApplication Application;

}  // namespace kv
