/*
 * Records each box, then answers from the front of the queued script or, once the script is empty,
 * the default.
 */
#include "platform/dialogs/ScriptedPresenter.h"

#include "platform/rtl/Exception.h"

namespace kv {

int TScriptedPresenter::Show(const String& text, const String& caption, uint32_t flags) {
  // The box is kept even when the default answers it.
  FBoxes.push_back({text, caption, flags});
  if (FScript.empty()) return FDefaultAnswer;
  const int answer = FScript.front();
  FScript.pop_front();
  return answer;
}

const TShownBox& TScriptedPresenter::LastBox() const {
  if (FBoxes.empty()) throw EListError(u"No message box was shown");
  return FBoxes.back();
}

void TScriptedPresenter::Clear() {
  FBoxes.clear();
  FScript.clear();
  // Clear also undoes any SetDefaultAnswer.
  FDefaultAnswer = IDOK;
}

}  // namespace kv
