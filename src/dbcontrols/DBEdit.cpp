#include "dbcontrols/DBEdit.h"

#include "data/BooleanField.h"
#include "data/FormulaField.h"
#include "platform/app/Application.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/StdTypes.h"
#include "text/markup/MarkupDraw.h"
#include "text/verdicts/CheckResult.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TKVDBEdit) {
  using T = TKVDBEdit;
  // Created hidden: a refresh from a field shows it.
  P.Boolean(u"Visible", &T::Visible, &T::SetVisible).Default(false);
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnChange", &T::SetFieldDataOnChange, &T::SetSetFieldDataOnChange).Default(false);
  P.Boolean(u"FieldAlignment", &T::FieldAlignment, &T::SetFieldAlignment).Default(true);
  P.Boolean(u"FieldDisplayStyle", &T::FieldDisplayStyle, &T::SetFieldDisplayStyle).Default(true);
  // Taken from the field while FieldDisplayStyle and FieldAlignment: no default of their own.
  P.Enum(u"DisplayStyle", &T::DisplayStyle, &T::SetDisplayStyle);
  P.Enum(u"Alignment", AlignmentEnumInfo(), &T::Alignment, &T::SetAlignment);
  P.Boolean(u"AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(true);
  P.Enum(u"BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
  P.Boolean(u"HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  P.Integer(u"PasswordChar", &T::PasswordChar, &T::SetPasswordChar).Default(0);
  P.String(u"Text", &T::Text, &T::SetText).Default(u"");
  P.Event(u"OnChange", &T::OnChange);
  P.Event(u"OnAfterExit", &T::OnAfterExit);
  P.Event(u"OnUpClick", &T::OnUpClick);
  P.Event(u"OnDownClick", &T::OnDownClick);
  P.Event(u"OnAfterUpDownClick", &T::OnAfterUpDownClick);
  P.Event(u"OnGetGlyph", &T::OnGetGlyph);
}

TKVDBEdit::TKVDBEdit(TComponent* owner) : TKVDBControl(owner) {
  // Shown only by a refresh from a field.
  SetVisible(false);
}

void TKVDBEdit::ShowText(const String& text) {
  if (text == Text()) return;
  const bool was = FProgramText;
  FProgramText = true;
  try {
    SetText(text);
  } catch (...) {
    FProgramText = was;
    throw;
  }
  FProgramText = was;
}

void TKVDBEdit::ApplyEditColors(TCustomKVField& field) {
  SetColor(field.GetEditBackgroundColor());
  Font().SetColor(field.GetEditFontColor());
}

// ---- Refresh ----------------------------------------------------------------------------------------

void TKVDBEdit::UpdateControlValue() {
  if (FSuppressRefresh || RefreshBlocked()) return;
  // Setting the text must not write it back.
  const bool writeOnChange = SetFieldDataOnChange();
  SetSetFieldDataOnChange(false);
  struct TRestore {
    TKVDBEdit* Edit;
    bool Value;
    ~TRestore() { Edit->SetSetFieldDataOnChange(Value); }
  } restore{this, writeOnChange};
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  auto* formula = dynamic_cast<TKVFormulaField*>(field);
  if (field->IsDefaultValue()) {
    FFieldEditText.clear();
    ShowText(HasFocusNow() ? String() : WithoutTrailingBlanks(field->GetTextByDisplayStyle(field->DisplayStyle())));
  } else {
    FFieldEditText = formula ? formula->GetFormulaText() : field->GetText();
    ShowText(WithoutTrailingBlanks(HasFocusNow() && FFormulaMode ? FFieldEditText
                                                             : field->GetTextByDisplayStyle(field->DisplayStyle())));
  }
  SetCharCase(field->CharCase());
  FEditing = false;
  UpdateControlProperties();
}

void TKVDBEdit::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  SetHelpContext(field->HelpContext());
  SetMaxLength(ControlMaxLength(*field));
  if (ReadOnly() != field->ReadOnly()) SetReadOnly(field->ReadOnly());
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
  FShowsDefault = field->IsDefaultValue();
  RestoreNormalState();
  if (FieldDisplayStyle()) SetDisplayStyle(field->DisplayStyle());
  SetNormalColor(field->GetDisplayBackgroundColor());
  // Focused, the edit keeps the colours it took on entering.
  if (FieldDisplayStyle() && Valid()) {
    if (HasFocusNow())
      ApplyEditColors(*field);
    else
      ApplyDisplayColors(*field);
  }
  if (FieldAlignment()) SetAlignment(ControlAlignment(field->Alignment()));
  auto* formula = dynamic_cast<TKVFormulaField*>(field);
  FFormulaMode = formula && formula->FormulaEnabled();
  Invalidate();
}

void TKVDBEdit::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  ShowText(String());
  FFieldEditText.clear();
  SetMaxLength(0);
}

void TKVDBEdit::BindingChanged(TCustomKVField* field) {
  // The reference is the hint an error replaces for a while and gives back.
  SetNormalHint(field ? TKVDBControl::Hint() : String());
  if (field && field->GetBackGroundColor() != clDefault) SetNormalColor(ScreenColor(field->GetBackGroundColor()));
}

// ---- Focus and typing ---------------------------------------------------------------------------------

void TKVDBEdit::DoEnter() {
  const bool writeOnChange = SetFieldDataOnChange();
  SetSetFieldDataOnChange(false);
  TKVDBControl::DoEnter();
  FEditing = true;
  TCustomKVField* field = GetBoundField();
  // A default is shown as the placeholder: the edit itself is empty.
  if (field && FShowsDefault)
    ShowText(String());
  else if (FFormulaMode || (field && field->GetFieldKind() == fkString))
    ShowText(FFieldEditText);
  SetSetFieldDataOnChange(writeOnChange);
  if (field) {
    ApplyEditColors(*field);
    NotifyFieldEnter();
  }
}

void TKVDBEdit::Change() {
  TKVDBControl::Change();
  if (FProgramText) return;
  TCustomKVField* field = GetBoundField();
  // The placeholder comes and goes with the first character.
  if (Focused() && Trim(Text()).size() <= 1 && field && !IsBlank(field->GetDisplayText())) Invalidate();
  FShowsDefault = false;
  if (!SetFieldDataOnChange()) return;
  FFieldEditText = Text();
  const bool was = FSuppressRefresh;
  FSuppressRefresh = true;
  try {
    UpdateFieldFromControl();
  } catch (...) {
    FSuppressRefresh = was;
    throw;
  }
  FSuppressRefresh = was;
  Application.ProcessMessages();
}

void TKVDBEdit::DoExit() {
  if (IsDestroying()) return TKVDBControl::DoExit();
  TCustomKVField* field = GetBoundField();
  const bool mustNotLeave = field && field->DontExitControlIfWrongData();
  // 1. The field's own verdict first (its class's checks and OnCheckText), when it has a rule of
  //    its own or must not be left with wrong data. A default shown untouched is not judged.
  // A refusal that kept the user here is judged again: the text may have been mended.
  FValid = true;
  bool judged = false;
  String errorText;
  if (field && !FShowsDefault && (field->OnCheckText || mustNotLeave)) {
    const String text = Text();
    const uint8_t verdict = field->CheckText(text, false, false);
    ShowText(text);
    judged = true;
    FValid = verdict == 0;
    if (!FValid) CheckResult().GetMessage(errorText);
  }
  if (!FValid && mustNotLeave) {
    // Nothing is written; the verdict's message in the box; the user stays.
    if (IsBlank(errorText)) errorText = GetErrorMessage();
    if (!IsBlank(errorText)) SetHint(errorText);
    SetColor(GetErrorColor());
    ShowError(IsBlank(errorText) ? Text() : errorText);
    if (CanFocus()) SetFocus();
    return;
  }
  // 2. The base exit (its own checks); the verdict of step 1 stands when it was made.
  FFieldEditText = Text();
  const bool verdict = FValid;
  TKVDBControl::DoExit();
  if (judged) FValid = verdict;
  const bool valid = FValid;
  // A refusal by the edit's own checks writes nothing either when the field must not take it.
  if (SetFieldDataOnExit() && (valid || !mustNotLeave)) {
    FExiting = true;
    UpdateFieldFromControl();
    FExiting = false;
  }
  // The refresh after the write does not take back the refusal: it stands until a valid exit.
  FValid = valid;
  field = GetBoundField();  // the write may have unbound it
  // 3. Refused.
  if (!FValid) {
    if (!IsBlank(errorText)) SetHint(errorText);
    if (field && field->DontExitControlIfWrongData()) {
      ShowError(Hint());
      if (CanFocus()) SetFocus();
      return;
    }
    SetColor(GetErrorColor());
    SetShowHint(true);
  }
  // 4. Left.
  if (field) {
    Font().SetColor(field->GetDisplayFontColor());
    if (FValid) {
      SetColor(field->GetDisplayBackgroundColor());
      SetHint(NormalHint());
    }
    NotifyFieldExit();
  }
  FEditing = false;
  // A default passed through untouched is shown as the default again.
  if (field && FShowsDefault) {
    FExiting = true;
    UpdateControlValue();
    FExiting = false;
  }
  Invalidate();
}

// ---- Write-back ----------------------------------------------------------------------------------------

void TKVDBEdit::WriteToField(TCustomKVField& field) {
  const String text = Focused() || !FFormulaMode ? Text() : FFieldEditText;
  const uint8_t kind = field.GetFieldKind();
  if (kind == fkString) {
    field.SetText(text);
  } else if (kind == fkLookUp) {
    field.SetText(field.CheckText(text, false, false) != 0 ? String() : text);
  } else if (auto* formula = dynamic_cast<TKVFormulaField*>(&field)) {
    if (CheckEditValueNow(false))
      formula->SetTextAndFormula(text);
    else
      formula->SetText(text);
  } else if (field.Is<TCustomBooleanField>()) {
    field.SetText(text);
  }
  FEditing = false;
}

// ---- Painting ------------------------------------------------------------------------------------------

void TKVDBEdit::Paint() {
  TKVDBControl::Paint();
  if (!Focused() || !IsBlank(Text())) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  const String shown = field->GetDisplayText();
  if (IsBlank(shown)) return;
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, std::min(r.Bottom - 1, 2000)};
  c.SetFont(Font());
  c.Font().SetColor(PlaceholderColor);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  DrawMarkupText(c, Trim(shown), r, 1, 0, Alignment());
}

// ---- The base edit's queries ---------------------------------------------------------------------------

String TKVDBEdit::GetErrorMessage() {
  TCustomKVField* field = GetBoundField();
  return field ? field->ErrorMsg() : TKVDBControl::GetErrorMessage();
}

TColor TKVDBEdit::GetErrorColor() {
  TCustomKVField* field = GetBoundField();
  return field ? field->ErrorColor() : TKVDBControl::GetErrorColor();
}

TBtnStyleAll TKVDBEdit::GetButtonStyle() {
  TCustomKVField* field = GetBoundField();
  if (!field) return TKVDBControl::GetButtonStyle();
  return field->Calculated() && field->ReadOnly() ? btnsNo : field->BtnStyle();
}

TCustomLookUp* TKVDBEdit::GetLookUp() {
  TCustomKVField* field = GetBoundField();
  return field && field->LookUp() ? field->LookUp() : TKVDBControl::GetLookUp();
}

void TKVDBEdit::Help() {
  TCustomKVField* field = GetBoundField();
  if (field && field->DoHelp(this, Text(), SetTextCallback())) return;
  TKVDBControl::Help();
}

void TKVDBEdit::ButtonClick(int x, int y, int w, int h) {
  if (ReadOnly()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return TKVDBControl::ButtonClick(x, y, w, h);
  if (CanFocus() && !Focused()) SetFocus();
  Application.ProcessMessages();
  field = GetBoundField();  // pending messages may have unbound it
  if (field && field->DoPullDown(this, Text(), x, y, w, h, SetTextCallback())) return;
  TKVDBControl::ButtonClick(x, y, w, h);
}

uint8_t TKVDBEdit::GetValueKind() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetFieldKind() : 0;
}

String TKVDBEdit::GetFieldCaption() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetCaption() : String();
}

bool TKVDBEdit::GetRequired() {
  TCustomKVField* field = GetBoundField();
  return field && field->Required();
}

int32_t TKVDBEdit::GetLookUpItemIndex() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetLookUpItemIndex() : TKVDBControl::GetLookUpItemIndex();
}

TSetTextMode TKVDBEdit::GetSetTextMode() {
  TCustomKVField* field = GetBoundField();
  return field ? field->SetTextMode() : TKVDBControl::GetSetTextMode();
}

void TKVDBEdit::SetSetTextMode(TSetTextMode value) {
  if (TCustomKVField* field = GetBoundField()) field->SetSetTextMode(value);
}

TReturnStr TKVDBEdit::GetLookUpReturnStr() {
  TCustomKVField* field = GetBoundField();
  return field ? field->LookUpReturnStr() : TKVDBControl::GetLookUpReturnStr();
}

String TKVDBEdit::GetDisplayText() {
  TCustomKVField* field = GetBoundField();
  if (field && !FEditing) return field->GetTextByDisplayStyle(DisplayStyle());
  return TKVDBControl::GetDisplayText();
}

bool TKVDBEdit::GetDontExitIfWrongData() {
  TCustomKVField* field = GetBoundField();
  return field ? field->DontExitControlIfWrongData() : TKVDBControl::GetDontExitIfWrongData();
}

double TKVDBEdit::GetMinValue() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetMinValue() : TKVDBControl::GetMinValue();
}

double TKVDBEdit::GetMaxValue() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetMaxValue() : TKVDBControl::GetMaxValue();
}

double TKVDBEdit::GetIncrement() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetIncrement() : TKVDBControl::GetIncrement();
}

bool TKVDBEdit::CheckEditValue(bool showMessages, int quiet) {
  // The required check calls this one back for the value itself.
  if (FCheckingRequired) return TKVDBControl::CheckEditValue(showMessages, quiet);
  TCustomKVField* field = GetBoundField();
  if (!field || !field->Required()) return TKVDBControl::CheckEditValue(showMessages, quiet);
  FCheckingRequired = true;
  try {
    const bool ok = CheckRequiredValue(showMessages, quiet);
    FCheckingRequired = false;
    return ok;
  } catch (...) {
    FCheckingRequired = false;
    throw;
  }
}

}  // namespace kv
