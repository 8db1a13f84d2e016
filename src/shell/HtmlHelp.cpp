/*
 * Loads a help library at run time and shows help context topics through it. One function-local
 * state holds the library handle, its resolved entry points, the waiting suppression hook and the
 * help viewer that was replaced at start-up. LoadHtmlHelp tries the hookable library name first,
 * then HtmlHelpLibraryPath. ShowHelpContext and the installed viewer both call the stored Unicode
 * entry. FinalizeHtmlHelpUnit undoes start-up in reverse: it removes the hook, restores the
 * previous viewer, then unloads the library.
 */
#include "shell/HtmlHelp.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/app/WindowHooks.h"
#include "platform/io/ExpandEnvironment.h"
#include "platform/io/FileSystem.h"
#include "platform/registry/Registry.h"

#include <dlfcn.h>

#ifndef KV_HELP_INSTALL_DIR
// A build can define another install folder; this one applies only when none is given.
#define KV_HELP_INSTALL_DIR "/usr/local/lib"
#endif

namespace kv {

const char16_t* const HtmlHelpClassKey = u"CLSID\\{adb880a6-d8ff-11cf-9377-00aa003b7a11}\\InprocServer32";
bool LoadHtmlHelpOnStartup = true;

namespace {

// The longest registered path the unit accepts once variables are expanded.
constexpr size_t MaxExpandedPath = 4096;

// After a load, WCall holds the same pointer as W, and UnloadHtmlHelp clears all the slots
// together.
struct THtmlHelpState {
  void* Library = nullptr;
  THtmlHelpAProc A = nullptr;
  THtmlHelpWProc W = nullptr;
  THtmlHelpWProc WCall = nullptr;
  THookHandle SuppressHook = 0;
  THelpViewerProc PreviousViewer;
};
THtmlHelpState& State() {
  static THtmlHelpState state;
  return state;
}
THook<String>& LibraryName() {
  static THook<String> hook(u"libkvhelp.so");
  return hook;
}

// An empty name returns nullptr without calling dlopen. RTLD_NOW resolves every symbol at open
// time, so a library with unresolved dependencies fails here rather than at its first call.
void* OpenLibrary(const String& file) {
  if (file.empty()) return nullptr;
  return ::dlopen(StringToUtf8(file).c_str(), RTLD_NOW | RTLD_LOCAL);
}

template <class Proc>
Proc Entry(void* library, const char* name) {
  // dlsym returns nullptr for a missing symbol, so an entry slot can be null while the library is
  // loaded.
  return reinterpret_cast<Proc>(::dlsym(library, name));
}

String RegisteredLibraryPath() {
  try {
    TRegistry registry(HKEY_CLASSES_ROOT);
    if (!registry.OpenKeyReadOnly(HtmlHelpClassKey)) return {};
    // The empty value name reads the key's default value.
    return registry.ReadString(u"");
  } catch (const std::exception&) {
    // An unreadable hive or a value of another type: no registered path.
    return {};
  }
}

// The help viewer of the application: context requests go to the library with the file it names.
bool ShowHelpFileContext(const String& helpFile, int32_t contextNumber) {
  const THtmlHelpState& s = State();
  // With no library or no Unicode entry, this answers false and calls nothing.
  if (!s.Library || !s.WCall) return false;
  // The context number is widened with its sign, so -1 becomes a value with every bit set at
  // pointer width.
  return s.WCall(0, helpFile.c_str(), HH_HELP_CONTEXT, uintptr_t(intptr_t(contextNumber))) != 0;
}

bool HelpViewerCall(const String& helpFile, uint16_t command, intptr_t data) {
  // Only context and context-popup requests are handled; this viewer declines every other command
  // with false.
  if (command != HELP_CONTEXT && command != HELP_CONTEXTPOPUP) return false;
  return ShowHelpFileContext(helpFile, int32_t(data));
}

}  // namespace

String HtmlHelpLibraryName() { return LibraryName().Get(); }
String SetHtmlHelpLibraryName(String name) { return LibraryName().Set(std::move(name)); }

String HtmlHelpLibraryPath() {
  String path;
  // A failed expansion, including one longer than MaxExpandedPath, clears the path so that the
  // install folder's library is used.
  if (!ExpandEnvironmentStrings(RegisteredLibraryPath(), path, MaxExpandedPath)) path.clear();
  if (!path.empty() && !FileExists(path)) path.clear();
  if (path.empty()) path = Utf8ToString(KV_HELP_INSTALL_DIR) + u"/" + HtmlHelpLibraryName();
  return path;
}

void LoadHtmlHelp() {
  THtmlHelpState& s = State();
  // Repeated loads keep the first library and do not open it again.
  if (s.Library) return;
  void* library = OpenLibrary(HtmlHelpLibraryName());
  if (!library) {
    const String path = HtmlHelpLibraryPath();
    if (FileExists(path)) library = OpenLibrary(path);
  }
  if (!library) return;
  // The state changes only once a library is open, so a failed load leaves everything null.
  s.Library = library;
  s.A = Entry<THtmlHelpAProc>(library, "HtmlHelpA");
  s.W = Entry<THtmlHelpWProc>(library, "HtmlHelpW");
  s.WCall = s.W;
}

void UnloadHtmlHelp() {
  THtmlHelpState& s = State();
  void* library = s.Library;
  // The state is cleared before dlclose, so no stored entry point refers to a library that has
  // been unloaded.
  s.Library = nullptr;
  s.A = nullptr;
  s.W = nullptr;
  s.WCall = nullptr;
  if (library) ::dlclose(library);
}

void* HtmlHelpLibrary() { return State().Library; }
THtmlHelpAProc HtmlHelpAEntry() { return State().A; }
THtmlHelpWProc HtmlHelpWEntry() { return State().W; }
THtmlHelpWProc HtmlHelpWCallEntry() { return State().WCall; }

bool ShowHelpContext(int32_t contextNumber) { return ShowHelpFileContext(Application.HelpFile, contextNumber); }

void SuppressNextHelpMessage() {
  THtmlHelpState& s = State();
  // At most one suppression hook waits at a time; later calls do nothing until it fires.
  if (s.SuppressHook != 0) return;
  s.SuppressHook = SetOneShotHook(
      WH_CALLWNDPROC, [](const THookEvent&) { return true; },
      [](THookEvent& event) {
        // The handle is cleared before the message is checked, so any first message ends the
        // suppression, whether or not it is WM_HELP.
        State().SuppressHook = 0;
        if (event.Msg.Msg != WM_HELP) return false;
        event.Msg.Msg = WM_NULL;
        event.Msg.Result = 0;
        return true;
      });
}

bool HelpMessageSuppressed() { return State().SuppressHook != 0; }

void InitializeHtmlHelpUnit() {
  if (LoadHtmlHelpOnStartup) LoadHtmlHelp();
  // The previous viewer is kept so that FinalizeHtmlHelpUnit can restore it.
  State().PreviousViewer = SetHelpViewer(HelpViewerCall);
}

void FinalizeHtmlHelpUnit() {
  THtmlHelpState& s = State();
  // Only a hook that is still waiting is removed; one that already fired has cleared its handle
  // itself.
  if (s.SuppressHook != 0) UnhookWindowsHookEx(s.SuppressHook);
  s.SuppressHook = 0;
  SetHelpViewer(std::move(s.PreviousViewer));
  s.PreviousViewer = nullptr;
  UnloadHtmlHelp();
}

}  // namespace kv
