// TKVCustomMemo: the framework's memo. Beside the platform memo it has the edit's error colour
// and hint, F1 help from its hint, a pull-down and help hooks, and a check that it is not blank.
#pragma once

#include "controls/EditTypes.h"
#include "controls/NormalState.h"
#include "platform/stdctrls/Memo.h"

#include <cstdint>

namespace kv {

class TKVCustomMemo : public TCustomMemo {
  KV_CLASS(TKVCustomMemo, TCustomMemo)
 public:
  explicit TKVCustomMemo(TComponent* owner);

  // The result of the last check; true until the memo is marked refused.
  bool Valid() const { return FValid; }
  TDisplayStyle DisplayStyle() const { return FDisplayStyle; }
  TColor NormalColor() const { return FNormal.Color(); }
  const String& NormalHint() const { return FNormal.Hint(); }
  bool NormalShowHint() const { return FNormal.ShowHint(); }

  // Colour, hint and ShowHint back to the normal values; valid again.
  void RestoreNormalState();
  void SetNormalHint(const String& text);
  void SetNormalColor(TColor color);

  // The value queries and hooks; each answers neutrally here.
  virtual void Help();                                 // F1: the hint as help
  virtual void ButtonClick(int x, int y, int w, int h);  // pull-down: OnPullDown, else Help
  virtual String GetErrorMessage();                    // none
  virtual TColor GetErrorColor();                      // red
  virtual TSetTextMode GetSetTextMode();               // stmReplace
  virtual void SetSetTextMode(TSetTextMode value);     // nothing here
  virtual void SetDisplayStyle(TDisplayStyle value);   // stores and repaints
  virtual uint8_t GetValueKind();                      // 0 (text)
  virtual String GetFieldCaption();                    // none
  virtual bool GetRequired();                          // false
  virtual String GetDisplayText();                     // the Text

  // Whether the text is not blank; with showMessages a blank text shows string 2737 and the memo
  // is brought into view and focused.
  bool CheckNotBlank(bool showMessages);
  // Beeps and marks the memo refused: error colour, ShowHint on, the error message as hint.
  void ShowError();

  // The set-text callbacks handed to lists: replace the whole text, or insert at the caret.
  void ReplaceTextFromList(TObject* sender, const String& newText, const String& textPrefix);
  void InsertTextFromList(TObject* sender, const String& newText, const String& textPrefix);
  TSetTextEvent SetTextCallback();

  TKVEditPullDownEvent OnPullDown;
  TKVEditHelpEvent OnHelp;

  void Loaded() override;

 protected:
  void EditKeyDown(uint16_t& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void HintShow(TMessage& message) override;
  void ParentShowHintChanged() override;

  bool FValid = true;

 private:
  TDisplayStyle FDisplayStyle = dsCaption;
  TNormalState FNormal;
};

}  // namespace kv
