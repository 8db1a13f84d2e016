#include "text/plain/TranslateText.h"

namespace kv {

TTranslateTextProc TranslateTextProc;

String DefaultTranslateText(const String& text) { return text; }

String TranslateText(const String& text) { return TranslateTextProc ? TranslateTextProc(text) : text; }

void InitializeTranslateText() {
  if (!TranslateTextProc) TranslateTextProc = DefaultTranslateText;
}

void FinalizeTranslateText() { TranslateTextProc = nullptr; }

}  // namespace kv
