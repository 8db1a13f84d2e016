// The process-wide hint-text hook. Every hint passes through it before it is used (the hint
// window, F1 help, list and combo boxes), so that a unit can put live text in place of a
// reference: the fields unit resolves its control hint references here. There is one hook per
// process; whoever installs one replaces the previous one.
#pragma once

#include "platform/rtl/Hook.h"
#include "platform/rtl/KVString.h"

#include <functional>

namespace kv {

using TTranslateTextProc = std::function<String(const String& text)>;

// A copy of the procedure in force (empty before start-up and after shutdown): a procedure may
// install another while it runs.
TTranslateTextProc TranslateTextProc();
// Installs a procedure and answers the previous one.
TTranslateTextProc SetTranslateTextProc(TTranslateTextProc proc);
using TTranslateTextProcScope = THookScope<SetTranslateTextProc>;

// The default procedure: the text unchanged. An installed procedure falls back to it for texts
// it does not resolve.
String DefaultTranslateText(const String& text);
// The text passed through the hook (unchanged while none is installed).
String TranslateText(const String& text);

// Start-up: installs the default procedure unless a procedure is already installed, so that a unit
// that installed its own earlier keeps it. Shutdown clears the hook.
void InitializeTranslateText();
void FinalizeTranslateText();

}  // namespace kv
