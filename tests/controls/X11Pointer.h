// Moving the pointer of an X display for the controls' smoke tests, kept apart so that the tests
// never see the X headers' macros next to the toolkit's names.
#pragma once

#include "platform/graphics/Types.h"

typedef struct _XDisplay Display;

namespace kv::test {

// Moves the pointer to a point of the screen, as the user's mouse would (the server sends motion).
void WarpPointer(Display* dpy, TPoint screen);

}  // namespace kv::test
