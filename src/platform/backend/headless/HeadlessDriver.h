// The headless driver: drives forms the way a user would, through the same queue and dispatch as a
// real display, for the toolkit's tests and for application developers' own. While it lives it
// installs a headless backend, a virtual clock, a scripted message-box presenter and a fresh queue;
// it puts the previous ones back when it goes.
//
//   THeadlessDriver ui;
//   auto form = TForm::CreateFromResource<TOrderForm>(u"OrderForm");
//   form->Show();
//   ui.Click(*dynamic_cast<TControl*>(form->FindComponent(u"Name")));
//   ui.TypeText(u"Привет");
//   ui.PressKey(VK_TAB);
//   ui.Advance(200);                     // timers fire at their virtual times
//   ui.Boxes().Answer(IDYES);            // the next message box answers Yes
//   ui.RenderPng(*form, u"order.png");
//
// Every input call posts its messages and then processes them (Application.ProcessMessages), so
// when it returns the handlers have run. Modal loops: queue what the user does with WhenIdle before
// calling ShowModal; the loop runs each action when it has nothing else to do and ends with mrCancel
// when nothing is left.
#pragma once

#include "platform/app/Clock.h"
#include "platform/app/Monitors.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/controls/Control.h"
#include "platform/dialogs/ScriptedPresenter.h"

#include <functional>
#include <memory>
#include <string>

namespace kv {

class TWinControl;

class THeadlessDriver {
 public:
  THeadlessDriver();
  ~THeadlessDriver();
  THeadlessDriver(const THeadlessDriver&) = delete;
  THeadlessDriver& operator=(const THeadlessDriver&) = delete;

  THeadlessBackend& Backend() { return FBackend; }
  TVirtualClock& Clock() { return FClock; }
  // The message boxes shown, and the answers queued for coming ones.
  TScriptedPresenter& Boxes() { return FBoxes; }

  // Mouse, at a point of the control's client area (its centre by default).
  void MoveTo(TControl& control);
  void MoveTo(TControl& control, TPoint p);
  void Press(TControl& control, TPoint p, TMouseButton button = mbLeft);
  void Release(TControl& control, TPoint p, TMouseButton button = mbLeft);
  void Click(TControl& control, TMouseButton button = mbLeft);
  void Click(TControl& control, TPoint p, TMouseButton button = mbLeft);
  void DoubleClick(TControl& control);
  void DoubleClick(TControl& control, TPoint p);
  // Presses at from, moves in steps to to, releases there (all in the control's client coordinates).
  void Drag(TControl& control, TPoint from, TPoint to, int steps = 4);
  // Turns the wheel over the control; delta in WHEEL_DELTA units (120 a notch, positive away).
  void Wheel(TControl& control, int delta);

  // Keys go to the focused control of the active form.
  void KeyDown(uint16_t vk);
  void KeyUp(uint16_t vk);
  // Down and up, with the modifiers of shift held around it.
  void PressKey(uint16_t vk, TShiftState shift = {});
  // Types each character: its key (the Russian layout's physical key for Cyrillic letters), the
  // character, the key's release. Line feeds type Enter.
  void TypeText(StringView text);
  void Tab() { PressKey(VK_TAB); }
  void ShiftTab() { PressKey(VK_TAB, {ssShift}); }

  // Moves the virtual clock on by ms, stopping at each timer's due time to let it fire.
  void Advance(uint64_t ms);
  void ProcessMessages();
  // Queues an action for the next idle moment of a loop (see above).
  void WhenIdle(std::function<void()> action) { FBackend.WhenIdle(std::move(action)); }

  void SetMonitors(std::vector<TMonitorInfo> monitors);

  // Paints what is pending and answers the window's recording device (every paint so far).
  TRecordingDevice& Recording(TWinControl& topLevel);
  // Paints the whole window (a top-level control or any windowed control) with Cairo and answers
  // the PNG bytes, or writes them to a file.
  std::string RenderPng(TWinControl& control);
  void RenderPng(TWinControl& control, const String& fileName);

 private:
  TWindowHandle TopHandle(TControl& control, TPoint& windowPoint, TPoint clientPoint);
  void PostMouse(TControl& control, uint32_t msg, TPoint p, uintptr_t keys, int wheel = 0);
  TWindowHandle KeyWindow();
  uintptr_t ModifierKeys() const;

  THeadlessBackend FBackend;
  TVirtualClock FClock;
  TScriptedPresenter FBoxes;
  TBackend* FPreviousBackend = nullptr;
  TClockProc FPreviousClock;
  TMessageBoxPresenter* FPreviousBoxes = nullptr;
  uintptr_t FButtons = 0;
};

}  // namespace kv
