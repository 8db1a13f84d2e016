// The line layout of the markup renderer: lines at CR LF, word wrap at spaces, alignment, the
// vertical placement of lines, and DrawMarkupText itself.
#include "text/markup/MarkupDraw.h"
#include "text/markup/MarkupRenderer.h"

#include "platform/rtl/FloatText.h"

#include <algorithm>

namespace kv {

namespace {

int ClampToInt(int64_t v) { return int(std::clamp<int64_t>(v, -MaxInt - 1, MaxInt)); }

}  // namespace

int64_t TMarkupRenderer::Measure(StringView piece) {
  const int64_t start = FPenX;
  Interpret(piece);
  return FPenX - start;
}

StringView TMarkupRenderer::TakeWrappedPiece(StringView& rest, int64_t& width) {
  const int64_t limit = int64_t(FRect.Right) - FRect.Left;
  width = 0;
  size_t pos = 0;
  while (true) {
    const size_t space = rest.find(u' ', pos);
    const size_t wordEnd = space == StringView::npos ? rest.size() : space;
    const int64_t widthBefore = width, riseBefore = FRise;
    width += Measure(rest.substr(pos, wordEnd - pos));
    StringView piece;
    if (width > limit) {
      // A first word that does not fit goes alone (with its space); otherwise the words before it.
      const size_t cut = pos == 0 ? (space == StringView::npos ? rest.size() : space + 1) : pos;
      if (pos != 0) width = widthBefore, FRise = riseBefore;
      piece = rest.substr(0, cut);
      rest.remove_prefix(cut);
      return piece;
    }
    if (space == StringView::npos) {
      piece = rest;
      rest = {};
      return piece;
    }
    width += FCanvas.TextWidth(u" ");
    pos = space + 1;
  }
}

void TMarkupRenderer::LayoutLine(StringView line) {
  StringView rest = line;
  do {
    FRise = 0;
    FPenX = FRect.Left;
    const bool needWidth = FWrap || (!FCalc && FAlignment != TAlignment::taLeftJustify);
    StringView piece = rest;
    int64_t width = 0;
    // A line after the first is measured for how far its raised text reaches up, so that it can
    // move down by that much before it is drawn; a piece without codes reaches only as far as
    // the level it starts with.
    if (needWidth || !FFirstPiece) {
      const TMarkupStyle saved = SaveStyle();
      FMeasuring = true;
      UpdateMetrics();
      if (FWrap) piece = TakeWrappedPiece(rest, width);
      else if (needWidth || piece.find(u'!') != StringView::npos) width = Measure(piece);
      FMeasuring = false;
      RestoreStyle(saved);
    }
    if (!FWrap) rest = {};
    if (!FFirstPiece) FLineTop += FRise;
    if (FCalc || FAlignment == TAlignment::taLeftJustify) FPenX = FRect.Left;
    else if (FAlignment == TAlignment::taRightJustify) FPenX = int64_t(FRect.Right) - width;
    else FPenX = int64_t(RoundHalfEven(FRect.Left + (double(FRect.Right) - FRect.Left - double(width)) / 2));
    UpdateMetrics();
    Interpret(piece);
    FLineTop = FBottom;
    FPenY = FLineTop;
    FWidestX = std::max(FWidestX, FPenX);
    FFirstPiece = false;
  } while (!rest.empty());
}

int TMarkupRenderer::Render(StringView text) {
  const int64_t top = FRect.Top;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(u"\r\n", start);
    StringView line = text.substr(start, end == StringView::npos ? StringView::npos : end - start);
    LayoutLine(line.empty() ? StringView(u" ") : line);  // an empty line still takes a line's height
    if (end == StringView::npos) break;
    start = end + 2;
  }
  if (FCalc) {
    FRect.Top = ClampToInt(std::min<int64_t>(FRect.Top, FTop));
    FRect.Bottom = ClampToInt(FBottom);
    FRect.Right = ClampToInt(FWidestX);
  }
  return ClampToInt(FBottom - top);
}

int DrawMarkupText(TCanvas& canvas, StringView text, TRect& rect, double lineSpacing, uint32_t flags,
                   TAlignment alignment) {
  TCanvasStateScope restore(canvas);
  TMarkupRenderer renderer(canvas, rect, lineSpacing, flags, alignment);
  return renderer.Render(text);
}

}  // namespace kv
