// The plain texts of a line item: caption and hint without markup links.
#include "objects/LinesItem.h"

#include "text/plain/MarkupPlain.h"

namespace kv {

String TLinesItem::GetPlainCaption() { return RemoveMarkupLinks(GetCaption()); }

String TLinesItem::GetPlainHint() {
  String hint = RemoveMarkupLinks(GetHint());
  const size_t cr = hint.find(u'\r');
  if (cr != String::npos) hint.resize(cr);
  return hint;
}

}  // namespace kv
