// The entry points of a help library, as the help unit of the framework looks them up by name
// ("HtmlHelpA", "HtmlHelpW") in the shared object it loads. Plain C linkage and types, so that a
// help library needs nothing of the framework.
//
//   owner    the window that asks (0: none)
//   fileName the help file; UTF-8 for HtmlHelpA, UTF-16 (NUL-terminated) for HtmlHelpW
//   command  what to do: HH_HELP_CONTEXT shows the topic of the context number in data
//   answer   non-zero when the command was carried out, 0 when it was not (or is not known)
#pragma once

#include <cstdint>

extern "C" {
typedef intptr_t (*THtmlHelpAProc)(uintptr_t owner, const char* fileName, uint32_t command, uintptr_t data);
typedef intptr_t (*THtmlHelpWProc)(uintptr_t owner, const char16_t* fileName, uint32_t command, uintptr_t data);
}

namespace kv {

// The commands (the help engine's numbers).
constexpr uint32_t HH_DISPLAY_TOPIC = 0x0000;
constexpr uint32_t HH_HELP_CONTEXT = 0x000F;

}  // namespace kv
