// Character attributes of rich text: the font (name, size in points, styles) and the colour of a
// run of characters, and a change to some of them (what the selection's attributes are set to).
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/KVString.h"

#include <optional>

namespace kv {

// The attributes one character is drawn with.
struct TRichAttributes {
  String Name = u"Tahoma";
  int Size = 8;                  // points
  TFontStyles Style;             // bold, italic, underline (strike-out is kept but not saved)
  TColor Color = clWindowText;   // clWindowText is the "automatic" colour of the document
  friend bool operator==(const TRichAttributes&, const TRichAttributes&) = default;

  // The font spec at a resolution: the size becomes a character height in pixels.
  TFontSpec Spec(int pixelsPerInch) const;
};

// Some attributes to set; the ones left empty stay as they are.
struct TRichAttrChange {
  std::optional<String> Name;
  std::optional<int> Size;
  std::optional<bool> Bold;
  std::optional<bool> Italic;
  std::optional<bool> Underline;
  std::optional<TColor> Color;

  void ApplyTo(TRichAttributes& attr) const;
};

}  // namespace kv
