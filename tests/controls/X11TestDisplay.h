// What the controls' smoke tests do on an X display besides the backend: move the pointer, read
// pixels back. Kept apart so that the tests never see the X headers' macros next to the toolkit's
// names.
#pragma once

#include "platform/graphics/Types.h"

typedef struct _XDisplay Display;

namespace kv::test {

// Moves the pointer to a point of the screen, as the user's mouse would (the server sends motion).
void WarpPointer(Display* dpy, TPoint screen);
// Number of the window's pixels that are clearly red (text drawn in 0x0000FF, anti-aliased).
int RedPixels(Display* dpy, unsigned long window);

}  // namespace kv::test
