/*
 * Converts the font's stored pixel Height to and from points through MulDiv at PixelsPerInch, and
 * copies a whole font at once through CopyFrom, so Assign fires OnChange a single time instead of
 * once per property.
 */
#include "platform/graphics/Font.h"

#include "platform/graphics/Types.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TGraphicsObject) {}
KV_REGISTER(TFont) {}

// With the default Height -11 at 96 pixels per inch, MulDiv(-11, 72, 96) is -8.25, which rounds to
// -8, so Size is 8.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// SetSize(8) at 96 gives -MulDiv(8, 96, 72), and 10.67 rounds to 11, so Height is -11.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, FPixelsPerInch, 72)); }

void TFont::CopyFrom(const TFont& source) {
  FName = source.FName;
  FHeight = source.FHeight;
  FPixelsPerInch = source.FPixelsPerInch;
  FStyle = source.FStyle;
  FColor = source.FColor;
  FOrientation = source.FOrientation;
  FCharset = source.FCharset;
  FPitch = source.FPitch;
}

bool TFont::SameAs(const TFont& o) const {
  return FName == o.FName && FHeight == o.FHeight && FPixelsPerInch == o.FPixelsPerInch && FStyle == o.FStyle &&
         FColor == o.FColor && FOrientation == o.FOrientation && FCharset == o.FCharset && FPitch == o.FPitch;
}

void TFont::Assign(const TFont& source) {
  // Skipping self-assignment and equal fonts keeps OnChange from firing when nothing changes.
  if (this == &source || SameAs(source)) return;
  CopyFrom(source);
  Changed();
}

}  // namespace kv
