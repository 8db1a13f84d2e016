// The plain texts of a line item: caption and hint without markup links.
#include "objects/LinesItem.h"

namespace kv {

String TLinesItem::GetPlainCaption() { return GetCaption(); }

String TLinesItem::GetPlainHint() {
  String hint = GetHint();
  const size_t cr = hint.find(u'\r');
  if (cr != String::npos) hint.resize(cr);
  return hint;
}

}  // namespace kv
