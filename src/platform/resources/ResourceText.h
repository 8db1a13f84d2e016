// Turns a resource tree into text in the syntax ParseResource reads: two spaces of indentation per
// level, LF line ends, one property per line, list items and binary rows on lines of their own.
// Strings keep printable characters between quotes and write the others as #nnn; long strings
// are split into pieces joined by "+".
#pragma once

#include "platform/resources/ResourceTree.h"

namespace kv {

String FormatResource(const TResObject& resource);

}  // namespace kv
