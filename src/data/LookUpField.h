// Lookup fields: the value is an integer that names an item of the field's lookup, by its Id
// (ValueMode vmItemId) or by its position (vmItemIndex). TCustomLookUpField turns typed text into
// that integer and back through the lookup (by caption, hint, Id or IdStr, as LookUpReturnStr
// says), checks texts against the items and refuses the others with the field's caption;
// TDataLookUpField stores the value and its default.
#pragma once

#include "data/Field.h"

#include <functional>

namespace kv {

// Computes the default value of a lookup field that holds none.
using TKVFieldGetIntegerValue = std::function<void(TCustomKVField* sender, int32_t& value)>;

class TCustomLookUpField : public TKVField {
  KV_CLASS(TCustomLookUpField, TKVField)
 public:
  explicit TCustomLookUpField(TComponent* owner);

  uint8_t GetFieldKind() const override { return fkLookUp; }

  // A text that names no item but reads as a number is kept as that number (vmItemId).
  bool AcceptNotLookUpValues() const { return FAcceptNotLookUpValues; }
  void SetAcceptNotLookUpValues(bool value) { FAcceptNotLookUpValues = value; }
  int32_t DefaultValue() const { return FDefaultValue; }
  void SetDefaultValue(int32_t value) { FDefaultValue = value; }
  // Published by TDataLookUpField; kept here, where the default is computed.
  TKVFieldGetIntegerValue OnGetDefaultValue;
  // The default while the field holds no value: OnGetDefaultValue, else DefaultValue. A default
  // other than the no-value marker marks the value as a default (shown green).
  virtual int32_t GetDefaultValue();

  // The item the value names: in vmItemIndex mode the item at that position, otherwise (and for a
  // position out of range) the item with that Id; nullptr without lookup or item.
  TCustomLookUpItem* ValueAsLookUpItem();
  String ValueAsLookUpItemCaption();
  String ValueAsLookUpItemHint();
  String ValueAsLookUpItemIdStr();
  int GetLookUpItemIndex() override;

  bool IsEmpty() override { return GetAsInteger() == UNDEFINED_INT; }
  TFieldVariant GetAsVariant() override { return TFieldVariant(GetAsInteger()); }
  TFieldVariant GetAltAsVariant() override { return TFieldVariant(GetAltAsInteger()); }
  // The no-value integer clears; any other value is read as an integer.
  void SetFromVariant(const TFieldVariant& value) override;
  // Empties the value, then puts DefaultValue back when SetDefaultValueAfterClear is set.
  void Clear() override;
  double GetIncrement() const override { return 1; }
  // The item's text by LookUpReturnStr (the number itself without lookup, or for a value that
  // names no item when AcceptNotLookUpValues is set); empty for no value.
  String GetAsString() override;
  // Text to value: the item the text names (its Id, or its position in vmItemIndex mode); a blank
  // text, or one that names no item, is no value (unless AcceptNotLookUpValues keeps a number).
  void SetAsString(const String& value) override;
  void FormatText(String& text, bool forDisplay) override;
  // A non-blank text must name an item (or be a number, with AcceptNotLookUpValues); otherwise
  // code 10 with the lookup's name, shown with the field's caption when showErrMsg.
  uint8_t DoCheckText(const String& text, bool validateStric, bool showErrMsg) override;
  // The value decides: no value fails with code 1 whatever the text.
  uint8_t ValidateText(const String& text, bool showErrMsg) override;
  uint8_t CheckText(const String& text, bool validateStric, bool showErrMsg) override;
  // OnGetValueFromFormula, else the text read as an integer.
  bool GetValueFromFormula(const String& text) override;
  // Type byte 11 and the value (no value while it is a default).
  void WriteValue(TObjectStream& stream) override;
  void WriteDisplayText(TObjectStream& stream) override;
  void ExportValue(TXmlDocument& doc) override;
  bool ImportValue(TXmlDocument& doc) override;
  void LoadFromSettings(const String& path, uint8_t scope) override;
  void SaveToSettings(const String& path, uint8_t scope) override;

 protected:
  bool TextMayBeLeaveUnchanged() const override { return false; }

 private:
  // The position of the item value names; -1 when none.
  int ItemIndexOfValue(int32_t value);
  // The value's text for display or editing (formats applied, see FormatText).
  String ValueText(bool forDisplay);
  bool FAcceptNotLookUpValues = false;
  int32_t FDefaultValue = UNDEFINED_INT;
};

class TDataLookUpField : public TCustomLookUpField {
  KV_CLASS(TDataLookUpField, TCustomLookUpField)
 public:
  using TCustomLookUpField::TCustomLookUpField;

  // The stored value itself (without the default).
  int32_t Value() const { return FValue; }
  // The stored value, or the default while there is none.
  int32_t GetAsInteger() override;
  int32_t GetAltAsInteger() override { return GetAsInteger(); }
  void SetAsInteger(int32_t value) override;
  // The value, then DefaultValue when StoreDefaultValue is set.
  void ReadValue(TObjectStream& stream) override;
  void WriteValue(TObjectStream& stream) override;

 private:
  int32_t FValue = UNDEFINED_INT;
};

}  // namespace kv
