/*
 * Publishes the properties of the integer and float fields and implements their conversions, text
 * checks and storage. Typed text goes through ReadNumber, which reads the number, rounds half to
 * even for integers and tests MinValue and MaxValue. SetAsString, DoCheckText and
 * GetValueFromFormula all share it, and what passes reaches the stored value through StoreNumber.
 * Reads go through GetAsFloat or GetAsInteger, which fall back to DefaultValue and set the
 * fsIsDefault state and the font colour as a side effect. Binary streams, XML and settings write a
 * shown default as the no-value marker, so only an explicitly stored value survives a round trip.
 */
#include "data/NumericFields.h"

#include "objects/ObjectStream.h"
#include "platform/classes/Events.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/FloatText.h"
#include "platform/xml/XmlDocument.h"
#include "text/boxes/Settings.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <cmath>

namespace kv {

namespace {
// Registers the properties both numeric classes share, each with its getter, setter and default;
// each class registers its own Decimals, DefaultValue and Value after this call.
template <class T>
void PublishNumeric(TPublisher<T>& P) {
  P.Boolean(u"ReadOnly", &T::ReadOnlyFlag, &T::SetReadOnly).Default(false);
  P.Boolean(u"FormulaEnabled", &T::FormulaEnabled, &T::SetFormulaEnabled).Default(false);
  P.Float(u"MinValue", &T::MinValue, &T::SetMinValue).Default(NO_LOWER_LIMIT);
  P.Float(u"MaxValue", &T::MaxValue, &T::SetMaxValue).Default(NO_UPPER_LIMIT);
  P.Float(u"Increment", &T::Increment, &T::SetIncrement).Default(1.0);
  P.String(u"DisplayFormat", &T::GetDisplayFormat, &T::SetDisplayFormat).Default(u"");
  P.Boolean(u"UseDisplayFormatWhenEditing", &T::UseDisplayFormatWhenEditing, &T::SetUseDisplayFormatWhenEditing)
      .Default(false);
  // Written whenever it is set: an edit format of its own wins over the display format, so
  // leaving it out beside UseDisplayFormatWhenEditing would lose it.
  P.String(u"EditFormat", &T::StoredEditFormat, &T::SetEditFormat).Default(u"");
  P.Boolean(u"StoreDefaultValue", &T::StoreDefaultValue, &T::SetStoreDefaultValue).Default(false);
}
}  // namespace

// TKVNumericField publishes nothing itself; its limits and formats reach the registry through
// PublishNumeric in each concrete class.
KV_REGISTER(TKVNumericField) {}

KV_REGISTER(TKVIntegerField0) {
  using T = TKVIntegerField0;
  PublishNumeric(P);
  P.Integer(u"DefaultValue", &T::DefaultValue, &T::SetDefaultValue).Default(UNDEFINED_INT);
  // Value is published with SetAsInteger as its setter, so assigning it runs Change and updates
  // linked controls like any other assignment.
  P.Integer(u"Value", &T::Value, &T::SetAsInteger).Default(UNDEFINED_INT);
}

KV_REGISTER(TKVFloatField0) {
  using T = TKVFloatField0;
  PublishNumeric(P);
  // -1 matches FDecimals' initial value and means as many decimals as needed.
  P.Integer(u"Decimals", &T::Decimals, &T::SetDecimals).Default(-1);
  P.Float(u"DefaultValue", &T::DefaultValue, &T::SetDefaultValue).Default(UNDEFINED_FLOAT);
  P.Float(u"Value", &T::Value, &T::SetAsFloat).Default(UNDEFINED_FLOAT);
}

// ---- TKVNumericField ------------------------------------------------------------------------------

void TKVNumericField::SetMinValue(double value) {
  if (value == FMinValue) return;
  FMinValue = value;
  // A limit change passes true as the first flag to the linked controls, where value changes pass
  // false.
  UpdateLinkedControls(true, false, false);
}

void TKVNumericField::SetMaxValue(double value) {
  if (value == FMaxValue) return;
  FMaxValue = value;
  UpdateLinkedControls(true, false, false);
}

String TKVNumericField::GetMinValueText() const {
  // A limit at or beyond NO_LOWER_LIMIT has no text. Float fields, whose GetDecimalsFlag is true,
  // show up to 15 decimals; a field without the flag gets 0.
  return FMinValue <= NO_LOWER_LIMIT ? String() : FloatToShortText(GetDecimalsFlag() ? 15 : 0, FMinValue);
}

String TKVNumericField::GetMaxValueText() const {
  return FMaxValue >= NO_UPPER_LIMIT ? String() : FloatToShortText(GetDecimalsFlag() ? 15 : 0, FMaxValue);
}

bool TKVNumericField::GetAsBoolean() {
  const double v = GetAsFloat();
  // Both the no-value marker and zero read as false.
  return v != UNDEFINED_FLOAT && v != 0;
}

uint8_t TKVNumericField::GetAsBooleanExt() {
  const double v = GetAsFloat();
  // Three states: the marker gives UNDEFINED_BOOL3, any nonzero value 1 and zero 0; for example
  // -2.5 gives 1.
  return v == UNDEFINED_FLOAT ? UNDEFINED_BOOL3 : (v != 0 ? 1 : 0);
}

void TKVNumericField::SetAsBooleanExt(uint8_t value) {
  // Values of 128 and above clear the value; any other nonzero value, for example 5, stores 1.
  if (value >= 128)
    SetAsInteger(UNDEFINED_INT);
  else
    SetAsInteger(value != 0 ? 1 : 0);
}

uint16_t TKVNumericField::GetAsWord() {
  const double v = GetAsFloat();
  // Negative values and values from 65535 up give the marker instead of wrapping; inside the range
  // 2.5 rounds to 2 and 3.5 to 4.
  if (v == UNDEFINED_FLOAT || v < 0 || v >= 65535) return UNDEFINED_WORD;
  return static_cast<uint16_t>(RoundHalfEven(v));
}

uint8_t TKVNumericField::GetAsByte() {
  const double v = GetAsFloat();
  // Same rule with 255 as the upper bound: 254.5 gives 254, and 255 gives UNDEFINED_BYTE.
  if (v == UNDEFINED_FLOAT || v < 0 || v >= 255) return UNDEFINED_BYTE;
  return static_cast<uint8_t>(RoundHalfEven(v));
}

TFieldVariant TKVNumericField::GetAsVariant() {
  const double v = GetAsFloat();
  if (v == UNDEFINED_FLOAT) return TFieldVariant::Null();
  // An integer field gives an int32 variant and a float field a double, so the consumer sees the
  // field's own type.
  return GetFieldKind() == fkInteger ? TFieldVariant(static_cast<int32_t>(v)) : TFieldVariant(v);
}

bool TKVNumericField::ReadNumber(const String& text, double& value, bool& blank) {
  // A blank text passes with the marker, so clearing a field is never refused here; DoCheckText
  // decides when a value is required.
  blank = IsBlank(text);
  if (blank) {
    value = UNDEFINED_FLOAT;
    return true;
  }
  if (ParseFloatText(text, value)) return false;
  return InRange(value) || CheckRange(-1, value, FMinValue, FMaxValue);
}

void TKVNumericField::SetAsString(const String& value) {
  // The leave-unchanged text is skipped before any parsing.
  if (IsLeaveUnchanged(value)) return;
  double number = UNDEFINED_FLOAT;
  bool blank = false;
  {
    // A refusal is told through the check result; typing never opens a box here.
    TMessagesEnabledScope silent(false);
    if (!ReadNumber(value, number, blank)) {
      // The refusal carries the field kind, and the stored value stays as it was.
      CheckResult().FieldKind = GetFieldKind();
      return;
    }
  }
  StoreNumber(blank ? UNDEFINED_FLOAT : number);
}

uint8_t TKVNumericField::DoCheckText(const String& text, bool validateStric, bool showErrMsg) {
  TCheckResult& check = CheckResult();
  check.Reset();
  double number = UNDEFINED_FLOAT;
  bool blank = false;
  bool accepted;
  {
    TMessagesEnabledScope silent(false);
    accepted = ReadNumber(text, number, blank);
  }
  // The text passes unless it was blank in strict mode; a refused read has already left its code
  // in the check result.
  if (accepted && !(blank && validateStric)) return 0;
  if (accepted) check.SetCode(1);  // blank, and a value is required
  check.FieldKind = GetFieldKind();
  check.Text = text;
  if (showErrMsg) {
    check.Caption = GetCaption();
    ShowCheckResult();
  }
  // Returns the code of the check result: 1 when a value is required, otherwise what ReadNumber
  // left.
  return static_cast<uint8_t>(check.Code());
}

uint8_t TKVNumericField::CheckText(const String& text, bool validateStric, bool showErrMsg) {
  if (!OnCheckText) return DoCheckText(text, validateStric, showErrMsg);
  return TKVFormulaField::CheckText(text, validateStric, showErrMsg);
}

bool TKVNumericField::GetValueFromFormula(const String& text) {
  TMessagesEnabledScope silent(false);
  double value = 0;
  bool result = false, useDefaultProc = false, dontSetValue = false;
  // The handler may fill value and result, ask for the field's own reading through useDefaultProc,
  // or keep the stored value with dontSetValue.
  if (OnGetValueFromFormula) FireEvent(OnGetValueFromFormula, this, text, value, result, useDefaultProc, dontSetValue);
  if (!OnGetValueFromFormula || useDefaultProc) {
    bool blank = false;
    result = ReadNumber(text, value, blank);
    // A text the field cannot read ends here without storing anything.
    if (!result) return false;
  }
  if (!dontSetValue) StoreNumber(value);
  return result;
}

// ---- TKVIntegerField0 -----------------------------------------------------------------------------

bool TKVIntegerField0::ReadNumber(const String& text, double& value, bool& blank) {
  blank = IsBlank(text);
  if (blank) {
    value = UNDEFINED_FLOAT;
    return true;
  }
  if (ParseFloatText(text, value)) return false;
  // A half goes to the even neighbour, as every integer reader rounds; beyond 32 bits is out of range.
  const double rounded = RoundHalfEven(value);
  // The lowest accepted integer is one above UNDEFINED_INT, because that value itself means no
  // value. For such a value CheckRange reports against the limits narrowed to the 32-bit range.
  if (rounded > 2147483647.0 || rounded <= double(UNDEFINED_INT)) {
    const double low = std::max(GetMinValue(), double(UNDEFINED_INT) + 1), high = std::min(GetMaxValue(), 2147483647.0);
    return CheckRange(-1, rounded, low, high);
  }
  // The rounded value replaces the parsed one, so a caller stores 4 for "3.5".
  value = rounded;
  return InRange(value) || CheckRange(-1, value, GetMinValue(), GetMaxValue());
}

void TKVIntegerField0::StoreNumber(double value) {
  // Values from ReadNumber arrive already rounded and inside the 32-bit range.
  SetAsInteger(value == UNDEFINED_FLOAT ? UNDEFINED_INT : static_cast<int32_t>(value));
}

int32_t TKVIntegerField0::GetAsInteger() {
  // fsIsDefault is cleared on each read and set again only while the default is shown, and the
  // font colour follows the same choice. With neither a value nor a default the colour is left as
  // it was and the marker is returned.
  SetState(fsIsDefault, false);
  if (FValue != UNDEFINED_INT) {
    SetFontColorRaw(LoadedFontColor());
    return FValue;
  }
  if (FDefaultValue != UNDEFINED_INT) {
    SetState(fsIsDefault, true);
    SetFontColorRaw(DEFAULT_VALUE_FONT);
  }
  return FDefaultValue;
}

double TKVIntegerField0::GetAsFloat() {
  const int32_t v = GetAsInteger();
  return v == UNDEFINED_INT ? UNDEFINED_FLOAT : v;
}

String TKVIntegerField0::GetAsString() {
  const int32_t v = GetAsInteger();
  // No value gives an empty string, not the marker's digits.
  return v == UNDEFINED_INT ? String() : IntToStr(v);
}

void TKVIntegerField0::SetAsInteger(int32_t value) {
  // An equal assignment returns early, so Change fires only on a real change.
  if (value == FValue) return;
  FValue = value;
  Change();
  UpdateLinkedControls(false, false, false);
}

void TKVIntegerField0::SetAsFloat(double value) {
  if (value == UNDEFINED_FLOAT) {
    SetAsInteger(UNDEFINED_INT);
    return;
  }
  // Infinity and NaN are ignored, and the current value stays.
  if (!std::isfinite(value)) return;
  const double rounded = RoundHalfEven(value);
  // A value outside the 32-bit range is dropped without a message here; ReadNumber is where such
  // text gets one.
  if (rounded > 2147483647.0 || rounded <= double(UNDEFINED_INT)) return;
  SetAsInteger(static_cast<int32_t>(rounded));
}

void TKVIntegerField0::ReadValue(TObjectStream& stream) {
  TKVNumericField::ReadValue(stream);
  // Read in the order WriteValue writes: the base read first, then the default only when
  // StoreDefaultValue is set.
  if (StoreDefaultValue()) FDefaultValue = stream.ReadInt32();
}

void TKVIntegerField0::WriteValue(TObjectStream& stream) {
  // Type byte 3 tells ReadRawFieldValue that four value bytes follow.
  stream.WriteByte(3);
  // A shown default is written as the marker, so reading it back restores no value and the default
  // appears again.
  stream.WriteInt32(IsDefaultValue() ? UNDEFINED_INT : GetAsInteger());
  if (StoreDefaultValue()) stream.WriteInt32(FDefaultValue);
}

void TKVIntegerField0::ExportValue(TXmlDocument& doc) {
  WriteXmlInteger(doc, Name(), IsDefaultValue() ? UNDEFINED_INT : GetAsInteger());
}

bool TKVIntegerField0::ImportValue(TXmlDocument& doc) {
  int32_t value = UNDEFINED_INT;
  if (!ReadXmlInteger(doc, Name(), value)) return false;
  SetState(fsStreaming, true);
  SetAsInteger(value);
  SetState(fsStreaming, false);
  return true;
}

void TKVIntegerField0::LoadFromSettings(const String& path, uint8_t scope) {
  // The current value, a shown default included, is the fallback when the setting is missing.
  SetAsInteger(ReadSettingInteger(path + u"\\" + Name(), u"V", TSettingsScope(scope), GetAsInteger()));
}

void TKVIntegerField0::SaveToSettings(const String& path, uint8_t scope) {
  WriteSettingInteger(IsDefaultValue() ? UNDEFINED_INT : GetAsInteger(), path + u"\\" + Name(), u"V",
                      TSettingsScope(scope));
}

// ---- TKVFloatField0 -------------------------------------------------------------------------------

void TKVFloatField0::SetDecimals(int32_t value) {
  // Values above 15 are cut to 15, the most FloatToShortText is given anywhere in this file;
  // negative values stay.
  if (value > 15) value = 15;
  if (value == FDecimals) return;
  FDecimals = value;
  UpdateLinkedControls(false, false, false);
}

double TKVFloatField0::GetAsFloat() {
  // Same rule as the integer field: a stored value wins, otherwise DefaultValue is shown in
  // DEFAULT_VALUE_FONT.
  SetState(fsIsDefault, false);
  if (FValue != UNDEFINED_FLOAT) {
    SetFontColorRaw(LoadedFontColor());
    return FValue;
  }
  if (FDefaultValue != UNDEFINED_FLOAT) {
    SetState(fsIsDefault, true);
    SetFontColorRaw(DEFAULT_VALUE_FONT);
  }
  return FDefaultValue;
}

int32_t TKVFloatField0::GetAsInteger() {
  const double v = GetAsFloat();
  // Non-finite values give the marker. The rest round half to even, so 2.5 gives 2, and the result
  // must lie above UNDEFINED_INT and within 32 bits.
  if (v == UNDEFINED_FLOAT || !std::isfinite(v)) return UNDEFINED_INT;
  const double rounded = RoundHalfEven(v);
  if (rounded > 2147483647.0 || rounded <= double(UNDEFINED_INT)) return UNDEFINED_INT;
  return static_cast<int32_t>(rounded);
}

String TKVFloatField0::GetAsString() {
  const double v = GetAsFloat();
  if (v == UNDEFINED_FLOAT) return String();
  // A negative Decimals means up to 15 decimals.
  return FloatToShortText(FDecimals < 0 ? 15 : FDecimals, v);
}

void TKVFloatField0::SetAsFloat(double value) {
  // Non-finite values are ignored and the current value stays.
  if (!std::isfinite(value)) return;
  if (value == FValue) return;
  FValue = value;
  Change();
  UpdateLinkedControls(false, false, false);
}

void TKVFloatField0::ReadValue(TObjectStream& stream) {
  TKVNumericField::ReadValue(stream);
  if (StoreDefaultValue()) {
    const double value = stream.ReadDouble();
    // A non-finite default in the stream is consumed but not applied.
    if (std::isfinite(value)) FDefaultValue = value;
  }
}

void TKVFloatField0::WriteValue(TObjectStream& stream) {
  // Type byte 7 tells ReadRawFieldValue that eight value bytes follow.
  stream.WriteByte(7);
  stream.WriteDouble(IsDefaultValue() ? UNDEFINED_FLOAT : GetAsFloat());
  if (StoreDefaultValue()) stream.WriteDouble(FDefaultValue);
}

void TKVFloatField0::ExportValue(TXmlDocument& doc) {
  const double v = IsDefaultValue() ? UNDEFINED_FLOAT : GetAsFloat();
  // No value is exported as an empty element text, and ImportValue reads that back as the marker.
  WriteXmlString(doc, Name(), v == UNDEFINED_FLOAT ? String() : FloatToText(v));
}

bool TKVFloatField0::ImportValue(TXmlDocument& doc) {
  String text;
  if (!ReadXmlString(doc, Name(), text)) return false;
  double value = UNDEFINED_FLOAT;
  // A text that is neither blank nor a number makes the import fail without changing the value.
  if (!IsBlank(text) && !TextToDouble(Trim(text), value)) return false;
  SetState(fsStreaming, true);
  SetAsFloat(value);
  SetState(fsStreaming, false);
  return true;
}

void TKVFloatField0::LoadFromSettings(const String& path, uint8_t scope) {
  // The current value as text is the fallback. A stored setting that is neither blank nor a number
  // leaves the value unchanged.
  const String current = GetAsFloat() == UNDEFINED_FLOAT ? String() : FloatToText(GetAsFloat());
  const String text = ReadSettingString(path + u"\\" + Name(), u"V", TSettingsScope(scope), current);
  double value = UNDEFINED_FLOAT;
  if (IsBlank(text) || TextToDouble(Trim(text), value)) SetAsFloat(value);
}

void TKVFloatField0::SaveToSettings(const String& path, uint8_t scope) {
  const double v = IsDefaultValue() ? UNDEFINED_FLOAT : GetAsFloat();
  WriteSettingString(v == UNDEFINED_FLOAT ? String() : FloatToText(v), path + u"\\" + Name(), u"V",
                     TSettingsScope(scope));
}

}  // namespace kv
