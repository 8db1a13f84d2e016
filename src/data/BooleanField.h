// Boolean fields: TCustomBooleanField shows a Boolean with two display texts, checks texts against
// them and applies the group rule (one True field per GroupIndex in a record); TDataBooleanField
// stores the value.
#pragma once

#include "data/Field.h"
#include "text/verdicts/ValueParse.h"

namespace kv {

class TCustomBooleanField : public TKVField {
  KV_CLASS(TCustomBooleanField, TKVField)
 public:
  explicit TCustomBooleanField(TComponent* owner);

  uint8_t GetFieldKind() const override { return fkBoolean; }

  // "True text;False text"; empty: the texts of the lookup, else strings 3031 and 3032.
  const String& DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const String& value);
  // [0] the False text, [1] the True text.
  const TTextBoolValues& Texts() const { return FTexts; }
  uint16_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(uint16_t value) { FGroupIndex = value; }
  void SetLookUp(TCustomLookUp* value) override;
  // The lookup's captions are the display texts (when DisplayValues is empty): refill them.
  void LookUpChanged(TCustomLookUp* lookUp) override;
  void LookUpDestroying(TCustomLookUp* lookUp) override;
  // The item at the value's index (0 False, 1 True); -1 without lookup or such an item.
  int GetLookUpItemIndex() override;

  // Stores without any notification; nothing here (no storage).
  virtual void SetValueRaw(bool value);

  bool IsEmpty() override { return !GetAsBoolean(); }
  int32_t GetAsInteger() override { return IsEmpty() ? 0 : 1; }
  int32_t GetAltAsInteger() override { return GetAltAsBoolean() ? 1 : 0; }
  String GetAsString() override { return IsEmpty() ? String() : FTexts[1]; }
  String GetAltAsString() override { return GetAltAsBoolean() ? FTexts[1] : String(); }
  TFieldVariant GetAsVariant() override { return TFieldVariant(GetAsBoolean()); }
  TFieldVariant GetAltAsVariant() override { return TFieldVariant(GetAltAsBoolean()); }
  // A negative value clears; otherwise True for values above 0.
  void SetAsInteger(int32_t value) override;
  void SetFromVariant(const TFieldVariant& value) override;
  // The group rule: True clears every other Boolean field of the record with the same GroupIndex.
  void SetAsBoolean(bool value) override;
  // Only the group rule, for 1 .. 127; stores nothing.
  void SetAsBooleanExt(uint8_t value) override;
  uint8_t DoCheckText(const String& text, bool validateStric, bool showErrMsg) override;
  uint8_t CheckText(const String& text, bool validateStric, bool showErrMsg) override;
  void WriteValue(TObjectStream& stream) override;
  void WriteDisplayText(TObjectStream& stream) override;
  void ExportValue(TXmlDocument& doc) override;
  bool ImportValue(TXmlDocument& doc) override;
  void LoadFromSettings(const String& path, uint8_t scope) override;
  void SaveToSettings(const String& path, uint8_t scope) override;
  int64_t GetGlyphId() override { return -1; }
  int64_t GetPictureId() override { return -1; }
  std::vector<String> PullDownValues() override { return {FTexts[1], FTexts[0]}; }
  void Loaded() override;

 protected:
  void ApplyGroupRule();

 private:
  void FillTexts();
  String FDisplayValues;
  uint16_t FGroupIndex = 0;
  TTextBoolValues FTexts;
};

class TDataBooleanField : public TCustomBooleanField {
  KV_CLASS(TDataBooleanField, TCustomBooleanField)
 public:
  using TCustomBooleanField::TCustomBooleanField;

  bool GetAsBoolean() override { return FValue; }
  bool GetAltAsBoolean() override { return FValue; }
  void SetValueRaw(bool value) override { FValue = value; }
  void SetAsBoolean(bool value) override;
  // Blank is False (with its notifications); other texts are read against the display texts, and
  // a text that is neither leaves the value.
  void SetAsString(const String& value) override;

 private:
  bool FValue = false;
};

}  // namespace kv
