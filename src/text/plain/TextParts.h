// Two-part texts and accelerators. A caption or hint may hold a short and a long part separated
// by the first "|" (more "|" split further parts), and "&" marks the accelerator character of a
// caption ("&&" stands for one "&").
#pragma once

#include "platform/rtl/KVString.h"

namespace kv {

// The part before the first "|"; the whole text when there is none.
String GetShortText(StringView text);
// The part after the first "|", trimmed; the whole text, trimmed, when there is none.
String GetLongText(StringView text);
// The index-th (from 0) of the "|"-separated parts; empty when the text has fewer parts.
String GetTextPart(StringView text, int index);
// Every single "&" removed, "&&" turned into "&".
String StripAccelerators(StringView text);
// Every "&" removed.
String RemoveAmpersands(StringView text);

}  // namespace kv
