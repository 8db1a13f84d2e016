// What the X11 smoke tests do on the display besides the backend: inject input with XTest (the
// server's real input path), read pixels and properties back. Kept apart so that the tests never
// see the X headers' macros (KeyPress, None, Status) next to the toolkit's names.
#pragma once

#include "platform/graphics/Types.h"

#include <string>

typedef struct _XDisplay Display;

namespace kv::xtest {

bool HasXTest(Display* dpy);
// Holds one connection open for the rest of the program: an X server resets itself (and refuses
// connections meanwhile) whenever its last client leaves, as each test's session does.
void KeepServerAlive();
// Presses and releases the key that carries keysym in the current keymap.
void TypeKeysym(Display* dpy, unsigned long keysym);
// Gives the key that now carries keysym (a Latin letter) the Cyrillic keysyms lower/upper for the
// lifetime of the object, as a Russian layout would, and puts the old ones back.
class TRemappedKey {
 public:
  TRemappedKey(Display* dpy, unsigned long keysym, unsigned long lower, unsigned long upper);
  ~TRemappedKey();
  void Type();

 private:
  Display* FDpy;
  unsigned char FCode;
  unsigned long FSaved[8] = {};
  int FCount = 0;
};
// Moves the pointer to a screen point and clicks button 1 there.
void ClickAt(Display* dpy, TPoint screen);
// Moves the pointer to a screen point and presses button 1 there (held until ReleaseButton).
void PressAt(Display* dpy, TPoint screen);
void ReleaseButton(Display* dpy);
// The window holding the X input focus.
unsigned long FocusedWindow(Display* dpy);
// The pixel (0xRRGGBB) at a point of the window.
uint32_t PixelAt(Display* dpy, unsigned long window, int x, int y);
// The window's _NET_WM_NAME.
std::string WindowName(Display* dpy, unsigned long window);
// The window's size and whether the server shows it.
bool Viewable(Display* dpy, unsigned long window, int* width, int* height);
// Whether the window bypasses the window manager, and the name of its _NET_WM_WINDOW_TYPE.
bool OverrideRedirect(Display* dpy, unsigned long window);
std::string WindowType(Display* dpy, unsigned long window);
// Resizes the window from outside, as a window manager (or the user dragging its frame) does.
void ResizeFromOutside(Display* dpy, unsigned long window, int width, int height);
// Whether another client holds the pointer grabbed (tried from a connection of its own).
bool PointerGrabbedElsewhere();
// Sends WM_DELETE_WINDOW as a window manager does when the user clicks the close box.
void SendCloseBox(Display* dpy, unsigned long window);
// Whether window is still a child of the root window.
bool RootHasChild(Display* dpy, unsigned long window);

}  // namespace kv::xtest
