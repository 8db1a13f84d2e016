#include "objects/BusyCursor.h"

namespace kv {

void (*BeginBusyCursorProc)() = nullptr;
void (*EndBusyCursorProc)() = nullptr;

}  // namespace kv
