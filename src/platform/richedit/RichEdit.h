// The rich edit: a memo whose text carries attributes (TRichDocument). Typing, the selection,
// the clipboard and undo are the memo's; every change of the text is carried into the document,
// the new characters taking the attributes of the first replaced one (or of the character before
// an insertion, or the typing attributes set at the caret). The document is painted wrapped to
// the client width (WordWrap), loaded and saved as RTF, searched, and printed into a page
// rectangle on the printer in force.
//
// Sources: RichEdit.cpp (document, attributes, lines, files), RichEditView.cpp (painting, caret,
// positions), RichEditPrint.cpp (printing).
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/EnumSet.h"
#include "platform/richedit/RichDocument.h"
#include "platform/richedit/RichLayout.h"
#include "platform/stdctrls/Memo.h"

#include <optional>
#include <string>

namespace kv {

KV_ENUM(TSearchType, stWholeWord, stMatchCase)
using TSearchTypes = TEnumSet<TSearchType>;

class TCustomRichEdit : public TCustomMemo {
  KV_CLASS(TCustomRichEdit, TCustomMemo)
 public:
  explicit TCustomRichEdit(TComponent* owner);

  const TRichDocument& Document() const { return FDocument; }
  // Replaces the document (the caret goes to the start, as with a new text).
  void SetDocument(const TRichDocument& document);

  // Files and streams of RTF, or plain text (UTF-8) when PlainText is set or the bytes are not
  // RTF. Malformed RTF raises ERtfError and leaves the document as it was.
  void LoadFromBytes(std::string_view bytes);
  std::string SaveToBytes() const;
  void LoadFromFile(const String& fileName);
  // Replaces the file only when the whole document is written.
  void SaveToFile(const String& fileName) const;
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool value) { FPlainText = value; }

  // The attributes of the selection's first character (with no selection, those typing would
  // use at the caret).
  TRichAttributes SelAttributes() const;
  // Changes the selection's attributes; with no selection, the attributes of what is typed next.
  void SetSelAttributes(const TRichAttrChange& change);
  // Changes some attributes of count characters at pos (the program's change).
  void ApplyAttributes(int pos, int count, const TRichAttrChange& change);
  // Replaces count characters at pos (the program's change, ReadOnly or not); the new text takes
  // attr when given (see TRichDocument::Replace). The caret goes after the new text.
  void ReplaceRange(int pos, int count, StringView text, const TRichAttributes* attr = nullptr);

  // Replaces every occurrence of what at once (see TRichDocument::ReplaceAll); the caret goes
  // after the last replacement. Answers whether anything was replaced.
  bool ReplaceAll(StringView what, StringView with, const TRichAttrChange& change);

  // Where text begins in the span of length characters from start (-1: to the end); -1 if not.
  int FindText(StringView text, int start, int length, TSearchTypes options) const;
  // Removes line index (a paragraph) with its break; ERangeError outside the lines.
  void DeleteLine(int index);
  int LineCount() const { return FDocument.LineCount(); }
  String LineText(int index) const { return FDocument.LineText(index); }
  // The line (paragraph) holding a position.
  int LineFromChar(int pos) const { return FDocument.LineAt(pos); }

  // Lines are wrapped to the client width.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

  // Where Print lays the document out on each page, in the printer's dots.
  TRect PageRect;
  // Prints the document on the printer in force with caption as the document's title, wrapped to
  // PageRect (the printable area when PageRect is empty), page after page. Answers the number of
  // pages. A page rectangle of no width or height raises EPrinter.
  int Print(const String& caption);

  TNotifyEvent OnSelectionChange;

  // Lines declared in a resource that hold an RTF document (unless PlainText) become that
  // document; malformed RTF raises ERtfError.
  void Loaded() override;

 protected:
  void TextChanged() override;
  void FontChanged() override;
  void PaintText(TCanvas& canvas) override;
  int PositionAt(TPoint p) const override;
  void ScrollCaretIntoView() override;
  void EditKeyDown(uint16_t& key, TShiftState shift) override;
  // OnMouseWheel first; unhandled, the wheel scrolls three lines a notch.
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

 private:
  // Carries a change of the edit's text into the document.
  void SyncDocument();
  // Shows the document's text in the edit without touching the document.
  void ShowDocumentText();
  const TRichLayout& Layout() const;
  int LayoutWidth() const;

  TRichDocument FDocument;
  std::optional<TRichAttrChange> FTypingChange;  // attributes set at a caret without selection
  int FTypingAt = -1;
  bool FPlainText = false;
  bool FWordWrap = true;
  mutable TRichLayout FLayout;
};

// The rich edit as resources declare it.
class TRichEdit : public TCustomRichEdit {
  KV_CLASS(TRichEdit, TCustomRichEdit)
 public:
  using TCustomRichEdit::TCustomRichEdit;
};

}  // namespace kv
