/*
 * Simulates a user against the real message queue. Each mouse, keyboard and clock call finds the
 * target top-level window, posts the messages a display would deliver, then runs
 * Application.ProcessMessages so handlers have finished on return. The constructor installs its
 * own backend, virtual clock and message-box presenter, and the destructor restores the saved ones
 * in reverse order. Mouse calls turn client points into window and screen points through
 * TopHandle. FButtons carries held buttons between Press, MoveTo and Release, and ModifierKeys
 * adds Shift and Control held with KeyDown.
 */
#include "platform/backend/headless/HeadlessDriver.h"

#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Monitors.h"
#include "platform/app/Timers.h"
#include "platform/controls/WinControl.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"

namespace kv {

namespace {

// The key a character is typed with, and whether Shift is held: the US layout for Latin letters,
// digits and punctuation, the Russian layout's physical keys for Cyrillic letters.
struct TKeyStroke {
  uint16_t Vk = 0;
  bool Shift = false;
};

// A Vk of 0 means no key is known, and TypeText then posts the character alone. A Cyrillic
// letter's index in lower or upper selects keys[i]: 'ф' is index 12 and gives 'A', and 'Ж' is
// index 21 and gives VK_OEM_1 with Shift.
TKeyStroke KeyFor(char16_t ch) {
  if (ch >= u'a' && ch <= u'z') return {uint16_t(ch - u'a' + 'A'), false};
  if (ch >= u'A' && ch <= u'Z') return {uint16_t(ch), true};
  if (ch >= u'0' && ch <= u'9') return {uint16_t(ch), false};
  switch (ch) {
    case u' ': return {VK_SPACE, false};
    case u'\n':
    case u'\r': return {VK_RETURN, false};
    case u'\t': return {VK_TAB, false};
    case u'.': return {VK_OEM_PERIOD, false};
    case u',': return {VK_OEM_COMMA, false};
    case u'-': return {VK_OEM_MINUS, false};
    case u'=': return {VK_OEM_PLUS, false};
    case u'+': return {VK_OEM_PLUS, true};
    case u';': return {VK_OEM_1, false};
    case u':': return {VK_OEM_1, true};
    case u'/': return {VK_OEM_2, false};
    case u'?': return {VK_OEM_2, true};
    default: break;
  }
  // Russian layout (ЙЦУКЕН) over the physical keys.
  static const char16_t lower[] = u"йцукенгшщзхъфывапролджэячсмитьбюё";
  static const uint16_t keys[] = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_4, VK_OEM_6,
                                  'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_1, VK_OEM_7,
                                  'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_3};
  static const char16_t upper[] = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";
  for (size_t i = 0; i < std::size(keys); ++i) {
    if (lower[i] == ch) return {keys[i], false};
    if (upper[i] == ch) return {keys[i], true};
  }
  return {0, false};
}

uintptr_t ButtonFlag(TMouseButton b) { return b == mbLeft ? MK_LBUTTON : b == mbRight ? MK_RBUTTON : MK_MBUTTON; }

uint32_t DownMessage(TMouseButton b) {
  return b == mbLeft ? WM_LBUTTONDOWN : b == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

TPoint Centre(TControl& c) {
  const TRect r = c.ClientRect();
  return {r.Width() / 2, r.Height() / 2};
}

}  // namespace

THeadlessDriver::THeadlessDriver() {
  ResetMessageQueue();
  FPreviousBackend = SetBackend(&FBackend);
  FPreviousClock = SetClock(FClock.Proc());
  FPreviousBoxes = SetMessageBoxPresenter(&FBoxes);
  Application.ResetTerminated();
}

THeadlessDriver::~THeadlessDriver() {
  // Restored in the reverse order of installation, and the queue is reset again, so nothing posted
  // here outlives the driver.
  SetMessageBoxPresenter(FPreviousBoxes);
  SetClock(std::move(FPreviousClock));
  SetBackend(FPreviousBackend);
  ResetMessageQueue();
  Application.ResetTerminated();
}

TWindowHandle THeadlessDriver::TopHandle(TControl& control, TPoint& windowPoint, TPoint clientPoint) {
  // Throws when the control's top level is not a windowed control. The window point adds the
  // control's offset: client (5,5) in a control at offset (10,20) becomes (15,25).
  auto* top = dynamic_cast<TWinControl*>(GetTopLevel(&control));
  if (!top) throw EInvalidOperation(u"The control lies on no window");
  const TPoint offset = control.OffsetInTopLevel();
  windowPoint = {clientPoint.X + offset.X, clientPoint.Y + offset.Y};
  return top->Handle();
}

void THeadlessDriver::PostMouse(TControl& control, uint32_t msg, TPoint p, uintptr_t keys, int wheel) {
  TPoint windowPoint;
  const TWindowHandle top = TopHandle(control, windowPoint, p);
  PostMouseInput(top, msg, windowPoint, control.ClientToScreen(p), keys | ModifierKeys(), wheel);
  ProcessMessages();
}

uintptr_t THeadlessDriver::ModifierKeys() const {
  uintptr_t keys = 0;
  // A negative key state marks a key held, as KeyDown leaves it.
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  return keys;
}

void THeadlessDriver::MoveTo(TControl& control) { MoveTo(control, Centre(control)); }

void THeadlessDriver::MoveTo(TControl& control, TPoint p) { PostMouse(control, WM_MOUSEMOVE, p, FButtons); }

void THeadlessDriver::Press(TControl& control, TPoint p, TMouseButton button) {
  // FButtons remembers the held button so a MoveTo between Press and Release reports it, as in a
  // drag.
  FButtons |= ButtonFlag(button);
  PostMouse(control, DownMessage(button), p, FButtons);
}

void THeadlessDriver::Release(TControl& control, TPoint p, TMouseButton button) {
  FButtons &= ~ButtonFlag(button);
  // The up message is the one numbered just after the matching down message.
  PostMouse(control, DownMessage(button) + 1, p, FButtons);
}

void THeadlessDriver::Click(TControl& control, TMouseButton button) { Click(control, Centre(control), button); }

void THeadlessDriver::Click(TControl& control, TPoint p, TMouseButton button) {
  MoveTo(control, p);
  // The control may be gone after the press (a list closing itself); the release still goes to
  // the window, as a real mouse's would.
  TPoint windowPoint;
  const TWindowHandle top = TopHandle(control, windowPoint, p);
  const TPoint screen = control.ClientToScreen(p);
  FButtons |= ButtonFlag(button);
  PostMouseInput(top, DownMessage(button), windowPoint, screen, FButtons | ModifierKeys());
  FButtons &= ~ButtonFlag(button);
  PostMouseInput(top, DownMessage(button) + 1, windowPoint, screen, FButtons | ModifierKeys());
  ProcessMessages();
}

void THeadlessDriver::DoubleClick(TControl& control) { DoubleClick(control, Centre(control)); }

void THeadlessDriver::DoubleClick(TControl& control, TPoint p) {
  TPoint windowPoint;
  const TWindowHandle top = TopHandle(control, windowPoint, p);
  const TPoint screen = control.ClientToScreen(p);
  const uintptr_t mods = ModifierKeys();
  // The second press is sent as WM_LBUTTONDBLCLK, the order in which a double click arrives.
  // FButtons is neither read nor changed, so buttons held by Press are not reported here.
  PostMouseInput(top, WM_MOUSEMOVE, windowPoint, screen, mods);
  PostMouseInput(top, WM_LBUTTONDOWN, windowPoint, screen, MK_LBUTTON | mods);
  PostMouseInput(top, WM_LBUTTONUP, windowPoint, screen, mods);
  PostMouseInput(top, WM_LBUTTONDBLCLK, windowPoint, screen, MK_LBUTTON | mods);
  PostMouseInput(top, WM_LBUTTONUP, windowPoint, screen, mods);
  ProcessMessages();
}

void THeadlessDriver::Drag(TControl& control, TPoint from, TPoint to, int steps) {
  TPoint windowFrom;
  const TWindowHandle top = TopHandle(control, windowFrom, from);
  // The client-to-window offset is taken once, at the start point, and reused for every step. Each
  // message is processed before the next is posted.
  const TPoint offset{windowFrom.X - from.X, windowFrom.Y - from.Y};
  const TPoint screenOffset = control.ClientToScreen({0, 0});
  auto post = [&](uint32_t msg, TPoint p, uintptr_t keys) {
    PostMouseInput(top, msg, {p.X + offset.X, p.Y + offset.Y}, {p.X + screenOffset.X, p.Y + screenOffset.Y},
                   keys | ModifierKeys());
    ProcessMessages();
  };
  post(WM_MOUSEMOVE, from, 0);
  post(WM_LBUTTONDOWN, from, MK_LBUTTON);
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i)
    post(WM_MOUSEMOVE, {from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps}, MK_LBUTTON);
  post(WM_LBUTTONUP, to, 0);
}

void THeadlessDriver::Wheel(TControl& control, int delta) { PostMouse(control, WM_MOUSEWHEEL, Centre(control), 0, delta); }

TWindowHandle THeadlessDriver::KeyWindow() {
  // The top-level window of the focused control; PostKeyInput hands the key to that control.
  if (const TWindowHandle focus = GetFocusWindow())
    if (const intptr_t top = SendMessage(focus, CM_GETTOPLEVEL)) return TWindowHandle(top);
  // Used when nothing has focus or the focused window answers no top level.
  return FBackend.ActiveWindow();
}

void THeadlessDriver::KeyDown(uint16_t vk) {
  // Pressing Alt itself already counts as an Alt combination, so its own down goes as
  // WM_SYSKEYDOWN. wasDown is read before posting and tells a repeat from a first press.
  const bool alt = GetKeyState(VK_MENU) < 0 || vk == VK_MENU;
  const bool wasDown = GetKeyState(vk) < 0;
  PostKeyInput(KeyWindow(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, MakeKeyData(false, alt, wasDown));
  ProcessMessages();
}

void THeadlessDriver::KeyUp(uint16_t vk) {
  // The release of Alt itself goes as a plain WM_KEYUP.
  const bool alt = GetKeyState(VK_MENU) < 0 && vk != VK_MENU;
  PostKeyInput(KeyWindow(), alt ? WM_SYSKEYUP : WM_KEYUP, vk, MakeKeyData(true, alt));
  ProcessMessages();
}

void THeadlessDriver::PressKey(uint16_t vk, TShiftState shift) {
  // Modifiers go down in the order Ctrl, Shift, Alt and come up in reverse, nested around the key.
  if (shift.Contains(ssCtrl)) KeyDown(VK_CONTROL);
  if (shift.Contains(ssShift)) KeyDown(VK_SHIFT);
  if (shift.Contains(ssAlt)) KeyDown(VK_MENU);
  KeyDown(vk);
  KeyUp(vk);
  if (shift.Contains(ssAlt)) KeyUp(VK_MENU);
  if (shift.Contains(ssShift)) KeyUp(VK_SHIFT);
  if (shift.Contains(ssCtrl)) KeyUp(VK_CONTROL);
}

void THeadlessDriver::TypeText(StringView text) {
  for (char16_t ch : text) {
    const TKeyStroke k = KeyFor(ch);
    // Shift is pressed only when the character needs it and it is not already held by KeyDown.
    const bool shift = k.Shift && GetKeyState(VK_SHIFT) >= 0;
    if (shift) KeyDown(VK_SHIFT);
    if (k.Vk) KeyDown(k.Vk);
    // Enter and Tab come from their key messages alone, with no character posted.
    if (ch != u'\n' && ch != u'\r' && ch != u'\t') {
      PostCharInput(KeyWindow(), ch);
      ProcessMessages();
    }
    if (k.Vk) KeyUp(k.Vk);
    if (shift) KeyUp(VK_SHIFT);
  }
}

void THeadlessDriver::Advance(uint64_t ms) {
  // The target is fixed at the start. Each timer due at or before it fires at its own time. With
  // the clock at 1000, Advance(200) and timers due at 1050 and 1150, the clock stops at 1050 and
  // 1150, then ends at 1200. A timer that a handler arms inside that span fires too.
  const uint64_t target = FClock.Now() + ms;
  ProcessMessages();
  for (;;) {
    const auto due = NextTimerDue();
    if (!due || *due > target) break;
    FClock.SetNow(*due);
    ProcessMessages();
  }
  FClock.SetNow(target);
  ProcessMessages();
}

void THeadlessDriver::ProcessMessages() { Application.ProcessMessages(); }

void THeadlessDriver::SetMonitors(std::vector<TMonitorInfo> monitors) { kv::SetMonitors(std::move(monitors)); }

TRecordingDevice& THeadlessDriver::Recording(TWinControl& topLevel) {
  // Pending messages are processed and the window updated first, so the device already holds
  // paints that were still owed.
  ProcessMessages();
  topLevel.UpdateWindow();
  return FBackend.Device(topLevel.Handle());
}

std::string THeadlessDriver::RenderPng(TWinControl& control) {
  ProcessMessages();
  // Paints into its own white Cairo surface, not through the backend. A zero-sized control gives a
  // 1x1 image.
  TCairoDevice device(std::max(control.Width(), 1), std::max(control.Height(), 1), clWhite);
  TCanvas canvas(&device);
  control.PaintWindowTree(canvas, {0, 0, control.Width(), control.Height()});
  return device.EncodePng();
}

void THeadlessDriver::RenderPng(TWinControl& control, const String& fileName) {
  ProcessMessages();
  TCairoDevice device(std::max(control.Width(), 1), std::max(control.Height(), 1), clWhite);
  TCanvas canvas(&device);
  control.PaintWindowTree(canvas, {0, 0, control.Width(), control.Height()});
  device.SavePng(fileName);
}

}  // namespace kv
