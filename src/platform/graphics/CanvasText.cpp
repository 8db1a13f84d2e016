// TCanvas::DrawText: the platform's multi-line text drawing (lines, word wrap, alignment,
// accelerator prefixes, tab expansion) built on the device's text primitives.
#include "platform/graphics/Canvas.h"

#include <algorithm>

namespace kv {

namespace {

// One display line: its text after prefix processing and the characters to underline.
struct TLine {
  String Text;
  // Indexes into Text, not into the source line, of the characters to underline.
  std::vector<size_t> Accels;
};

// A doubled '&' yields one literal '&'; a single '&' is dropped and marks the next character:
// "&&Save &As" becomes "&Save As" with Accels {6}. DT_HIDEPREFIX drops the '&' but records
// nothing.
TLine StripPrefixes(StringView line, uint32_t flags) {
  TLine out;
  if (flags & DT_NOPREFIX) {
    out.Text = line;
    return out;
  }
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != u'&') {
      out.Text += line[i];
      continue;
    }
    if (i + 1 >= line.size()) break;  // a trailing prefix has nothing to mark
    if (line[i + 1] == u'&') {
      out.Text += u'&';
      ++i;
      continue;
    }
    if (!(flags & DT_HIDEPREFIX)) out.Accels.push_back(out.Text.size());
  }
  return out;
}

// Splits at CR, LF or CR LF (counted once): "a\n\nb" gives "a", "", "b"; a final break adds no
// empty line, and empty text gives no lines.
std::vector<String> SplitHardLines(StringView text, bool single) {
  std::vector<String> lines;
  if (text.empty()) return lines;
  if (single) {
    lines.emplace_back(text);
    return lines;
  }
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

class TTextLayout {
 public:
  TTextLayout(TCanvas& canvas, uint32_t flags) : FCanvas(canvas), FFlags(flags) {
    const TTextMetrics tm = canvas.GetTextMetrics();
    FLineHeight = tm.Height + ((flags & DT_EXTERNALLEADING) ? tm.ExternalLeading : 0);
    const int perTab = (flags & DT_TABSTOP) ? int((flags >> 8) & 0xFF) : 8;
    // Tab width in pixels, zero meaning no expansion; 4 characters per stop at AveCharWidth 7
    // gives 28, and a count of 0 gives 1, so FTabWidth is never zero when used.
    FTabWidth = (flags & DT_EXPANDTABS) ? std::max(1, perTab * std::max(1, tm.AveCharWidth)) : 0;
  }

  int LineHeight() const { return FLineHeight; }

  // Width of a display line; with tab expansion tabs move to the next stop.
  int Width(StringView text) {
    if (!FTabWidth) return FCanvas.TextWidth(text);
    int x = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != u'\t') continue;
      x += FCanvas.TextWidth(text.substr(start, i - start));
      // Snaps to the next stop strictly beyond x: with stops every 28, x = 30 goes to 56 and x =
      // 28 also goes to 56.
      if (i < text.size()) x = (x / FTabWidth + 1) * FTabWidth;
      start = i + 1;
    }
    return x;
  }

  // Splits a line at spaces so that each piece fits maxWidth; a word wider than that stays whole.
  std::vector<TLine> Wrap(const TLine& line, int maxWidth) {
    std::vector<TLine> out;
    const String& t = line.Text;
    size_t start = 0;
    while (true) {
      size_t end = t.size();
      if (Width(StringView(t).substr(start)) > maxWidth) {
        size_t fit = String::npos;
        for (size_t sp = t.find(u' ', start); sp != String::npos; sp = t.find(u' ', sp + 1)) {
          if (sp == start) continue;
          // Spaces are tried left to right, so fit ends as the last space whose prefix still fits.
          if (Width(StringView(t).substr(start, sp - start)) > maxWidth) break;
          fit = sp;
        }
        // With no fitting space the line breaks after the first word anyway; with no space at all
        // the whole remainder stays one overflowing piece.
        if (fit == String::npos) fit = t.find(u' ', start);  // first word overflows
        if (fit != String::npos) end = fit;
      }
      TLine piece;
      piece.Text = t.substr(start, end - start);
      for (size_t a : line.Accels)
        if (a >= start && a < end) piece.Accels.push_back(a - start);
      out.push_back(std::move(piece));
      if (end >= t.size()) break;
      start = end;
      while (start < t.size() && t[start] == u' ') ++start;
      if (start >= t.size()) break;
    }
    return out;
  }

  // Draws one display line at (x, y): runs split at tabs and underlined accelerators.
  void Draw(const TLine& line, int x, int y) {
    const String& t = line.Text;
    TFont& font = FCanvas.Font();
    const TFontStyles base = font.Style();
    int pos = x;
    size_t start = 0;
    auto isAccel = [&](size_t i) { return std::find(line.Accels.begin(), line.Accels.end(), i) != line.Accels.end(); };
    auto flush = [&](size_t end) {
      if (end > start) {
        const StringView run = StringView(t).substr(start, end - start);
        // With DT_PREFIXONLY runs are measured but not drawn, so the underlines still land at the
        // right x.
        if (!(FFlags & DT_PREFIXONLY)) FCanvas.TextOut(pos, y, run);
        pos += FCanvas.TextWidth(run);
      }
      start = end;
    };
    for (size_t i = 0; i < t.size(); ++i) {
      if (FTabWidth && t[i] == u'\t') {
        flush(i);
        // Tab stops count from this line's start x, which for centred or right-aligned lines is
        // not the rectangle's left edge.
        pos = x + ((pos - x) / FTabWidth + 1) * FTabWidth;
        start = i + 1;
      } else if (isAccel(i)) {
        flush(i);
        TFontStyles st = base;
        st.Include(TFontStyle::fsUnderline);
        font.SetStyle(st);
        const StringView ch = StringView(t).substr(i, 1);
        if (FFlags & DT_PREFIXONLY) {
          // Only the underline: drawn as a line below the character.
          const TTextMetrics tm = FCanvas.GetTextMetrics();
          const int w = FCanvas.TextWidth(ch);
          // A one-pixel band one pixel below the baseline, as wide as the character and painted
          // with the canvas brush.
          FCanvas.FillRect(TRect{pos, y + tm.Ascent + 1, pos + w, y + tm.Ascent + 2});
        } else {
          FCanvas.TextOut(pos, y, ch);
        }
        pos += FCanvas.TextWidth(ch);
        font.SetStyle(base);
        start = i + 1;
      }
    }
    flush(t.size());
  }

 private:
  TCanvas& FCanvas;
  uint32_t FFlags;
  int FLineHeight = 0;
  int FTabWidth = 0;
};

}  // namespace

int TCanvas::DrawText(StringView text, TRect& rect, uint32_t flags) {
  const bool single = (flags & DT_SINGLELINE) != 0;
  TTextLayout layout(*this, flags);
  std::vector<TLine> lines;
  for (const String& hard : SplitHardLines(text, single)) {
    TLine line = StripPrefixes(hard, flags);
    if ((flags & DT_WORDBREAK) && !single) {
      // Wrapping happens after prefix removal, at the rectangle's width; DT_SINGLELINE turns it
      // off.
      for (auto& piece : layout.Wrap(line, rect.Width())) lines.push_back(std::move(piece));
    } else {
      lines.push_back(std::move(line));
    }
  }
  const int lineHeight = layout.LineHeight();
  const int height = int(lines.size()) * lineHeight;
  if (flags & DT_CALCRECT) {
    int widest = 0;
    // The extent is the widest line and the line count times the line height; three lines of 16
    // pixels give Bottom = Top + 48.
    for (const auto& l : lines) widest = std::max(widest, layout.Width(l.Text));
    rect.Right = rect.Left + widest;
    rect.Bottom = rect.Top + height;
    return height;
  }
  if (lines.empty()) return 0;

  int y = rect.Top;
  // Vertical alignment only applies to a single line: rect height 30 and line height 16 put y at
  // Top + 7.
  if (single && (flags & DT_VCENTER)) y = rect.Top + (rect.Height() - lineHeight) / 2;
  else if (single && (flags & DT_BOTTOM)) y = rect.Bottom - lineHeight;
  const bool clip = !(flags & DT_NOCLIP);
  const bool savedRtl = FRightToLeft;
  // The canvas flag is forced on for the call, and its previous value is restored on both exits.
  FRightToLeft = savedRtl || (flags & DT_RTLREADING);
  if (clip) PushClipRect(rect);
  // Clip and RTL flag are undone before the exception goes on, so a failing device call leaves the
  // canvas as it was.
  try {
    for (const auto& line : lines) {
      int x = rect.Left;
      if (flags & (DT_CENTER | DT_RIGHT)) {
        const int w = layout.Width(line.Text);
        // With both DT_CENTER and DT_RIGHT set, centring wins.
        x = (flags & DT_CENTER) ? rect.Left + (rect.Width() - w) / 2 : rect.Right - w;
      }
      layout.Draw(line, x, y);
      y += lineHeight;
    }
  } catch (...) {
    if (clip) PopClipRect();
    FRightToLeft = savedRtl;
    throw;
  }
  if (clip) PopClipRect();
  FRightToLeft = savedRtl;
  // The answer is the bottom of the last line relative to Top, so the vertical-centre example
  // above answers 7 + 16 = 23, not 16.
  return y - rect.Top;
}

}  // namespace kv
