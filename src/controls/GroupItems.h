// What the check and radio groups share: reading an item text ("caption|hint", "%-" marking a
// disabled item) and placing member i in the group's columns.
#pragma once

#include "platform/graphics/Types.h"
#include "platform/rtl/KVString.h"

namespace kv {

// One item of a group as its member shows it.
struct TGroupItemText {
  String Caption;  // before the first "|" (the whole text without one), "%-" removed
  String Hint;     // after the first "|" (the whole text without one)
  bool Disabled = false;
};

TGroupItemText SplitGroupItem(StringView text);

// Columns of a group are kept within 1..16.
int ClampGroupColumns(int columns);

// Where member index of count goes in a group of width x height whose font is textHeight high:
// rows = ceil(count / columns), filled column by column below the caption line.
TRect GroupMemberRect(int index, int count, int columns, int width, int height, int textHeight);

class TControl;

// Takes a member out of its group and frees it: at once, or (later) once the handler running now has
// returned, when the member may be on the stack (its own click changed the group's items).
void RemoveMember(TControl* member, bool later);

}  // namespace kv
