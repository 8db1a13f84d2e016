/*
 * Picks what a box row shows for its display style and hands the drawing to DrawCaptionGlyph.
 * BoxItemText chooses the text (IdStr, decimal Id or caption) and BoxPictureWidth the room for a
 * glyph or picture. DrawBoxItem wraps DrawLookUpBoxItem in brush changes and works out the margin
 * and inner rect.
 */
#include "lookups/controls/LookUpItemDraw.h"

#include "platform/graphics/Canvas.h"
#include "platform/rtl/NoValue.h"
#include "text/markup/MarkupDraw.h"

namespace kv {

void DrawLookUpBoxItem(TCanvas& canvas, TDisplayStyle style, int margin, const TRect& rect, const TBitmap* glyph,
                       StringView text, TAlignment alignment, bool disabled, int32_t pictureWidth) {
  const uint32_t state = disabled ? cgsDisabled : 0;
  switch (style) {
    case dsCaption:
    case dsIdStr:
    case dsId:
    case dsCaptionPicture:
    case dsIdStrPicture:
    case dsIdPicture:
      // The picture styles land here as well, so only their text is drawn: no glyph is passed, and
      // the picture itself is never drawn in this function.
      DrawCaptionGlyph(canvas, margin, rect, nullptr, text, alignment, state, -1, 0);
      break;
    case dsGlyph:
      DrawCaptionGlyph(canvas, margin, rect, glyph, u"", alignment, state, pictureWidth, 0);
      break;
    case dsCaptionGlyph:
    case dsIdStrGlyph:
    case dsIdGlyph:
      DrawCaptionGlyph(canvas, margin, rect, glyph, text, alignment, state, pictureWidth, 0);
      break;
    // The row is left as the caller filled it.
    case dsPicture:
      break;
  }
}

void DrawBoxItem(TCanvas& canvas, TDisplayStyle style, int fontSize, const TRect& rect, const TBitmap* glyph,
                 StringView text, TAlignment alignment, bool disabled, int32_t pictureWidth) {
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // The margin grows with the font: size 10 gives 10 / 5 + 1 = 3. A row rect of (0,0,100,20) is
  // drawn in (2,2,98,18).
  DrawLookUpBoxItem(canvas, style, fontSize / 5 + 1, InflateRect(rect, -2, -2), glyph, text, alignment, disabled,
                    pictureWidth);
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

int32_t BoxPictureWidth(TDisplayStyle style, int32_t pictureWidth) {
  // The order matters: a style that tests as a picture style gets 30 before the glyph test is
  // reached. A width of 0 or below always falls through to the style rules.
  if (pictureWidth > 0) return pictureWidth;
  if (IsPictureStyle(style)) return 30;
  if (IsGlyphStyle(style)) return 16;
  return 0;
}

String BoxItemText(TDisplayStyle style, const String& caption, const String& idStr, int32_t id) {
  switch (style) {
    case dsIdStr:
    case dsIdStrGlyph:
    case dsIdStrPicture:
      return idStr;
    case dsId:
    case dsIdGlyph:
    case dsIdPicture:
      // An undefined Id shows as an empty row text, not as the sentinel's digits.
      return id == UNDEFINED_INT ? String() : IntToStr(id);
    default:
      return caption;
  }
}

}  // namespace kv
