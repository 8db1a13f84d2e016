/*
 * Implements a single-line text edit on a custom-drawn control. The selection is two indices into
 * Text(): FAnchor, where it began, and FCaret, where it ends. Every user or program change to the
 * text goes through ReplaceSelection, which records one undo step. Clipboard, undo and selection
 * commands are messages sent through Perform to Dispatch, so keys, menus and programs share one
 * path. KeyDown turns shortcut keys into the character CharAction handles and remembers it in
 * FSkipChar, so the character that follows is not handled twice. Painting and hit-testing measure
 * text on the backend's measure device, shifted by the horizontal scroll FScrollX and a two-pixel
 * margin.
 */
#include "platform/stdctrls/Edit.h"

#include "platform/app/Input.h"
#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/FontProps.h"
#include "platform/stdctrls/ClassicDraw.h"
#include "platform/stdctrls/Clipboard.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomEdit) {
  // What the constructor sets differently from its base, so that every descendant declares it.
  P.Integer(u"Color", &TCustomEdit::Color, &TCustomEdit::SetColor)
      .Default(clWindow)
      .Idents(ColorIdents())
      .Stored([](const TCustomEdit& e) { return !e.ParentColor(); });
  P.Boolean(u"ParentColor", &TCustomEdit::ParentColor, &TCustomEdit::SetParentColor).Default(false);
  P.Boolean(u"TabStop", &TCustomEdit::TabStop, &TCustomEdit::SetTabStop).Default(true);
}

KV_REGISTER(TEdit) {
  P.Boolean(u"AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect).Default(true);
  P.Enum(u"BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle).Default(bsSingle);
  P.Enum(u"CharCase", &TEdit::CharCase, &TEdit::SetCharCase).Default(ecNormal);
  P.Boolean(u"HideSelection", &TEdit::HideSelection, &TEdit::SetHideSelection).Default(true);
  P.Integer(u"MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0);
  // Stored as an integer; 0 means no password character.
  P.Integer(u"PasswordChar", [](const TEdit& e) { return int(e.PasswordChar()); },
            [](TEdit& e, int v) { e.SetPasswordChar(char16_t(v)); })
      .Default(0);
  P.Boolean(u"ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(false);
  P.String(u"Text", &TEdit::Text, &TEdit::SetText).Default(u"");
  P.Event(u"OnChange", &TEdit::OnChange);
}

KV_UNIT_CLASSES(KeepEditClasses, TCustomEdit, TEdit)

namespace {

// Only blanks and line breaks separate words, so punctuation counts as part of a word.
bool IsWordChar(char16_t c) { return c != u' ' && c != u'\t' && c != u'\r' && c != u'\n'; }

// Shifts ASCII and basic Cyrillic letters by 32. ё and Ё lie outside those ranges and are mapped
// on their own. Other characters stay as they are.
char16_t Upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return char16_t(c - 32);
  if (c >= u'а' && c <= u'я') return char16_t(c - 32);
  if (c == u'ё') return u'Ё';
  return c;
}

char16_t Lower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
  if (c >= u'А' && c <= u'Я') return char16_t(c + 32);
  if (c == u'Ё') return u'ё';
  return c;
}

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 121, 24);
  SetTabStop(true);
  SetColor(clWindow);
}

// The sunken client edge exists only with bsSingle; NCCalcSize and NCPaint reserve and draw the
// matching two pixels.
void TCustomEdit::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.WinClassName = u"EDIT";
  if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Folds each UTF-16 unit separately, so the length never changes and selection indices stay valid
// after folding.
String TCustomEdit::ApplyCharCase(StringView text) const {
  String s(text);
  if (FCharCase == ecUpperCase) std::transform(s.begin(), s.end(), s.begin(), Upper);
  if (FCharCase == ecLowerCase) std::transform(s.begin(), s.end(), s.begin(), Lower);
  return s;
}

// Goes straight to TCustomControl::SetText, skipping this class's SetText, so the caret, scroll,
// undo and modified state survive. FStoring is cleared even when storing throws.
void TCustomEdit::StoreText(const String& text) {
  FStoring = true;
  try {
    TCustomControl::SetText(text);
  } catch (...) {
    FStoring = false;
    throw;
  }
  FStoring = false;
}

// Text set by the program starts over: caret at 0, no scroll, no undo, unmodified. The text is
// folded to the CharCase first.
void TCustomEdit::SetText(const String& value) {
  const String folded = ApplyCharCase(value);
  FAnchor = FCaret = 0;
  FScrollX = FScrollY = 0;
  FCanUndo = false;
  FModified = false;
  TCustomControl::SetText(folded);
}

// Clamps the selection to the new length before anyone reads it. Example: with caret 5 in "hello",
// new text "hi" leaves the caret at 2.
void TCustomEdit::TextChanged() {
  const int len = int(Text().size());
  FAnchor = std::min(FAnchor, len);
  FCaret = std::min(FCaret, len);
  TCustomControl::TextChanged();
  Change();
}

void TCustomEdit::Change() { FireEvent(OnChange, this); }

// Negative values become 0, which ReplaceSelection treats as no limit.
void TCustomEdit::SetMaxLength(int value) { FMaxLength = std::max(value, 0); }

// Refolds the current text but keeps the selection, which stays valid because folding does not
// change lengths. It does not mark the text modified or add an undo step.
void TCustomEdit::SetCharCase(TEditCharCase value) {
  if (FCharCase == value) return;
  FCharCase = value;
  const String folded = ApplyCharCase(Text());
  if (folded != Text()) {
    const int anchor = FAnchor, caret = FCaret;
    StoreText(folded);
    FAnchor = anchor;
    FCaret = caret;
  }
}

void TCustomEdit::SetReadOnly(bool value) { FReadOnly = value; }

void TCustomEdit::SetHideSelection(bool value) {
  if (FHideSelection == value) return;
  FHideSelection = value;
  Invalidate();
}

// The client edge is a window style, so the window has to be rebuilt.
void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  RecreateWnd();
  Realign();
  Invalidate();
}

void TCustomEdit::SetPasswordChar(char16_t value) {
  if (FPasswordChar == value) return;
  FPasswordChar = value;
  Invalidate();
}

// Selection ---------------------------------------------------------------------------------------

int TCustomEdit::SelStart() const { return std::min(FAnchor, FCaret); }
int TCustomEdit::SelLength() const { return std::abs(FCaret - FAnchor); }

// Collapses the selection to one clamped position.
void TCustomEdit::SetSelStart(int value) {
  value = std::clamp(value, 0, int(Text().size()));
  FAnchor = FCaret = value;
  ScrollCaretIntoView();
  Invalidate();
}

// The selection runs forward from its current start. Negative lengths count as 0, and the end is
// clamped to the text.
void TCustomEdit::SetSelLength(int value) {
  const int start = SelStart();
  FAnchor = start;
  FCaret = std::clamp(start + std::max(value, 0), 0, int(Text().size()));
  ScrollCaretIntoView();
  Invalidate();
}

String TCustomEdit::SelText() const { return Text().substr(size_t(SelStart()), size_t(SelLength())); }

// WParam 1 makes the replacement an undo step; the max length does not apply.
void TCustomEdit::SetSelText(const String& value) { Perform(EM_REPLACESEL, 1, reinterpret_cast<intptr_t>(value.c_str())); }

void TCustomEdit::SelectAll() {
  FAnchor = 0;
  FCaret = int(Text().size());
  ScrollCaretIntoView();
  Invalidate();
}

// With extend, the anchor stays and the selection grows or shrinks; without it, the selection
// collapses at the new caret.
void TCustomEdit::MoveCaret(int pos, bool extend) {
  FCaret = std::clamp(pos, 0, int(Text().size()));
  if (!extend) FAnchor = FCaret;
  ScrollCaretIntoView();
  Invalidate();
}

// Answers false when nothing changed. In that case no undo step is recorded.
bool TCustomEdit::ReplaceSelection(String text, bool byUser) {
  if (!MultiLine()) {
    // One line: what follows the first line break is left out.
    const size_t br = text.find_first_of(u"\r\n");
    if (br != String::npos) text.resize(br);
  }
  text = ApplyCharCase(text);
  const String& old = Text();
  const int start = SelStart(), length = SelLength();
  // Only user input is limited. Example: MaxLength 10, 8 characters, 2 of them selected: room = 10
  // - 6 = 4, so pasting "abcdef" inserts "abcd". A full box rejects any non-empty text but still
  // lets a selection be deleted.
  if (byUser && FMaxLength > 0) {
    const int room = FMaxLength - (int(old.size()) - length);
    if (room <= 0 && !text.empty()) return false;
    if (int(text.size()) > room) text.resize(size_t(std::max(room, 0)));
  }
  if (text.empty() && length == 0) return false;
  // The text before this change is kept so that a single undo restores it.
  FUndoText = old;
  FUndoCaret = FCaret;
  FCanUndo = true;
  String next = old.substr(0, size_t(start)) + text + old.substr(size_t(start + length));
  // The caret ends after the inserted text with nothing selected, and is set before StoreText so
  // TextChanged's clamp sees the final position.
  FAnchor = FCaret = start + int(text.size());
  StoreText(next);
  FModified = true;
  ScrollCaretIntoView();
  Invalidate();
  return true;
}

// Clipboard ---------------------------------------------------------------------------------------

void TCustomEdit::CutToClipboard() { Perform(WM_CUT); }
void TCustomEdit::CopyToClipboard() { Perform(WM_COPY); }
void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE); }
void TCustomEdit::ClearSelection() { Perform(WM_CLEAR); }
void TCustomEdit::Undo() { Perform(WM_UNDO); }

void TCustomEdit::DoCopy() {
  // A password is never copied out.
  if (SelLength() == 0 || FPasswordChar != 0) return;
  Clipboard()->SetAsText(SelText());
}

// Read-only or password edits do nothing here; DoCopy refuses passwords as well.
void TCustomEdit::DoCut() {
  if (FReadOnly || SelLength() == 0 || FPasswordChar != 0) return;
  DoCopy();
  DoClear();
}

// Pastes as user input, so the max length applies and text after the first line break is dropped.
void TCustomEdit::DoPaste() {
  if (FReadOnly || !Clipboard()->HasText()) return;
  ReplaceSelection(Clipboard()->AsText(), true);
}

void TCustomEdit::DoClear() {
  if (FReadOnly || SelLength() == 0) return;
  ReplaceSelection(u"", true);
}

void TCustomEdit::DoUndo() {
  if (FReadOnly || !FCanUndo) return;
  // Undo swaps the text with the one before the last change, so a second undo redoes it.
  const String current = Text();
  const int caret = FCaret;
  // The caret goes back where it was before the last change, clamped to the restored text.
  FAnchor = FCaret = std::min(FUndoCaret, int(FUndoText.size()));
  StoreText(FUndoText);
  FUndoText = current;
  FUndoCaret = caret;
  FModified = true;
  ScrollCaretIntoView();
  Invalidate();
}

void TCustomEdit::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_CUT: DoCut(); return;
    case WM_COPY: DoCopy(); return;
    case WM_PASTE: DoPaste(); return;
    case WM_CLEAR: DoClear(); return;
    case WM_UNDO:
    case EM_UNDO:
      // The result tells whether there was anything to undo, taken before DoUndo runs.
      m.Result = FCanUndo ? 1 : 0;
      DoUndo();
      return;
    case EM_CANUNDO: m.Result = FCanUndo ? 1 : 0; return;
    case EM_EMPTYUNDOBUFFER: FCanUndo = false; return;
    case EM_GETSEL: {
      const uint32_t start = uint32_t(SelStart()), end = uint32_t(SelStart() + SelLength());
      if (m.WParam) *reinterpret_cast<uint32_t*>(m.WParam) = start;
      if (m.LParam) *reinterpret_cast<uint32_t*>(m.LParam) = end;
      // The result packs start into the low and end into the high 16 bits, so positions above
      // 65535 only come through the pointers.
      m.Result = intptr_t(start | (end << 16));
      return;
    }
    case EM_SETSEL: {
      const int len = int(Text().size());
      // A negative start deselects and keeps the caret. A negative end selects to the end of the
      // text: (2,-1) on "hello" gives anchor 2 and caret 5. Start may exceed end; the caret then
      // lies before the anchor.
      const int start = int(intptr_t(m.WParam)), end = int(m.LParam);
      if (start < 0) {
        FAnchor = FCaret;  // no selection, the caret stays
      } else {
        FAnchor = std::clamp(start, 0, len);
        FCaret = end < 0 ? len : std::clamp(end, 0, len);
      }
      ScrollCaretIntoView();
      Invalidate();
      return;
    }
    case EM_GETMODIFY: m.Result = FModified ? 1 : 0; return;
    case EM_SETMODIFY: FModified = m.WParam != 0; return;
    case EM_REPLACESEL: {
      const auto* text = reinterpret_cast<const char16_t*>(m.LParam);
      // The program's replacement keeps no limit (as a set text) but is an undo step when asked.
      const bool canUndo = m.WParam != 0;
      const String before = FUndoText;
      const bool hadUndo = FCanUndo;
      ReplaceSelection(text ? String(text) : String(), false);
      if (!canUndo) {
        FUndoText = before;
        FCanUndo = hadUndo;
      }
      return;
    }
    case EM_LIMITTEXT: SetMaxLength(int(m.WParam)); return;
    case EM_SETREADONLY: SetReadOnly(m.WParam != 0); m.Result = 1; return;
    case WM_GETDLGCODE:
      // Arrows and characters stay with the edit; the combo box adds DLGC_WANTALLKEYS while its
      // list is open.
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
      return;
    default: break;
  }
  TCustomControl::Dispatch(m);
}

// Keyboard ----------------------------------------------------------------------------------------

void TCustomEdit::KeyDown(uint16_t& key, TShiftState shift) {
  // Each new key clears any leftover skip, so a character whose key was not handled here is never
  // swallowed.
  FSkipChar = 0;
  TCustomControl::KeyDown(key, shift);
  if (key != 0) EditKeyDown(key, shift);
}

void TCustomEdit::EditKeyDown(uint16_t& key, TShiftState shift) {
  // Keys whose character some keyboards never send act on the key; the character, when it comes,
  // is then skipped.
  char16_t ch = 0;
  // Ctrl without Alt plus A, C, V, X or Z maps to the control character of that letter: A=1, C=3,
  // V=22, X=24, Z=26.
  if (shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    switch (key) {
      case 'A': ch = 1; break;
      case 'C': ch = 3; break;
      case 'V': ch = 22; break;
      case 'X': ch = 24; break;
      case 'Z': ch = 26; break;
      default: break;
    }
  }
  if (key == VK_BACK) ch = 8;
  if (key == VK_RETURN && MultiLine()) ch = u'\r';
  // When CharAction takes the character, the key is consumed and the matching KeyPress is skipped.
  if (ch != 0 && CharAction(ch)) {
    FSkipChar = ch;
    key = 0;
    return;
  }
  const bool extend = shift.Contains(ssShift);
  const bool ctrl = shift.Contains(ssCtrl);
  const String& text = Text();
  // Skips separators to the left, then the word before them. In "foo  bar", caret 8 goes to 5, and
  // from 5 to 0.
  auto wordLeft = [&](int p) {
    while (p > 0 && !IsWordChar(text[size_t(p - 1)])) --p;
    while (p > 0 && IsWordChar(text[size_t(p - 1)])) --p;
    return p;
  };
  // Skips the rest of the word, then the separators after it. In "foo  bar", caret 0 goes to 5.
  auto wordRight = [&](int p) {
    const int n = int(text.size());
    while (p < n && IsWordChar(text[size_t(p)])) ++p;
    while (p < n && !IsWordChar(text[size_t(p)])) ++p;
    return p;
  };
  switch (key) {
    case VK_LEFT:
      // Without Shift, a selection collapses to its edge instead of moving the caret.
      if (!extend && SelLength() > 0)
        MoveCaret(SelStart(), false);
      else
        MoveCaret(ctrl ? wordLeft(FCaret) : FCaret - 1, extend);
      break;
    case VK_RIGHT:
      if (!extend && SelLength() > 0)
        MoveCaret(SelStart() + SelLength(), false);
      else
        MoveCaret(ctrl ? wordRight(FCaret) : FCaret + 1, extend);
      break;
    case VK_HOME:
      // A multi-line edit leaves plain Home and End unhandled here, with the key not consumed;
      // only Ctrl+Home and Ctrl+End jump to the ends of the text.
      if (MultiLine() && !ctrl) return;
      MoveCaret(0, extend);
      break;
    case VK_END:
      if (MultiLine() && !ctrl) return;
      MoveCaret(int(text.size()), extend);
      break;
    case VK_DELETE:
      // Shift+Delete cuts. Plain Delete on an empty selection first selects the next character,
      // then clears it. At the end of the text there is nothing to clear, so nothing happens.
      if (extend) {
        Perform(WM_CUT);
      } else if (!FReadOnly) {
        if (SelLength() == 0 && FCaret < int(text.size())) {
          // Delete the character after the caret (both halves of a line break in a memo).
          int end = FCaret + 1;
          if (text[size_t(FCaret)] == u'\r' && end < int(text.size()) && text[size_t(end)] == u'\n') ++end;
          FAnchor = end;
        }
        Perform(WM_CLEAR);
      }
      break;
    case VK_INSERT:
      // Ctrl+Insert copies and Shift+Insert pastes; plain Insert is left unhandled, with the key
      // not consumed.
      if (ctrl)
        Perform(WM_COPY);
      else if (extend)
        Perform(WM_PASTE);
      else
        return;
      break;
    default:
      return;
  }
  // Only keys handled above are consumed; the others returned early with the key intact.
  key = 0;
}

void TCustomEdit::KeyPress(char16_t& key) {
  TCustomControl::KeyPress(key);
  if (key == 0) return;
  // The key's own handling already did what its character asks.
  if (FSkipChar != 0 && key == FSkipChar) {
    FSkipChar = 0;
    key = 0;
    return;
  }
  if (CharAction(key)) key = 0;
}

// Answers true when the character was consumed. A read-only edit still consumes Backspace and
// printable characters without changing the text. Other control characters, and Enter in a
// single-line edit, return false so they pass on.
bool TCustomEdit::CharAction(char16_t ch) {
  switch (ch) {
    case 1: SelectAll(); return true;          // Ctrl+A
    case 3: Perform(WM_COPY); return true;     // Ctrl+C
    case 22: Perform(WM_PASTE); return true;   // Ctrl+V
    case 24: Perform(WM_CUT); return true;     // Ctrl+X
    case 26: Perform(WM_UNDO); return true;    // Ctrl+Z
    case 8:                                    // Backspace
      if (FReadOnly) return true;
      if (SelLength() == 0 && FCaret > 0) {
        int start = FCaret - 1;
        const String& t = Text();
        // Backspace right after a CRLF pair removes both characters.
        if (t[size_t(start)] == u'\n' && start > 0 && t[size_t(start - 1)] == u'\r') --start;
        FAnchor = start;
      }
      Perform(WM_CLEAR);
      return true;
    case u'\r':
      if (!MultiLine()) return false;
      if (!FReadOnly) ReplaceSelection(u"\r\n", true);
      return true;
    default:
      if (ch < 32) return false;
      if (!FReadOnly) ReplaceSelection(String(1, ch), true);
      return true;
  }
}

// Mouse and focus ---------------------------------------------------------------------------------

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // FMouseFocus tells DoEnter this focus came from a click, so AutoSelect is skipped and the caret
  // goes where clicked. It is cleared even when SetFocus throws. Shift+click extends the
  // selection.
  if (button == mbLeft) {
    if (!Focused() && CanFocus()) {
      FMouseFocus = true;
      try {
        SetFocus();
      } catch (...) {
        FMouseFocus = false;
        throw;
      }
      FMouseFocus = false;
    }
    MoveCaret(PositionAt({x, y}), shift.Contains(ssShift));
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
  // Dragging with the left button held extends the selection from the anchor set by the press.
  if (FControlState.Contains(csLButtonDown)) MoveCaret(PositionAt({x, y}), true);
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomEdit::DblClick() {
  // A double click selects the word under the caret.
  const String& t = Text();
  // Grows from the caret in both directions over word characters. If the caret sits between two
  // separators, both loops stop at once and nothing is selected.
  int a = FCaret, b = FCaret;
  while (a > 0 && IsWordChar(t[size_t(a - 1)])) --a;
  while (b < int(t.size()) && IsWordChar(t[size_t(b)])) ++b;
  FAnchor = a;
  FCaret = b;
  Invalidate();
  TCustomControl::DblClick();
}

void TCustomEdit::DoEnter() {
  // Focus from Tab or from the program selects all; a click or a multi-line edit does not.
  if (FAutoSelect && !FMouseFocus && !MultiLine()) SelectAll();
  Invalidate();
  TCustomControl::DoEnter();
}

void TCustomEdit::DoExit() {
  Invalidate();
  TCustomControl::DoExit();
}

void TCustomEdit::EnabledChanged() {
  Invalidate();
  TCustomControl::EnabledChanged();
}

// Painting ----------------------------------------------------------------------------------------

String TCustomEdit::DisplayText() const {
  // A password shows one mask character per UTF-16 unit of the text.
  if (FPasswordChar == 0) return Text();
  return String(Text().size(), FPasswordChar);
}

int TCustomEdit::PrefixWidth(StringView text, int count) const {
  if (count <= 0) return 0;
  // Widths come from the backend's measure device, not the paint canvas, so they are available
  // outside painting.
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  return measure.TextWidth(text.substr(0, size_t(std::min<size_t>(size_t(count), text.size()))));
}

int TCustomEdit::PositionAt(TPoint p) const {
  const String shown = DisplayText();
  const int x = p.X - 2 + FScrollX;
  if (x <= 0) return 0;
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  // The caret goes to the nearer side of the character under the point.
  int prev = 0;
  for (size_t i = 1; i <= shown.size(); ++i) {
    const int w = measure.TextWidth(StringView(shown).substr(0, i));
    if (x < w) return int(x - prev < w - x ? i - 1 : i);
    prev = w;
  }
  return int(shown.size());
}

void TCustomEdit::ScrollCaretIntoView() {
  // room is the client width less the two-pixel margin on each side, and at least 1. A caret past
  // the right edge scrolls so it sits on that edge. A caret left of the view scrolls so it sits a
  // third of the room in: room 90, caret x 40, scroll 60 gives max(0, 40-30) = 10.
  const int room = std::max(ClientWidth() - 4, 1);
  const int x = PrefixWidth(DisplayText(), FCaret);
  if (x - FScrollX > room) FScrollX = x - room;
  if (x < FScrollX) FScrollX = std::max(0, x - room / 3);
}

void TCustomEdit::PaintText(TCanvas& c) {
  const String shown = DisplayText();
  const bool enabled = IsEnabledInParents();
  const int lineHeight = c.TextHeight(u"0");
  // Centres one line vertically, never closer than one pixel to the top.
  const int y = std::max(1, (ClientHeight() - lineHeight) / 2);
  const int x0 = 2 - FScrollX;
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.Font().SetColor(enabled ? Font().Color() : clGrayText);
  c.TextOut(x0, y, shown);
  const bool focused = Focused();
  // The selected part is drawn a second time over the whole line, on a highlight fill. Without
  // focus it shows only when HideSelection is off, in clBtnFace.
  if (SelLength() > 0 && (focused || !FHideSelection)) {
    const int a = SelStart(), b = SelStart() + SelLength();
    const int xa = x0 + c.TextWidth(StringView(shown).substr(0, size_t(a)));
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(focused ? clHighlight : clBtnFace);
    c.Font().SetColor(focused ? clHighlightText : clWindowText);
    const StringView part = StringView(shown).substr(size_t(a), size_t(b - a));
    c.FillRect(Rect(xa, y, xa + c.TextWidth(part), y + lineHeight));
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.TextOut(xa, y, part);
  }
  // The caret is a one-pixel line the height of the text, drawn only while focused.
  if (focused) {
    const int xc = x0 + c.TextWidth(StringView(shown).substr(0, size_t(FCaret)));
    c.Pen().SetColor(clWindowText);
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Pen().SetMode(TPenMode::pmCopy);
    c.MoveTo(xc, y);
    c.LineTo(xc, y + lineHeight);
  }
}

void TCustomEdit::Paint() {
  TCanvas& c = Canvas();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  // A disabled or read-only edit paints its background in clBtnFace instead of Color.
  c.Brush().SetColor(IsEnabledInParents() && !FReadOnly ? Color() : clBtnFace);
  c.FillRect(ClientRect());
  PaintText(c);
}

void TCustomEdit::NCCalcSize(TRect& r) {
  // Reserves the two pixels of the sunken edge that NCPaint draws.
  if (FBorderStyle == bsSingle) r = InflateRect(r, -2, -2);
}

void TCustomEdit::NCPaint(TCanvas& canvas) {
  if (FBorderStyle != bsSingle) return;
  TRect r{0, 0, Width(), Height()};
  DrawEdge(canvas, r, EDGE_SUNKEN, BF_RECT);
}

}  // namespace kv
