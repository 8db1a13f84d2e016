// The run interpreter of the markup renderer: walks one piece of a line, draws the text between
// codes as runs, applies the codes and the "&" accelerators.
#include "text/markup/MarkupRenderer.h"

#include "text/plain/MarkupPlain.h"
#include "text/plain/SymbolFont.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <algorithm>

namespace kv {

namespace {

bool IsParameterCode(Char c) { return c == u'C' || c == u'G' || c == u'P' || c == u'F' || c == u'L'; }
bool IsPlainCode(Char c) { return c < 0x80 && StringView(u"BbIiUuSscgpfHh^~_+-=l").find(c) != StringView::npos; }

bool IsHighSurrogate(Char c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c < 0xE000; }

// A number inside a code, read by the user-input reader without messages and without leaving a
// trace in the check result.
bool ReadCodeNumber(StringView text, int32_t& value) {
  TCheckResultGuard guard;
  return TryTextToIntMsg(text, false, value) && value != UNDEFINED_INT;
}

}  // namespace

void TMarkupRenderer::DrawRun(StringView run) {
  String converted;
  if (FSymbol) {
    // Drawn as the Symbol font shows the codes; the look-alikes of the plain-text conversion
    // (union as "U", ...) would change what the text says.
    converted.reserve(run.size());
    for (Char c : run) converted += SymbolCharToUnicode(uint8_t(c & 0xFF), true);
    run = converted;
  }
  if (!FCalc && !FMeasuring) {
    constexpr int64_t lo = -MaxInt, hi = MaxInt;
    FCanvas.TextOut(int(std::clamp(FPenX, lo, hi)), int(std::clamp(FPenY, lo, hi)), run);
  }
  FPenX += FCanvas.TextWidth(run);
}

void TMarkupRenderer::ApplyCode(Char code) {
  TFont& font = FCanvas.Font();
  TFontStyles style = font.Style();
  switch (code) {
    case u'B': case u'b': style.Set(TFontStyle::fsBold, code == u'B'); break;
    case u'I': case u'i': style.Set(TFontStyle::fsItalic, code == u'I'); break;
    case u'U': case u'u': style.Set(TFontStyle::fsUnderline, code == u'U'); break;
    case u'S': case u's': style.Set(TFontStyle::fsStrikeOut, code == u'S'); break;
    case u'c': case u'l': font.SetColor(FBaseFont.Color()); return;
    case u'g':
      FCanvas.Brush().SetColor(FEntryBrushColor);
      FCanvas.Brush().SetStyle(FEntryBrushStyle);
      return;
    case u'p': FNominalSize = BaseSize(); return;
    case u'f': case u'h': font.SetName(FBaseFont.Name()); return;
    case u'H': font.SetName(u"Courier New"); return;
    case u'^':
      font.SetName(u"Symbol");
      FSymbol = true;
      return;
    case u'~':
      font.Assign(FBaseFont);
      FSymbol = false;
      return;
    case u'_':
      font.Assign(FBaseFont);
      FNominalSize = BaseSize();
      FSymbol = false;
      FLevel = 0;
      return;
    // The level is bounded far beyond any visible effect (0.8^n is 0 long before).
    case u'+': FLevel = std::min(FLevel + 1, 100000); return;
    case u'-': FLevel = std::max(FLevel - 1, -100000); return;
    case u'=': FLevel = 0; return;
    default: return;
  }
  font.SetStyle(style);
}

bool TMarkupRenderer::ApplyParameterCode(Char code, StringView parameter) {
  if (code == u'F' || code == u'L') {
    const String name = Trim(parameter);
    if (name.empty()) return false;
    if (code == u'F') FCanvas.Font().SetName(name);
    else FCanvas.Font().SetColor(FBaseFont.Color());
    return true;
  }
  int32_t value;
  if (!ReadCodeNumber(parameter, value)) return false;
  if (code == u'C') FCanvas.Font().SetColor(value);
  else if (code == u'G') FCanvas.Brush().SetColor(value);
  else FNominalSize = std::clamp<int32_t>(value, MinPointSize, MaxPointSize);
  return true;
}

void TMarkupRenderer::Interpret(StringView s) {
  size_t runStart = 0, i = 0;
  auto flush = [&](size_t end) {
    if (end > runStart) DrawRun(s.substr(runStart, end - runStart));
    runStart = end;
  };
  while (i < s.size()) {
    const Char c = s[i];
    if (c == u'!' && i + 1 < s.size()) {
      const Char code = s[i + 1];
      if (code == u'!') {  // the second "!" begins the next run
        flush(i);
        runStart = i + 1;
        i += 2;
        continue;
      }
      if (IsParameterCode(code)) {
        flush(i);
        const size_t end = s.find(MARKUP_PARAM_END, i + 2);
        if (end != StringView::npos && ApplyParameterCode(code, s.substr(i + 2, end - i - 2))) {
          UpdateMetrics();
          i = runStart = end + 1;
        } else {
          i = runStart = i + 2;  // not a code: its parameter and "¤" are text
        }
        continue;
      }
      if (IsPlainCode(code)) {
        flush(i);
        ApplyCode(code);
        UpdateMetrics();
        i = runStart = i + 2;
        continue;
      }
      // Any other character after "!": both are text.
    } else if (c == u'&' && FPrefix) {
      flush(i);
      if (i + 1 >= s.size()) {  // a trailing prefix has nothing to mark
        i = runStart = s.size();
        continue;
      }
      if (s[i + 1] == u'&') {
        runStart = i + 1;
        i += 2;
        continue;
      }
      const size_t n = IsHighSurrogate(s[i + 1]) && i + 2 < s.size() && IsLowSurrogate(s[i + 2]) ? 2 : 1;
      TFont& font = FCanvas.Font();
      const TFontStyles style = font.Style();
      TFontStyles underlined = style;
      underlined.Include(TFontStyle::fsUnderline);
      font.SetStyle(underlined);
      DrawRun(s.substr(i + 1, n));
      font.SetStyle(style);
      i = runStart = i + 1 + n;
      continue;
    }
    ++i;
  }
  flush(s.size());
}

}  // namespace kv
