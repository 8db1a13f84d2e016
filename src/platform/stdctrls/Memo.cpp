/*
 * Implements a multi-line edit over TCustomEdit, keeping a line list and the edit's text in step
 * in both directions. FSyncing marks an update in progress, so neither side's change notice feeds
 * back into the other. Caret positions are offsets into the text. LineStart, CaretPoint and
 * PositionAt convert between offsets, line and column pairs, and client points, while
 * ScrollCaretIntoView and PaintText lay the lines out one font height apart. Key handling adds
 * line moves, tabs and returns ahead of the edit's own.
 */
#include "platform/stdctrls/Memo.h"

#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/FontProps.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomMemo) {}

KV_REGISTER(TMemo) {
  P.Enum(u"BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle).Default(bsSingle);
  P.Enum(u"CharCase", &TMemo::CharCase, &TMemo::SetCharCase).Default(ecNormal);
  P.Boolean(u"HideSelection", &TMemo::HideSelection, &TMemo::SetHideSelection).Default(true);
  P.Object(u"Lines", &TMemo::Lines);
  P.Integer(u"MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength).Default(0);
  P.Boolean(u"ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).Default(false);
  P.Boolean(u"WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(true);
  P.Boolean(u"WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs).Default(false);
  P.Event(u"OnChange", &TMemo::OnChange);
}

KV_UNIT_CLASSES(KeepMemoClasses, TCustomMemo, TMemo)

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TStringList>()) {
  SetBounds(0, 0, 185, 89);
  SetAutoSelect(false);
  FLines->OnChange = [this](TObject*) {
    if (FSyncing) return;
    String text = FLines->Text();
    // Lines end with a break each; the memo's text has none after its last line.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0) text.resize(text.size() - 2);
    // The flag is cleared on both the normal and the throwing path; if it were left set, every
    // later change would skip synchronizing.
    FSyncing = true;
    try {
      SetText(text);
    } catch (...) {
      FSyncing = false;
      throw;
    }
    FSyncing = false;
  };
}

TCustomMemo::~TCustomMemo() { FLines->OnChange = nullptr; }

void TCustomMemo::TextChanged() {
  if (!FSyncing) {
    FSyncing = true;
    try {
      FLines->SetText(Text());
    } catch (...) {
      FSyncing = false;
      throw;
    }
    FSyncing = false;
  }
  // The base notice runs for every text change, including those that came from the lines.
  TCustomEdit::TextChanged();
}

int TCustomMemo::LineStart(int line) const {
  const String& t = Text();
  size_t p = 0;
  for (int i = 0; i < line; ++i) {
    const size_t br = t.find(u'\n', p);
    if (br == String::npos) return int(t.size());
    p = br + 1;
  }
  return int(p);
}

TPoint TCustomMemo::CaretPoint() const {
  const String& t = Text();
  int line = 0, start = 0;
  for (int i = 0; i < FCaret; ++i)
    if (t[size_t(i)] == u'\n') {
      ++line;
      start = i + 1;
    }
  return {FCaret - start, line};
}

int TCustomMemo::LineHeight() const {
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  // At least 1, because PositionAt divides by it.
  return std::max(measure.TextHeight(u"0"), 1);
}

void TCustomMemo::Dispatch(TMessage& m) {
  TCustomEdit::Dispatch(m);
  if (m.Msg == WM_GETDLGCODE) {
    // These flags are added to the edit's answer, so Tab and Return reach the memo instead of
    // going to dialog navigation.
    if (FWantTabs) m.Result |= DLGC_WANTTAB;
    if (FWantReturns) m.Result |= DLGC_WANTALLKEYS;
  }
}

void TCustomMemo::EditKeyDown(uint16_t& key, TShiftState shift) {
  const bool extend = shift.Contains(ssShift);
  const TPoint at = CaretPoint();
  const String& t = Text();
  auto lineEnd = [&](int line) {
    const int s = LineStart(line);
    int e = s;
    while (e < int(t.size()) && t[size_t(e)] != u'\r' && t[size_t(e)] != u'\n') ++e;
    return e;
  };
  // The column kept over a shorter line, as the platform's memo does.
  auto toLine = [&](int line) {
    const int s = LineStart(line);
    // Example: moving from column 7 to a 3-character line lands at that line's end, start + 3.
    return std::min(s + at.X, lineEnd(line));
  };
  switch (key) {
    case VK_UP:
      if (at.Y > 0) MoveCaret(toLine(at.Y - 1), extend);
      key = 0;
      return;
    case VK_DOWN:
      // Moves down when a next line starts inside the text, or when the text ends with '\n', which
      // leaves an empty last line to reach.
      if (LineStart(at.Y + 1) < int(t.size()) || (t.size() > 0 && t.back() == u'\n'))
        MoveCaret(toLine(at.Y + 1), extend);
      key = 0;
      return;
    case VK_HOME:
      // With Ctrl held, Home and End go on to the edit's handling.
      if (!shift.Contains(ssCtrl)) {
        MoveCaret(LineStart(at.Y), extend);
        key = 0;
        return;
      }
      break;
    case VK_END:
      if (!shift.Contains(ssCtrl)) {
        MoveCaret(lineEnd(at.Y), extend);
        key = 0;
        return;
      }
      break;
    case VK_RETURN:
      // Without WantReturns, Return leaves here unconsumed and skips the edit's handler.
      if (!FWantReturns) return;
      break;
    case VK_TAB:
      // A memo that wants tabs types them (the character, if it comes, is skipped).
      if (FWantTabs && !ReadOnly() && !shift.Contains(ssCtrl)) {
        ReplaceSelection(u"\t", true);
        FSkipTab = true;
        key = 0;
        return;
      }
      break;
    default: break;
  }
  // Any other key clears FSkipTab, so a later tab character is not dropped.
  FSkipTab = false;
  TCustomEdit::EditKeyDown(key, shift);
}

void TCustomMemo::KeyPress(char16_t& key) {
  if (key == u'\r' && !FWantReturns) return;
  // The tab already typed in EditKeyDown is followed by its character; this drops that character
  // once.
  if (key == u'\t' && FSkipTab) {
    FSkipTab = false;
    key = 0;
    return;
  }
  if (key == u'\t') {
    if (!FWantTabs || ReadOnly()) return;
    // TCustomControl's KeyPress, not the edit's, runs first and may consume the tab by zeroing
    // key.
    TCustomControl::KeyPress(key);
    if (key == 0) return;
    ReplaceSelection(u"\t", true);
    key = 0;
    return;
  }
  TCustomEdit::KeyPress(key);
}

int TCustomMemo::PositionAt(TPoint p) const {
  const int line = std::max(0, (p.Y - 1 + FScrollY) / LineHeight());
  const int s = LineStart(line);
  const String& t = Text();
  int e = s;
  while (e < int(t.size()) && t[size_t(e)] != u'\r' && t[size_t(e)] != u'\n') ++e;
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  // x is made relative to the 2-pixel left margin. The offset goes to the nearer edge of the
  // character under x. Example: prefix widths 6 and 12 with x 8: 8 - 6 = 2 is less than 12 - 8 =
  // 4, so s + 1. Past the line's end, e is returned.
  const int x = p.X - 2 + FScrollX;
  int prev = 0;
  for (int i = s + 1; i <= e; ++i) {
    const int w = measure.TextWidth(StringView(t).substr(size_t(s), size_t(i - s)));
    if (x < w) return x - prev < w - x ? i - 1 : i;
    prev = w;
  }
  return e;
}

void TCustomMemo::ScrollCaretIntoView() {
  const int h = LineHeight();
  const TPoint at = CaretPoint();
  const int top = at.Y * h;
  // Scrolls up to show the caret line's top, or down until its bottom fits within the client
  // height less 2.
  if (top < FScrollY) FScrollY = top;
  if (top + h > FScrollY + ClientHeight() - 2) FScrollY = std::max(0, top + h - (ClientHeight() - 2));
  const int x = PrefixWidth(StringView(Text()).substr(size_t(LineStart(at.Y))), at.X);
  // The room is the client width less 4. Scrolling left overshoots by a third of it. Example: room
  // 300, caret x 50, scroll 200 gives max(0, 50 - 100) = 0.
  const int room = std::max(ClientWidth() - 4, 1);
  if (x - FScrollX > room) FScrollX = x - room;
  if (x < FScrollX) FScrollX = std::max(0, x - room / 3);
}

void TCustomMemo::PaintText(TCanvas& c) {
  const String& t = Text();
  const int h = std::max(c.TextHeight(u"0"), 1);
  const bool focused = Focused();
  const bool enabled = IsEnabledInParents();
  const int selA = SelStart(), selB = SelStart() + SelLength();
  const bool showSel = selB > selA && (focused || !HideSelection());
  const TRect clip = c.ClipRect();
  size_t start = 0;
  int line = 0;
  // Lines split on '\n' with a trailing '\r' dropped. Lines above the clip are skipped, and the
  // loop stops at the first line below it.
  while (true) {
    size_t end = t.find(u'\n', start);
    const bool last = end == String::npos;
    size_t textEnd = last ? t.size() : end;
    if (textEnd > start && t[textEnd - 1] == u'\r') --textEnd;
    const int y = 1 + line * h - FScrollY;
    if (y >= clip.Bottom) break;
    if (y + h > clip.Top) {
      const StringView s = StringView(t).substr(start, textEnd - start);
      const int x0 = 2 - FScrollX;
      c.Brush().SetStyle(TBrushStyle::bsClear);
      c.Font().SetColor(enabled ? Font().Color() : clGrayText);
      c.TextOut(x0, y, s);
      // The selection is cut to this line's text and redrawn over the plain text in highlight
      // colors. An unfocused selection shown with HideSelection off uses the button face instead.
      const int a = std::max(selA, int(start)), b = std::min(selB, int(textEnd));
      if (showSel && b > a) {
        const int xa = x0 + c.TextWidth(s.substr(0, size_t(a) - start));
        const StringView part = s.substr(size_t(a) - start, size_t(b - a));
        c.Brush().SetStyle(TBrushStyle::bsSolid);
        c.Brush().SetColor(focused ? clHighlight : clBtnFace);
        c.Font().SetColor(focused ? clHighlightText : clWindowText);
        c.FillRect(Rect(xa, y, xa + c.TextWidth(part), y + h));
        c.Brush().SetStyle(TBrushStyle::bsClear);
        c.TextOut(xa, y, part);
      }
      // The caret is drawn only when focused, as a line one text height tall, on the line whose
      // range includes FCaret, end included.
      if (focused && FCaret >= int(start) && FCaret <= int(textEnd)) {
        const int xc = x0 + c.TextWidth(s.substr(0, size_t(FCaret) - start));
        c.Pen().SetColor(clWindowText);
        c.Pen().SetStyle(TPenStyle::psSolid);
        c.Pen().SetMode(TPenMode::pmCopy);
        c.MoveTo(xc, y);
        c.LineTo(xc, y + h);
      }
    }
    if (last) break;
    start = end + 1;
    ++line;
  }
}

}  // namespace kv
