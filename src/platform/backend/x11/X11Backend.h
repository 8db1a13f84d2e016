// The backend of a real display: Xlib windows painted with Cairo.
//
// One X window per top-level control (forms, pop-ups, hint windows). Pop-ups and hint windows are
// override-redirect, typed for the window manager (_NET_WM_WINDOW_TYPE) and transient for their
// owner. Each window keeps a back buffer of its size (a Cairo image): the control layer paints the
// dirty region into it and EndPaint copies that region to the window once, so nothing flickers
// (the window's background is None, the server never clears it). On a 24-bit true-colour visual
// the copy is one XPutImage of the buffer's own pixels; on any other visual cairo-xlib converts.
//
// What the server reports becomes the messages the headless driver posts: keys as virtual-key codes
// of the physical key plus WM_CHAR from the input method (a Russian layout types Cyrillic and
// still sends VK 'A' for the key marked A), mouse buttons, motion and wheel, focus as WM_ACTIVATE,
// exposed rectangles (collected until the last of a series) into the window's update region,
// resizes as WM_MOVE/WM_SIZE, the window manager's close box as WM_CLOSE. _NET_WM_PING is answered.
//
// Open answers nullptr when no display can be opened. Open sets LC_CTYPE from the environment
// (LC_NUMERIC stays "C") so the input method speaks the user's layout.
#pragma once

#include "platform/backend/Backend.h"

#include <memory>
#include <string>

typedef struct _XDisplay Display;

namespace kv {

class TX11Backend : public TBackend {
 public:
  // Opens displayName (nullptr: $DISPLAY); nullptr when it cannot be opened.
  static std::unique_ptr<TX11Backend> Open(const char* displayName = nullptr);
  ~TX11Backend() override;
  TX11Backend(const TX11Backend&) = delete;
  TX11Backend& operator=(const TX11Backend&) = delete;

  ::Display* XDisplay() const;
  // The X window of a top-level window, 0 when it has none.
  unsigned long XWindowOf(TWindowHandle window) const;
  // Whether the server has mapped the window (MapNotify seen, no UnmapNotify since).
  bool Mapped(TWindowHandle window) const;
  TWindowHandle Grab() const;
  // Protocol errors the server reported for this connection, and the text of the last one.
  int ErrorCount() const;
  std::string LastError() const;
  // Writes what the server shows of the window to a PNG file (a screenshot, for looking at a
  // program under Xvfb); false when the window is not viewable.
  bool SaveWindowPng(TWindowHandle window, const String& fileName);
  // Reads and handles whatever the server has sent, without waiting.
  void Pump() { Wait(0); }

  void CreateWindow(TWindowHandle window, const TWindowParams& params) override;
  void DestroyWindow(TWindowHandle window) override;
  void ShowWindow(TWindowHandle window, bool visible) override;
  void SetWindowBounds(TWindowHandle window, const TRect& bounds) override;
  void SetWindowCaption(TWindowHandle window, const String& caption) override;
  void InvalidateWindow(TWindowHandle window, const TRect& rect) override;
  TPaintDevice* BeginPaint(TWindowHandle window) override;
  void EndPaint(TWindowHandle window, const TRect& painted) override;
  void SetGrab(TWindowHandle window) override;
  void ActivateWindow(TWindowHandle window) override;
  void SetCursorShape(TCursor cursor) override;
  void Wait(int64_t timeoutMs) override;
  TPaintDevice& MeasureDevice() override;

  struct TImpl;

 private:
  explicit TX11Backend(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> F;
};

}  // namespace kv
