// TCustomKVEdit: the framework's one-line edit. Beside the platform edit it has a button in its
// frame (spin halves, dots or an arrow), a lookup behind it, a rich display of its value while it
// has not the focus (the lookup item's caption and glyph), an error colour and error hint after it
// was left with a text it refuses, F1 help, a pull-down, spin steps and an Enter key that commits
// the value and presses the form's default button.
//
// Everything the edit knows about its value (kind, limits, error message, caption, required flag,
// lookup) comes through the virtual queries below; this class answers each neutrally, and the
// data-aware edits answer them from their field.
#pragma once

#include "controls/EditTypes.h"
#include "controls/NormalState.h"
#include "platform/classes/Events.h"
#include "platform/stdctrls/Edit.h"
#include "text/verdicts/ValueParse.h"

#include <cstdint>

namespace kv {

class TBitmap;
class TCustomLookUp;

class TCustomKVEdit : public TCustomEdit {
  KV_CLASS(TCustomKVEdit, TCustomEdit)
 public:
  explicit TCustomKVEdit(TComponent* owner);
  ~TCustomKVEdit() override;

  // The mouse is over the button.
  bool ButtonHot() const { return FButtonHot; }
  // Any component the application ties to the edit; cleared when it is freed.
  TComponent* LinkedComponent() const;
  void SetLinkedComponent(TComponent* value);
  // How the value is shown while the edit has not the focus.
  TDisplayStyle DisplayStyle() const { return FDisplayStyle; }
  void SetDisplayStyle(TDisplayStyle value);
  // Alignment of that display.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  // A text edit with a lookup checks its text against the lookup's captions on exit.
  bool CheckLookUpOnExit() const { return FCheckLookUpOnExit; }
  void SetCheckLookUpOnExit(bool value) { FCheckLookUpOnExit = value; }
  // Handed to the lookup when it draws the value.
  int32_t PictureWidth() const { return FPictureWidth; }
  void SetPictureWidth(int32_t value);
  // The edit's own lookup (what GetLookUp answers here); cleared when the lookup is freed.
  TCustomLookUp* LookUp() const;
  void SetLookUp(TCustomLookUp* value);
  // Pressed and hot parts of the button (ebs... bits).
  uint8_t ButtonState() const { return FButtonState; }
  // The result of the last check; true until the edit is left with a text it refuses.
  bool Valid() const { return FValid; }
  // What the edit shows while valid.
  TColor NormalColor() const { return FNormal.Color(); }
  const String& NormalHint() const { return FNormal.Hint(); }
  bool NormalShowHint() const { return FNormal.ShowHint(); }

  // Colour, hint and ShowHint back to the normal values; valid again.
  void RestoreNormalState();
  // Remembers the hint as the normal one and shows it.
  void SetNormalHint(const String& text);
  // Remembers the colour as the normal one and shows it.
  void SetNormalColor(TColor color);

  // The set-text callbacks handed to pop-up lists (see SetTextCallback).
  // Replaces the whole text by the chosen one (prefix kept, control characters as spaces) and
  // selects it; nothing when read-only or for the leave-unchanged text LF LF.
  virtual void ReplaceTextFromList(TObject* sender, const String& newText, const String& textPrefix);
  // Inserts the chosen text at the caret in place of the selection; the edit takes the focus.
  void InsertTextFromList(TObject* sender, const String& newText, const String& textPrefix);
  // ReplaceTextFromList for stmReplace, InsertTextFromList for stmInsert.
  TSetTextEvent SetTextCallback();

  // The value queries. Each answers neutrally here.
  virtual String GetErrorMessage();                  // the message shown when the text is refused: none
  virtual TColor GetErrorColor();                    // colour of a refused edit: red
  virtual TBtnStyleAll GetButtonStyle();             // the button: btnsNo
  virtual TTextBoolValues GetBooleanTexts();         // false and true texts: strings 3032 and 3031
  virtual TCustomLookUp* GetLookUp();                // the lookup behind the value: the edit's own
  virtual void Help();                               // F1: the hint as help, or the lookup's list
  virtual void ButtonClick(int x, int y, int w, int h);  // the button (screen rectangle): pull-down
  virtual void SpinUp();                             // a step up: OnUpClick, then OnAfterUpDownClick
  virtual void SpinDown();                           // a step down: OnDownClick, then OnAfterUpDownClick
  virtual uint8_t GetValueKind();                    // field kind code of the value: 0 (text)
  virtual String GetFieldCaption();                  // the value's caption: none
  virtual bool GetRequired();                        // the value may not stay blank: false
  virtual TBitmap* GetEditGlyph();                   // glyph shown beside the text (not owned)
  virtual int32_t GetLookUpItemIndex();              // the lookup item the text names: -1 when none
  virtual TObject* GetEditPicture();                 // picture shown beside the text (not owned)
  virtual TSetTextMode GetSetTextMode();             // how a chosen text is taken: stmReplace
  virtual void SetSetTextMode(TSetTextMode value);   // nothing here
  virtual TReturnStr GetLookUpReturnStr();           // which item text the lists hand back: rsCaption
  virtual void SetLookUpReturnStr(TReturnStr value); // nothing here
  virtual String GetDisplayText();                   // the text shown while not focused: Text
  // The edit must not be left with wrong data (the user is kept in it): then Enter in a refused
  // text does not press the default button. False here.
  virtual bool GetDontExitIfWrongData();

  // The button: present when the style is not btnsNo and the edit is not read-only; its
  // rectangle in window coordinates (origin at the edit's top-left corner).
  bool HasButton();
  TRect ButtonRect() const;

  TKVEditPullDownEvent OnPullDown;
  TGetGlyphEvent OnGetGlyph;
  TGetGlyphEvent OnGetPicture;
  TKVEditHelpEvent OnHelp;
  TNotifyEvent OnAfterExit;
  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;
  TNotifyEvent OnAfterUpDownClick;

  void Loaded() override;

 protected:
  void WndProc(TMessage& message) override;
  void Dispatch(TMessage& message) override;
  void EditKeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void DoEnter() override;
  void DoExit() override;
  void Change() override;
  void Paint() override;
  void NCCalcSize(TRect& clientInWindow) override;
  void NCPaint(TCanvas& canvas) override;
  intptr_t NCHitTest(TPoint screenPos) override;
  void Timer(uintptr_t id) override;
  void ParentShowHintChanged() override;
  void HintShow(TMessage& message) override;

  // The check made when the edit is left (messages of the readers off meanwhile): sets Valid and
  // the error colour and hint. Kinds it cannot judge (numbers) set FCheckPending for a descendant
  // that overrides it and calls the base first.
  virtual void CheckOnExit();
  // Whether the text names an item of the lookup by caption (a blank text does); sets the hint of
  // string 2741 when it does not and there is no error message.
  bool CheckLookUpText();
  // Marks the edit refused: error colour, ShowHint on, the error message as hint when there is one.
  void ShowInvalidState();
  // Paints the value while not focused (caption, glyph or the lookup item).
  virtual void PaintValue(TCanvas& canvas);
  // The button's press, release and the mouse over it, in window coordinates.
  void ButtonMouseDown(TPoint windowPoint);
  void ButtonMouseUp();
  void ButtonMouseMove(TPoint windowPoint);
  // Repaints the frame (where the button lies).
  void InvalidateButton();
  // Presses the form's default button, or hands Enter to the parent when there is none.
  void PressDefaultButton();

  bool FCheckPending = false;  // the exit check left the value to a descendant
  bool FValid = true;

 private:
  void SpinPressedPart();
  void StopRepeat();
  void SetButtonState(uint8_t value);
  int HotPartAt(TPoint windowPoint);

  bool FButtonHot = false;
  TComponentRef<TComponent> FLinkedComponent{this};
  TDisplayStyle FDisplayStyle = dsCaption;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FCheckLookUpOnExit = false;
  int32_t FPictureWidth = 0;
  TComponentRef<TCustomLookUp> FLookUp{this};
  uint8_t FButtonState = 0;
  bool FRepeating = false;       // the repeat timer runs
  bool FSelectOnClick = false;   // the next left click selects all text
  bool FEnterRefused = false;    // Enter found a refused text the edit must not be left with
  TNormalState FNormal;
};

}  // namespace kv
