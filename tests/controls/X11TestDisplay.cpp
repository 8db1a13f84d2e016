/*
 * Test helpers for a live X display. One warps the pointer on the root window and flushes at once.
 * The other reads a whole window back through XGetImage and counts its strongly red pixels.
 */
#include "X11TestDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kv::test {

void WarpPointer(Display* dpy, TPoint screen) {
  XWarpPointer(dpy, 0, DefaultRootWindow(dpy), 0, 0, 0, 0, screen.X, screen.Y);
  XFlush(dpy);
}

int RedPixels(Display* dpy, unsigned long window) {
  XWindowAttributes attributes;
  // A failed attribute query or image grab yields 0, the same as no red at all.
  if (!XGetWindowAttributes(dpy, window, &attributes)) return 0;
  XImage* image = XGetImage(dpy, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
  if (!image) return 0;
  int red = 0;
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Red is bits 16 to 23. For example, 0xE01010 counts, while 0xB4B4B4 does not, since 180 is
      // not above 180.
      if (r > 180 && g < 100 && b < 100) ++red;
    }
  XDestroyImage(image);
  return red;
}

}  // namespace kv::test
