// The value of a field in a form that does not fix its type (GetAsVariant, SetAsVariant): nothing
// (unassigned), Null, a Boolean, an integer, a float or a text. Conversions that cannot be made
// raise EVariantError, which SetAsVariant turns into the field's "wrong value" message.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <variant>

namespace kv {

KV_DECLARE_EXCEPTION(EVariantError, Exception);  // a variant that does not convert to the type asked

struct TNullValue {
  bool operator==(const TNullValue&) const = default;
};

class TFieldVariant {
 public:
  using Value = std::variant<std::monostate, TNullValue, bool, int32_t, double, String>;

  TFieldVariant() = default;
  TFieldVariant(bool v) : FValue(v) {}
  TFieldVariant(int32_t v) : FValue(v) {}
  TFieldVariant(double v) : FValue(v) {}
  TFieldVariant(const String& v) : FValue(v) {}
  TFieldVariant(const char16_t* v) : FValue(String(v)) {}
  static TFieldVariant Null() {
    TFieldVariant v;
    v.FValue = TNullValue{};
    return v;
  }

  bool IsUnassigned() const { return std::holds_alternative<std::monostate>(FValue); }
  bool IsNull() const { return std::holds_alternative<TNullValue>(FValue); }
  const Value& Get() const { return FValue; }

  // Conversions as a variant makes them: texts are read strictly (either decimal separator for
  // floats; "True"/"False" for Booleans), floats round half to even into integers; unassigned and
  // Null convert to nothing and raise, as does a text that is not a number.
  bool AsBoolean() const;
  int32_t AsInteger() const;
  double AsFloat() const;
  String AsString() const;

  bool operator==(const TFieldVariant&) const = default;

 private:
  Value FValue;
};

}  // namespace kv
