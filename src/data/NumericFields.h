// Numeric fields: TKVIntegerField0 (kind 2) holds a 32-bit integer, TKVFloatField0 (kind 7) a
// double. Both take typed text in either decimal separator and expressions ("=2*(3,5+1)"), refuse a
// value outside MinValue .. MaxValue with the range message, treat a blank text as no value, and
// substitute DefaultValue while they hold none (shown green, written as no value).
#pragma once

#include "data/FormulaField.h"

namespace kv {

// What the two numeric fields share: limits, increment, the default and the text checks.
class TKVNumericField : public TKVFormulaField {
  KV_CLASS(TKVNumericField, TKVFormulaField)
 public:
  using TKVFormulaField::TKVFormulaField;

  double MinValue() const { return FMinValue; }
  void SetMinValue(double value);
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double value);
  double Increment() const { return FIncrement; }
  void SetIncrement(double value) { FIncrement = value; }
  double GetMinValue() const override { return FMinValue; }
  double GetMaxValue() const override { return FMaxValue; }
  double GetIncrement() const override { return FIncrement; }
  String GetMinValueText() const override;
  String GetMaxValueText() const override;

  bool IsEmpty() override { return GetAsFloat() == UNDEFINED_FLOAT; }
  bool GetAsBoolean() override;
  uint8_t GetAsBooleanExt() override;
  void SetAsBoolean(bool value) override { SetAsInteger(value ? 1 : 0); }
  void SetAsBooleanExt(uint8_t value) override;
  uint16_t GetAsWord() override;
  uint8_t GetAsByte() override;
  void SetAsWord(uint16_t value) override { SetAsInteger(value == UNDEFINED_WORD ? UNDEFINED_INT : value); }
  void SetAsByte(uint8_t value) override { SetAsInteger(value == UNDEFINED_BYTE ? UNDEFINED_INT : value); }
  TFieldVariant GetAsVariant() override;
  void SetFromVariant(const TFieldVariant& value) override { SetAsFloat(value.AsFloat()); }
  // Blank: no value. Otherwise the number or expression; a text that does not read, or a value
  // outside the limits, leaves the value and the reason in the check result.
  void SetAsString(const String& value) override;
  uint8_t DoCheckText(const String& text, bool validateStric, bool showErrMsg) override;
  // The application's OnCheckText first; without one the field's own check decides.
  uint8_t CheckText(const String& text, bool validateStric, bool showErrMsg) override;
  // OnGetValueFromFormula, else the text read as a number or expression.
  bool GetValueFromFormula(const String& text) override;

 protected:
  bool TextMayBeLeaveUnchanged() const override { return false; }
  // The text read and checked against the limits (rounded for integers); false with the check
  // result filled when it does not pass. blank tells a blank text (no value, passes).
  virtual bool ReadNumber(const String& text, double& value, bool& blank);
  // Within the limits (no limit when MinValue is above MaxValue); CheckRange is asked only for a
  // value outside them, to describe the refusal.
  bool InRange(double value) const { return FMinValue > FMaxValue || (value >= FMinValue && value <= FMaxValue); }
  // Stores a value that passed (the marker for no value).
  virtual void StoreNumber(double value) = 0;

 private:
  double FMinValue = NO_LOWER_LIMIT;
  double FMaxValue = NO_UPPER_LIMIT;
  double FIncrement = 1;
};

class TKVIntegerField0 : public TKVNumericField {
  KV_CLASS(TKVIntegerField0, TKVNumericField)
 public:
  using TKVNumericField::TKVNumericField;

  uint8_t GetFieldKind() const override { return fkInteger; }
  int32_t DefaultValue() const { return FDefaultValue; }
  void SetDefaultValue(int32_t value) { FDefaultValue = value; }
  // The stored value itself (without the default).
  int32_t Value() const { return FValue; }

  int32_t GetAsInteger() override;
  double GetAsFloat() override;
  String GetAsString() override;
  void SetAsInteger(int32_t value) override;
  // Rounded half to even; a value beyond 32 bits is refused.
  void SetAsFloat(double value) override;
  void ReadValue(TObjectStream& stream) override;
  void WriteValue(TObjectStream& stream) override;
  void ExportValue(TXmlDocument& doc) override;
  bool ImportValue(TXmlDocument& doc) override;
  void LoadFromSettings(const String& path, uint8_t scope) override;
  void SaveToSettings(const String& path, uint8_t scope) override;

 protected:
  bool ReadNumber(const String& text, double& value, bool& blank) override;
  void StoreNumber(double value) override;

 private:
  int32_t FValue = UNDEFINED_INT;
  int32_t FDefaultValue = UNDEFINED_INT;
};

class TKVFloatField0 : public TKVNumericField {
  KV_CLASS(TKVFloatField0, TKVNumericField)
 public:
  using TKVNumericField::TKVNumericField;

  uint8_t GetFieldKind() const override { return fkFloat; }
  double DefaultValue() const { return FDefaultValue; }
  void SetDefaultValue(double value) { FDefaultValue = value; }
  // Decimals of the text: at most this many (fraction zeros dropped); below 0 as many as needed.
  int32_t Decimals() const { return FDecimals; }
  void SetDecimals(int32_t value);
  double Value() const { return FValue; }
  bool GetDecimalsFlag() const override { return true; }

  double GetAsFloat() override;
  int32_t GetAsInteger() override;
  String GetAsString() override;
  void SetAsFloat(double value) override;
  void SetAsInteger(int32_t value) override { SetAsFloat(value == UNDEFINED_INT ? UNDEFINED_FLOAT : value); }
  void ReadValue(TObjectStream& stream) override;
  void WriteValue(TObjectStream& stream) override;
  void ExportValue(TXmlDocument& doc) override;
  bool ImportValue(TXmlDocument& doc) override;
  void LoadFromSettings(const String& path, uint8_t scope) override;
  void SaveToSettings(const String& path, uint8_t scope) override;

 protected:
  void StoreNumber(double value) override { SetAsFloat(value); }

 private:
  double FValue = UNDEFINED_FLOAT;
  double FDefaultValue = UNDEFINED_FLOAT;
  int32_t FDecimals = -1;
};

}  // namespace kv
