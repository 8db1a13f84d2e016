// The wrappers around the markup renderer, shaped like the platform's text calls. Each looks
// for "!" first and hands a text without one to the plain call, so plain captions cost no more
// than unmarked drawing.
#include "text/markup/MarkupDraw.h"

#include <algorithm>

namespace kv {

namespace {

// Any "!" sends the text down the markup path, a lone "!" or an escaped "!!" included.
bool HasMarkup(StringView text) { return text.find(u'!') != StringView::npos; }

// Measures one unwrapped line: DT_CALCRECT without DT_WORDBREAK, and a right edge of MaxInt so no
// width limit applies; the rectangle starts at the origin, so the callers read the size as Right -
// Left and Bottom - Top.
TRect CalcRect(TCanvas& canvas, StringView text) {
  TRect r{0, 0, MaxInt, 0};
  DrawMarkupText(canvas, text, r, 1.0, DT_CALCRECT, TAlignment::taLeftJustify);
  return r;
}

}  // namespace

void MarkupTextOut(TCanvas& canvas, int x, int y, StringView text) {
  if (!HasMarkup(text)) {
    canvas.TextOut(x, y, text);
    return;
  }
  // Right and bottom are open to MaxInt, so the drawing is not bounded by the rectangle.
  TRect r{x, y, MaxInt, MaxInt};
  DrawMarkupText(canvas, text, r, 1.0, 0, TAlignment::taLeftJustify);
}

int MarkupDrawText(TCanvas& canvas, StringView text, int count, TRect& rect, uint32_t format) {
  // A negative count means up to the first NUL, or the whole text when there is none (find gives
  // npos and min takes the size); for "ab\0c" with count -1 the text becomes "ab".
  const size_t end = count < 0 ? std::min(text.find(u'\0'), text.size()) : std::min(size_t(count), text.size());
  text = text.substr(0, end);
  if (!HasMarkup(text)) return canvas.DrawText(text, rect, format);
  // DT_RIGHT is tested first, so it wins when both DT_RIGHT and DT_CENTER are set.
  const TAlignment alignment = (format & DT_RIGHT)    ? TAlignment::taRightJustify
                               : (format & DT_CENTER) ? TAlignment::taCenter
                                                      : TAlignment::taLeftJustify;
  return DrawMarkupText(canvas, text, rect, 1.0, format, alignment);
}

void MarkupTextRect(TCanvas& canvas, const TRect& rect, int x, int y, StringView text, uint32_t flags) {
  if (!HasMarkup(text)) {
    canvas.TextRect(rect, x, y, text);
    return;
  }
  // The markup is laid out from the given x, y and bounded by the clipping rectangle's right and
  // bottom edges; the rectangle's left and top are not used on this path.
  TRect r{x, y, rect.Right, rect.Bottom};
  DrawMarkupText(canvas, text, r, 1.0, flags, TAlignment::taLeftJustify);
}

int MarkupTextWidth(TCanvas& canvas, StringView text, StringView separator) {
  // With the separator present, each piece is measured by the plain TextWidth, so markup in the
  // pieces is not interpreted; "ab;cdef" with ";" answers the larger of the widths of "ab" and
  // "cdef".
  if (!separator.empty() && text.find(separator) != StringView::npos) {
    // A start below any real width, so the first piece always replaces it.
    int widest = -2147483646;
    size_t start = 0;
    while (true) {
      const size_t end = text.find(separator, start);
      widest = std::max(widest, canvas.TextWidth(text.substr(start, end == StringView::npos ? StringView::npos : end - start)));
      if (end == StringView::npos) break;
      // The scan steps past the whole separator; a trailing separator leaves an empty last piece,
      // which is measured too.
      start = end + separator.size();
    }
    return widest;
  }
  if (!HasMarkup(text)) return canvas.TextWidth(text);
  const TRect r = CalcRect(canvas, text);
  return r.Right - r.Left;
}

int MarkupTextHeight(TCanvas& canvas, StringView text) {
  if (!HasMarkup(text)) return canvas.TextHeight(text);
  const TRect r = CalcRect(canvas, text);
  return r.Bottom - r.Top;
}

void MarkupCalcRect(TCanvas& canvas, StringView text, bool wordWrap, TRect& rect, int maxWidth) {
  // The rectangle is reset to the origin with maxWidth as its right edge, and DT_NOPREFIX keeps
  // "&" as an ordinary character on both paths.
  rect = {0, 0, maxWidth, 0};
  const uint32_t flags = DT_CALCRECT | DT_NOPREFIX | (wordWrap ? DT_WORDBREAK : 0);
  if (!HasMarkup(text)) canvas.DrawText(text, rect, flags);
  else DrawMarkupText(canvas, text, rect, 1.0, flags, TAlignment::taLeftJustify);
}

TSize MarkupTextExtent(TCanvas& canvas, StringView text, int maxWidth, bool wordWrap) {
  TRect r;
  MarkupCalcRect(canvas, text, wordWrap, r, maxWidth);
  return {r.Right - r.Left, r.Bottom - r.Top};
}

}  // namespace kv
