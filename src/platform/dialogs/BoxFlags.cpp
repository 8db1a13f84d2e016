/*
 * Maps the button set in a box's flags to the answer of its first button.
 */
#include "platform/dialogs/BoxFlags.h"

namespace kv {

int FirstButtonAnswer(uint32_t flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    // MB_OK, MB_OKCANCEL and unknown codes answer IDOK.
    default: return IDOK;
  }
}

}  // namespace kv
