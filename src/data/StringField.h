// String fields: TCustomStringField converts its text to every typed form and checks it;
// TDataStringField stores the text and its default (OnGetDefaultValue or DefaultValue).
#pragma once

#include "data/FormulaField.h"

namespace kv {

class TCustomStringField : public TKVFormulaField {
  KV_CLASS(TCustomStringField, TKVFormulaField)
 public:
  using TKVFormulaField::TKVFormulaField;

  uint8_t GetFieldKind() const override { return fkString; }
  bool MultyLine() const { return FMultyLine; }
  void SetMultyLine(bool value) { FMultyLine = value; }
  const String& DefaultValue() const { return FDefaultValue; }
  void SetDefaultValue(const String& value) { FDefaultValue = value; }
  // The text shown when the field holds none; the stored DefaultValue here.
  virtual String GetDefaultText();

  String GetFormulaText() override { return GetText(); }
  bool IsEmpty() override;
  // Numbers and Booleans are read from the text silently: any failure is the no-value marker.
  bool GetAsBoolean() override;
  uint8_t GetAsBooleanExt() override;
  double GetAsFloat() override;
  int32_t GetAsInteger() override;
  uint16_t GetAsWord() override;
  uint8_t GetAsByte() override;
  bool GetAltAsBoolean() override { return GetAsBoolean(); }
  uint8_t GetAltAsBooleanExt() override { return GetAsBooleanExt(); }
  double GetAltAsFloat() override { return GetAsFloat(); }
  int32_t GetAltAsInteger() override { return GetAsInteger(); }
  uint16_t GetAltAsWord() override { return GetAsWord(); }
  uint8_t GetAltAsByte() override { return GetAsByte(); }
  String GetAltAsString() override { return GetAsString(); }
  TFieldVariant GetAsVariant() override { return TFieldVariant(GetAsString()); }
  TFieldVariant GetAltAsVariant() override { return TFieldVariant(GetAltAsString()); }
  void SetAsBoolean(bool value) override;
  void SetAsBooleanExt(uint8_t value) override;
  void SetAsFloat(double value) override;
  // Decimal digits right-aligned to DisplayLength; the no-value marker becomes DisplayLength spaces.
  void SetAsInteger(int32_t value) override;
  void SetAsWord(uint16_t value) override;
  void SetAsByte(uint8_t value) override;
  void SetFromVariant(const TFieldVariant& value) override;
  void FormatText(String& text, bool forDisplay) override;
  uint8_t DoCheckText(const String& text, bool validateStric, bool showErrMsg) override;
  uint8_t CheckTextEx(const String& text, bool validateStric, bool showErrMsg, int32_t& extra) override;
  uint8_t CheckText(const String& text, bool validateStric, bool showErrMsg) override;

 private:
  bool FMultyLine = false;
  String FDefaultValue;
};

class TDataStringField : public TCustomStringField {
  KV_CLASS(TDataStringField, TCustomStringField)
 public:
  using TCustomStringField::TCustomStringField;

  // Computes a default when the field holds no text (shown green, never offered for editing).
  TKVFieldGetDefaultTextEvent OnGetDefaultValue;

  String GetAsString() override;
  String GetDefaultText() override;
  void SetAsString(const String& value) override;
  // The stored text itself (without any default).
  const String& Value() const { return FValue; }
  void ReadValue(TObjectStream& stream) override;
  void WriteValue(TObjectStream& stream) override;

 private:
  String FValue;
};

}  // namespace kv
