/*
 * Routes unhandled exceptions through ShowMessageBox as error boxes, keeping the earlier hook.
 */
#include "text/boxes/ExceptionBox.h"

#include "platform/app/Application.h"
#include "platform/dialogs/BoxFlags.h"
#include "text/boxes/MessageBoxes.h"

namespace kv {

namespace {
TShowExceptionProc& Previous() {
  static TShowExceptionProc previous;
  return previous;
}
}  // namespace

void InitializeExceptionBox() {
  Previous() = SetShowExceptionProc(
      [](const String& message, const String& title) { ShowMessageBox(message, title, MB_OK | MB_ICONERROR); });
}

// Puts the saved hook back.
void FinalizeExceptionBox() { SetShowExceptionProc(std::move(Previous())); }

}  // namespace kv
