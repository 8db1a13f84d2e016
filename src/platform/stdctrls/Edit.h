// The edit: one line of text the user types into, with a selection, a caret, an undo step and
// the clipboard. TCustomMemo (Memo.h) makes it many lines.
//
// Everything that changes the text by hand goes through messages, so a descendant that handles
// WM_CUT, WM_PASTE, WM_CLEAR or WM_UNDO (to refuse a paste, say) sees the keyboard's Ctrl+X, Ctrl+V,
// Shift+Insert and Ctrl+Z as well as calls of CutToClipboard and the like.
//
// Text set by the program replaces the text, puts the caret at the start and clears Modified; the
// user's changes set Modified. Every change fires OnChange (Change). MaxLength limits what the user
// types and pastes (the program may set a longer text), CharCase folds what is typed, pasted or set,
// ReadOnly refuses the user's changes but keeps selecting and copying.
#pragma once

#include "platform/controls/CustomControl.h"
#include "platform/controls/Form.h"
#include "platform/stdctrls/StdTypes.h"

namespace kv {

// Edit messages with the platform's values.
constexpr uint32_t EM_GETSEL = 0x00B0;        // WParam, LParam: uint32_t* start and end (optional); Result start | end << 16
constexpr uint32_t EM_SETSEL = 0x00B1;        // WParam start, LParam end (-1: to the end); start -1 removes the selection
constexpr uint32_t EM_GETMODIFY = 0x00B8;
constexpr uint32_t EM_SETMODIFY = 0x00B9;     // WParam the flag
constexpr uint32_t EM_REPLACESEL = 0x00C2;    // WParam can undo, LParam const char16_t* (zero-terminated)
constexpr uint32_t EM_LIMITTEXT = 0x00C5;     // WParam the limit, 0 none
constexpr uint32_t EM_CANUNDO = 0x00C6;
constexpr uint32_t EM_UNDO = 0x00C7;
constexpr uint32_t EM_SETREADONLY = 0x00CF;   // WParam the flag
constexpr uint32_t EM_EMPTYUNDOBUFFER = 0x00CD;

class TCustomEdit : public TCustomControl {
  KV_CLASS(TCustomEdit, TCustomControl)
 public:
  explicit TCustomEdit(TComponent* owner);

  void SetText(const String& value) override;

  int MaxLength() const { return FMaxLength; }
  // 0: no limit. The text already there is kept.
  void SetMaxLength(int value);
  TEditCharCase CharCase() const { return FCharCase; }
  // Folds the text there now as well.
  void SetCharCase(TEditCharCase value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  // Select the whole text when the focus arrives from the keyboard.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }
  // Hide the selection while the edit has not the focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  // Shown in place of each character when not 0.
  char16_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char16_t value);
  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }

  // The selection. SelStart is where it starts, SelLength how many characters it covers; setting
  // SelStart removes the selection and puts the caret there.
  int SelStart() const;
  void SetSelStart(int value);
  int SelLength() const;
  void SetSelLength(int value);
  String SelText() const;
  // Replaces the selection (the user's way: an undo step, Modified, OnChange).
  void SetSelText(const String& value);
  void SelectAll();
  // Where the caret stands (the moving end of the selection).
  int CaretPos() const { return FCaret; }

  // Clipboard and undo, through WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and WM_UNDO.
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  void ClearSelection();
  void Undo();
  bool CanUndo() const { return FCanUndo; }
  void ClearUndo() { FCanUndo = false; }
  void Clear() { SetText(u""); }

  TNotifyEvent OnChange;

 protected:
  // Fires OnChange after every change of the text.
  virtual void Change();
  void TextChanged() override;
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void DblClick() override;
  void DoEnter() override;
  void DoExit() override;
  void Paint() override;
  void NCCalcSize(TRect& clientInWindow) override;
  void NCPaint(TCanvas& canvas) override;
  void EnabledChanged() override;

  // Multi-line descendants: whether Enter and line breaks belong to the text.
  virtual bool MultiLine() const { return false; }
  // Paints the text, the selection and the caret inside the client area.
  virtual void PaintText(TCanvas& canvas);
  // The character position under a client point.
  virtual int PositionAt(TPoint p) const;
  // Moves the caret (keeping the anchor when extend) and scrolls it into view.
  void MoveCaret(int pos, bool extend);
  // The user's replacement of the selection by text: MaxLength and CharCase applied, an undo step,
  // Modified and OnChange. Answers false when nothing could be inserted.
  bool ReplaceSelection(String text, bool byUser);
  // The text as shown (password characters in place of the text).
  String DisplayText() const;
  // Width of the first count characters as shown.
  int PrefixWidth(StringView text, int count) const;
  // Keeps the caret inside the visible part.
  virtual void ScrollCaretIntoView();
  // Folds a text by CharCase.
  String ApplyCharCase(StringView text) const;
  // What the edit does with a key after OnKeyDown left it (caret, deletion, clipboard keys).
  virtual void EditKeyDown(uint16_t& key, TShiftState shift);
  // What a character typed does (editing keys, Ctrl+letters, text); false for the ones it ignores.
  bool CharAction(char16_t ch);
  // Stores text as the control's text without the program-set rules (caret, Modified).
  void StoreText(const String& text);

  int FAnchor = 0;
  int FCaret = 0;
  int FScrollX = 0;
  int FScrollY = 0;

 private:
  void DoCut();
  void DoCopy();
  void DoPaste();
  void DoClear();
  void DoUndo();

  int FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  bool FReadOnly = false;
  bool FAutoSelect = true;
  bool FHideSelection = true;
  TBorderStyle FBorderStyle = bsSingle;
  char16_t FPasswordChar = 0;
  bool FModified = false;
  bool FStoring = false;
  bool FMouseFocus = false;
  bool FCanUndo = false;
  char16_t FSkipChar = 0;  // the character of the last key that acted already
  String FUndoText;
  int FUndoCaret = 0;
};

class TEdit : public TCustomEdit {
  KV_CLASS(TEdit, TCustomEdit)
 public:
  using TCustomEdit::TCustomEdit;
};

}  // namespace kv
