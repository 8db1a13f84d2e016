/*
 * Gives string fields every typed view of their text and implements their text checks and their
 * stored default. Numbers and Booleans are parsed from GetAsString, so a TDataStringField's
 * default text converts like stored text; the typed setters format the number and go through
 * SetAsString. CheckText hands the text to the application's OnCheckText and runs DoCheckText only
 * when the handler asks for it. TDataStringField keeps its own text and computes the default
 * through OnGetDefaultValue or DefaultValue. It appends the default to its stream entry when
 * StoreDefaultValue is set.
 */
#include "data/StringField.h"

#include "data/FieldsUnit.h"
#include "objects/ObjectStream.h"
#include "platform/classes/Events.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/FloatText.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/TextTools.h"
#include "text/verdicts/ValueParse.h"

namespace kv {

KV_REGISTER(TCustomStringField) {
  using T = TCustomStringField;
  P.Boolean(u"ReadOnly", &T::ReadOnlyFlag, &T::SetReadOnly).Default(false);
  P.Boolean(u"LenCompare", &T::LenCompare, &T::SetLenCompare).Default(false);
  P.Boolean(u"BuildingItemNoCompare", &T::BuildingItemNoCompare, &T::SetBuildingItemNoCompare).Default(false);
  P.Component(u"LookUp", &T::LookUp, &T::SetLookUp);
  P.Boolean(u"MultyLine", &T::MultyLine, &T::SetMultyLine).Default(false);
  P.Boolean(u"FormulaEnabled", &T::FormulaEnabled, &T::SetFormulaEnabled).Default(false);
  P.String(u"DisplayFormat", &T::GetDisplayFormat, &T::SetDisplayFormat).Default(u"");
  P.Boolean(u"UseDisplayFormatWhenEditing", &T::UseDisplayFormatWhenEditing, &T::SetUseDisplayFormatWhenEditing)
      .Default(false);
  // Written whenever it is set: an edit format of its own wins over the display format, so
  // leaving it out beside UseDisplayFormatWhenEditing would lose it.
  P.String(u"EditFormat", &T::StoredEditFormat, &T::SetEditFormat).Default(u"");
  P.String(u"DefaultValue", &T::DefaultValue, &T::SetDefaultValue).Default(u"");
}

KV_REGISTER(TDataStringField) {
  using T = TDataStringField;
  // The stored text itself: the edit text would carry the edit format and a default into the
  // resource, and reading it back would format it twice.
  P.String(u"Text", &T::Value, &T::SetText);
  P.Boolean(u"StoreDefaultValue", &T::StoreDefaultValue, &T::SetStoreDefaultValue).Default(false);
  P.Event(u"OnGetDefaultValue", &T::OnGetDefaultValue);
}

// ---- TCustomStringField ---------------------------------------------------------------------------

String TCustomStringField::GetDefaultText() { return FDefaultValue; }

// Goes through GetAsString, so a field that shows a default is not empty.
bool TCustomStringField::IsEmpty() { return GetAsString().empty(); }

bool TCustomStringField::GetAsBoolean() {
  const String text = GetAsString();
  // Only the first character decides, and an empty text is false.
  return !text.empty() && IsBooleanTrueLetter(text[0]);
}

uint8_t TCustomStringField::GetAsBooleanExt() {
  const String text = GetAsString();
  // A blank text is the third state; otherwise the first character decides, as in GetAsBoolean.
  if (IsBlank(text)) return UNDEFINED_BOOL3;
  return IsBooleanTrueLetter(text[0]) ? 1 : 0;
}

namespace {
// Reads a number out of a field's text without a box and without disturbing the check result;
// any failure, an evaluation error ("1/0") included, gives the no-value marker.
template <class V, class F>
V SilentRead(const String& text, V marker, F read) {
  TMessagesEnabledScope silent(false);
  TCheckResultGuard keep;
  V value = marker;
  try {
    // A read that fails may have written part of a value, so the marker is put back.
    if (!read(text, value)) value = marker;
  } catch (const std::exception&) {
    value = marker;
  }
  return value;
}
}  // namespace

double TCustomStringField::GetAsFloat() {
  return SilentRead<double>(GetAsString(), UNDEFINED_FLOAT, [](const String& t, double& v) { return TryTextToFloat(t, v); });
}

int32_t TCustomStringField::GetAsInteger() {
  return SilentRead<int32_t>(GetAsString(), UNDEFINED_INT, [](const String& t, int32_t& v) { return TryTextToInt(t, v); });
}

uint16_t TCustomStringField::GetAsWord() {
  return SilentRead<uint16_t>(GetAsString(), UNDEFINED_WORD,
                              [](const String& t, uint16_t& v) { return TryTextToWord(t, v); });
}

uint8_t TCustomStringField::GetAsByte() {
  return SilentRead<uint8_t>(GetAsString(), UNDEFINED_BYTE, [](const String& t, uint8_t& v) { return TryTextToByte(t, v); });
}

void TCustomStringField::SetAsBoolean(bool value) {
  const String& letters = BooleanLetters();
  // Index 0 of the letter table writes true and index 4 writes false; a table too short for the
  // index gives an empty text.
  const size_t index = value ? 0 : 4;
  SetAsString(index < letters.size() ? String(1, letters[index]) : String());
}

void TCustomStringField::SetAsBooleanExt(uint8_t value) {
  // 0 is false, 1 to 127 are true, and 128 and above clear the text.
  if (value == 0)
    SetAsBoolean(false);
  else if (value < 128)
    SetAsBoolean(true);
  else
    SetAsString(String());
}

void TCustomStringField::SetAsFloat(double value) { SetAsString(FloatToStr(value)); }
void TCustomStringField::SetAsInteger(int32_t value) { SetAsString(IntToTextWidth(value, DisplayLength())); }
void TCustomStringField::SetAsWord(uint16_t value) { SetAsString(WordToTextWidth(value, DisplayLength())); }
void TCustomStringField::SetAsByte(uint8_t value) { SetAsString(ByteToTextWidth(value, DisplayLength())); }
void TCustomStringField::SetFromVariant(const TFieldVariant& value) { SetAsString(value.AsString()); }

void TCustomStringField::FormatText(String& text, bool forDisplay) {
  // fsIsDefault is cleared before the base class formats the text.
  SetState(fsIsDefault, false);
  TKVFormulaField::FormatText(text, forDisplay);
  // In a MultyLine field each '|' is shown as a space; the stored text keeps it.
  if (forDisplay && FMultyLine)
    for (Char& c : text)
      if (c == u'|') c = u' ';
}

uint8_t TCustomStringField::DoCheckText(const String& text, bool validateStric, bool showErrMsg) {
  TCheckResult& check = CheckResult();
  check.Reset();
  // Only a blank text in strict mode is refused, with code 1 as the numeric fields use for a
  // required value; any other text passes.
  if (validateStric && IsBlank(text)) {
    check.SetCode(1);
    check.FieldKind = fkString;
    if (showErrMsg) ShowCheckResult();
    return 1;
  }
  return 0;
}

uint8_t TCustomStringField::CheckTextEx(const String& text, bool validateStric, bool showErrMsg, int32_t& extra) {
  // This class produces no extra information, so extra is always 0.
  extra = 0;
  return DoCheckText(text, validateStric, showErrMsg);
}

uint8_t TCustomStringField::CheckText(const String& text, bool validateStric, bool showErrMsg) {
  // A blank text is replaced by the trimmed display text, so the handler judges what the control
  // shows.
  const String t = IsBlank(text) ? Trim(GetDisplayText()) : text;
  TCheckResult& check = CheckResult();
  check.Reset();
  // Without a handler every text passes, and DoCheckText is not consulted.
  if (!OnCheckText) return 0;
  uint8_t result = 0;
  bool useDefaultProc = false;
  FireEvent(OnCheckText, this, false, validateStric, t, result, useDefaultProc);
  // When the handler refuses and sets RetryWithCurrentText, it is asked once more with GetText(),
  // and its first answer is discarded.
  if (result != 0 && check.RetryWithCurrentText) {
    result = 0;
    useDefaultProc = false;
    FireEvent(OnCheckText, this, false, validateStric, GetText(), result, useDefaultProc);
  }
  // The field's own check receives the substituted text t, not the text used in the retry.
  if (useDefaultProc) return DoCheckText(t, validateStric, showErrMsg);
  if (result == 0) return 0;
  // Code 11 is the handler's own text (CustomText); the handler manages it.
  if (result != 11 && check.Code() != result) check.SetCode(result);
  check.FieldKind = GetFieldKind();
  check.Text = t;
  check.AddString(t);
  if (showErrMsg) ShowCheckResult();
  // CHECK_FROM_HANDLER is added so a caller can tell a handler's code from the field's own codes;
  // a handler's 5 returns 5 + CHECK_FROM_HANDLER.
  return static_cast<uint8_t>(result + CHECK_FROM_HANDLER);
}

// ---- TDataStringField -----------------------------------------------------------------------------

String TDataStringField::GetAsString() {
  SetState(fsIsDefault, false);
  // Stored text wins; an empty text falls through to the default.
  if (!FValue.empty()) {
    SetFontColorRaw(LoadedFontColor());
    return FValue;
  }
  return GetDefaultText();
}

String TDataStringField::GetDefaultText() {
  // fsDefaultPending stops recursion: a handler that reads this field's text re-enters here and
  // gets an empty text.
  if (State(fsDefaultPending)) return String();
  SetState(fsDefaultPending, true);
  struct TClear {
    TDataStringField* Field;
    // Clears the flag on every exit, including an exception thrown by the handler.
    ~TClear() { Field->SetState(fsDefaultPending, false); }
  } clear{this};
  if (OnGetDefaultValue) {
    String text;
    FireEvent(OnGetDefaultValue, this, text);
    // With a handler, DefaultValue is not consulted; an empty result means no default and the
    // loaded colour.
    if (!text.empty()) {
      SetState(fsIsDefault, true);
      SetFontColorRaw(DEFAULT_VALUE_FONT);
    } else {
      SetFontColorRaw(LoadedFontColor());
    }
    return text;
  }
  SetFontColorRaw(LoadedFontColor());
  return DefaultValue();
}

void TDataStringField::SetAsString(const String& value) {
  // The leave-unchanged text and an unchanged text both return before Change, so no change is
  // signalled.
  if (value == FValue || IsLeaveUnchanged(value)) return;
  FValue = value;
  Change();
  UpdateLinkedControls(false, false, false);
}

void TDataStringField::ReadValue(TObjectStream& stream) {
  TCustomStringField::ReadValue(stream);
  // The default follows the base entry only with StoreDefaultValue, matching WriteValue;
  // SkipFieldValue depends on this order.
  if (StoreDefaultValue()) SetDefaultValue(stream.ReadString());
}

void TDataStringField::WriteValue(TObjectStream& stream) {
  TCustomStringField::WriteValue(stream);
  if (StoreDefaultValue()) stream.WriteString(DefaultValue());
}

}  // namespace kv
