/*
 * Keeps the procedure in a function-local static hook that is created on first use, and routes
 * each text through whatever procedure that hook holds when the call starts.
 */
#include "text/plain/TranslateText.h"

#include <utility>

namespace kv {

namespace {
THook<TTranslateTextProc>& Hook() {
  static THook<TTranslateTextProc> hook;
  return hook;
}
}  // namespace

TTranslateTextProc TranslateTextProc() { return Hook().Get(); }

TTranslateTextProc SetTranslateTextProc(TTranslateTextProc proc) { return Hook().Set(std::move(proc)); }

String DefaultTranslateText(const String& text) { return text; }

String TranslateText(const String& text) {
  const TTranslateTextProc proc = TranslateTextProc();
  // The call goes through a local copy, and an empty procedure hands the text back unchanged.
  return proc ? proc(text) : text;
}

void InitializeTranslateText() {
  if (!TranslateTextProc()) SetTranslateTextProc(DefaultTranslateText);
}

void FinalizeTranslateText() { SetTranslateTextProc(nullptr); }

}  // namespace kv
