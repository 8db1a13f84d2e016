// Number <-> text conversions of the platform. None of them looks at the C library's locale; the
// decimal separator comes from the caller or from Locale().
#pragma once

#include "platform/rtl/KVString.h"

namespace kv {

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// The platform's FloatToStrF:
//  ffGeneral  shortest text with at most Precision significant digits; fixed notation when the
//             integer part has at most Precision digits and |value| >= 0.00001, else scientific
//             ("1.5E20", "1E-7"): exponent sign only when negative, at least Digits exponent digits.
//  ffExponent "-d.ddd…E+ddd": Precision significant digits, exponent sign always, >= Digits digits.
//  ffFixed    Digits decimals (with at most Precision significant digits); scientific when the
//             integer part has more than Precision digits.
//  ffNumber   as ffFixed with thousand separators.
//  ffCurrency as ffNumber followed by a space and Locale().CurrencyString.
// Precision is clamped to 1..18, Digits to 0..18 (0..4 for exponents). NaN and infinities give
// "NAN", "INF" and "-INF".
String FloatToStrF(double value, TFloatFormat format, int precision, int digits);
String FloatToStrF(double value, TFloatFormat format, int precision, int digits, Char decimalSeparator);
// General format with 15 significant digits.
String FloatToStr(double value);

// The platform's fixed-width conversion (Pascal Str(X:Width:Decimals)), always with ".".
// Decimals >= 0: fixed notation with that many decimals, right-aligned in Width (never cut).
// Decimals < 0: scientific "[ |-]d.d…E±dddd" whose mantissa has max(1, Width - 9) decimals,
// right-aligned in Width.
String StrFloat(double value, int width, int decimals);

// The platform's text-to-number conversion: optional surrounding spaces, optional sign, digits
// with at most one decimal separator (".5" and "5." are numbers), optional exponent "e"/"E" with
// optional sign and at least one digit. No hex, no "nan"/"inf", no thousand separators.
// False (value untouched) on anything else or on overflow; a result too small for double is 0.
bool TextToFloat(StringView text, double& value, Char decimalSeparator);
bool TextToFloat(StringView text, double& value);  // Locale().DecimalSeparator

// Round half to even, as the platform's Round does.
double RoundHalfEven(double value);

}  // namespace kv
