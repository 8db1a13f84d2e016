/*
 * Helpers the check and radio groups share: splitting an item text, clamping the column count,
 * placing a member, and freeing a member at once or deferred.
 */
#include "controls/GroupItems.h"

#include "platform/app/MessageQueue.h"
#include "platform/controls/Control.h"

#include <algorithm>

namespace kv {

// Example: "%-Red|Pick red" gives Caption "Red", Hint "Pick red" and Disabled true. The "%-" is
// looked for only at the start of the caption, after the split.
TGroupItemText SplitGroupItem(StringView text) {
  TGroupItemText item;
  const size_t bar = text.find(u'|');
  item.Caption = String(bar == StringView::npos ? text : text.substr(0, bar));
  item.Hint = String(bar == StringView::npos ? text : text.substr(bar + 1));
  if (item.Caption.starts_with(u"%-")) {
    item.Caption.erase(0, 2);
    item.Disabled = true;
  }
  return item;
}

int ClampGroupColumns(int columns) { return std::clamp(columns, 1, 16); }

TRect GroupMemberRect(int index, int count, int columns, int width, int height, int textHeight) {
  columns = ClampGroupColumns(columns);
  const int rows = std::max(1, (count + columns - 1) / columns);
  const int columnWidth = (width - 10) / columns;
  const int available = std::max(0, height - textHeight - 5);
  const int rowHeight = available / rows;
  // Example: count 5, 2 columns, 110x100 with textHeight 13 gives rows 3, available 82 and
  // rowHeight 27. Member 4 lands in column 1, row 1, at left 58 and top 41.
  const int column = index / rows, row = index % rows;
  const int left = column * columnWidth + 8;
  // The rows' leftover pixels are shared above and below, as floor division leaves them.
  const int top = textHeight + (available % rows) / 2 + row * rowHeight + 1;
  return {left, top, left + columnWidth, top + rowHeight};
}

void RemoveMember(TControl* member, bool later) {
  if (!later) {
    delete member;
    return;
  }
  // Hidden and detached first, so the group stops showing it at once, before ReleaseLater frees
  // it.
  member->Hide();
  member->SetParent(nullptr);
  ReleaseLater(member);
}

}  // namespace kv
