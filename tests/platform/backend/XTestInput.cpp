/*
 * Helpers that drive and inspect an X display for tests: input goes in through the XTest
 * extension, and window state is read back with plain Xlib queries and properties. Every function
 * works on the caller's Display except KeepServerAlive and PointerGrabbedElsewhere, which open
 * connections of their own. Each function that injects input or changes the server's state ends
 * with XSync, so the server has handled the requests before it returns. TRemappedKey changes one
 * keycode's mapping when it is built and writes the saved keysyms back when it is destroyed, so
 * its lifetime bounds the remap.
 */
#include "XTestInput.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace kv::xtest {

bool HasXTest(Display* dpy) {
  int event = 0, error = 0, major = 0, minor = 0;
  return XTestQueryExtension(dpy, &event, &error, &major, &minor);
}

void KeepServerAlive() {
  // The function-local static opens the connection on the first call only; later calls reuse it,
  // and it is never closed.
  static Display* keeper = XOpenDisplay(nullptr);
  (void)keeper;
}

void TypeKeysym(Display* dpy, unsigned long keysym) {
  const KeyCode code = XKeysymToKeycode(dpy, keysym);
  // A press then a release, both at CurrentTime, so one call types a single keystroke.
  XTestFakeKeyEvent(dpy, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy, code, False, CurrentTime);
  XSync(dpy, False);
}

TRemappedKey::TRemappedKey(Display* dpy, unsigned long keysym, unsigned long lower, unsigned long upper)
    : FDpy(dpy), FCode(XKeysymToKeycode(dpy, keysym)) {
  int perCode = 0;
  // The returned array has perCode keysyms for this one keycode; only the first eight fit FSaved,
  // so a key with more columns is restored with just those eight.
  KeySym* saved = XGetKeyboardMapping(dpy, FCode, 1, &perCode);
  FCount = perCode < 8 ? perCode : 8;
  for (int i = 0; i < FCount; ++i) FSaved[i] = saved[i];
  XFree(saved);
  KeySym cyrillic[] = {lower, upper};
  // Puts lower in the unshifted column and upper in the shifted one, giving this keycode two
  // keysyms per code, as a layout's letter key carries both cases.
  XChangeKeyboardMapping(dpy, FCode, 2, cyrillic, 1);
  XSync(dpy, False);
}

TRemappedKey::~TRemappedKey() {
  // FSaved is copied into a KeySym array because XChangeKeyboardMapping takes KeySym*; FCount
  // columns per code are written back, the count saved in the constructor.
  KeySym saved[8];
  for (int i = 0; i < FCount; ++i) saved[i] = FSaved[i];
  XChangeKeyboardMapping(FDpy, FCode, FCount, saved, 1);
  XSync(FDpy, False);
}

void TRemappedKey::Type() {
  XTestFakeKeyEvent(FDpy, FCode, True, CurrentTime);
  XTestFakeKeyEvent(FDpy, FCode, False, CurrentTime);
  XSync(FDpy, False);
}

void ClickAt(Display* dpy, TPoint screen) {
  // Screen -1 tells XTest to use the screen the pointer is on, so screen.X and screen.Y are
  // coordinates on that screen.
  XTestFakeMotionEvent(dpy, -1, screen.X, screen.Y, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XSync(dpy, False);
}

void PressAt(Display* dpy, TPoint screen) {
  XTestFakeMotionEvent(dpy, -1, screen.X, screen.Y, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XSync(dpy, False);
}

void ReleaseButton(Display* dpy) {
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XSync(dpy, False);
}

unsigned long FocusedWindow(Display* dpy) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(dpy, &focus, &revert);
  return focus;
}

uint32_t PixelAt(Display* dpy, unsigned long window, int x, int y) {
  XImage* image = XGetImage(dpy, window, x, y, 1, 1, AllPlanes, ZPixmap);
  // XGetImage gives null when the read fails, and 0xFFFFFFFF then reports it, a value no pixel
  // masked to 24 bits can take.
  if (!image) return 0xFFFFFFFFu;
  const uint32_t pixel = uint32_t(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return pixel;
}

std::string WindowName(Display* dpy, unsigned long window) {
  XTextProperty text{};
  // A missing or empty property gives an empty string; nitems bytes are copied as they stand, with
  // no conversion of encoding.
  if (!XGetTextProperty(dpy, window, &text, XInternAtom(dpy, "_NET_WM_NAME", False)) || !text.value) return {};
  std::string name(reinterpret_cast<const char*>(text.value), text.nitems);
  XFree(text.value);
  return name;
}

bool Viewable(Display* dpy, unsigned long window, int* width, int* height) {
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(dpy, window, &attrs)) return false;
  *width = attrs.width;
  *height = attrs.height;
  // width and height are filled whenever the attributes can be read, even for a window that is
  // mapped but not viewable.
  return attrs.map_state == IsViewable;
}

bool OverrideRedirect(Display* dpy, unsigned long window) {
  XWindowAttributes attrs{};
  return XGetWindowAttributes(dpy, window, &attrs) && attrs.override_redirect;
}

std::string WindowType(Display* dpy, unsigned long window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  // Asks for at most one 32-bit item of type ATOM, so only the first entry of the window type list
  // is named.
  if (XGetWindowProperty(dpy, window, XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False), 0, 1, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data && count == 1) {
    char* text = XGetAtomName(dpy, *reinterpret_cast<Atom*>(data));
    name = text ? text : "";
    if (text) XFree(text);
  }
  // data is freed whether or not the count matched, since the call can return a buffer either way.
  if (data) XFree(data);
  return name;
}

void ResizeFromOutside(Display* dpy, unsigned long window, int width, int height) {
  XResizeWindow(dpy, window, unsigned(width), unsigned(height));
  XSync(dpy, False);
}

bool PointerGrabbedElsewhere() {
  // The grab is tried from a fresh connection so that the result reflects other clients; a
  // successful probe grab is released at once.
  Display* other = XOpenDisplay(nullptr);
  if (!other) return false;
  const int result = XGrabPointer(other, DefaultRootWindow(other), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                                  None, None, CurrentTime);
  if (result == GrabSuccess) XUngrabPointer(other, CurrentTime);
  XCloseDisplay(other);
  return result == AlreadyGrabbed;
}

void SendCloseBox(Display* dpy, unsigned long window) {
  XEvent ev{};
  // A WM_PROTOCOLS client message with WM_DELETE_WINDOW in l[0] and a timestamp in l[1], the
  // delete-window protocol's layout; an empty event mask delivers it to the client that created
  // the window.
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, window, False, NoEventMask, &ev);
  XSync(dpy, False);
}

bool RootHasChild(Display* dpy, unsigned long window) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  // Only direct children of the root count, so a window inside a reparenting window manager's
  // frame is not found.
  if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) return false;
  bool found = false;
  // The loop keeps scanning after a match; XFree is guarded because an empty tree may return no
  // list.
  for (unsigned i = 0; i < count; ++i) found = found || children[i] == window;
  if (children) XFree(children);
  return found;
}

}  // namespace kv::xtest
