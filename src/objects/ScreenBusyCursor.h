// The wait cursor of collections and comparisons on the screen: start-up installs busy-cursor
// hooks that show the hourglass over every control (Screen.BeginBusyCursor) and put the previous
// cursor back; shutdown removes them.
#pragma once

namespace kv {

void InitializeScreenBusyCursor();
void FinalizeScreenBusyCursor();

}  // namespace kv
