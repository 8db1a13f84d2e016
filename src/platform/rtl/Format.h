// The platform's Format: printf-like formatting with Delphi semantics. An argument's text is
// never read as a format. Specifiers: "%" [index ":"] ["-"] [width] ["." precision] type, where
// width and precision may be "*" (taken from the next argument) and type is one of
//   d  integer (precision = minimum digits)      u  unsigned integer
//   x  hexadecimal, upper case (precision = min digits)
//   e  scientific (precision = significant digits, default 15)
//   f  fixed (precision = decimals, default 2)   g  general (precision default 15)
//   n  fixed with thousand separators            m  currency
//   s  text (precision = maximum characters)     p  pointer
// in upper or lower case, and "%%" for "%". A mismatch between format and arguments throws
// EConvertError naming the format.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>
#include <initializer_list>
#include <variant>
#include <vector>

namespace kv {

class TFormatArg {
 public:
  using Value = std::variant<int64_t, double, String, const void*>;

  TFormatArg(int v) : FValue(int64_t(v)) {}
  TFormatArg(unsigned v) : FValue(int64_t(v)) {}
  TFormatArg(long v) : FValue(int64_t(v)) {}
  TFormatArg(unsigned long v) : FValue(int64_t(v)) {}
  TFormatArg(long long v) : FValue(int64_t(v)) {}
  TFormatArg(unsigned long long v) : FValue(int64_t(v)) {}
  TFormatArg(double v) : FValue(v) {}
  TFormatArg(const char16_t* v) : FValue(String(v ? v : u"")) {}
  TFormatArg(StringView v) : FValue(String(v)) {}
  TFormatArg(const String& v) : FValue(v) {}
  TFormatArg(String&& v) : FValue(std::move(v)) {}
  TFormatArg(const void* v) : FValue(v) {}

  const Value& Get() const { return FValue; }

 private:
  Value FValue;
};

using TFormatArgs = std::vector<TFormatArg>;

String Format(StringView format, const TFormatArgs& args);
inline String Format(StringView format, std::initializer_list<TFormatArg> args) {
  return Format(format, TFormatArgs(args));
}

}  // namespace kv
