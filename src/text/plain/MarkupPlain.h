// Markup to plain text, for places that cannot draw markup (message boxes, the message log,
// clipboard and search texts). A code is "!" and one code character; parameter codes (C G P F L)
// carry their parameter up to the terminator "¤" (U+00A4); "!!" is an escaped "!".
#pragma once

#include "platform/rtl/KVString.h"

namespace kv {

// The parameter terminator of markup codes, and the delimiter of hidden sections.
constexpr Char MARKUP_PARAM_END = 0x00A4;

// The text without its codes: "!!" becomes "!", parameter codes go with their parameter and "¤"
// (without a "¤" after them they stay as text), any other "!" stays. With convertSymbols, text
// between "!^" and the next "!~" or "!_" is translated from the Symbol font to Unicode. Links keep
// their linked text, and hidden sections disappear as RemoveMarkupLinks removes them. "&" and
// "|" are kept.
String MarkupToPlainText(StringView text, bool convertSymbols);

// The markup text with its links replaced by their linked text ("!L" term "¤" and the matching
// "!l" removed) and with up to three hidden sections removed: a "¤" that is neither the last
// character nor followed by another "¤" goes together with everything up to and including the
// next "¤" (or alone when there is none). A "!L" without a "¤" after it is text, and a link that
// is never closed keeps the rest of the text as its linked text. Escaped "!!" are left alone.
String RemoveMarkupLinks(StringView text);

}  // namespace kv
