/*
 * Registers the streamed properties of two Boolean field classes and implements them. The base
 * class keeps two display texts, [0] for False and [1] for True, taken from DisplayValues, else
 * from the lookup's items, else from the string table, and refills them whenever any of these
 * change. Setting True runs the group rule, which clears the other fields of the record in the
 * same group through SetValueRaw. The base class itself stores nothing, while TDataBooleanField
 * keeps the value, notifies, then applies the rule. Text checks, streams, XML and settings all
 * read and write through GetAsBoolean and SetAsBoolean.
 */
#include "data/BooleanField.h"

#include "data/KVDBRecord.h"
#include "objects/ObjectStream.h"
#include "platform/classes/Events.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/StringTable.h"
#include "platform/xml/XmlDocument.h"
#include "text/boxes/Settings.h"
#include "text/verdicts/CheckResult.h"

namespace kv {

KV_REGISTER(TCustomBooleanField) {
  using T = TCustomBooleanField;
  P.Boolean(u"ReadOnly", &T::ReadOnlyFlag, &T::SetReadOnly).Default(false);
  P.Integer(u"GroupIndex", &T::GroupIndex, &T::SetGroupIndex).Default(0);
  // GetAsBoolean is not const, so the getter casts constness away to call it.
  P.Boolean(u"Value", [](const T& f) { return const_cast<T&>(f).GetAsBoolean(); }, &T::SetAsBoolean);
  P.String(u"DisplayValues", &T::DisplayValues, &T::SetDisplayValues).Default(u"");
  P.Component(u"LookUp", &T::LookUp, &T::SetLookUp);
}

KV_REGISTER(TDataBooleanField) {
  using T = TDataBooleanField;
  P.Boolean(u"StoreDefaultValue", &T::StoreDefaultValue, &T::SetStoreDefaultValue).Default(false);
}

// The texts are filled at construction, so they exist before any property is loaded.
TCustomBooleanField::TCustomBooleanField(TComponent* owner) : TKVField(owner) { FillTexts(); }

// Without DisplayValues: the captions of the lookup's items 0 (False) and 1 (True), a missing item
// leaving the string table's text.
void TCustomBooleanField::FillTexts() {
  if (FDisplayValues.empty()) {
    FTexts[0] = LoadStr(3032);
    FTexts[1] = LoadStr(3031);
    if (TCustomLookUp* lookUp = LookUp())
      for (int i = 0; i < 2; ++i)
        if (TCustomLookUpItem* item = lookUp->GetItem(i)) FTexts[i] = item->GetCaption();
    return;
  }
  // Example: "Yes;No" gives [1]="Yes" and [0]="No"; "On" gives [1]="On" and an empty False text.
  const size_t semicolon = FDisplayValues.find(u';');
  if (semicolon == String::npos) {
    FTexts[1] = FDisplayValues.substr(0, 255);
    FTexts[0].clear();
  } else {
    FTexts[1] = FDisplayValues.substr(0, semicolon);
    FTexts[0] = FDisplayValues.substr(semicolon + 1, 255);
  }
}

void TCustomBooleanField::SetDisplayValues(const String& value) {
  if (value == FDisplayValues) return;
  FDisplayValues = value;
  FillTexts();
  UpdateLinkedControls(false, false, false);
}

void TCustomBooleanField::SetLookUp(TCustomLookUp* value) {
  if (value == LookUp()) return;
  TKVField::SetLookUp(value);
  FillTexts();
}

void TCustomBooleanField::LookUpChanged(TCustomLookUp* lookUp) {
  // The texts are refilled before the base class refreshes the controls, so the controls show the
  // new captions.
  FillTexts();
  TKVField::LookUpChanged(lookUp);
}

void TCustomBooleanField::LookUpDestroying(TCustomLookUp* lookUp) {
  // The base class drops the lookup first, so the refill falls back to the string table texts.
  TKVField::LookUpDestroying(lookUp);
  FillTexts();
}

int TCustomBooleanField::GetLookUpItemIndex() {
  TCustomLookUp* lookUp = LookUp();
  if (!lookUp) return -1;
  // The value is 0 or 1; with a one-item lookup, True gives 1, which is not below the count, so
  // the result is -1.
  const int index = GetAsInteger();
  return index < lookUp->GetCount() ? index : -1;
}

void TCustomBooleanField::Loaded() {
  TKVField::Loaded();
  // Runs again after loading, with DisplayValues and LookUp both in place.
  FillTexts();
}

void TCustomBooleanField::SetValueRaw(bool) {}

void TCustomBooleanField::SetAsInteger(int32_t value) {
  // Example: -1 clears, 0 sets False, 5 sets True.
  if (value < 0)
    Clear();
  else
    SetAsBoolean(value > 0);
}

void TCustomBooleanField::SetFromVariant(const TFieldVariant& value) { SetAsBoolean(value.AsBoolean()); }

void TCustomBooleanField::ApplyGroupRule() {
  // GroupIndex 0 means the field is in no group.
  if (FGroupIndex == 0 || !ParentRecord()) return;
  TCustomKVDBRecord* record = ParentRecord();
  for (int i = 0; i < record->GetFieldCount(); ++i) {
    auto* other = dynamic_cast<TCustomBooleanField*>(record->GetField(i));
    if (!other || other == this || !IsBooleanKind(other->GetFieldKind()) || other->FGroupIndex != FGroupIndex) continue;
    // SetValueRaw skips the other field's own SetAsBoolean, so no Change and no further group rule
    // run; its controls are then refreshed directly.
    other->SetValueRaw(false);
    other->UpdateLinkedControls(false, false, false);
  }
}

void TCustomBooleanField::SetAsBoolean(bool value) {
  if (value) ApplyGroupRule();
}

void TCustomBooleanField::SetAsBooleanExt(uint8_t value) {
  // Only 1 to 127 count as True; 0 and 128 to 255 do not trigger the rule.
  if (value >= 1 && value <= 127) ApplyGroupRule();
}

uint8_t TCustomBooleanField::DoCheckText(const String& text, bool, bool showErrMsg) {
  TCheckResult& check = CheckResult();
  check.Reset();
  // A blank text always passes, with code 0.
  if (IsBlank(text)) return 0;
  uint8_t code = 0;
  {
    // Messages stay off while parsing, so a failed parse shows nothing unless showErrMsg asks for
    // it below.
    TMessagesEnabledScope silent(false);
    bool value = false;
    if (TextToBoolRequired(Trim(text), FTexts, value)) return 0;
    // The result code is read before the scope ends.
    code = static_cast<uint8_t>(check.Code());
  }
  if (showErrMsg) {
    TMessagesEnabledScope loud(true);
    check.Caption = GetCaption();
    ShowCheckResult();
  }
  return code;
}

uint8_t TCustomBooleanField::CheckText(const String& text, bool validateStric, bool showErrMsg) {
  // The base check gets the text already trimmed.
  return TKVField::CheckText(Trim(text), validateStric, showErrMsg);
}

void TCustomBooleanField::WriteValue(TObjectStream& stream) {
  // A tag byte comes before the Boolean; WriteDisplayText writes exactly the same bytes.
  stream.WriteByte(6);
  stream.WriteBoolean(GetAsBoolean());
}

void TCustomBooleanField::WriteDisplayText(TObjectStream& stream) { WriteValue(stream); }

void TCustomBooleanField::ExportValue(TXmlDocument& doc) { WriteXmlBoolean(doc, Name(), GetAsBoolean()); }

bool TCustomBooleanField::ImportValue(TXmlDocument& doc) {
  bool value = false;
  if (!ReadXmlBoolean(doc, Name(), value)) return false;
  // fsStreaming stays set while the value is applied; the TClear destructor clears it even when
  // SetAsBoolean throws.
  SetState(fsStreaming, true);
  struct TClear {
    TCustomBooleanField* Field;
    ~TClear() { Field->SetState(fsStreaming, false); }
  } clear{this};
  SetAsBoolean(value);
  return true;
}

void TCustomBooleanField::LoadFromSettings(const String& path, uint8_t scope) {
  // The key is path plus "\" plus Name, under value "V"; the current value is the default, so a
  // missing setting leaves the value as it is.
  SetAsBoolean(ReadSettingBool(path + u"\\" + Name(), u"V", TSettingsScope(scope), GetAsBoolean()));
}

void TCustomBooleanField::SaveToSettings(const String& path, uint8_t scope) {
  WriteSettingBool(GetAsBoolean(), path + u"\\" + Name(), u"V", TSettingsScope(scope));
}

// ---- TDataBooleanField ----------------------------------------------------------------------------

void TDataBooleanField::SetAsBoolean(bool value) {
  // Only a real change stores and notifies, but the group rule runs for every True, changed or
  // not.
  if (value != FValue) {
    FValue = value;
    Change();
    UpdateLinkedControls(false, false, false);
  }
  if (value) ApplyGroupRule();
}

void TDataBooleanField::SetAsString(const String& value) {
  // The leave-unchanged text keeps the value without any notification.
  if (IsLeaveUnchanged(value)) return;
  // A blank text is False, set as any other value (with its notifications).
  if (IsBlank(value)) {
    SetAsBoolean(false);
    return;
  }
  bool result = false;
  TMessagesEnabledScope silent(false);
  // A text matching neither display text leaves the value unchanged.
  if (TextToBool(value, Texts(), result)) SetAsBoolean(result);
}

}  // namespace kv
