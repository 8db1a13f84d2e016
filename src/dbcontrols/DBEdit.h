// TKVDBEdit: the one-line edit of a field. While not focused it shows the field's value in the
// field's display style and colours; focused it shows the plain text (the formula of a formula
// field) in the field's loaded colours, and an empty edit shows the field's default value in green
// as a placeholder. Leaving it writes the text back (SetFieldDataOnExit), or every change does
// (SetFieldDataOnChange).
//
// Leaving with a text the field refuses: when the field must not be left with wrong data
// (DontExitControlIfWrongData) the field's own verdict is asked first (its class's numeric,
// Boolean and lookup checks and its OnCheckText); a refusal writes nothing, shows the verdict's
// message in the error box, keeps the focus in the edit and fires no OnControlExit. Otherwise the
// text is written (the field decides what it stores) and the edit shows the error colour and the
// message as its hint until its next refresh or a valid exit.
#pragma once

#include "controls/NumEdit.h"
#include "dbcontrols/DBControl.h"

namespace kv {

class TKVDBEdit : public TKVDBControl<TKVCustomNumEdit> {
  KV_CLASS(TKVDBEdit, TKVDBControl<TKVCustomNumEdit>)
 public:
  explicit TKVDBEdit(TComponent* owner);

  // Set by every properties refresh while the field holds its default; cleared by the first text
  // change. While set, exit and change write nothing.
  bool ShowsDefault() const { return FShowsDefault; }
  // The bound field is a formula field with FormulaEnabled: the edit edits the formula.
  bool FormulaMode() const { return FFormulaMode; }
  // Between enter and exit.
  bool Editing() const { return FEditing; }

  void UpdateControlValue() override;
  void UpdateControlProperties() override;

  // The base edit's queries, answered from the bound field (the base's answer without one).
  String GetErrorMessage() override;
  TColor GetErrorColor() override;
  TBtnStyleAll GetButtonStyle() override;
  TCustomLookUp* GetLookUp() override;
  void Help() override;
  void ButtonClick(int x, int y, int w, int h) override;
  uint8_t GetValueKind() override;
  String GetFieldCaption() override;
  bool GetRequired() override;
  int32_t GetLookUpItemIndex() override;
  TSetTextMode GetSetTextMode() override;
  void SetSetTextMode(TSetTextMode value) override;
  TReturnStr GetLookUpReturnStr() override;
  String GetDisplayText() override;
  bool GetDontExitIfWrongData() override;
  double GetMinValue() override;
  double GetMaxValue() override;
  double GetIncrement() override;
  bool CheckEditValue(bool showMessages, int quiet) override;

 protected:
  void BindingChanged(TCustomKVField* field) override;
  void WriteToField(TCustomKVField& field) override;
  bool ShowsDefaultUnchanged() const override { return FShowsDefault; }
  void ClearForDesign() override;
  void DoEnter() override;
  void DoExit() override;
  void Change() override;
  void Paint() override;

 private:
  // Sets the text as the program (no ShowsDefault change, no write); nothing when it is the same.
  void ShowText(const String& text);
  // Focused, and not on the way out (the focus moves on when DoExit has run).
  bool HasFocusNow() const { return Focused() && !FExiting; }
  // The field's loaded colours (the edit's colours while focused).
  void ApplyEditColors(TCustomKVField& field);

  String FFieldEditText;         // the field's plain text (its formula in formula mode)
  bool FFormulaMode = false;
  bool FEditing = false;
  bool FSuppressRefresh = false;  // a change-triggered write runs: its refresh would reset the typing
  bool FProgramText = false;     // the program sets the text: not the user's change
  bool FShowsDefault = false;
  bool FCheckingRequired = false;
  bool FExiting = false;  // DoExit refreshes: the edit counts as not focused  // CheckRequiredValue runs (it asks CheckEditValue back)
};

}  // namespace kv
