/*
 * Keeps the memo's text and a TRichDocument in step. Edits made in the memo arrive in TextChanged,
 * where SyncDocument works out the single replacement between the old and new text and applies it
 * to the document. The program's edits go the other way: the document changes first, and
 * ShowDocumentText puts its text into the edit. Attributes set with no selection wait in
 * FTypingChange, tied to the caret position FTypingAt, and are used only when the next change
 * inserts there. Files are read as RTF or UTF-8 and pass through SetDocument.
 */
#include "platform/richedit/RichEdit.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/io/AtomicSave.h"
#include "platform/io/Stream.h"
#include "platform/richedit/Rtf.h"
#include "platform/rtl/CodePage.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomRichEdit) {}

// Registers the published properties with their defaults, and the two events.
KV_REGISTER(TRichEdit) {
  using T = TRichEdit;
  P.Enum(u"BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
  P.Boolean(u"HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  P.Object(u"Lines", &T::Lines);
  P.Integer(u"MaxLength", &T::MaxLength, &T::SetMaxLength).Default(0);
  P.Boolean(u"PlainText", &T::PlainText, &T::SetPlainText).Default(false);
  P.Boolean(u"ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
  P.Boolean(u"WantReturns", &T::WantReturns, &T::SetWantReturns).Default(true);
  P.Boolean(u"WantTabs", &T::WantTabs, &T::SetWantTabs).Default(false);
  P.Boolean(u"WordWrap", &T::WordWrap, &T::SetWordWrap).Default(true);
  P.Event(u"OnChange", &T::OnChange);
  P.Event(u"OnSelectionChange", &T::OnSelectionChange);
}

KV_UNIT_CLASSES(KeepRichEditClasses, TCustomRichEdit, TRichEdit)

namespace {

// Files larger than this are not documents a rich edit holds.
constexpr int64_t MaxRichFileSize = int64_t(256) << 20;

TRichAttributes AttributesOf(const TFont& font) {
  TRichAttributes a;
  a.Name = font.Name();
  // Sizes below 1 become 1.
  a.Size = std::max(font.Size(), 1);
  a.Style = font.Style();
  a.Color = font.Color();
  return a;
}

}  // namespace

TCustomRichEdit::TCustomRichEdit(TComponent* owner) : TCustomMemo(owner) {
  FDocument.SetDefaultAttributes(AttributesOf(Font()));
}

void TCustomRichEdit::FontChanged() {
  TCustomMemo::FontChanged();
  // Text still in the old default attributes takes the new font (see
  // TRichDocument::SetDefaultAttributes).
  FDocument.SetDefaultAttributes(AttributesOf(Font()));
  Invalidate();
}

// Document and text ------------------------------------------------------------------------------

void TCustomRichEdit::TextChanged() {
  SyncDocument();
  TCustomMemo::TextChanged();
}

void TCustomRichEdit::SyncDocument() {
  const String& now = Text();
  const String& was = FDocument.Text();
  if (now == was) return;
  const size_t n = now.size(), o = was.size();
  // The change is one replacement: what both keep at the end (not past the caret, which the edit
  // puts after the new text), then what they keep at the start.
  size_t suffix = 0;
  // The common suffix may not reach left of the caret. With "aa" becoming "aaa" and the caret at
  // 2, caretRoom is 1, so suffix is 1, prefix is 1, and the insertion is one "a" at 1, just before
  // the caret; without the limit it would be at 0.
  const size_t caretRoom = FCaret >= 0 && size_t(FCaret) <= n ? n - size_t(FCaret) : n;
  while (suffix < std::min({n, o, caretRoom}) && now[n - 1 - suffix] == was[o - 1 - suffix]) ++suffix;
  size_t prefix = 0;
  while (prefix < std::min(n, o) - suffix && now[prefix] == was[prefix]) ++prefix;
  const int pos = int(prefix), count = int(o - prefix - suffix);
  const StringView inserted = StringView(now).substr(prefix, n - prefix - suffix);
  std::optional<TRichAttributes> typed;
  // Typing attributes apply only to a pure insertion at the place they were set; any other change
  // drops them just below.
  if (FTypingChange && count == 0 && pos == FTypingAt) {
    typed = FDocument.InsertAttributes(pos);
    FTypingChange->ApplyTo(*typed);
  }
  FDocument.Replace(pos, count, inserted, typed ? &*typed : nullptr);
  FTypingChange.reset();
  FTypingAt = -1;
}

void TCustomRichEdit::ShowDocumentText() {
  // The selection is kept across StoreText and clamped to the new length.
  const int anchor = FAnchor, caret = FCaret;
  StoreText(FDocument.Text());
  const int len = FDocument.Length();
  FAnchor = std::clamp(anchor, 0, len);
  FCaret = std::clamp(caret, 0, len);
  Invalidate();
}

void TCustomRichEdit::SetDocument(const TRichDocument& document) {
  TRichDocument next = document;
  // The control's font stays the document's default.
  next.SetDefaultAttributes(FDocument.DefaultAttributes());
  FDocument = std::move(next);
  // Typing attributes belonged to a caret in the old text.
  FTypingChange.reset();
  // As a new text: the caret at the start, not modified, no undo.
  TCustomEdit::SetText(FDocument.Text());
  Invalidate();
}

void TCustomRichEdit::ReplaceRange(int pos, int count, StringView text, const TRichAttributes* attr) {
  FDocument.Replace(pos, count, text, attr);
  // The caret goes after the new text before ShowDocumentText clamps it and shows the text.
  FAnchor = FCaret = pos + int(text.size());
  ShowDocumentText();
  ScrollCaretIntoView();
}

bool TCustomRichEdit::ReplaceAll(StringView what, StringView with, const TRichAttrChange& change) {
  const int end = FDocument.ReplaceAll(what, with, change);
  if (end < 0) return false;
  FAnchor = FCaret = end;
  ShowDocumentText();
  ScrollCaretIntoView();
  return true;
}

void TCustomRichEdit::ApplyAttributes(int pos, int count, const TRichAttrChange& change) {
  FDocument.ApplyAttributes(pos, count, change);
  Invalidate();
}

void TCustomRichEdit::DeleteLine(int index) {
  if (index < 0 || index >= FDocument.LineCount())
    throw ERangeError(u"Line index " + IntToStr(index) + u" is out of range");
  const int start = FDocument.LineStart(index);
  FDocument.DeleteLine(index);
  FAnchor = FCaret = std::min(start, FDocument.Length());
  ShowDocumentText();
}

// Files ------------------------------------------------------------------------------------------

void TCustomRichEdit::LoadFromBytes(std::string_view bytes) {
  // With PlainText set, even RTF bytes load as text.
  if (!FPlainText && LooksLikeRtf(bytes)) {
    SetDocument(LoadRtf(bytes, FDocument.DefaultAttributes()));
    return;
  }
  // Plain text takes the control's default attributes.
  TRichDocument plain(FDocument.DefaultAttributes());
  plain.SetText(Utf8ToString(bytes));
  SetDocument(plain);
}

std::string TCustomRichEdit::SaveToBytes() const {
  return FPlainText ? StringToUtf8(FDocument.Text()) : SaveRtf(FDocument);
}

void TCustomRichEdit::LoadFromFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead);
  const int64_t size = file.Size();
  // Checked before the buffer of that size is allocated.
  if (size > MaxRichFileSize) throw EReadError(u"The file is too large for a rich edit: " + fileName);
  std::string bytes(size_t(size), '\0');
  if (size > 0) file.ReadBuffer(bytes.data(), size);
  LoadFromBytes(bytes);
}

void TCustomRichEdit::SaveToFile(const String& fileName) const { SaveFileAtomically(fileName, SaveToBytes()); }

void TCustomRichEdit::Loaded() {
  TCustomMemo::Loaded();
  // Only the first five characters are converted to test for RTF before the whole text is.
  if (!FPlainText && LooksLikeRtf(StringToAnsi(StringView(Text()).substr(0, 5)))) {
    // RTF is ASCII: its characters beyond are written as escapes, so the ANSI bytes are the text.
    SetDocument(LoadRtf(StringToAnsi(Text()), FDocument.DefaultAttributes()));
  }
}

// Attributes -------------------------------------------------------------------------------------

TRichAttributes TCustomRichEdit::SelAttributes() const {
  if (SelLength() > 0) return FDocument.AttributesAt(SelStart());
  TRichAttributes a = FDocument.InsertAttributes(FCaret);
  // Typing attributes count only at the caret they were set for.
  if (FTypingChange && FTypingAt == FCaret) FTypingChange->ApplyTo(a);
  return a;
}

void TCustomRichEdit::SetSelAttributes(const TRichAttrChange& change) {
  if (SelLength() == 0) {
    // Kept for the next character typed here.
    if (!FTypingChange || FTypingAt != FCaret) FTypingChange = TRichAttrChange();
    TRichAttrChange& t = *FTypingChange;
    // Only the fields this change sets are copied, so Bold and then Italic at one caret keep both.
    if (change.Name) t.Name = change.Name;
    if (change.Size) t.Size = change.Size;
    if (change.Bold) t.Bold = change.Bold;
    if (change.Italic) t.Italic = change.Italic;
    if (change.Underline) t.Underline = change.Underline;
    if (change.Color) t.Color = change.Color;
    FTypingAt = FCaret;
    return;
  }
  FDocument.ApplyAttributes(SelStart(), SelLength(), change);
  Invalidate();
  // Only a change to a non-empty selection fires OnSelectionChange.
  FireEvent(OnSelectionChange, this);
}

// Search -----------------------------------------------------------------------------------------

int TCustomRichEdit::FindText(StringView text, int start, int length, TSearchTypes options) const {
  const int len = FDocument.Length();
  start = std::clamp(start, 0, len);
  // Summed in 64 bits so start + length cannot overflow; start 5 and length 10 in a text of 12 end
  // at 12.
  const int end = length < 0 ? len : int(std::min<int64_t>(int64_t(start) + length, len));
  const bool matchCase = options.Contains(stMatchCase);
  // A letter is a unit whose upper and lower case differ; digits and '_' count too.
  auto isWordChar = [](char16_t c) { return c == u'_' || (c >= u'0' && c <= u'9') || UpCase(c) != LowCase(c); };
  const String& t = FDocument.Text();
  for (int p = start;;) {
    p = FDocument.Find(text, p, end, matchCase);
    if (p < 0 || !options.Contains(stWholeWord)) return p;
    const bool before = p > 0 && isWordChar(t[size_t(p - 1)]);
    const size_t after = size_t(p) + text.size();
    if (!before && !(after < t.size() && isWordChar(t[after]))) return p;
    // A match touching a word character is skipped by searching again one position on: "cat" as a
    // whole word in "catalog cat" rejects 0 (an 'a' follows) and answers 8.
    ++p;
  }
}

}  // namespace kv
