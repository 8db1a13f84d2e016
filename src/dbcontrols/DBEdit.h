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
#include "dbcontrols/DBEditShared.h"

namespace kv {

class TKVDBEdit : public TKVDBTextControl<TKVCustomNumEdit> {
  KV_CLASS(TKVDBEdit, TKVDBTextControl<TKVCustomNumEdit>)
 public:
  explicit TKVDBEdit(TComponent* owner);

  // The bound field is a formula field with FormulaEnabled: the edit edits the formula.
  bool FormulaMode() const { return FFormulaMode; }

  void UpdateControlValue() override;
  void UpdateControlProperties() override;

  // The base edit's queries, answered from the bound field (the base's answer without one).
  TBtnStyleAll GetButtonStyle() override;
  TCustomLookUp* GetLookUp() override;
  // A Boolean field's own two display texts; other fields: the base's texts.
  TTextBoolValues GetBooleanTexts() override;
  // OnGetGlyph first; then the glyph of the field's lookup item the text names (by the field's
  // LookUpReturnStr); still none: the field's glyph.
  TBitmap* GetEditGlyph() override;
  void ButtonClick(int x, int y, int w, int h) override;
  int32_t GetLookUpItemIndex() override;
  TSetTextMode GetSetTextMode() override;
  void SetSetTextMode(TSetTextMode value) override;
  TReturnStr GetLookUpReturnStr() override;
  bool GetDontExitIfWrongData() override;
  double GetMinValue() override;
  double GetMaxValue() override;
  double GetIncrement() override;
  bool CheckEditValue(bool showMessages, int quiet) override;

 protected:
  void BindingChanged(TCustomKVField* field) override;
  void WriteToField(TCustomKVField& field) override;
  void ClearForDesign() override;
  void DoEnter() override;
  void DoExit() override;
  void Change() override;
  void Paint() override;

 private:
  // Focused, and not on the way out (the focus moves on when DoExit has run).
  bool HasFocusNow() const { return Focused() && !FExiting; }
  // The field's loaded colours (the edit's colours while focused).
  void ApplyEditColors(TCustomKVField& field);

  String FFieldEditText;           // the field's plain text (its formula in formula mode)
  bool FFormulaMode = false;
  bool FSuppressRefresh = false;   // a change-triggered write runs: its refresh would reset the typing
  bool FCheckingRequired = false;  // CheckRequiredValue runs (it asks CheckEditValue back)
  bool FExiting = false;           // DoExit refreshes: the edit counts as not focused
};

}  // namespace kv
