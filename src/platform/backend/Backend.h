// The seam between the message queue and a real display.
//
// How a backend plugs in: implement TBackend and install it with SetBackend (or TBackendScope).
// The control layer calls it to make, show, move and destroy top-level windows (forms, pop-ups,
// hint windows), to paint them and to grab the pointer; every handle it passes is the logical
// handle of the window's control (app/Windows.h). In the other direction the backend turns what the
// display reports into the messages of app/Messages.h and posts them into the one queue with the
// helpers at the end of this file (PostMouseInput, PostKeyInput, ...), so a backend never calls a
// control and never includes the control layer. SetBackend also installs the backend's Wait as the
// loop's idle wait, so Application.HandleMessage blocks there when it has nothing to do.
//
// Until a backend is installed a null backend is in force: windows exist only as controls, nothing
// is painted, and loops never wait.
#pragma once

#include "platform/app/Focus.h"
#include "platform/app/Input.h"
#include "platform/app/Messages.h"
#include "platform/graphics/PaintDevice.h"
#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

// Kinds of top-level windows, for the window manager's decoration and stacking.
enum class TWindowKind : uint8_t {
  Normal,  // a form
  Dialog,  // a modal form
  Popup,   // a pop-up list or menu: no decoration, above its owner, shown under a grab
  Tooltip  // a hint window: no decoration, never takes the focus
};

// What a top-level window is made with.
struct TWindowParams {
  String Caption;
  TRect Bounds;               // screen coordinates of the client area
  TWindowKind Kind = TWindowKind::Normal;
  TWindowHandle Owner = 0;    // the window it belongs to (transient for), 0 for none
  uint32_t Style = 0;         // WS_ flags from CreateParams
  uint32_t ExStyle = 0;       // WS_EX_ flags
  uint32_t WindowClassStyle = 0;  // CS_ flags
};

class TBackend {
 public:
  virtual ~TBackend() = default;

  virtual void CreateWindow(TWindowHandle window, const TWindowParams& params) = 0;
  virtual void DestroyWindow(TWindowHandle window) = 0;
  virtual void ShowWindow(TWindowHandle window, bool visible) = 0;
  // New client bounds in screen coordinates.
  virtual void SetWindowBounds(TWindowHandle window, const TRect& bounds) = 0;
  virtual void SetWindowCaption(TWindowHandle window, const String& caption) = 0;
  // Part of the window (client coordinates) will be painted at the next WM_PAINT; a backend that
  // keeps a back buffer may note it. The control layer asks for WM_PAINT itself.
  virtual void InvalidateWindow(TWindowHandle window, const TRect& rect) = 0;
  // The device the window's client area is painted on during WM_PAINT (client coordinates), and
  // the end of that paint with the rectangle painted (a double-buffering backend copies it then).
  // nullptr paints nothing.
  virtual TPaintDevice* BeginPaint(TWindowHandle window) = 0;
  virtual void EndPaint(TWindowHandle window, const TRect& painted) = 0;
  // Sends every pointer and key event to the window (a pop-up); 0 releases the grab.
  virtual void SetGrab(TWindowHandle window) = 0;
  // Gives the window the input focus of the display (activates it).
  virtual void ActivateWindow(TWindowHandle window) = 0;
  virtual void SetCursorShape(TCursor cursor) = 0;
  // Waits for display events for at most timeoutMs (-1: until one comes) and posts them.
  virtual void Wait(int64_t timeoutMs) = 0;
  // False for a backend whose Wait returns at once when nothing is scripted (headless): a modal
  // loop that has nothing left to do then ends instead of spinning.
  virtual bool WaitsForInput() const { return true; }
  // The device text is measured on outside painting (hint sizes, auto-sized labels); its metrics
  // match those of the devices BeginPaint hands out.
  virtual TPaintDevice& MeasureDevice() = 0;
};

// The backend in force; never nullptr (the null backend until one is installed).
TBackend& CurrentBackend();
// Installs a backend (nullptr: the null backend) and answers the previous one (nullptr for the
// null backend). Also installs the backend's Wait as the idle wait of the message loops, and sends
// CM_RECREATEWND to every window so that top-level windows move to the new backend.
TBackend* SetBackend(TBackend* backend);
using TBackendScope = THookScope<SetBackend>;

// The door through which a backend hands input to the queue.
// A mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ..., WM_MOUSEWHEEL) for a top-level window at a
// point of the backend's window (whose area is the whole toolkit window, its frame included: the
// window manager's decoration lies outside); screenPos becomes the cursor position. keys: MK_ flags;
// wheelDelta for the wheel. A double click is posted as WM_LBUTTONDBLCLK in place of the second press.
void PostMouseInput(TWindowHandle window, uint32_t msg, TPoint clientPos, TPoint screenPos, uintptr_t keys,
                    int wheelDelta = 0);
// A key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP) with a virtual-key code; it goes
// to the focused control of the window when the focus is inside it, else to the window.
void PostKeyInput(TWindowHandle window, uint32_t msg, uint16_t vk, intptr_t keyData);
// A typed character (one UTF-16 unit) as WM_CHAR, to the same control as keys.
void PostCharInput(TWindowHandle window, char16_t ch);
// The window system asks the window to close (the close box): WM_CLOSE.
void PostCloseRequest(TWindowHandle window);
// The window was activated or deactivated by the window system: WM_ACTIVATE.
void PostActivation(TWindowHandle window, bool active);
// The window system moved or resized the window (client bounds, screen coordinates).
void PostBoundsChange(TWindowHandle window, const TRect& bounds);
// Part of the window must be painted again (expose): it joins the window's update region at once.
void ExposeWindow(TWindowHandle window, const TRect& clientRect);

// PostBoundsChange posts WM_MOVE (screen position of the client area) and WM_SIZE (client width
// and height), as the platform does.

}  // namespace kv
