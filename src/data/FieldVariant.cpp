/*
 * Converts whichever alternative a TFieldVariant holds into a Boolean, an integer, a float or a
 * text, testing the alternatives in the order bool, int32_t, double, String. Texts are trimmed and
 * read by StrictTextToFloat, and True counts as -1 in numbers. When no alternative converts, the
 * method ends in Fail, which raises EVariantError naming the type asked for.
 */
#include "data/FieldVariant.h"

#include "platform/rtl/FloatText.h"
#include "text/verdicts/ValueParse.h"

#include <cmath>

namespace kv {

namespace {
// Never returns, so each As method can end with it instead of a value.
[[noreturn]] void Fail(const char16_t* to) { throw EVariantError(String(u"Could not convert variant to ") + to); }
}  // namespace

bool TFieldVariant::AsBoolean() const {
  if (auto* b = std::get_if<bool>(&FValue)) return *b;
  if (auto* i = std::get_if<int32_t>(&FValue)) return *i != 0;
  if (auto* d = std::get_if<double>(&FValue)) return *d != 0;
  if (auto* s = std::get_if<String>(&FValue)) {
    const String t = Trim(*s);
    if (SameText(t, u"True")) return true;
    if (SameText(t, u"False")) return false;
    double v;
    // A numeric text is true when it is not zero: " 0.0 " gives false and "2" gives true.
    if (StrictTextToFloat(t, v)) return v != 0;
  }
  Fail(u"Boolean");
}

int32_t TFieldVariant::AsInteger() const {
  // True becomes -1, not 1.
  if (auto* b = std::get_if<bool>(&FValue)) return *b ? -1 : 0;
  if (auto* i = std::get_if<int32_t>(&FValue)) return *i;
  double v = 0;
  if (auto* d = std::get_if<double>(&FValue))
    v = *d;
  else if (auto* s = std::get_if<String>(&FValue)) {
    if (!StrictTextToFloat(Trim(*s), v)) Fail(u"Integer");
  } else
    Fail(u"Integer");
  // Checked before the cast, so NaN, infinities and values outside int32_t raise. 2147483647.4
  // passes and gives 2147483647, while 2147483647.6 raises. In the default rounding mode 2.5 gives
  // 2 and 3.5 gives 4.
  if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0) Fail(u"Integer");
  return static_cast<int32_t>(std::nearbyint(v));
}

double TFieldVariant::AsFloat() const {
  if (auto* b = std::get_if<bool>(&FValue)) return *b ? -1 : 0;
  if (auto* i = std::get_if<int32_t>(&FValue)) return *i;
  if (auto* d = std::get_if<double>(&FValue)) return *d;
  if (auto* s = std::get_if<String>(&FValue)) {
    double v;
    if (StrictTextToFloat(Trim(*s), v)) return v;
  }
  Fail(u"Double");
}

String TFieldVariant::AsString() const {
  if (auto* b = std::get_if<bool>(&FValue)) return *b ? u"True" : u"False";
  if (auto* i = std::get_if<int32_t>(&FValue)) return IntToStr(*i);
  if (auto* d = std::get_if<double>(&FValue)) return FloatToStr(*d);
  if (auto* s = std::get_if<String>(&FValue)) return *s;
  // Only the unassigned and Null alternatives reach this point: Null raises, and unassigned
  // returns an empty text.
  if (IsNull()) Fail(u"String");
  return String();
}

}  // namespace kv
