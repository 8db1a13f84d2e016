/*
 * Build cuts the document text into paragraphs at '\n', then into words: the letters and the
 * spaces after them, with each tab alone. It measures each word piece by piece per run and moves a
 * word to a new line when its letters would pass the width. Adjacent pieces of one run merge into
 * fragments. Build keeps a copy of the text, the runs' attributes and their metrics, so Draw,
 * CaretX and PositionAt work from the layout alone and remeasure prefixes through Measure with the
 * same fonts. LineOf relies on line starts ascending, which Build produces.
 */
#include "platform/richedit/RichLayout.h"

#include <algorithm>

namespace kv {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

// Width of text in the font that run had at build time, at the build resolution; run must index
// FRunAttrs.
int TRichLayout::Measure(TPaintDevice& device, size_t run, StringView text) const {
  if (text.empty()) return 0;
  return device.TextWidth(FRunAttrs[run].Spec(FPixelsPerInch), text);
}

void TRichLayout::Build(const TRichDocument& document, TPaintDevice& device, int pixelsPerInch, int width) {
  FLines.clear();
  FDevice = &device;
  FMaxWidth = 0;
  FPixelsPerInch = pixelsPerInch;
  FWidth = width;
  // Version, device, resolution and width are kept for Current to compare.
  FVersion = document.Version();
  // A copy, so fragment positions keep indexing FText after the document changes.
  FText = document.Text();
  const auto& runs = document.Runs();
  FRunAttrs.clear();
  FRunMetrics.clear();
  std::vector<int> runStart;
  int at = 0;
  for (const TRichRun& run : runs) {
    FRunAttrs.push_back(run.Attr);
    // Runs of one font share their metrics: ask the device once per font.
    const TFontSpec spec = run.Attr.Spec(pixelsPerInch);
    // Only earlier runs are searched (end() - 1 leaves out the one just pushed); with runs bold
    // Arial, plain Arial, bold Arial, the third copies the first's metrics.
    const auto same = std::find_if(FRunAttrs.begin(), FRunAttrs.end() - 1, [&](const TRichAttributes& a) {
      return a.Spec(pixelsPerInch) == spec;
    });
    FRunMetrics.push_back(same != FRunAttrs.end() - 1 ? FRunMetrics[size_t(same - FRunAttrs.begin())]
                                                        : device.GetTextMetrics(spec));
    // runStart[i] is the position where run i begins: lengths 3 and 5 give starts 0 and 3.
    runStart.push_back(at);
    at += run.Length;
  }
  const int len = int(FText.size());
  size_t run = 0;
  // Walks the shared index run forward or back from where it last stopped, so ascending positions
  // cost few steps; starts 0, 3, 8 and pos 5 give run 1.
  auto runAt = [&](int pos) {
    while (run + 1 < runs.size() && runStart[run + 1] <= pos) ++run;
    while (run > 0 && runStart[run] > pos) --run;
    return run;
  };
  // A line holds its fragments; an empty line takes the height of the text typed there.
  auto finish = [&](TRichLine& line, int top, int pos) {
    // A line with no fragments still has Height and Ascent 0, because place was never called for
    // it.
    if (line.Fragments.empty()) {
      const TTextMetrics m = device.GetTextMetrics(document.InsertAttributes(pos).Spec(pixelsPerInch));
      line.Height = m.Height;
      line.Ascent = m.Ascent;
    }
    line.Top = top;
    // The right edge of the last fragment, trailing spaces included, feeds Width().
    if (!line.Fragments.empty())
      FMaxWidth = std::max(FMaxWidth, line.Fragments.back().X + line.Fragments.back().Width);
  };
  // Adds a piece to the line: it joins the last fragment when the run is the same, the positions
  // touch and neither is a tab; otherwise it opens a fragment, and the line grows to its tallest
  // font.
  auto place = [&](TRichLine& line, int start, int count, int x, int w, size_t r) {
    if (!line.Fragments.empty()) {
      TRichFragment& last = line.Fragments.back();
      // Tabs stay fragments of their own: their width is the layout's, not the font's.
      const bool tab = FText[size_t(start)] == u'\t' || FText[size_t(last.Start)] == u'\t';
      if (!tab && last.Run == r && last.Start + last.Length == start) {
        last.Length += count;
        last.Width += w;
        return;
      }
    }
    const TTextMetrics& m = FRunMetrics[r];
    line.Fragments.push_back({start, count, x, w, m.Ascent, r});
    line.Height = std::max(line.Height, m.Height);
    line.Ascent = std::max(line.Ascent, m.Ascent);
  };

  int top = 0;
  int ps = 0;
  while (true) {
    // A missing '\n' (npos) becomes negative here, so last marks the final paragraph, which runs
    // to the text's end.
    int pe = int(FText.find(u'\n', size_t(ps)));
    const bool last = pe < 0;
    if (last) pe = len;
    int textEnd = pe;
    // With "\r\n" the '\r' is left out of the line, so End stops before it.
    if (textEnd > ps && FText[size_t(textEnd - 1)] == u'\r') --textEnd;

    TRichLine line;
    line.Start = ps;
    int x = 0;
    int p = ps;
    while (p < textEnd) {
      // One word: its letters, then the blanks after it; tabs stand alone.
      int wordEnd = p;
      // Only spaces, not tabs, join a word's tail, so "ab  \tc" gives "ab  ", "\t" and "c".
      if (FText[size_t(p)] == u'\t') {
        wordEnd = p + 1;
      } else {
        while (wordEnd < textEnd && !IsBlank(FText[size_t(wordEnd)])) ++wordEnd;
        while (wordEnd < textEnd && FText[size_t(wordEnd)] == u' ') ++wordEnd;
      }
      // The word's pieces, one per run, and the width of its letters alone.
      struct TPiece { int Start, Count, Width; size_t Run; };
      std::vector<TPiece> pieces;
      int wordWidth = 0, inkWidth = 0;
      // A word crossing runs is split at their starts: a word at 2..7 with runs starting at 0 and
      // 5 gives pieces 2..5 and 5..7.
      for (int q = p; q < wordEnd;) {
        const size_t r = runAt(q);
        const int runEnd = r + 1 < runs.size() ? runStart[r + 1] : len;
        const int e = std::min(wordEnd, runEnd);
        int w;
        if (FText[size_t(q)] == u'\t') {
          // Tab stops fall every 8 average character widths, at least 1 pixel; the tab reaches the
          // next stop: stop 64 and x 70 give (70 / 64 + 1) * 64 - 70 = 58.
          const int stop = std::max(FRunMetrics[r].AveCharWidth * 8, 1);
          w = (x / stop + 1) * stop - x;
        } else {
          w = Measure(device, r, StringView(FText).substr(size_t(q), size_t(e - q)));
        }
        pieces.push_back({q, e - q, w, r});
        wordWidth += w;
        int letters = e;
        while (letters > q && FText[size_t(letters - 1)] == u' ') --letters;
        // inkWidth leaves out trailing spaces, so spaces may hang past the width without wrapping;
        // for "ab " of width 20 with a 5-pixel space it is 15. A piece of spaces only keeps the
        // earlier value.
        if (letters > q) inkWidth = wordWidth - (letters < e ? Measure(device, r, StringView(FText).substr(size_t(letters), size_t(e - letters))) : 0);
        q = e;
      }
      // Wrapping needs a positive width and a line that already holds something, so a word wider
      // than the width stays alone on its line.
      if (width > 0 && !line.Fragments.empty() && x + inkWidth > width) {
        // The previous line ends at the word, so trailing spaces stay on it.
        line.End = p;
        finish(line, top, p);
        top += line.Height;
        FLines.push_back(std::move(line));
        line = TRichLine();
        line.Start = p;
        x = 0;
        // A tab at the start of a line measures from the margin.
        if (FText[size_t(p)] == u'\t') pieces[0].Width = std::max(FRunMetrics[pieces[0].Run].AveCharWidth * 8, 1);
      }
      for (const TPiece& piece : pieces) {
        place(line, piece.Start, piece.Count, x, piece.Width, piece.Run);
        x += piece.Width;
      }
      p = wordEnd;
    }
    line.End = textEnd;
    // An empty paragraph takes its height from the attributes typed at its start.
    finish(line, top, ps);
    top += line.Height;
    FLines.push_back(std::move(line));
    if (last) break;
    // Text ending in '\n' gets a last, empty line.
    ps = pe + 1;
  }
  // Current can report true only from here on.
  FBuilt = true;
}

void TRichLayout::Draw(TCanvas& canvas, const TRichDocument& document, int x, int y, size_t first, size_t last,
                       const TRichSelection& sel, TColor textColor) const {
  (void)document;
  // last is capped at the line count; first at or past last draws nothing.
  last = std::min(last, FLines.size());
  TCanvasStateScope keep(canvas);
  for (size_t i = first; i < last; ++i) {
    const TRichLine& line = FLines[i];
    for (const TRichFragment& f : line.Fragments) {
      const TRichAttributes& a = FRunAttrs[f.Run];
      const TFontSpec spec = a.Spec(FPixelsPerInch);
      canvas.Font().SetName(spec.Name);
      canvas.Font().SetHeight(spec.Height);
      canvas.Font().SetStyle(spec.Style);
      const TColor color = a.Color == clWindowText ? textColor : a.Color;
      // The fragment's baseline lines up with the line's: line ascent 16 and fragment ascent 12
      // put the text 4 pixels below the line top.
      const int ty = y + line.Top + line.Ascent - f.Ascent;
      const StringView text = StringView(FText).substr(size_t(f.Start), size_t(f.Length));
      // The fragment in up to three parts: before, inside and after the selection.
      const int a0 = std::clamp(sel.Start, f.Start, f.Start + f.Length) - f.Start;
      const int a1 = std::clamp(sel.End, f.Start, f.Start + f.Length) - f.Start;
      int px = x + f.X;
      // std::max keeps the cuts ascending; a selection with End before Start paints nothing as
      // selected.
      const int cuts[4] = {0, a0, std::max(a0, a1), f.Length};
      for (int part = 0; part < 3; ++part) {
        const int from = cuts[part], to = cuts[part + 1];
        if (to <= from) continue;
        const StringView piece = text.substr(size_t(from), size_t(to - from));
        const bool selected = part == 1;
        // A piece's width: the whole fragment's when it is not cut (tab widths are the layout's).
        const int w = to - from == f.Length ? f.Width : canvas.TextWidth(piece);
        if (selected) {
          canvas.Brush().SetStyle(TBrushStyle::bsSolid);
          canvas.Brush().SetColor(sel.Background);
          // The selected background fills the full line height, not just the font's.
          canvas.FillRect(Rect(px, y + line.Top, px + w, y + line.Top + line.Height));
        }
        // A clear brush keeps the text from painting its own background over the fill.
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.Font().SetColor(selected ? sel.Foreground : color);
        // A tab is room, not a glyph.
        if (piece[0] != u'\t') canvas.TextOut(px, ty, piece);
        px += w;
      }
    }
  }
}

size_t TRichLayout::LineOf(int pos) const {
  // The last line that starts at or before pos.
  auto it = std::upper_bound(FLines.begin(), FLines.end(), pos,
                             [](int p, const TRichLine& line) { return p < line.Start; });
  return it == FLines.begin() ? 0 : size_t(it - FLines.begin() - 1);
}

int TRichLayout::CaretX(TPaintDevice& device, int pos, size_t lineIndex) const {
  // A line index out of range gives 0.
  if (lineIndex >= FLines.size()) return 0;
  const TRichLine& line = FLines[lineIndex];
  int x = 0;
  for (const TRichFragment& f : line.Fragments) {
    // A pos at or before a fragment's start puts the caret at its left edge.
    if (pos <= f.Start) return f.X;
    if (pos < f.Start + f.Length) {
      if (FText[size_t(f.Start)] == u'\t') return f.X;
      // Otherwise the width of the fragment's prefix up to pos.
      return f.X + Measure(device, f.Run, StringView(FText).substr(size_t(f.Start), size_t(pos - f.Start)));
    }
    x = f.X + f.Width;
  }
  // Past every fragment: the right edge of the last one; an empty line gives 0.
  return x;
}

int TRichLayout::PositionAt(TPaintDevice& device, int x, int y) const {
  if (FLines.empty()) return 0;
  size_t i = 0;
  while (i + 1 < FLines.size() && y >= FLines[i + 1].Top) ++i;
  const TRichLine& line = FLines[i];
  for (const TRichFragment& f : line.Fragments) {
    if (x >= f.X + f.Width) continue;
    int prev = f.X;
    // Prefix widths grow with k; the boundary nearer to x wins: prefixes 8 and 16 with x 13 give
    // Start + 2, because 13 - 8 is not less than 16 - 13.
    for (int k = 1; k <= f.Length; ++k) {
      const int w = f.X + Measure(device, f.Run, StringView(FText).substr(size_t(f.Start), size_t(k)));
      if (x < w) return x - prev < w - x ? f.Start + k - 1 : f.Start + k;
      prev = w;
    }
  }
  // Right of the text: the end of the line (before the space a wrapped line ends with).
  int end = line.End;
  // Only when the next line starts where this one ends, and this one is not empty.
  if (i + 1 < FLines.size() && FLines[i + 1].Start == end && end > line.Start) --end;
  return std::max(end, line.Start);
}

}  // namespace kv
