// The keyboard tables of the X11 backend, free of Xlib so that they can be checked without a
// display. Virtual-key codes come from the physical key (its XKB name, "AC01" for the key that
// carries A on a US keyboard), so shortcuts keep working under a Russian layout; only when the
// server gives no key names does the key's first-group keysym decide. Typed text comes from the
// input method; KeysymToChar is the fallback when none could be opened.
#pragma once

#include <cstdint>
#include <string_view>

namespace kv {

// The virtual-key code of the key with this XKB name (up to four characters); 0 when unknown.
uint16_t VirtualKeyFromKeyName(std::string_view name);
// The virtual-key code a keysym stands for on a US layout; 0 when unknown.
uint16_t VirtualKeyFromKeysym(unsigned long keysym);
// The character a keysym types (Latin-1, Cyrillic, Unicode keysyms, the keypad's digits and
// signs); 0 for keys that type nothing (modifiers, arrows, control characters).
char32_t KeysymToChar(unsigned long keysym);

}  // namespace kv
