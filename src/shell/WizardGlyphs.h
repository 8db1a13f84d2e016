// The pictures of the wizard's buttons, drawn rather than stored: 16 by 16 on a transparent
// background.
#pragma once

#include "platform/graphics/Bitmap.h"

namespace kv {

enum class TWizardGlyph { Back, Forward, Cancel, Finish };

TBitmap MakeWizardGlyph(TWizardGlyph glyph);

}  // namespace kv
