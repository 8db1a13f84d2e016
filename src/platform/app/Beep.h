// The warning sound a control makes when it refuses what the user did (a spin step past a limit,
// a key in a read-only edit, a text that does not read). It goes through a hook, so that a
// backend able to sound can install one and tests can count the beeps; without a hook it is
// silent.
#pragma once

#include "platform/rtl/Hook.h"

#include <cstdint>
#include <functional>

namespace kv {

// The sound kinds of the platform (MB_OK is the plain beep).
constexpr uint32_t MB_BEEP_DEFAULT = 0;

using TBeepProc = std::function<void(uint32_t kind)>;

// Sounds the warning through the hook in force.
void MessageBeep(uint32_t kind = MB_BEEP_DEFAULT);
TBeepProc BeepProc();
// Installs a hook (empty: silence) and answers the previous one.
TBeepProc SetBeepProc(TBeepProc proc);
using TBeepProcScope = THookScope<SetBeepProc>;

}  // namespace kv
