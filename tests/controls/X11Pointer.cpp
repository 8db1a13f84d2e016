/*
 * Warps the pointer to a root-window point, flushing so the server acts now.
 */
#include "X11Pointer.h"

#include <X11/Xlib.h>

namespace kv::test {

void WarpPointer(Display* dpy, TPoint screen) {
  XWarpPointer(dpy, 0, DefaultRootWindow(dpy), 0, 0, 0, 0, screen.X, screen.Y);
  XFlush(dpy);
}

}  // namespace kv::test
