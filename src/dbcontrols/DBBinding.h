// Helpers of the binding that do not depend on the control class: finding the field a KVField
// names, the visibility rule, the alignment and colour conversions, the help context a request
// suspends.
#pragma once

#include "data/CustomField.h"
#include "data/FieldContainer.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"

#include <functional>

namespace kv {

class TControl;

// The field behind item: the item itself when it is a field, a container's field, else none; a
// field that accepts() refuses, or one being destroyed, is none too.
template <class TAccept>
TCustomKVField* BoundFieldOf(TKVField0* item, const TAccept& accepts) {
  if (!item) return nullptr;
  TCustomKVField* field = item->AsField();
  if (!field || field->IsDestroying() || !accepts(*field)) return nullptr;
  return field;
}

// The text without trailing blanks; taken over as it is when it has none (no copy).
String WithoutTrailingBlanks(String text);
// The visibility rule: the field is visible, and not hidden for being empty or at its default.
bool VisibleByField(TCustomKVField& field);
// The field's four-valued alignment as a control's: right and centre stay, the rest is left.
TAlignment ControlAlignment(TAlignmentEx alignment);
// The field's value mode as the list controls use it: fields other than lookup fields are in text
// mode (vmDefault) whatever they hold.
TValueMode ListValueMode(TCustomKVField& field);
// The maximum length a control takes from a field: 0 (no limit of the field's) becomes 32768.
int ControlMaxLength(const TCustomKVField& field);
// A field's colour as the screen can show it.
TColor ScreenColor(TColor color);
// A field colour, or fallback when the field leaves the colour to the control (clDefault).
TColor FieldColorOr(TColor color, TColor fallback);
// The colour of the default value shown while the control is focused and empty: green lightened
// by 50 per channel.
constexpr TColor PlaceholderColor = 0x32B232;
// Zeroes the help context of the control or its first parent that has one (the topmost parent when
// none has), so a help request does not open the parent's topic; the answer puts it back.
std::function<void()> SuspendParentHelpContext(TControl& control);

}  // namespace kv
