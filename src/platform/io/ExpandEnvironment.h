// Environment variable references inside a text, as settings store them ("%ProgramFiles%\...",
// "$HOME/...", "${XDG_DATA_HOME}/...").
#pragma once

#include "platform/rtl/KVString.h"

#include <cstddef>

namespace kv {

// Replaces each reference to a set variable by its value: "%NAME%" (NAME not empty, no "%" in it),
// "$NAME" and "${NAME}" (NAME made of letters, digits and "_", not starting with a digit). A
// reference to a variable that is not set, and any other "%" or "$", stay as written; values are
// not expanded again. Answers false, and leaves result empty, when the expanded text would be
// longer than maxLength characters.
bool ExpandEnvironmentStrings(StringView text, String& result, std::size_t maxLength);

}  // namespace kv
