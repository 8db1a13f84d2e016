#include "dbcontrols/DBMemo.h"

#include "platform/app/Application.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/StdTypes.h"
#include "text/markup/MarkupDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TKVDBMemo) {
  using T = TKVDBMemo;
  // Created hidden: a refresh from a field shows it.
  P.Boolean(u"Visible", &T::Visible, &T::SetVisible).Default(false);
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnChange", &T::SetFieldDataOnChange, &T::SetSetFieldDataOnChange).Default(false);
  P.Boolean(u"FieldAlignment", &T::FieldAlignment, &T::SetFieldAlignment).Default(true);
  P.Boolean(u"FieldDisplayStyle", &T::FieldDisplayStyle, &T::SetFieldDisplayStyle).Default(true);
  P.Enum(u"BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
  P.Boolean(u"HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  P.Boolean(u"WantReturns", &T::WantReturns, &T::SetWantReturns).Default(true);
  P.Boolean(u"WantTabs", &T::WantTabs, &T::SetWantTabs).Default(false);
  P.Event(u"OnChange", &T::OnChange);
}

TKVDBMemo::TKVDBMemo(TComponent* owner) : TKVDBControl(owner) { SetVisible(false); }

void TKVDBMemo::ShowText(const String& text) {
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

void TKVDBMemo::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  ShowText(WithoutTrailingBlanks(field->GetTextByDisplayStyle(field->DisplayStyle())));
  SetCharCase(field->CharCase());
  FEditing = false;
  UpdateControlProperties();
}

void TKVDBMemo::UpdateControlProperties() {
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
  if (FieldDisplayStyle() && Valid()) ApplyDisplayColors(*field);
  Invalidate();
}

void TKVDBMemo::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  ShowText(String());
  SetMaxLength(0);
}

void TKVDBMemo::BindingChanged(TCustomKVField* field) { SetNormalHint(field ? TKVDBControl::Hint() : String()); }

void TKVDBMemo::DoEnter() {
  TKVDBControl::DoEnter();
  FEditing = true;
  if (TCustomKVField* field = GetBoundField()) {
    ApplyDisplayColors(*field);
    NotifyFieldEnter();
  }
}

void TKVDBMemo::Change() {
  TKVDBControl::Change();
  if (FProgramText) return;
  TCustomKVField* field = GetBoundField();
  if (Focused() && Trim(Text()).size() <= 1 && field && !IsBlank(field->GetDisplayText())) Invalidate();
  FShowsDefault = false;
  if (SetFieldDataOnChange()) UpdateFieldFromControl();
}

void TKVDBMemo::DoExit() {
  if (IsDestroying()) return TKVDBControl::DoExit();
  if (SetFieldDataOnExit()) UpdateFieldFromControl();
  TKVDBControl::DoExit();
  if (TCustomKVField* field = GetBoundField()) {
    ApplyDisplayColors(*field);
    NotifyFieldExit();
  }
  FEditing = false;
}

void TKVDBMemo::WriteToField(TCustomKVField& field) {
  // All lines joined by line breaks.
  field.SetText(Lines()->Text().ends_with(u"\r\n") ? Lines()->Text().substr(0, Lines()->Text().size() - 2)
                                                    : Lines()->Text());
  FEditing = false;
}

void TKVDBMemo::Paint() {
  TKVDBControl::Paint();
  if (!Focused() || !IsBlank(Text())) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  const String shown = field->GetDisplayText();
  if (IsBlank(shown)) return;
  TCanvas& c = Canvas();
  const TRect client = ClientRect();
  TRect r{client.Left + 6, client.Top + 1, client.Right - 6, std::min(client.Bottom - 1, 32000)};
  c.SetFont(Font());
  c.Font().SetColor(PlaceholderColor);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  DrawMarkupText(c, shown, r, 1, DT_WORDBREAK, TAlignment::taLeftJustify);
}

void TKVDBMemo::Help() {
  TCustomKVField* field = GetBoundField();
  if (field && field->DoHelp(this, Text(), SetTextCallback())) return;
  TKVDBControl::Help();
}

void TKVDBMemo::ButtonClick(int x, int y, int w, int h) {
  TCustomKVField* field = GetBoundField();
  if (field && field->DoPullDown(this, Text(), x, y, w, h, SetTextCallback())) return;
  TKVDBControl::ButtonClick(x, y, w, h);
}

String TKVDBMemo::GetErrorMessage() {
  TCustomKVField* field = GetBoundField();
  return field ? field->ErrorMsg() : TKVDBControl::GetErrorMessage();
}

TColor TKVDBMemo::GetErrorColor() {
  TCustomKVField* field = GetBoundField();
  return field ? field->ErrorColor() : TKVDBControl::GetErrorColor();
}

uint8_t TKVDBMemo::GetValueKind() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetFieldKind() : 0;
}

String TKVDBMemo::GetFieldCaption() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetCaption() : String();
}

bool TKVDBMemo::GetRequired() {
  TCustomKVField* field = GetBoundField();
  return field && field->Required();
}

String TKVDBMemo::GetDisplayText() {
  TCustomKVField* field = GetBoundField();
  if (field && !FEditing) return field->GetTextByDisplayStyle(DisplayStyle());
  return TKVDBControl::GetDisplayText();
}

}  // namespace kv
