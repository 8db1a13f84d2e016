// The X11 backend's event side: waiting on the connection and turning what the server sends into
// the messages of the queue.
#include "platform/backend/x11/X11Backend.h"
#include "platform/backend/x11/X11Keys.h"
#include "platform/backend/x11/X11State.h"

#include "platform/app/VirtualKeys.h"

#include <X11/XKBlib.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace kv {

namespace {

constexpr Time DoubleClickTime = 500;  // ms between the presses of a double click
constexpr int DoubleClickSlop = 4;     // pixels the pointer may move between them

uintptr_t MouseKeys(unsigned state) {
  uintptr_t keys = 0;
  if (state & Button1Mask) keys |= MK_LBUTTON;
  if (state & Button2Mask) keys |= MK_MBUTTON;
  if (state & Button3Mask) keys |= MK_RBUTTON;
  if (state & ShiftMask) keys |= MK_SHIFT;
  if (state & ControlMask) keys |= MK_CONTROL;
  return keys;
}

uintptr_t ButtonKey(unsigned button) {
  return button == Button1 ? MK_LBUTTON : button == Button2 ? MK_MBUTTON : button == Button3 ? MK_RBUTTON : 0;
}

void AppendUtf16(String& out, char32_t c) {
  if (c < 0x10000) {
    out += char16_t(c);
  } else {
    c -= 0x10000;
    out += char16_t(0xD800 + (c >> 10));
    out += char16_t(0xDC00 + (c & 0x3FF));
  }
}

}  // namespace

void TX11Backend::Wait(int64_t timeoutMs) {
  TImpl& s = *F;
  XFlush(s.Dpy);
  if (XPending(s.Dpy) == 0 && timeoutMs != 0) {
    pollfd p{ConnectionNumber(s.Dpy), POLLIN, 0};
    const int timeout = timeoutMs < 0 ? -1 : int(std::min<int64_t>(timeoutMs, INT_MAX));
    poll(&p, 1, timeout);
  }
  s.Deactivated = 0;
  while (XPending(s.Dpy) > 0) {
    XEvent ev;
    XNextEvent(s.Dpy, &ev);
    s.HandleEvent(ev);
  }
  // The focus left our windows for good in this batch: the window that had it is inactive now.
  if (s.Deactivated) {
    const TWindowHandle window = s.Deactivated;
    s.Deactivated = 0;
    if (s.Active == window) {
      s.Active = 0;
      PostActivation(window, false);
    }
  }
  XFlush(s.Dpy);
}

void TX11Backend::TImpl::HandleEvent(XEvent& ev) {
  // Some input methods clear the keycode of events they pass on; keep it first.
  const KeyCode keycode = ev.type == KeyPress || ev.type == KeyRelease ? KeyCode(ev.xkey.keycode) : 0;
  // Every event goes through the input method first; what it takes is not ours.
  if (XFilterEvent(&ev, None)) return;
  if (ev.type == MappingNotify) {
    XRefreshKeyboardMapping(&ev.xmapping);
    if (ev.xmapping.request == MappingKeyboard) BuildKeyTable();
    return;
  }
  TXWindow* w = FindX(ev.xany.window);
  if (!w) return;
  switch (ev.type) {
    case KeyPress:
    case KeyRelease:
      LastTime = ev.xkey.time;
      HandleKey(ev, *w, keycode);
      break;
    case ButtonPress:
    case ButtonRelease:
      LastTime = ev.xbutton.time;
      HandleButton(ev.xbutton, *w);
      break;
    case MotionNotify: {
      // Only the newest position of a run of motion events matters.
      while (XCheckTypedWindowEvent(Dpy, w->Id, MotionNotify, &ev)) {
      }
      LastTime = ev.xmotion.time;
      const XMotionEvent& m = ev.xmotion;
      PostMouseInput(w->Handle, WM_MOUSEMOVE, {m.x, m.y}, {m.x_root, m.y_root}, MouseKeys(m.state));
      break;
    }
    case EnterNotify:
    case LeaveNotify:
      LastTime = ev.xcrossing.time;
      break;
    case Expose: {
      const XExposeEvent& e = ev.xexpose;
      w->Exposed.push_back({e.x, e.y, e.x + e.width, e.y + e.height});
      // A series ends with count 0: hand the whole of it to the window's update region then.
      if (e.count == 0) {
        const std::vector<TRect> rects = std::move(w->Exposed);
        w->Exposed.clear();
        const TWindowHandle handle = w->Handle;
        for (const TRect& r : rects) ExposeWindow(handle, r);
      }
      break;
    }
    case ConfigureNotify:
      HandleConfigure(ev.xconfigure, *w);
      break;
    case MapNotify:
      w->Mapped = true;
      w->MapOrder = ++MapCounter;
      if (w->WantsFocus) Focus(*w);
      if (GrabWanted == w->Handle && !Grabbed) TryGrab();
      break;
    case UnmapNotify:
      w->Mapped = false;
      break;
    case FocusIn:
    case FocusOut:
      HandleFocus(ev.xfocus, *w);
      break;
    case ClientMessage:
      HandleClientMessage(ev.xclient, *w);
      break;
    default:
      break;
  }
}

void TX11Backend::TImpl::HandleKey(XEvent& ev, TXWindow& w, KeyCode keycode) {
  XKeyEvent& k = ev.xkey;
  const bool alt = (k.state & Mod1Mask) != 0;
  const uint16_t vk = keycode < KeyVk.size() ? KeyVk[keycode] : 0;
  const TWindowHandle handle = w.Handle;
  if (ev.type == KeyRelease) {
    if (!vk) return;
    KeyDown[keycode] = false;
    const bool sys = alt && vk != VK_MENU;
    PostKeyInput(handle, sys ? WM_SYSKEYUP : WM_KEYUP, vk, MakeKeyData(true, sys));
    return;
  }
  // A press with keycode 0 is a character composed by the input method: text only.
  if (vk) {
    const bool wasDown = KeyDown[keycode];
    KeyDown[keycode] = true;
    const bool sys = alt || vk == VK_MENU;
    PostKeyInput(handle, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, MakeKeyData(false, sys, wasDown));
  }
  // Text: from the input context when there is one, else from the key's keysym.
  String text;
  KeySym keysym = NoSymbol;
  if (w.Ic) {
    std::string buf(64, '\0');
    Status status = 0;
    int n = Xutf8LookupString(w.Ic, &k, buf.data(), int(buf.size()), &keysym, &status);
    if (status == XBufferOverflow) {
      buf.assign(size_t(n) + 1, '\0');
      n = Xutf8LookupString(w.Ic, &k, buf.data(), int(buf.size()), &keysym, &status);
    }
    if ((status == XLookupChars || status == XLookupBoth) && n > 0)
      text = Utf8ToString(std::string_view(buf.data(), size_t(n)));
    else if (status == XLookupKeySym && keysym != NoSymbol)
      // A locale without the keysym's character (the "C" locale and Cyrillic): the keysym says.
      if (const char32_t c = KeysymToChar(keysym)) AppendUtf16(text, c);
  } else {
    char buf[16];
    XLookupString(&k, buf, sizeof buf, &keysym, nullptr);
    if (const char32_t c = KeysymToChar(keysym)) AppendUtf16(text, c);
  }
  // Alt with a key is a command (WM_SYSKEYDOWN), not typing; control characters are keys only.
  if (alt) return;
  for (char16_t ch : text)
    if (ch >= 0x20 && ch != 0x7F) PostCharInput(handle, ch);
}

void TX11Backend::TImpl::HandleButton(XButtonEvent& b, TXWindow& w) {
  const TPoint client{b.x, b.y}, screen{b.x_root, b.y_root};
  if (b.button == Button4 || b.button == Button5) {
    // The wheel: one notch per press, away from the user for button 4.
    if (b.type == ButtonPress)
      PostMouseInput(w.Handle, WM_MOUSEWHEEL, client, screen, MouseKeys(b.state),
                     b.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA);
    return;
  }
  const uintptr_t key = ButtonKey(b.button);
  if (!key) return;
  const uint32_t down = key == MK_LBUTTON ? WM_LBUTTONDOWN : key == MK_RBUTTON ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  if (b.type == ButtonRelease) {
    PostMouseInput(w.Handle, down + 1, client, screen, MouseKeys(b.state) & ~key);
    return;
  }
  const bool twice = LastButton == b.button && LastPressWindow == w.Handle && b.time - LastPressTime <= DoubleClickTime &&
                     std::abs(b.x_root - LastPressX) <= DoubleClickSlop && std::abs(b.y_root - LastPressY) <= DoubleClickSlop;
  // A third press starts a new pair.
  LastButton = twice ? 0 : b.button;
  LastPressTime = b.time;
  LastPressX = b.x_root, LastPressY = b.y_root;
  LastPressWindow = w.Handle;
  PostMouseInput(w.Handle, twice ? down + 2 : down, client, screen, MouseKeys(b.state) | key);
}

void TX11Backend::TImpl::HandleFocus(XFocusChangeEvent& f, TXWindow& w) {
  // Focus moving for a grab, and focus events our own later request overtook, change nothing.
  if (f.mode == NotifyGrab || f.mode == NotifyUngrab || f.detail == NotifyPointer) return;
  if (f.serial < FocusSerial) return;
  if (f.type == FocusOut) {
    if (w.Ic) XUnsetICFocus(w.Ic);
    if (Active == w.Handle) Deactivated = w.Handle;
    return;
  }
  if (w.Ic) XSetICFocus(w.Ic);
  if (Deactivated == w.Handle) Deactivated = 0;
  if (Active == w.Handle) return;
  // While a modal dialog is up, the focus belongs to the newest one: a click on the form below
  // gives it back to the dialog.
  if (w.Kind == TWindowKind::Normal) {
    TXWindow* dialog = nullptr;
    for (auto& [handle, other] : Windows)
      if (other.Kind == TWindowKind::Dialog && other.Mapped && (!dialog || other.MapOrder > dialog->MapOrder))
        dialog = &other;
    if (dialog) {
      Focus(*dialog);
      return;
    }
  }
  Active = w.Handle;
  PostActivation(w.Handle, true);
}

void TX11Backend::TImpl::HandleConfigure(XConfigureEvent& c, TXWindow& w) {
  int x = c.x, y = c.y;
  // A real event under a window manager gives the position inside its frame; a synthetic one
  // (from the window manager) gives the root position.
  if (!c.send_event) {
    Window child = 0;
    XTranslateCoordinates(Dpy, w.Id, Root, 0, 0, &x, &y, &child);
  }
  const TRect bounds{x, y, x + c.width, y + c.height};
  if (bounds == w.Bounds) return;
  const bool resized = bounds.Width() != w.Bounds.Width() || bounds.Height() != w.Bounds.Height();
  w.Bounds = bounds;
  if (resized) Resized(w, c.width, c.height);
  PostBoundsChange(w.Handle, bounds);
}

void TX11Backend::TImpl::HandleClientMessage(XClientMessageEvent& m, TXWindow& w) {
  if (m.message_type != WmProtocols || m.format != 32) return;
  const Atom protocol = Atom(m.data.l[0]);
  if (protocol == WmDeleteWindow) {
    // The close box: the same path as Close (OnCloseQuery may refuse).
    PostCloseRequest(w.Handle);
  } else if (protocol == NetWmPing) {
    XEvent reply{};
    reply.xclient = m;
    reply.xclient.window = Root;
    XSendEvent(Dpy, Root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
  }
}

}  // namespace kv
