/*
 * Drives an X server through Xlib. Open connects, interns atoms, builds the keycode table, opens
 * an input method and publishes one monitor, and the destructor undoes all of this. Windows live
 * in TImpl, found by toolkit handle in Windows and by X id through ById. Each window is painted
 * into a Cairo back buffer that EndPaint copies to the X window, either directly as an XImage when
 * the visual matches or through a Cairo Xlib surface. Focus and grabs asked of a window that is
 * not yet mapped wait in WantsFocus and GrabWanted.
 */
#include "platform/backend/x11/X11Backend.h"

#include "platform/backend/x11/X11Keys.h"
#include "platform/backend/x11/X11State.h"
#include "platform/graphics/Bitmap.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/cursorfont.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <unistd.h>

namespace kv {

namespace {

// The backend whose connection reports errors now; the error handler is process-wide.
TX11Backend::TImpl*& ErrorSink() {
  // There is one pointer for the whole process because Xlib keeps a single error handler.
  // RecordError ignores errors from any other connection.
  static TX11Backend::TImpl* sink = nullptr;
  return sink;
}

int RecordError(::Display* dpy, XErrorEvent* e) {
  TX11Backend::TImpl* sink = ErrorSink();
  if (!sink || sink->Dpy != dpy) return 0;
  char text[256] = {};
  XGetErrorText(dpy, e->error_code, text, sizeof text);
  // Errors are counted and kept instead of ending the program, as Xlib's default handler would.
  // The text ends with the major and minor request codes.
  ++sink->Errors;
  sink->LastError = std::string(text) + " (request " + std::to_string(int(e->request_code)) + "." +
                    std::to_string(int(e->minor_code)) + ")";
  return 0;
}

// Shapes without a matching glyph in the core cursor font fall back to the arrow.
unsigned int CursorGlyph(TCursor cursor) {
  switch (cursor) {
    case crIBeam: return XC_xterm;
    case crCross: return XC_crosshair;
    case crSizeNS: case crVSplit: return XC_sb_v_double_arrow;
    case crSizeWE: case crHSplit: return XC_sb_h_double_arrow;
    case crSizeNWSE: return XC_bottom_right_corner;
    case crSizeNESW: return XC_bottom_left_corner;
    case crSizeAll: return XC_fleur;
    case crHourGlass: case crSQLWait: case crAppStart: return XC_watch;
    case crHandPoint: return XC_hand2;
    case crHelp: return XC_question_arrow;
    case crNo: case crNoDrop: return XC_X_cursor;
    case crUpArrow: return XC_sb_up_arrow;
    case crDrag: case crMultiDrag: return XC_dotbox;
    default: return XC_left_ptr;
  }
}

// _MOTIF_WM_HINTS: the one widely honoured way to ask for a window without decoration.
struct TMotifHints {
  // The property holds five items of format 32, which Xlib passes as longs, so every field is
  // long-sized.
  unsigned long flags, functions, decorations;
  long inputMode;
  unsigned long status;
};

}  // namespace

TXWindow* TX11Backend::TImpl::Find(TWindowHandle window) {
  auto it = Windows.find(window);
  return it == Windows.end() ? nullptr : &it->second;
}

TXWindow* TX11Backend::TImpl::FindX(Window id) {
  auto it = ById.find(id);
  // Answers nullptr when the X id is unknown or its handle has no record.
  return it == ById.end() ? nullptr : Find(it->second);
}

void TX11Backend::TImpl::BuildKeyTable() {
  // 256 entries cover every core keycode, and KeyDown starts with every key up.
  KeyVk.assign(256, 0);
  KeyDown.assign(256, false);
  // The physical key's XKB name first: it does not change with the layout.
  if (XkbDescPtr desc = XkbGetMap(Dpy, 0, XkbUseCoreKbd)) {
    if (XkbGetNames(Dpy, XkbKeyNamesMask, desc) == Success && desc->names && desc->names->keys) {
      for (int code = desc->min_key_code; code <= desc->max_key_code && code < 256; ++code)
        KeyVk[size_t(code)] = VirtualKeyFromKeyName(std::string_view(desc->names->keys[code].name, XkbKeyNameLength));
      XkbFreeNames(desc, XkbKeyNamesMask, True);
    }
    XkbFreeKeyboard(desc, 0, True);
  }
  // Keys without a known name: their keysym in the first group.
  int minCode = 0, maxCode = 0;
  XDisplayKeycodes(Dpy, &minCode, &maxCode);
  // Both passes skip keycodes from 256 up.
  for (int code = minCode; code <= maxCode && code < 256; ++code)
    if (!KeyVk[size_t(code)]) KeyVk[size_t(code)] = VirtualKeyFromKeysym(XkbKeycodeToKeysym(Dpy, KeyCode(code), 0, 0));
}

void TX11Backend::TImpl::Focus(TXWindow& w) {
  // Tooltips and pop-ups never take the focus.
  if (w.Kind == TWindowKind::Tooltip || w.Kind == TWindowKind::Popup) return;
  // Focus events caused by earlier requests are stale from now on, also while this one waits.
  FocusSerial = NextRequest(Dpy);
  if (!w.Mapped) {
    // XSetInputFocus fails on a window that is not viewable: wait for MapNotify.
    w.WantsFocus = true;
    return;
  }
  w.WantsFocus = false;
  if (WmActivates) {
    // A window manager that activates windows is asked to, so that it raises and decorates too.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w.Id;
    ev.xclient.message_type = NetActiveWindow;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 1;  // a normal application
    ev.xclient.data.l[1] = long(LastTime);
    XSendEvent(Dpy, Root, False, SubstructureNotifyMask | SubstructureRedirectMask, &ev);
  } else {
    // CurrentTime, not the last event's time: the server ignores a request older than the last
    // focus change, and our own previous request may be newer than any event we have seen (a
    // box opened right after the form below took the focus kept none).
    XSetInputFocus(Dpy, w.Id, RevertToParent, CurrentTime);
  }
  XFlush(Dpy);
}

bool TX11Backend::TImpl::TryGrab() {
  // Fails, leaving GrabWanted for later, when no window is wanted or the wanted one is not mapped
  // yet.
  TXWindow* w = Find(GrabWanted);
  if (!w || !w->Mapped) return false;
  // Grabs take the time of the event that opened the pop-up; a grab on an unmapped window would
  // fail with GrabNotViewable, so this runs after MapNotify.
  const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
  const int pointer = XGrabPointer(Dpy, w->Id, True, mask, GrabModeAsync, GrabModeAsync, None, None, LastTime);
  // The keyboard is grabbed only after the pointer is. If the keyboard grab then fails, the
  // pointer is let go, so either both are held or neither.
  const int keyboard =
      pointer == GrabSuccess ? XGrabKeyboard(Dpy, w->Id, True, GrabModeAsync, GrabModeAsync, LastTime) : GrabNotViewable;
  if (pointer == GrabSuccess && keyboard != GrabSuccess) XUngrabPointer(Dpy, LastTime);
  Grabbed = pointer == GrabSuccess && keyboard == GrabSuccess;
  XFlush(Dpy);
  return Grabbed;
}

void TX11Backend::TImpl::Ungrab() {
  if (!Grabbed) return;
  // The flag is cleared before the requests, so a second call does nothing.
  Grabbed = false;
  XUngrabKeyboard(Dpy, LastTime);
  XUngrabPointer(Dpy, LastTime);
  // Sent at once: a handler that hangs afterwards must not keep the server grabbed.
  XFlush(Dpy);
}

void TX11Backend::TImpl::Resized(TXWindow& w, int width, int height) {
  // The Xlib surface is told the new size, which Cairo cannot learn from the window itself. Sizes
  // below 1 are raised to 1.
  if (w.Surface) cairo_xlib_surface_set_size(w.Surface, std::max(width, 1), std::max(height, 1));
  // A new size needs a new back buffer; the control layer paints the whole window again.
  w.Back.reset();
}

// Opening and closing ------------------------------------------------------------------------------

TX11Backend::TX11Backend(std::unique_ptr<TImpl> impl) : F(std::move(impl)) {}

std::unique_ptr<TX11Backend> TX11Backend::Open(const char* displayName) {
  // The character type only: numbers are never read through the C library's locale.
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  // Only an unset or "C" character type is changed to the user's, so a locale chosen by the
  // program stays. Xlib's input methods and UTF-8 text conversion depend on it.
  if (!ctype || std::strcmp(ctype, "C") == 0) std::setlocale(LC_CTYPE, "");
  ::Display* dpy = XOpenDisplay(displayName);
  // Answers nullptr when the display cannot be opened, and the locale change stays.
  if (!dpy) return nullptr;
  auto impl = std::make_unique<TImpl>();
  TImpl& s = *impl;
  s.Dpy = dpy;
  s.ScreenNo = DefaultScreen(dpy);
  s.Root = RootWindow(dpy, s.ScreenNo);
  ErrorSink() = &s;
  // The previous handler is kept so the destructor can put it back.
  s.PreviousErrorHandler = XSetErrorHandler(RecordError);
  auto atom = [&](const char* name) { return XInternAtom(dpy, name, False); };
  s.WmProtocols = atom("WM_PROTOCOLS");
  s.WmDeleteWindow = atom("WM_DELETE_WINDOW");
  s.NetWmPing = atom("_NET_WM_PING");
  s.NetWmName = atom("_NET_WM_NAME");
  s.Utf8String = atom("UTF8_STRING");
  s.NetWmWindowType = atom("_NET_WM_WINDOW_TYPE");
  s.NetWmPid = atom("_NET_WM_PID");
  s.NetWmState = atom("_NET_WM_STATE");
  s.NetWmStateModal = atom("_NET_WM_STATE_MODAL");
  s.NetActiveWindow = atom("_NET_ACTIVE_WINDOW");
  s.NetSupported = atom("_NET_SUPPORTED");
  s.MotifWmHints = atom("_MOTIF_WM_HINTS");
  {
    // Whether the window manager (if any) activates windows through _NET_ACTIVE_WINDOW.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads up to 1024 atoms. WmActivates ends true only when _NET_ACTIVE_WINDOW is among them,
    // and it stays false when the property is absent.
    if (XGetWindowProperty(dpy, s.Root, s.NetSupported, 0, 1024, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32) {
      const Atom* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count; ++i) s.WmActivates = s.WmActivates || atoms[i] == s.NetActiveWindow;
    }
    if (data) XFree(data);
  }
  // Key repeats come as presses only, without the release the server would put between them.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(dpy, True, &detectable);
  s.BuildKeyTable();
  // The input method of the user's locale, else Xlib's own.
  if (XSupportsLocale()) {
    XSetLocaleModifiers("");
    s.Im = XOpenIM(dpy, nullptr, nullptr, nullptr);
    if (!s.Im) {
      XSetLocaleModifiers("@im=none");
      s.Im = XOpenIM(dpy, nullptr, nullptr, nullptr);
    }
  }
  s.Measure = std::make_unique<TCairoDevice>(1, 1);
  {
    Visual* visual = DefaultVisual(dpy, s.ScreenNo);
    const int depth = DefaultDepth(dpy, s.ScreenNo);
    // True only for 24- or 32-bit visuals laid out as 0xRRGGBB, with the least significant byte
    // first, which is the layout EndPaint's direct XImage path describes.
    s.DirectVisual = (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
                     visual->blue_mask == 0xFF && ImageByteOrder(dpy) == LSBFirst;
  }
  // One monitor: the screen, less what panels take (_NET_WORKAREA) when a window manager says.
  s.SavedMonitors = GetMonitors();
  TMonitorInfo monitor;
  monitor.Bounds = {0, 0, DisplayWidth(dpy, s.ScreenNo), DisplayHeight(dpy, s.ScreenNo)};
  monitor.WorkArea = monitor.Bounds;
  monitor.Primary = true;
  {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, s.Root, atom("_NET_WORKAREA"), 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count >= 4) {
      const long* v = reinterpret_cast<const long*>(data);
      // _NET_WORKAREA gives x, y, width and height of the first desktop, turned here into edges:
      // 0, 32, 1920, 1048 gives {0, 32, 1920, 1080}.
      monitor.WorkArea = {int(v[0]), int(v[1]), int(v[0] + v[2]), int(v[1] + v[3])};
    }
    if (data) XFree(data);
  }
  SetMonitors({monitor});
  return std::unique_ptr<TX11Backend>(new TX11Backend(std::move(impl)));
}

TX11Backend::~TX11Backend() {
  TImpl& s = *F;
  // The grab is let go before any window is destroyed.
  s.Ungrab();
  for (auto& [handle, w] : s.Windows) {
    if (w.Ic) XDestroyIC(w.Ic);
    if (w.Surface) cairo_surface_destroy(w.Surface);
    XDestroyWindow(s.Dpy, w.Id);
  }
  s.Windows.clear();
  for (auto& [shape, cursor] : s.Cursors) XFreeCursor(s.Dpy, cursor);
  if (s.Im) XCloseIM(s.Im);
  // The shared Cairo Xlib device is finished before the display closes, so Cairo stops using the
  // connection.
  if (s.XlibDevice) {
    cairo_device_finish(s.XlibDevice);
    cairo_device_destroy(s.XlibDevice);
  }
  // XSync makes the server answer every request above while RecordError is still installed, so
  // errors from the teardown are recorded here.
  XSync(s.Dpy, False);
  // The handler is restored only if this backend still owns the sink.
  if (ErrorSink() == &s) {
    ErrorSink() = nullptr;
    XSetErrorHandler(s.PreviousErrorHandler);
  }
  XCloseDisplay(s.Dpy);
  SetMonitors(std::move(s.SavedMonitors));
}

::Display* TX11Backend::XDisplay() const { return F->Dpy; }

unsigned long TX11Backend::XWindowOf(TWindowHandle window) const {
  const TXWindow* w = F->Find(window);
  return w ? w->Id : 0;
}

bool TX11Backend::Mapped(TWindowHandle window) const {
  const TXWindow* w = F->Find(window);
  return w && w->Mapped;
}

// The wanted window counts only while the grab is actually held.
TWindowHandle TX11Backend::Grab() const { return F->Grabbed ? F->GrabWanted : 0; }
int TX11Backend::ErrorCount() const { return F->Errors; }
std::string TX11Backend::LastError() const { return F->LastError; }
TPaintDevice& TX11Backend::MeasureDevice() { return *F->Measure; }

bool TX11Backend::SaveWindowPng(TWindowHandle window, const String& fileName) {
  TImpl& s = *F;
  const TXWindow* w = s.Find(window);
  XWindowAttributes attrs{};
  // Only a viewable window can be read back. Unknown, unreadable or unmapped windows give false.
  if (!w || !XGetWindowAttributes(s.Dpy, w->Id, &attrs) || attrs.map_state != IsViewable) return false;
  XImage* image = XGetImage(s.Dpy, w->Id, 0, 0, unsigned(attrs.width), unsigned(attrs.height), AllPlanes, ZPixmap);
  if (!image) return false;
  // Each channel through its mask, whatever the visual's layout.
  auto channel = [](unsigned long pixel, unsigned long mask) -> uint32_t {
    if (!mask) return 0;
    int shift = 0;
    while (!(mask & 1)) mask >>= 1, ++shift;
    // The mask is shifted down to its lowest bit and the value scaled to 0..255. A red mask 0xF800
    // becomes 0x1F after 11 shifts, so a red of 16 gives 16*255/31 = 131.
    return uint32_t(((pixel >> shift) & mask) * 255 / mask);
  };
  TBitmap bitmap;
  bitmap.SetSize(attrs.width, attrs.height);
  for (int y = 0; y < attrs.height; ++y) {
    uint32_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < attrs.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // Each pixel is written as a 0x00RRGGBB word in the bitmap's row.
      row[x] = channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
    }
  }
  XDestroyImage(image);
  TCairoDevice(bitmap).SavePng(fileName);
  return true;
}

// Windows -------------------------------------------------------------------------------------------

void TX11Backend::CreateWindow(TWindowHandle window, const TWindowParams& params) {
  TImpl& s = *F;
  // Creating a handle that already has a window first destroys the old one, so each handle has one
  // X window.
  DestroyWindow(window);
  // Pop-ups and tooltips bypass the window manager, which neither decorates nor places them.
  // save_under asks the server to keep what they cover.
  const bool overrideRedirect = params.Kind == TWindowKind::Popup || params.Kind == TWindowKind::Tooltip;
  XSetWindowAttributes attrs{};
  // No background: the server must not clear what the back buffer is about to cover.
  attrs.background_pixmap = None;
  // NorthWestGravity keeps the contents anchored top-left on a resize until the next paint.
  attrs.bit_gravity = NorthWestGravity;
  attrs.override_redirect = overrideRedirect ? True : False;
  attrs.save_under = overrideRedirect ? True : False;
  attrs.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                     PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask | StructureNotifyMask;
  const TRect b = params.Bounds;
  // X rejects a zero width or height, so each is at least 1.
  const Window id = XCreateWindow(s.Dpy, s.Root, b.Left, b.Top, unsigned(std::max(b.Width(), 1)),
                                  unsigned(std::max(b.Height(), 1)), 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWSaveUnder | CWEventMask, &attrs);
  TXWindow& w = s.Windows[window];
  w.Handle = window;
  w.Id = id;
  w.Kind = params.Kind;
  w.Bounds = b;
  s.ById[id] = window;

  Atom protocols[] = {s.WmDeleteWindow, s.NetWmPing};
  // WM_DELETE_WINDOW makes a close arrive as a message, and _NET_WM_PING lets the window manager
  // check that the client answers.
  XSetWMProtocols(s.Dpy, id, protocols, 2);
  const char* typeName = params.Kind == TWindowKind::Popup     ? "_NET_WM_WINDOW_TYPE_POPUP_MENU"
                         : params.Kind == TWindowKind::Tooltip ? "_NET_WM_WINDOW_TYPE_TOOLTIP"
                         : params.Kind == TWindowKind::Dialog  ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                                               : "_NET_WM_WINDOW_TYPE_NORMAL";
  const Atom type = XInternAtom(s.Dpy, typeName, False);
  XChangeProperty(s.Dpy, id, s.NetWmWindowType, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
  if (params.Kind == TWindowKind::Dialog)
    XChangeProperty(s.Dpy, id, s.NetWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&s.NetWmStateModal), 1);
  // A window with a known owner is marked transient for it, so the window manager keeps the two
  // together.
  if (const TXWindow* owner = s.Find(params.Owner)) XSetTransientForHint(s.Dpy, id, owner->Id);
  const long pid = long(getpid());
  XChangeProperty(s.Dpy, id, s.NetWmPid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);

  XClassHint classHint{const_cast<char*>("kv"), const_cast<char*>("KV")};
  XSetClassHint(s.Dpy, id, &classHint);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  // Tooltips ask the window manager never to give them the input focus.
  hints.input = params.Kind == TWindowKind::Tooltip ? False : True;
  hints.initial_state = NormalState;
  XSetWMHints(s.Dpy, id, &hints);
  XSizeHints size{};
  size.flags = USPosition | USSize;
  size.x = b.Left, size.y = b.Top, size.width = b.Width(), size.height = b.Height();
  // Without WS_THICKFRAME, equal minimum and maximum sizes fix the size: a 300x200 window gets
  // both set to 300x200.
  if (!(params.Style & WS_THICKFRAME) && !overrideRedirect) {
    size.flags |= PMinSize | PMaxSize;
    size.min_width = size.max_width = std::max(b.Width(), 1);
    size.min_height = size.max_height = std::max(b.Height(), 1);
  }
  XSetWMNormalHints(s.Dpy, id, &size);
  if (!(params.Style & WS_CAPTION) && !overrideRedirect) {
    const TMotifHints motif{2, 0, 0, 0, 0};  // decorations given, none
    XChangeProperty(s.Dpy, id, s.MotifWmHints, s.MotifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&motif), 5);
  }
  SetWindowCaption(window, params.Caption);
  // Only a cursor already made by SetCursorShape is applied. Otherwise the window keeps the
  // server's default.
  if (s.Cursors.count(s.CurrentCursor)) XDefineCursor(s.Dpy, id, s.Cursors[s.CurrentCursor]);

  if (s.Im) {
    // No pre-edit or status drawing is asked of the toolkit, and this window is both the client
    // and the focus window.
    w.Ic = XCreateIC(s.Im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, id, XNFocusWindow, id,
                     nullptr);
    if (w.Ic) {
      // The input method may need events of its own from the window.
      unsigned long imEvents = 0;
      XGetICValues(w.Ic, XNFilterEvents, &imEvents, nullptr);
      XSelectInput(s.Dpy, id, attrs.event_mask | long(imEvents));
    }
  }
  w.Surface = cairo_xlib_surface_create(s.Dpy, id, DefaultVisual(s.Dpy, s.ScreenNo), std::max(b.Width(), 1),
                                        std::max(b.Height(), 1));
  // The first surface's Cairo device is kept with an extra reference, for the destructor to
  // finish.
  if (!s.XlibDevice) s.XlibDevice = cairo_device_reference(cairo_surface_get_device(w.Surface));
}

void TX11Backend::DestroyWindow(TWindowHandle window) {
  TImpl& s = *F;
  TXWindow* w = s.Find(window);
  if (!w) return;
  // Destroying the grabbing window drops the grab and forgets it.
  if (s.GrabWanted == window) {
    s.Ungrab();
    s.GrabWanted = 0;
  }
  if (s.Active == window) s.Active = 0;
  if (s.Deactivated == window) s.Deactivated = 0;
  // Handles held in TImpl are cleared so that none names the destroyed window.
  if (s.LastPressWindow == window) s.LastPressWindow = 0;
  if (w->Ic) XDestroyIC(w->Ic);
  if (w->Surface) cairo_surface_destroy(w->Surface);
  XDestroyWindow(s.Dpy, w->Id);
  XFlush(s.Dpy);
  // ById is erased before Windows, while w still points at the record.
  s.ById.erase(w->Id);
  s.Windows.erase(window);
}

void TX11Backend::ShowWindow(TWindowHandle window, bool visible) {
  TImpl& s = *F;
  TXWindow* w = s.Find(window);
  // A request matching the state already asked for does nothing.
  if (!w || w->Wanted == visible) return;
  w->Wanted = visible;
  if (visible) {
    XMapRaised(s.Dpy, w->Id);
  } else {
    // Hiding releases a held grab while GrabWanted stays, and drops any focus waiting for the map.
    if (s.GrabWanted == window) s.Ungrab();
    w->WantsFocus = false;
    XUnmapWindow(s.Dpy, w->Id);
  }
  XFlush(s.Dpy);
}

void TX11Backend::SetWindowBounds(TWindowHandle window, const TRect& bounds) {
  TImpl& s = *F;
  TXWindow* w = s.Find(window);
  // Equal bounds send nothing. A move alone keeps the back buffer, and only a size change drops it
  // through Resized.
  if (!w || w->Bounds == bounds) return;
  const bool resized = w->Bounds.Width() != bounds.Width() || w->Bounds.Height() != bounds.Height();
  w->Bounds = bounds;
  XMoveResizeWindow(s.Dpy, w->Id, bounds.Left, bounds.Top, unsigned(std::max(bounds.Width(), 1)),
                    unsigned(std::max(bounds.Height(), 1)));
  if (resized) s.Resized(*w, bounds.Width(), bounds.Height());
  XFlush(s.Dpy);
}

void TX11Backend::SetWindowCaption(TWindowHandle window, const String& caption) {
  TImpl& s = *F;
  TXWindow* w = s.Find(window);
  if (!w) return;
  const std::string utf8 = StringToUtf8(caption);
  // _NET_WM_NAME takes the UTF-8 bytes as they are.
  XChangeProperty(s.Dpy, w->Id, s.NetWmName, s.Utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
  // WM_NAME for window managers that predate _NET_WM_NAME.
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty text{};
  // A positive result counts characters that could not be converted. The name is still set, with
  // those characters replaced.
  if (Xutf8TextListToTextProperty(s.Dpy, list, 1, XStdICCTextStyle, &text) >= Success) {
    XSetWMName(s.Dpy, w->Id, &text);
    XFree(text.value);
  }
}

void TX11Backend::InvalidateWindow(TWindowHandle, const TRect&) {
  // The back buffer keeps the rest of the window; the control layer repaints the rectangle into it.
}

TPaintDevice* TX11Backend::BeginPaint(TWindowHandle window) {
  TXWindow* w = F->Find(window);
  if (!w) return nullptr;
  const int width = std::max(w->Bounds.Width(), 1), height = std::max(w->Bounds.Height(), 1);
  // The buffer is reused while its size matches the window's, so earlier paints outside the
  // invalid rectangle remain. A new buffer starts filled with clBtnFace.
  if (!w->Back || w->Back->Width() != width || w->Back->Height() != height)
    w->Back = std::make_unique<TCairoDevice>(width, height, clBtnFace);
  return w->Back.get();
}

void TX11Backend::EndPaint(TWindowHandle window, const TRect& painted) {
  TImpl& s = *F;
  TXWindow* w = s.Find(window);
  // Nothing is copied for an unknown window, one never painted, or an empty rectangle.
  if (!w || !w->Back || !w->Surface || IsRectEmpty(painted)) return;
  // One copy of the painted rectangle from the back buffer to the window.
  const int width = w->Back->Width(), height = w->Back->Height();
  auto* pixels = reinterpret_cast<char*>(const_cast<uint32_t*>(w->Back->ScanLine(0)));
  // The painted rectangle is clipped to the buffer: {-5, 0, 50, 50} on a 40x30 buffer copies {0,
  // 0, 40, 30}.
  const TRect r = IntersectRect(painted, {0, 0, width, height});
  if (IsRectEmpty(r)) return;
  if (s.DirectVisual) {
    // The visual stores pixels as the back buffer does (0x00RRGGBB words): straight to the server.
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    // The XImage wraps the buffer's own memory rather than a copy.
    image.data = pixels;
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = DefaultDepth(s.Dpy, s.ScreenNo);
    image.bytes_per_line = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0xFF00;
    image.blue_mask = 0xFF;
    // If XInitImage rejects the description, the Cairo path below is used instead.
    if (XInitImage(&image)) {
      XPutImage(s.Dpy, w->Id, DefaultGC(s.Dpy, s.ScreenNo), &image, r.Left, r.Top, r.Left, r.Top, unsigned(r.Width()),
                unsigned(r.Height()));
      XFlush(s.Dpy);
      return;
    }
  }
  // Any other visual: Cairo converts.
  cairo_surface_t* view = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                              CAIRO_FORMAT_RGB24, width, height,
                                                              cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width));
  cairo_t* cr = cairo_create(w->Surface);
  // SOURCE replaces the window's pixels rather than blending over them, and the fill confines the
  // copy to r.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, view, 0, 0);
  cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(view);
  cairo_surface_flush(w->Surface);
  XFlush(s.Dpy);
}

void TX11Backend::SetGrab(TWindowHandle window) {
  TImpl& s = *F;
  // A zero handle releases any grab and forgets the wanted window.
  if (!window) {
    s.Ungrab();
    s.GrabWanted = 0;
    return;
  }
  // Moving the grab to another window releases the old one first. Asking again for the same window
  // keeps a held grab and tries again.
  if (s.GrabWanted != window) s.Ungrab();
  s.GrabWanted = window;
  s.TryGrab();  // else at MapNotify
}

void TX11Backend::ActivateWindow(TWindowHandle window) {
  TImpl& s = *F;
  TXWindow* w = s.Find(window);
  if (!w) return;
  // Active is set even when focus must wait for the map, and the window stops counting as
  // deactivated.
  s.Active = window;
  if (s.Deactivated == window) s.Deactivated = 0;
  s.Focus(*w);
}

void TX11Backend::SetCursorShape(TCursor cursor) {
  TImpl& s = *F;
  if (s.CurrentCursor == cursor) return;
  s.CurrentCursor = cursor;
  auto it = s.Cursors.find(cursor);
  // Each shape's font cursor is made once and cached in Cursors, which the destructor frees. The
  // shape is applied to every window, and CreateWindow applies it to new ones.
  if (it == s.Cursors.end()) it = s.Cursors.emplace(cursor, XCreateFontCursor(s.Dpy, CursorGlyph(cursor))).first;
  for (auto& [handle, w] : s.Windows) XDefineCursor(s.Dpy, w.Id, it->second);
  XFlush(s.Dpy);
}

}  // namespace kv
