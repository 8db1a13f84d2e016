/*
 * Keeps one function-local presenter for the whole binary and installs it.
 */
#include "support/ScriptedBoxes.h"

namespace kv {

TScriptedPresenter& TestBoxes() {
  static TScriptedPresenter presenter;
  return presenter;
}

void InstallTestBoxes() { SetMessageBoxPresenter(&TestBoxes()); }

}  // namespace kv
