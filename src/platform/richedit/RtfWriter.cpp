/*
 * SaveRtf first collects the fonts and colours of every run into tables, with the default font as
 * \f0 and colours from \cf1. It then writes the header with both tables, and after that each run:
 * the control words that differ from the previous run, then its text with line breaks as \par.
 * PutText escapes characters the reader would take for syntax.
 */
#include "platform/richedit/Rtf.h"

#include <algorithm>
#include <vector>

namespace kv {

namespace {

void Put(std::string& out, std::string_view s) { out.append(s); }
void PutNumber(std::string& out, int64_t n) { out += std::to_string(n); }

// Text as RTF: ASCII as it is, the rest as \uN with "?" for readers that do not know it.
void PutText(std::string& out, StringView text, bool inFontTable) {
  for (char16_t c : text) {
    // Backslash and braces are escaped by a backslash.
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += char(c);
    } else if (inFontTable && c == u';') {
      // A ';' in a font name goes as a hex escape, which the reader adds to the name instead of
      // ending it.
      Put(out, "\\'3b");
    } else if (c == u'\t') {
      Put(out, "\\tab ");
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else if (c >= 0x80 || c == 0x7F) {
      Put(out, "\\u");
      PutNumber(out, c >= 0x8000 ? int(c) - 65536 : int(c));
      out += '?';
    }
    // Other control characters have no place in the text and are left out.
  }
}

}  // namespace

std::string SaveRtf(const TRichDocument& document) {
  const auto& runs = document.Runs();
  std::vector<String> fonts{document.DefaultAttributes().Name};
  std::vector<TColor> colors;  // \cf1 and up; \cf0 is the automatic colour
  // Appends a name not seen before and returns its position.
  auto fontIndex = [&](const String& name) {
    auto it = std::find(fonts.begin(), fonts.end(), name);
    if (it == fonts.end()) it = fonts.insert(fonts.end(), name);
    return int(it - fonts.begin());
  };
  auto colorIndex = [&](TColor color) {
    if (color == clWindowText) return 0;
    // Stored as RGB, so system colours are written as their present values.
    const TColor rgb = ColorToRGB(color);
    auto it = std::find(colors.begin(), colors.end(), rgb);
    if (it == colors.end()) it = colors.insert(colors.end(), rgb);
    return int(it - colors.begin()) + 1;
  };
  // This pass fills both tables before the header is written; later calls only find.
  for (const TRichRun& run : runs) {
    fontIndex(run.Attr.Name);
    colorIndex(run.Attr.Color);
  }

  std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    Put(out, "{\\f");
    PutNumber(out, int64_t(i));
    Put(out, "\\fnil ");
    PutText(out, fonts[i], true);
    Put(out, ";}");
  }
  Put(out, "}\r\n{\\colortbl ;");
  for (TColor c : colors) {
    Put(out, "\\red");
    PutNumber(out, GetRValue(c));
    Put(out, "\\green");
    PutNumber(out, GetGValue(c));
    Put(out, "\\blue");
    PutNumber(out, GetBValue(c));
    out += ';';
  }
  Put(out, "}\r\n\\pard");

  const String& text = document.Text();
  bool first = true;
  TRichAttributes cur;
  int pos = 0;
  for (const TRichRun& run : runs) {
    const TRichAttributes& a = run.Attr;
    // Only what changed is written; the first run writes everything.
    if (first || a.Name != cur.Name) {
      Put(out, "\\f");
      PutNumber(out, fontIndex(a.Name));
    }
    if (first || a.Size != cur.Size) {
      Put(out, "\\fs");
      // RTF sizes are in half-points.
      PutNumber(out, int64_t(a.Size) * 2);
    }
    auto flag = [&](TFontStyle style, std::string_view on, std::string_view off) {
      const bool now = a.Style.Contains(style);
      // The first run writes only the styles that are on; later runs write each change either way.
      if (first ? now : now != cur.Style.Contains(style)) Put(out, now ? on : off);
    };
    flag(TFontStyle::fsBold, "\\b", "\\b0");
    flag(TFontStyle::fsItalic, "\\i", "\\i0");
    flag(TFontStyle::fsUnderline, "\\ul", "\\ulnone");
    flag(TFontStyle::fsStrikeOut, "\\strike", "\\strike0");
    if (first || a.Color != cur.Color) {
      Put(out, "\\cf");
      PutNumber(out, colorIndex(a.Color));
    }
    // The space ends the last control word, so text beginning with a letter or digit is not read
    // into it.
    out += ' ';
    first = false;
    cur = a;
    // The run's text, its line breaks as paragraphs.
    const StringView part = StringView(text).substr(size_t(pos), size_t(run.Length));
    size_t from = 0;
    // The loop ends at the last piece; text ending in '\n' leaves an empty piece after its \par.
    while (from <= part.size()) {
      const size_t br = part.find(u'\n', from);
      StringView piece = part.substr(from, br == StringView::npos ? StringView::npos : br - from);
      // For "\r\n" the '\r' is dropped, so the pair becomes one \par.
      if (!piece.empty() && piece.back() == u'\r') piece.remove_suffix(1);
      PutText(out, piece, false);
      if (br == StringView::npos) break;
      Put(out, "\\par\r\n");
      from = br + 1;
    }
    pos += run.Length;
  }
  Put(out, "}\r\n");
  return out;
}

}  // namespace kv
