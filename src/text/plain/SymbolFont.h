// Characters of the Symbol font as Unicode, for text written in the markup's Symbol mode: raw when
// it is drawn, with look-alikes when it becomes plain text (MarkupToPlainText).
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

// The character that the Symbol font draws for the code. Codes below 32 come back unchanged;
// 32..255 follow the Adobe Symbol Encoding (its private-use code points included), with U+00BF
// for the codes it leaves undefined and U+20AC for 0xA0. Unless raw, glyphs that ordinary fonts
// lack are replaced by a look-alike that they have (0x40 "congruent" becomes U+2248, ...).
Char SymbolCharToUnicode(uint8_t code, bool raw);

}  // namespace kv
