/*
 * Registers the persisted properties of lookup fields, turns the integer value into item text and
 * back through the field's lookup, checks typed texts and writes the value to streams, XML and
 * settings. Every text path reads the value through GetAsInteger, which in TDataLookUpField gives
 * the stored value or else GetDefaultValue. ItemIndexOfValue then finds the item, and
 * LookUpReturnStr picks which of its texts to show. A value that is only a default is marked by
 * the fsIsDefault state and the default font colour. FormatText blanks such a value for editing,
 * and the writers store no value in its place.
 */
#include "data/LookUpField.h"

#include "objects/ObjectStream.h"
#include "platform/classes/Events.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/xml/XmlDocument.h"
#include "text/boxes/MessageSwitch.h"
#include "text/boxes/Settings.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <cmath>
#include <string>

namespace kv {

KV_REGISTER(TCustomLookUpField) {
  using T = TCustomLookUpField;
  P.Boolean(u"ReadOnly", &T::ReadOnlyFlag, &T::SetReadOnly).Default(false);
  P.Component(u"LookUp", &T::LookUp, &T::SetLookUp);
  // No default: the constructor's vmItemId is written too, so a resource always says the mode.
  P.Enum(u"ValueMode", &T::ValueMode, &T::SetValueMode);
  P.Boolean(u"AcceptNotLookUpValues", &T::AcceptNotLookUpValues, &T::SetAcceptNotLookUpValues).Default(false);
  P.String(u"DisplayFormat", &T::GetDisplayFormat, &T::SetDisplayFormat).Default(u"");
  P.Boolean(u"UseDisplayFormatWhenEditing", &T::UseDisplayFormatWhenEditing, &T::SetUseDisplayFormatWhenEditing)
      .Default(false);
  P.String(u"EditFormat", &T::StoredEditFormat, &T::SetEditFormat).Default(u"");
  P.Integer(u"DefaultValue", &T::DefaultValue, &T::SetDefaultValue).Default(UNDEFINED_INT);
  P.Boolean(u"SetDefaultValueAfterClear", &T::SetDefaultValueAfterClear, &T::SetSetDefaultValueAfterClear)
      .Default(false);
}

KV_REGISTER(TDataLookUpField) {
  using T = TDataLookUpField;
  // Value reads the stored value only, so a computed default is never written as the property.
  P.Integer(u"Value", &T::Value, &T::SetAsInteger).Default(UNDEFINED_INT);
  P.Boolean(u"StoreDefaultValue", &T::StoreDefaultValue, &T::SetStoreDefaultValue).Default(false);
  P.Event(u"OnGetDefaultValue", &T::OnGetDefaultValue);
}

namespace {
// An integer through a number pattern: "0" a digit always shown, "#" a digit shown when needed,
// "," anywhere among them groups thousands by a space, text in quotes or outside the digit run is
// copied. False for a pattern without digit places (a text format, where "%s" takes the number).
bool FormatIntPattern(const String& pattern, int32_t value, String& out) {
  // first and last bound the digit run. A comma counts as a digit place only once the run has
  // begun, and quoted text never counts.
  size_t first = String::npos, last = 0;
  int zeros = 0;
  bool grouping = false;
  bool quoted = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const Char c = pattern[i];
    if (c == u'\'' || c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'0' || c == u'#' || (c == u',' && first != String::npos)) {
      if (first == String::npos) first = i;
      last = i;
      if (c == u'0') ++zeros;
      if (c == u',') grouping = true;
    }
  }
  auto literal = [](const String& text) {
    String out;
    for (Char c : text)
      if (c != u'\'' && c != u'"') out += c;
    return out;
  };
  if (first == String::npos) return false;
  // The value is widened to 64 bits so that negating the most negative 32-bit value does not
  // overflow.
  const int64_t v = value;
  const std::string ascii = std::to_string(v < 0 ? -v : v);
  String digits(ascii.begin(), ascii.end());
  // Zero under a pattern with only "#" places gives no digits, so "#" with 0 yields an empty run.
  if (v == 0 && zeros == 0) digits.clear();
  while (static_cast<int>(digits.size()) < zeros) digits.insert(digits.begin(), u'0');
  if (grouping)
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(digits.begin() + i, u' ');
  // The sign goes before the padded digits, as in "-007".
  if (v < 0) digits.insert(digits.begin(), u'-');
  // The pattern "'No. '000 kg" with 42 has its run at "000", so the result is "No. 042 kg".
  out = literal(pattern.substr(0, first)) + digits + literal(pattern.substr(last + 1));
  return true;
}
}  // namespace

TCustomLookUpField::TCustomLookUpField(TComponent* owner) : TKVField(owner) {
  SetSetTextMode(stmReplace);
  SetValueMode(vmItemId);
  SetAlignment(taLeftJustify);
}

// ---- The item of the value ------------------------------------------------------------------------

int TCustomLookUpField::ItemIndexOfValue(int32_t value) {
  TCustomLookUp* lookUp = LookUp();
  if (!lookUp) return -1;
  if (ValueMode() == vmItemIndex) {
    // No value names no item, even when some item has no Id.
    if (value == UNDEFINED_INT) return -1;
    // In index mode an in-range position is the item itself. A position out of range, for example
    // 5 with three items, is looked up as an Id instead.
    if (value >= 0 && value < lookUp->GetCount()) return value;
  }
  return lookUp->IndexOfId(value);
}

int TCustomLookUpField::GetLookUpItemIndex() { return ItemIndexOfValue(GetAsInteger()); }

TCustomLookUpItem* TCustomLookUpField::ValueAsLookUpItem() { return LookUpItemOfValue(); }

String TCustomLookUpField::ValueAsLookUpItemCaption() {
  TCustomLookUpItem* item = ValueAsLookUpItem();
  return item ? item->GetCaption() : String();
}

String TCustomLookUpField::ValueAsLookUpItemHint() {
  TCustomLookUpItem* item = ValueAsLookUpItem();
  return item ? item->GetHint() : String();
}

String TCustomLookUpField::ValueAsLookUpItemIdStr() {
  TCustomLookUpItem* item = ValueAsLookUpItem();
  return item ? item->GetIdStr() : String();
}

// ---- Values ---------------------------------------------------------------------------------------

int32_t TCustomLookUpField::GetDefaultValue() {
  // A re-entrant call gives no value. This stops the recursion when the handler reads the field
  // again, since GetAsInteger leads back here.
  if (State(fsDefaultPending)) return UNDEFINED_INT;
  SetState(fsDefaultPending, true);
  // The guard clears the pending state on every exit, including an exception from the handler.
  struct TPending {
    TCustomLookUpField* Field;
    ~TPending() { Field->SetState(fsDefaultPending, false); }
  } pending{this};
  int32_t result = FDefaultValue;
  if (OnGetDefaultValue) {
    // With a handler, DefaultValue is ignored and the handler starts from no value.
    result = UNDEFINED_INT;
    FireEvent(OnGetDefaultValue, this, result);
  }
  if (result != UNDEFINED_INT) {
    // The default state stays set until the next read of the value or FormatText resets it.
    SetState(fsIsDefault, true);
    SetFontColorRaw(DEFAULT_VALUE_FONT);
  } else {
    SetFontColorRaw(LoadedFontColor());
  }
  return result;
}

void TCustomLookUpField::SetFromVariant(const TFieldVariant& value) {
  const int32_t v = value.AsInteger();
  if (v != UNDEFINED_INT)
    SetAsInteger(v);
  else
    Clear();
}

void TCustomLookUpField::Clear() {
  TKVField::Clear();
  // Puts back the default only when both the flag and a default are set. It is stored as a real
  // value, no longer marked as a default.
  if (SetDefaultValueAfterClear() && FDefaultValue != UNDEFINED_INT) SetAsInteger(FDefaultValue);
}

String TCustomLookUpField::GetAsString() {
  const int32_t value = GetAsInteger();
  TCustomLookUp* lookUp = LookUp();
  if (!lookUp) return value == UNDEFINED_INT ? String() : IntToStr(value);
  const int index = ItemIndexOfValue(value);
  TCustomLookUpItem* item = index >= 0 ? lookUp->GetItem(index) : nullptr;
  // A value naming no item is shown as its number only with AcceptNotLookUpValues; otherwise it
  // shows as empty text.
  if (!item) return FAcceptNotLookUpValues && value != UNDEFINED_INT ? IntToStr(value) : String();
  switch (LookUpReturnStr()) {
    case rsHint:
      return item->GetHint();
    case rsId:
      return item->GetLookUpId() == UNDEFINED_INT ? String() : IntToStr(item->GetLookUpId());
    case rsIdStr:
      return item->GetIdStr();
    case rsNo:
      return String();
    default:
      return item->GetCaption();
  }
}

void TCustomLookUpField::SetAsString(const String& value) {
  if (IsLeaveUnchanged(value)) return;
  TCustomLookUp* lookUp = LookUp();
  if (!lookUp) {
    // Messages are silenced while parsing. A failed parse, or an exception from it, leaves no
    // value.
    TMessagesEnabledScope silent(false);
    int32_t number = UNDEFINED_INT;
    try {
      if (!TryTextToInt(value, number)) number = UNDEFINED_INT;
    } catch (const std::exception&) {
      number = UNDEFINED_INT;
    }
    SetAsInteger(number);
    return;
  }
  // A blank text, or one that names no item, is no value: never -1, which Clear and the required
  // check would take for a value.
  const int index = IsBlank(value) ? -1 : IndexOfText(Trim(value));
  if (ValueMode() == vmItemIndex) {
    // In index mode the item's position itself is the value.
    SetAsInteger(index >= 0 ? index : UNDEFINED_INT);
    return;
  }
  if (index >= 0) {
    SetAsInteger(lookUp->GetItem(index)->GetLookUpId());
    return;
  }
  int32_t number = UNDEFINED_INT;
  // A number is kept only in Id mode, and only with AcceptNotLookUpValues.
  if (FAcceptNotLookUpValues && !IsBlank(value)) {
    TMessagesEnabledScope silent(false);
    if (!TryTextToInt(value, number)) number = UNDEFINED_INT;
  }
  SetAsInteger(number);
}

// ---- Text -----------------------------------------------------------------------------------------

String TCustomLookUpField::ValueText(bool forDisplay) {
  const int32_t value = GetAsInteger();
  const bool empty = value == UNDEFINED_INT;
  auto numberText = [&]() {
    const String plain = empty ? String() : IntToStr(value);
    const String format = forDisplay ? GetDisplayFormat() : GetEditFormat();
    if (empty || format.empty()) return plain;
    String text;
    // A number pattern is tried first. A format without digit places goes to ApplyFormat with the
    // plain number as its text.
    return FormatIntPattern(format, value, text) ? text : ApplyFormat(format, plain);
  };
  auto itemText = [&](const String& text) {
    // The edit format is never applied to item texts, only the display format.
    if (!forDisplay) return text;
    const String format = GetDisplayFormat();
    return format.empty() ? text : ApplyFormat(format, text);
  };
  TCustomLookUp* lookUp = LookUp();
  if (!lookUp) return numberText();
  const int index = ItemIndexOfValue(value);
  TCustomLookUpItem* item = index >= 0 ? lookUp->GetItem(index) : nullptr;
  // With no item and no kept number, the display format is still applied to the empty text.
  if (!item) return FAcceptNotLookUpValues && !empty ? numberText() : itemText(String());
  switch (LookUpReturnStr()) {
    case rsHint:
      return itemText(item->GetHint());
    case rsId:
      // The Id is returned without the display format.
      return item->GetLookUpId() == UNDEFINED_INT ? String() : IntToStr(item->GetLookUpId());
    case rsIdStr:
      return itemText(item->GetIdStr());
    case rsNo:
      return String();
    default:
      return itemText(item->GetCaption());
  }
}

void TCustomLookUpField::FormatText(String& text, bool forDisplay) {
  // Reset before the value is read, so only a default used for this text marks it.
  SetState(fsIsDefault, false);
  text = ValueText(forDisplay);
  if (forDisplay) {
    // Padding to DisplayLength applies only to display text.
    if (DisplayLength() > 0) text = PadText(text, DisplayLength(), Alignment());
  } else if (State(fsIsDefault)) {
    text.clear();  // a default is shown, never offered for editing
  }
}

// ---- Checks ---------------------------------------------------------------------------------------

uint8_t TCustomLookUpField::DoCheckText(const String& text, bool, bool showErrMsg) {
  TCheckResult& check = CheckResult();
  // Cleared so that an earlier result does not carry over into a text that passes.
  check.Reset();
  TCustomLookUp* lookUp = LookUp();
  // Without a lookup, or for a blank text, every text passes.
  if (!lookUp || IsBlank(text)) return 0;
  const String trimmed = Trim(text);
  if (IndexOfText(trimmed) >= 0) return 0;
  if (FAcceptNotLookUpValues) {
    int32_t number = UNDEFINED_INT;
    if (TryTextToIntMsg(text, false, number)) return 0;
    // A failed number parse leaves its own result, which is replaced here by code 10.
    check.Reset();
  }
  check.SetCode(10);
  check.FieldKind = fkLookUp;
  check.Text = trimmed;
  check.LookUpName = lookUp->Name();
  if (showErrMsg) {
    check.Caption = GetCaption();
    ShowCheckResult();
  }
  return 10;
}

uint8_t TCustomLookUpField::ValidateText(const String& text, bool showErrMsg) {
  // When the field holds a value, the base check decides. Otherwise the text is not looked at.
  if (GetAsInteger() != UNDEFINED_INT) return TKVField::ValidateText(text, showErrMsg);
  TCheckResult& check = CheckResult();
  check.SetCode(1);
  check.FieldKind = fkLookUp;
  if (showErrMsg) {
    check.Caption = GetCaption();
    ShowCheckResult();
  }
  return 1;
}

uint8_t TCustomLookUpField::CheckText(const String& text, bool validateStric, bool showErrMsg) {
  // Without OnCheckText the lookup's own check runs. Either path gets the trimmed text.
  if (!OnCheckText) return DoCheckText(Trim(text), validateStric, showErrMsg);
  return TKVField::CheckText(Trim(text), validateStric, showErrMsg);
}

bool TCustomLookUpField::GetValueFromFormula(const String& text) {
  TMessagesEnabledScope silent(false);
  double resValue = 0;
  bool result = false, useDefaultProc = false, dontSetValue = false;
  int32_t value = UNDEFINED_INT;
  if (OnGetValueFromFormula) FireEvent(OnGetValueFromFormula, this, text, resValue, result, useDefaultProc, dontSetValue);
  if (OnGetValueFromFormula && !useDefaultProc) {
    // A value that is no integer (not finite, beyond 32 bits) is no value.
    const double rounded = std::isfinite(resValue) ? std::nearbyint(resValue) : 0;
    // 2.5 rounds to 2. NaN, 3e9 and values at or below the no-value marker give no value.
    value = std::isfinite(resValue) && rounded <= 2147483647.0 && rounded > double(UNDEFINED_INT)
                ? static_cast<int32_t>(rounded)
                : UNDEFINED_INT;
  } else {
    // Without a handler, or when it asks for the default procedure, the result says whether the
    // text parsed.
    result = TryTextToInt(text, value);
  }
  // dontSetValue lets the handler compute a value without writing it.
  if (!dontSetValue) SetAsInteger(value);
  return result;
}

// ---- Persistence ----------------------------------------------------------------------------------

void TCustomLookUpField::WriteValue(TObjectStream& stream) {
  stream.WriteByte(fkLookUp);
  // A value that is only a default is written as no value, so it is computed again after reading.
  stream.WriteInt32(IsDefaultValue() ? UNDEFINED_INT : GetAsInteger());
}

void TCustomLookUpField::WriteDisplayText(TObjectStream& stream) {
  stream.WriteByte(fkLookUp);
  // Unlike WriteValue, a default is written as the value.
  stream.WriteInt32(GetAsInteger());
}

void TCustomLookUpField::ExportValue(TXmlDocument& doc) {
  WriteXmlInteger(doc, Name(), IsDefaultValue() ? UNDEFINED_INT : GetAsInteger());
}

bool TCustomLookUpField::ImportValue(TXmlDocument& doc) {
  int32_t value = UNDEFINED_INT;
  if (!ReadXmlInteger(doc, Name(), value)) return false;
  // The streaming state covers SetAsInteger and is cleared by the guard, also on an exception.
  SetState(fsStreaming, true);
  struct TClear {
    TCustomLookUpField* Field;
    ~TClear() { Field->SetState(fsStreaming, false); }
  } clear{this};
  SetAsInteger(value);
  return true;
}

void TCustomLookUpField::LoadFromSettings(const String& path, uint8_t scope) {
  // The current value is the fallback when the setting is absent.
  SetAsInteger(ReadSettingInteger(path + u"\\" + Name(), u"V", TSettingsScope(scope), GetAsInteger()));
}

void TCustomLookUpField::SaveToSettings(const String& path, uint8_t scope) {
  WriteSettingInteger(IsDefaultValue() ? UNDEFINED_INT : GetAsInteger(), path + u"\\" + Name(), u"V",
                      TSettingsScope(scope));
}

// ---- TDataLookUpField -----------------------------------------------------------------------------

int32_t TDataLookUpField::GetAsInteger() {
  // Reset on every read; GetDefaultValue sets it again when the default is used.
  SetState(fsIsDefault, false);
  if (FValue != UNDEFINED_INT) {
    // A stored value takes back the loaded font colour, undoing the default's colour.
    SetFontColorRaw(LoadedFontColor());
    return FValue;
  }
  return GetDefaultValue();
}

void TDataLookUpField::SetAsInteger(int32_t value) {
  // Setting the same value triggers neither Change nor a control update.
  if (value == FValue) return;
  FValue = value;
  Change();
  UpdateLinkedControls(false, false, false);
}

void TDataLookUpField::ReadValue(TObjectStream& stream) {
  TCustomLookUpField::ReadValue(stream);
  // Read after the base value, in the same order WriteValue writes it.
  if (StoreDefaultValue()) SetDefaultValue(stream.ReadInt32());
}

void TDataLookUpField::WriteValue(TObjectStream& stream) {
  TCustomLookUpField::WriteValue(stream);
  if (StoreDefaultValue()) stream.WriteInt32(DefaultValue());
}

}  // namespace kv
