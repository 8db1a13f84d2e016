// The help unit: shows the topic of a help context number with a help library loaded at start-up.
// The library is a shared object with the entry points of shell/help/HelpEntries.h. It is looked
// for by name first (the dynamic loader's search order), then at the path registered under the
// classes root as the default value of the help class's in-process server key, and last in the
// folder the framework installs its help library into. The unit also connects the application's help
// (Application.HelpContext, F1) to the library, and offers a one-shot suppression of the help
// message for controls that answered F1 themselves.
#pragma once

#include "platform/rtl/Hook.h"
#include "platform/rtl/KVString.h"
#include "shell/help/HelpEntries.h"

#include <cstdint>

namespace kv {

// The key under HKEY_CLASSES_ROOT whose default value names the help library's file. Environment
// variable references in it ("$VAR", "${VAR}", "%VAR%") are expanded.
extern const char16_t* const HtmlHelpClassKey;
// The file name of the help library, loaded by name first. Tests name another one.
String HtmlHelpLibraryName();
String SetHtmlHelpLibraryName(String name);
using THtmlHelpLibraryNameScope = THookScope<SetHtmlHelpLibraryName>;

// Loads the library at start-up while true (the default).
extern bool LoadHtmlHelpOnStartup;

// Loads the library by name, else from HtmlHelpLibraryPath when that file exists, and resolves its
// entry points. Does nothing when a library is loaded already.
void LoadHtmlHelp();
// Frees the library and clears the handle and the entry points.
void UnloadHtmlHelp();
// The registered library file with environment variables expanded; a registered path longer than
// 4096 characters after expansion, or naming no existing file, is dropped. Without one: the
// install folder's library. Registry failures count as no registered path.
String HtmlHelpLibraryPath();

// The loaded library (nullptr when none) and its entry points (nullptr when missing). The Unicode
// entry is kept twice: the help call uses the second slot.
void* HtmlHelpLibrary();
THtmlHelpAProc HtmlHelpAEntry();
THtmlHelpWProc HtmlHelpWEntry();
THtmlHelpWProc HtmlHelpWCallEntry();

// Shows the topic of the context number from Application.HelpFile (the Unicode entry with no
// owner window and HH_HELP_CONTEXT). Answers whether the library showed it: false, with nothing
// called, when no library is loaded or it lacks the entry.
bool ShowHelpContext(int32_t contextNumber);

// The next message sent to a window is looked at once: a WM_HELP is turned into WM_NULL and goes
// nowhere; any other message passes unchanged. Either way the hook is gone afterwards. Does
// nothing while such a hook is waiting.
void SuppressNextHelpMessage();
// Whether the suppression hook is still waiting for its message.
bool HelpMessageSuppressed();

// Start-up: loads the library (when LoadHtmlHelpOnStartup) and becomes the application's help
// viewer; shutdown removes a waiting suppression hook, the viewer and the library.
void InitializeHtmlHelpUnit();
void FinalizeHtmlHelpUnit();

}  // namespace kv
