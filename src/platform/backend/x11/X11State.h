// The X11 backend's state, shared by its window part (X11Backend.cpp) and its event part
// (X11Events.cpp). Internal to this folder.
#pragma once

#include "platform/app/Monitors.h"
#include "platform/backend/x11/X11Backend.h"
#include "platform/device/CairoDevice.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <map>
#include <memory>
#include <vector>

namespace kv {

// One top-level window on the server.
struct TXWindow {
  TWindowHandle Handle = 0;
  Window Id = 0;
  TWindowKind Kind = TWindowKind::Normal;
  TRect Bounds;                 // client bounds on the screen, as last asked or reported
  bool Mapped = false;
  bool Wanted = false;          // shown by the control layer
  bool WantsFocus = false;      // activated before it was mapped: focus on MapNotify
  XIC Ic = nullptr;
  cairo_surface_t* Surface = nullptr;    // the window itself, for copying the back buffer
  std::unique_ptr<TCairoDevice> Back;    // the back buffer, made at the first paint of a size
  std::vector<TRect> Exposed;            // a series of Expose events not yet complete
  uint64_t MapOrder = 0;                 // when it was last mapped (the newest dialog wins focus)
};

struct TX11Backend::TImpl {
  ::Display* Dpy = nullptr;
  int ScreenNo = 0;
  Window Root = 0;
  XIM Im = nullptr;
  std::map<TWindowHandle, TXWindow> Windows;
  std::map<Window, TWindowHandle> ById;
  std::vector<uint16_t> KeyVk;    // virtual-key code by keycode
  std::vector<bool> KeyDown;      // keys held, by keycode (repeats carry KF_REPEAT)
  Time LastTime = CurrentTime;    // the newest server time seen in an event
  unsigned long FocusSerial = 0;  // focus events older than our last focus request are stale
  TWindowHandle Active = 0;       // the window we hold active
  TWindowHandle Deactivated = 0;  // lost the focus in this batch of events, unless it comes back
  TWindowHandle GrabWanted = 0;
  bool Grabbed = false;
  uint64_t MapCounter = 0;
  TCursor CurrentCursor = crDefault;
  std::map<TCursor, ::Cursor> Cursors;
  // The last button press, for double clicks.
  unsigned LastButton = 0;
  Time LastPressTime = 0;
  int LastPressX = 0, LastPressY = 0;
  TWindowHandle LastPressWindow = 0;
  std::unique_ptr<TCairoDevice> Measure;
  cairo_device_t* XlibDevice = nullptr;
  bool DirectVisual = false;
  bool WmActivates = false;   // the window manager supports _NET_ACTIVE_WINDOW  // 24-bit true colour in 0x00RRGGBB words: the back buffer goes as it is  // Cairo's state for the connection, finished before it closes
  std::vector<TMonitorInfo> SavedMonitors;
  XErrorHandler PreviousErrorHandler = nullptr;
  int Errors = 0;
  std::string LastError;

  // Atoms.
  Atom WmProtocols = 0, WmDeleteWindow = 0, NetWmPing = 0, NetWmName = 0, Utf8String = 0, NetWmWindowType = 0,
       NetWmPid = 0, NetWmState = 0, NetWmStateModal = 0, NetActiveWindow = 0, NetSupported = 0, MotifWmHints = 0;

  TXWindow* Find(TWindowHandle window);
  TXWindow* FindX(Window id);
  void BuildKeyTable();
  void Focus(TXWindow& w);
  bool TryGrab();
  void Ungrab();
  void HandleEvent(XEvent& ev);
  void HandleKey(XEvent& ev, TXWindow& w, KeyCode savedKeycode);
  void HandleButton(XButtonEvent& ev, TXWindow& w);
  void HandleFocus(XFocusChangeEvent& ev, TXWindow& w);
  void HandleConfigure(XConfigureEvent& ev, TXWindow& w);
  void HandleClientMessage(XClientMessageEvent& ev, TXWindow& w);
  void Resized(TXWindow& w, int width, int height);
};

}  // namespace kv
