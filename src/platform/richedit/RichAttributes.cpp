#include "platform/richedit/RichAttributes.h"

#include <algorithm>

namespace kv {

TFontSpec TRichAttributes::Spec(int pixelsPerInch) const {
  TFontSpec spec;
  spec.Name = Name;
  // A negative height is the character height; at least one pixel, whatever the size.
  spec.Height = -std::max(1, (std::max(Size, 1) * pixelsPerInch + 36) / 72);
  spec.Style = Style;
  return spec;
}

void TRichAttrChange::ApplyTo(TRichAttributes& attr) const {
  if (Name && !Name->empty()) attr.Name = *Name;
  if (Size && *Size > 0) attr.Size = *Size;
  if (Bold) attr.Style.Set(TFontStyle::fsBold, *Bold);
  if (Italic) attr.Style.Set(TFontStyle::fsItalic, *Italic);
  if (Underline) attr.Style.Set(TFontStyle::fsUnderline, *Underline);
  if (Color) attr.Color = *Color;
}

}  // namespace kv
