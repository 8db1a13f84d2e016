// Drawing and measuring of markup text on a canvas: the renderer DrawMarkupText, thin wrappers
// shaped like the platform's text calls (each falls back to the plain call when the text holds
// no "!"), and the drawing of one list item (caption plus glyph).
//
// Codes: "!!" an "!"; "!B"/"!b" bold, "!I"/"!i" italic, "!U"/"!u" underline, "!S"/"!s" strike-out
// on/off; "!C<colour>¤" font colour, "!c" base colour; "!G<colour>¤" background, "!g" the
// background at entry; "!P<points>¤" point size (1..1638), "!p" base size; "!F<name>¤" font,
// "!f"/"!h" base font name, "!H" Courier New; "!^" Symbol font and symbol mode, "!~" base font
// with symbol mode off, "!_" full reset; "!+"/"!-"/"!=" raise, lower, back to the line;
// "!L<term>¤" ... "!l" a link (its term is not drawn). A code with a parameter that is missing
// its "¤" or does not read is no code: its two characters are dropped and the rest is text.
// Unless DT_NOPREFIX is given, "&x" draws x underlined and "&&" one "&".
//
// Drawing never changes the process-wide check result; the canvas font, pen and brush are as
// they were when a call returns, also by an exception.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

// Draws (or with DT_CALCRECT measures) the markup text in rect. Flags that matter: DT_WORDBREAK
// (wrap at spaces), DT_CALCRECT, DT_NOPREFIX. In measuring mode rect receives the extent: Right
// the end of the widest line, Bottom the bottom of the last one, and Top moves up when raised
// text on the first line reaches above it. Lines are round(line height x lineSpacing) apart;
// a line holding raised text moves down by how far it reaches up (the first line reaches above
// rect instead). Answers the height from rect's top to the lowest point reached.
int DrawMarkupText(TCanvas& canvas, StringView text, TRect& rect, double lineSpacing, uint32_t flags,
                   TAlignment alignment);

// Canvas.TextOut for markup: left-aligned, unbounded, flags 0.
void MarkupTextOut(TCanvas& canvas, int x, int y, StringView text);
// DrawText for markup: the first count characters (count < 0: up to the end or the first NUL);
// alignment from DT_RIGHT / DT_CENTER. Answers the height of what was drawn.
int MarkupDrawText(TCanvas& canvas, StringView text, int count, TRect& rect, uint32_t format);
// Canvas.TextRect for markup: drawn from (x, y) with rect's right edge for wrapping; markup
// output is not clipped to rect.
void MarkupTextRect(TCanvas& canvas, const TRect& rect, int x, int y, StringView text, uint32_t flags);
// Width of the widest line. With a separator that occurs in the text: the widest plain piece
// between separators (codes not interpreted).
int MarkupTextWidth(TCanvas& canvas, StringView text, StringView separator = {});
int MarkupTextHeight(TCanvas& canvas, StringView text);
// The extent of the text set in maxWidth (wrapped at spaces when wordWrap); rect starts at (0, 0).
void MarkupCalcRect(TCanvas& canvas, StringView text, bool wordWrap, TRect& rect, int maxWidth);
TSize MarkupTextExtent(TCanvas& canvas, StringView text, int maxWidth, bool wordWrap);

// Bits of the owner-draw state DrawCaptionGlyph reads (the platform's values).
constexpr uint32_t cgsGrayed = 0x0002;
constexpr uint32_t cgsDisabled = 0x0004;
// The glyph is scaled to a square of 70 % of the item's height.
constexpr uint32_t cgsScaledGlyph = 0x0400;

// Draws one item of a list: the caption (markup) beside an optional glyph, aligned left, right or
// centred in rect, both centred vertically; a grayed or disabled item has a gray caption and an
// embossed glyph. margin is the gap between glyph and caption; glyphWidth 0 means the bitmap's
// width. With DT_WORDBREAK in flags the caption wraps in the space beside the glyph.
void DrawCaptionGlyph(TCanvas& canvas, int margin, const TRect& rect, const TBitmap* glyph, StringView caption,
                      TAlignment alignment, uint32_t state, int glyphWidth, uint32_t flags);

// A glyph bitmap k = round(width / height) times as wide as high holds k images side by side:
// enabled draws the first transparently, disabled the second (or the embossed first when there is
// only one). Left-aligned and centred vertically in rect.
void DrawGlyphImage(TCanvas& canvas, const TRect& rect, const TBitmap& glyph, bool enabled);

// The embossed form of a glyph: rect filled with clBtnFace, the glyph's dark pixels drawn in
// clGray over a white copy shifted one pixel right and down (bottom-left pixel = transparent).
void DrawGlyphDisabled(TCanvas& canvas, const TRect& rect, const TBitmap& glyph);

}  // namespace kv
