#include "controls/KVHint.h"

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Canvas.h"
#include "text/markup/MarkupDraw.h"
#include "text/plain/MarkupPlain.h"
#include "text/plain/TranslateText.h"

namespace kv {

// Nothing of its own to publish: the platform hint window's properties carry over.
KV_REGISTER(TKVHintWindow) {}

KV_UNIT_CLASSES(KeepKVHintClasses, TKVHintWindow)

namespace {
bool HasMarkup(const String& text) { return text.find(u'!') != String::npos; }

constexpr Char ParamEnd = u'\u00A4';

// A character of the private-use area that text does not hold (there are 6400 of them).
Char UnusedPrivateChar(StringView text) {
  for (Char c = 0xE000; c < 0xF900; ++c)
    if (text.find(c) == StringView::npos) return c;
  return 0;
}
}  // namespace

String RemoveHintLinks(StringView text) {
  // Mark the "¤" that end parameters the way the renderer reads them, let RemoveMarkupLinks do its
  // work on the rest, and put them back.
  String marked(text);
  const Char mark = UnusedPrivateChar(text);
  bool anyMarked = false;
  for (size_t i = 0; mark != 0 && i + 1 < marked.size(); ++i) {
    if (marked[i] != u'!') continue;
    const Char code = marked[i + 1];
    ++i;  // "!!" and every other code: the code character is not text to look at again
    if (code != u'C' && code != u'G' && code != u'P' && code != u'F') continue;
    const size_t end = marked.find(ParamEnd, i + 1);
    if (end == String::npos) continue;
    marked[end] = mark;
    anyMarked = true;
    i = end;
  }
  String result = RemoveMarkupLinks(marked);
  if (anyMarked)
    for (Char& c : result)
      if (c == mark) c = ParamEnd;
  return result;
}

int HalfHintWidth(int maxWidth) {
  int half = maxWidth / 2;
  // An odd width halves to x.5: the even neighbour wins (2.5 -> 2, 3.5 -> 4; -2.5 -> -2).
  if (maxWidth % 2 != 0 && half % 2 != 0) half += maxWidth > 0 ? 1 : -1;
  return half;
}

TRect TKVHintWindow::CalcHintRect(int maxWidth, const String& hint, void* data) {
  const String text = TranslateText(hint);
  if (!HasMarkup(text)) return THintWindow::CalcHintRect(maxWidth, text, data);
  const String shown = RemoveHintLinks(text);
  TCanvas canvas(&CurrentBackend().MeasureDevice());
  canvas.SetFont(Font());
  TRect r;
  MarkupCalcRect(canvas, shown, false, r, maxWidth);
  const int half = HalfHintWidth(maxWidth);
  if (r.Right - r.Left > half) MarkupCalcRect(canvas, shown, true, r, half);
  // Raised text on the first line moves Top above 0; the window must hold it all the same.
  return {0, 0, r.Right - r.Left + 6, r.Bottom - r.Top + 2};
}

void TKVHintWindow::Paint() {
  // The text may be a reference whose translation changed since the hint was shown.
  SetText(TranslateText(Text()));
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(r);
  r.Left += 2;
  r.Top += 2;
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().SetColor(clInfoText);
  DrawMarkupText(canvas, RemoveHintLinks(Text()), r, 1.0, DT_WORDBREAK | DT_NOPREFIX, TAlignment::taLeftJustify);
}

namespace {
const TMetaClass* gPreviousHintWindowClass = nullptr;
}  // namespace

void InitializeKVHintUnit() {
  KeepKVHintClasses();
  gPreviousHintWindowClass = Application.HintWindowClass;
  Application.HintWindowClass = &TKVHintWindow::StaticClass();
}

void FinalizeKVHintUnit() {
  if (Application.HintWindowClass == &TKVHintWindow::StaticClass()) Application.HintWindowClass = gPreviousHintWindowClass;
  gPreviousHintWindowClass = nullptr;
}

}  // namespace kv
