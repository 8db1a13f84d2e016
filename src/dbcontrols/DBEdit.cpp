#include "dbcontrols/DBEdit.h"

#include "data/BooleanField.h"
#include "data/FormulaField.h"
#include "dbcontrols/DBEditPublish.h"
#include "lookups/CustomLookUp.h"
#include "lookups/LookUpItem.h"
#include "platform/app/Application.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/StdTypes.h"
#include "text/verdicts/CheckResult.h"

namespace kv {

KV_REGISTER(TKVDBEdit) {
  using T = TKVDBEdit;
  PublishTextBinding(P);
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

TKVDBEdit::TKVDBEdit(TComponent* owner) : TKVDBTextControl(owner) {
  // Shown only by a refresh from a field.
  SetVisible(false);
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
  FinishValueRefresh(*field);
}

void TKVDBEdit::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  ApplyTextProperties(*field);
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
  TKVDBTextControl::ClearForDesign();
  FFieldEditText.clear();
}

void TKVDBEdit::BindingChanged(TCustomKVField* field) {
  TKVDBTextControl::BindingChanged(field);
  if (field && field->GetBackGroundColor() != clDefault) SetNormalColor(ScreenColor(field->GetBackGroundColor()));
}

// ---- Focus and typing ---------------------------------------------------------------------------------

void TKVDBEdit::DoEnter() {
  const bool writeOnChange = SetFieldDataOnChange();
  SetSetFieldDataOnChange(false);
  TKVDBTextControl::DoEnter();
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
  TKVDBTextControl::Change();
  if (!NoteUserChange() || !SetFieldDataOnChange()) return;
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
  if (IsDestroying()) return TKVDBTextControl::DoExit();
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
  TKVDBTextControl::DoExit();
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
  TKVDBTextControl::Paint();
  PaintPlaceholder(1, 2000, true, 0, Alignment());
}

// ---- The base edit's queries ---------------------------------------------------------------------------

TBtnStyleAll TKVDBEdit::GetButtonStyle() {
  TCustomKVField* field = GetBoundField();
  if (!field) return TKVDBTextControl::GetButtonStyle();
  return field->Calculated() && field->ReadOnly() ? btnsNo : field->BtnStyle();
}

TCustomLookUp* TKVDBEdit::GetLookUp() {
  TCustomKVField* field = GetBoundField();
  return field && field->LookUp() ? field->LookUp() : TKVDBTextControl::GetLookUp();
}

TTextBoolValues TKVDBEdit::GetBooleanTexts() {
  auto* boolean = dynamic_cast<TCustomBooleanField*>(GetBoundField());
  return boolean ? boolean->Texts() : TKVDBTextControl::GetBooleanTexts();
}

TBitmap* TKVDBEdit::GetEditGlyph() {
  TCustomKVField* field = GetBoundField();
  if (!field) return TKVDBTextControl::GetEditGlyph();
  TBitmap* glyph = nullptr;
  bool useDefault = true;
  if (FireEvent(OnGetGlyph, this, glyph, useDefault)) {
    if (!useDefault) return glyph;
    // The handler may have unbound the edit.
    if (!(field = GetBoundField())) return glyph;
  }
  if (TCustomLookUp* lookUp = field->LookUp()) {
    const String text = Text();
    int32_t index = -1;
    switch (field->LookUpReturnStr()) {
      case rsCaption: index = lookUp->IndexOfCaption(text); break;
      case rsHint: index = lookUp->IndexOfHint(text); break;
      case rsId: index = lookUp->IndexOfIdText(text); break;
      case rsIdStr: index = lookUp->IndexOfIdStr(text); break;
      default: break;  // rsNo: the text names no item
    }
    // IndexOfHint answers UNDEFINED_INT for none: only a real position names an item.
    if (index >= 0 && index < lookUp->GetCount())
      if (TCustomLookUpItem* item = lookUp->GetItem(index))
        if (TBitmap* found = item->GetLookUpGlyph()) glyph = found;
  }
  return glyph ? glyph : field->GetGlyph();
}

void TKVDBEdit::ButtonClick(int x, int y, int w, int h) {
  if (ReadOnly()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return TKVDBTextControl::ButtonClick(x, y, w, h);
  if (CanFocus() && !Focused()) SetFocus();
  Application.ProcessMessages();
  field = GetBoundField();  // pending messages may have unbound it
  if (field && field->DoPullDown(this, Text(), x, y, w, h, SetTextCallback())) return;
  TKVDBTextControl::ButtonClick(x, y, w, h);
}

int32_t TKVDBEdit::GetLookUpItemIndex() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetLookUpItemIndex() : TKVDBTextControl::GetLookUpItemIndex();
}

TSetTextMode TKVDBEdit::GetSetTextMode() {
  TCustomKVField* field = GetBoundField();
  return field ? field->SetTextMode() : TKVDBTextControl::GetSetTextMode();
}

void TKVDBEdit::SetSetTextMode(TSetTextMode value) {
  if (TCustomKVField* field = GetBoundField()) field->SetSetTextMode(value);
}

TReturnStr TKVDBEdit::GetLookUpReturnStr() {
  TCustomKVField* field = GetBoundField();
  return field ? field->LookUpReturnStr() : TKVDBTextControl::GetLookUpReturnStr();
}

bool TKVDBEdit::GetDontExitIfWrongData() {
  TCustomKVField* field = GetBoundField();
  return field ? field->DontExitControlIfWrongData() : TKVDBTextControl::GetDontExitIfWrongData();
}

double TKVDBEdit::GetMinValue() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetMinValue() : TKVDBTextControl::GetMinValue();
}

double TKVDBEdit::GetMaxValue() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetMaxValue() : TKVDBTextControl::GetMaxValue();
}

double TKVDBEdit::GetIncrement() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetIncrement() : TKVDBTextControl::GetIncrement();
}

bool TKVDBEdit::CheckEditValue(bool showMessages, int quiet) {
  // The required check calls this one back for the value itself.
  if (FCheckingRequired) return TKVDBTextControl::CheckEditValue(showMessages, quiet);
  TCustomKVField* field = GetBoundField();
  if (!field || !field->Required()) return TKVDBTextControl::CheckEditValue(showMessages, quiet);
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
