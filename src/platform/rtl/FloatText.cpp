/*
 * Turns doubles into text in the platform's general, exponent, fixed, number and currency styles
 * and in a fixed-width style, and parses text back into a double, taking the decimal separator
 * from the caller or from Locale(). Each formatter first rounds through ToDecimal into a TDecimal
 * of significant digits and a decimal exponent, then lays those digits out itself. The fixed
 * styles switch to std::to_chars when the rounded digits cannot cover the requested decimals.
 * FloatToStrF clamps the precision and picks the layout. TextToFloat rewrites accepted text as
 * ASCII with '.' for std::from_chars and tells overflow from underflow itself.
 */
#include "platform/rtl/FloatText.h"

#include "platform/rtl/Locale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kv {
namespace {

// A finite double rounded to some significant digits: value = 0.Digits x 10^Exponent.
// Zero has empty Digits.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};

// Rounds through std::to_chars in scientific form with precision - 1 decimals, strips the point
// and raises the exponent by one, because TDecimal's mantissa starts before the first digit.
// Example: 1234.5 at precision 3 gives "1.23e+03", so Digits "123" and Exponent 4. The sign comes
// from signbit, so -0.0 stays negative; zero returns before formatting with empty Digits.
TDecimal ToDecimal(double v, int precision) {
  TDecimal d;
  d.Negative = std::signbit(v);
  if (v == 0) return d;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision - 1);
  std::string s(buf, r.ptr);  // "d.ddde+XX" or "de+XX"
  const size_t e = s.find('e');
  int exp10 = 0;
  // std::from_chars does not accept a leading '+', so it is skipped; a '-' is left for from_chars
  // to read.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') d.Digits.push_back(s[i]);
  d.Exponent = exp10 + 1;
  return d;
}

void TrimTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

String Special(double v) {
  // NaN is tested first because v < 0 is false for it.
  if (std::isnan(v)) return u"NAN";
  return v < 0 ? u"-INF" : u"INF";
}

String ExponentText(int exp, int minDigits, bool forceSign) {
  String s;
  if (exp < 0) s.push_back(u'-');
  else if (forceSign) s.push_back(u'+');
  // Negating in 64 bits keeps the most negative int from overflowing.
  String digits = IntToStr(exp < 0 ? -static_cast<int64_t>(exp) : exp);
  while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), u'0');
  return s + digits;
}

// Mantissa "d.ddd" from digits (at least one), then "E" and the exponent.
String ScientificText(const TDecimal& d, int minExpDigits, bool forceSign, Char sep) {
  String s;
  if (d.Negative && !d.Digits.empty()) s.push_back(u'-');
  const std::string digits = d.Digits.empty() ? std::string("0") : d.Digits;
  s.push_back(static_cast<Char>(digits[0]));
  if (digits.size() > 1) {
    s.push_back(sep);
    for (size_t i = 1; i < digits.size(); ++i) s.push_back(static_cast<Char>(digits[i]));
  }
  s.push_back(u'E');
  // The stored exponent is one above the scientific one; zero prints exponent 0.
  return s + ExponentText(d.Digits.empty() ? 0 : d.Exponent - 1, minExpDigits, forceSign);
}

String GeneralText(double v, int precision, int digits, Char sep) {
  TDecimal d = ToDecimal(v, precision);
  // Dropping trailing zeros makes 1.50 print as "1.5"; a zero value leaves Digits empty and prints
  // "0".
  TrimTrailingZeros(d.Digits);
  if (d.Digits.empty()) return u"0";
  // Scientific when the integer part needs more than precision digits or the value is below
  // 0.00001. Example: 1e-5 is 0.1 x 10^-4, Exponent -4, printed "0.00001"; 1e-6 has Exponent -5
  // and prints "1E-6"; 1.5e20 has Exponent 21 and prints "1.5E20" at precision 15.
  if (d.Exponent > precision || d.Exponent < -4) return ScientificText(d, digits, false, sep);
  String s;
  if (d.Negative) s.push_back(u'-');
  if (d.Exponent <= 0) {
    s += u"0";
    s.push_back(sep);
    // Zeros between the separator and the first digit: Exponent -2 with Digits "5" gives "0.005".
    s.append(static_cast<size_t>(-d.Exponent), u'0');
    for (char c : d.Digits) s.push_back(static_cast<Char>(c));
    return s;
  }
  const size_t intLen = static_cast<size_t>(d.Exponent);
  // Integer positions past the significant digits are zeros: Digits "12" with Exponent 4 gives
  // "1200".
  for (size_t i = 0; i < intLen; ++i) s.push_back(i < d.Digits.size() ? static_cast<Char>(d.Digits[i]) : u'0');
  if (d.Digits.size() > intLen) {
    s.push_back(sep);
    for (size_t i = intLen; i < d.Digits.size(); ++i) s.push_back(static_cast<Char>(d.Digits[i]));
  }
  return s;
}

String ExponentFormText(double v, int precision, int digits, Char sep) {
  TDecimal d = ToDecimal(v, precision);
  if (d.Digits.empty()) {
    // Zero still shows precision digits, all '0', with exponent 0.
    d.Digits.assign(static_cast<size_t>(precision), '0');
    d.Exponent = 1;
  }
  return ScientificText(d, digits, true, sep);
}

// Fixed notation as ASCII with '.', at most `precision` significant digits, `decimals` decimals.
std::string FixedAscii(double v, int precision, int decimals) {
  const TDecimal d = ToDecimal(v, precision);
  std::string out;
  // Exponent + decimals counts the digit positions up to the last decimal. When that reaches
  // precision, every rounded digit lands in the output, so the digits are laid out directly and
  // the rest are zeros, keeping at most precision significant digits. Example: 123456.789,
  // precision 4, decimals 2: Digits "1235", Exponent 6, output "123500.00". Otherwise to_chars
  // rounds the magnitude to decimals places.
  if (!d.Digits.empty() && d.Exponent + decimals >= precision) {
    // Every significant digit fits: lay out the rounded digits and pad with zeros.
    const int intLen = std::max(d.Exponent, 0);
    if (intLen == 0) out = "0";
    for (int i = 0; i < intLen; ++i) out.push_back(i < static_cast<int>(d.Digits.size()) ? d.Digits[i] : '0');
    if (decimals > 0) {
      out.push_back('.');
      for (int i = 0; i < decimals; ++i) {
        // A negative k means a zero before the first significant digit: 0.00123 at precision 2
        // with 5 decimals gives "0.00120".
        const int k = d.Exponent + i;  // index into Digits
        out.push_back(k >= 0 && k < static_cast<int>(d.Digits.size()) ? d.Digits[k] : '0');
      }
    }
  } else {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, decimals);
    out.assign(buf, r.ptr);
  }
  // A value that rounds to all zeros loses its sign, so -0.001 with 2 decimals prints "0.00", not
  // "-0.00".
  const bool allZero = out.find_first_not_of("0.") == std::string::npos;
  if (d.Negative && !allZero) out.insert(out.begin(), '-');
  return out;
}

String FromAscii(const std::string& s, Char sep) {
  String r;
  r.reserve(s.size());
  for (char c : s) r.push_back(c == '.' ? sep : static_cast<Char>(c));
  return r;
}

String GroupThousands(const String& fixed, Char sep) {
  const Char thousand = Locale().ThousandSeparator;
  // Grouping covers the digits between an optional leading '-' and the first decimal separator.
  size_t start = fixed.empty() || fixed[0] != u'-' ? 0 : 1;
  size_t end = fixed.find(sep);
  if (end == String::npos) end = fixed.size();
  // A zero ThousandSeparator leaves the text ungrouped.
  if (thousand == 0) return fixed;
  String r = fixed.substr(0, start);
  for (size_t i = start; i < end; ++i) {
    r.push_back(fixed[i]);
    const size_t left = end - i - 1;
    // A separator follows a digit when a positive multiple of three digits remains before the
    // decimal part: "-1234567.5" becomes "-1,234,567.5" with ','.
    if (left > 0 && left % 3 == 0) r.push_back(thousand);
  }
  return r + fixed.substr(end);
}

}  // namespace

String FloatToStrF(double value, TFloatFormat format, int precision, int digits, Char sep) {
  if (!std::isfinite(value)) return Special(value);
  precision = std::clamp(precision, 1, 18);
  // Precision above 17 is treated as 17.
  precision = std::min(precision, 17);  // a double holds no more significant digits
  switch (format) {
    case TFloatFormat::ffGeneral:
      // Exponent digit counts are clamped to 0..4 for both scientific styles.
      return GeneralText(value, precision, std::clamp(digits, 0, 4), sep);
    case TFloatFormat::ffExponent:
      return ExponentFormText(value, precision, std::clamp(digits, 0, 4), sep);
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
      digits = std::clamp(digits, 0, 18);
      const TDecimal d = ToDecimal(value, precision);
      // The fixed styles fall back to ffExponent with no minimum exponent digits once the integer
      // part has more than precision digits, so 1e20 at precision 15 gives "1.00000000000000E+20".
      if (!d.Digits.empty() && d.Exponent > precision) return ExponentFormText(value, precision, 0, sep);
      String s = FromAscii(FixedAscii(value, precision, digits), sep);
      if (format == TFloatFormat::ffFixed) return s;
      s = GroupThousands(s, sep);
      if (format == TFloatFormat::ffCurrency) s += u" " + Locale().CurrencyString;
      return s;
    }
  }
  // Reached only for a format value outside the listed enumerators; yields an empty string.
  return String();
}

String FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  return FloatToStrF(value, format, precision, digits, Locale().DecimalSeparator);
}

// Exponent digits 0 means scientific output pads nothing, as in "1E-7".
String FloatToStr(double value) { return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0); }

String StrFloat(double value, int width, int decimals) {
  String s;
  if (!std::isfinite(value)) {
    s = Special(value);
  } else if (decimals >= 0) {
    char buf[400];
    // Decimals above 64 are treated as 64; to_chars writes the minus itself and no leading space
    // is added.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::min(decimals, 64));
    s = AsciiToString(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
  } else {
    // Nine characters are kept for sign, leading digit, point, 'E', exponent sign and four
    // exponent digits. Example: width 17 and 12345 give 8 mantissa decimals and "
    // 1.23450000E+0004", exactly 17 characters.
    const int mantissaDecimals = std::max(1, width - 9);
    const int significant = std::min(mantissaDecimals + 1, 17);
    TDecimal d = ToDecimal(value, significant);
    if (d.Digits.empty()) d.Digits.assign(1, '0');
    // When the significant digits were capped at 17, the mantissa is padded with zeros to the
    // requested length.
    d.Digits.resize(static_cast<size_t>(mantissaDecimals + 1), '0');
    // Non-negative values take a space where the minus would go; -0.0 takes the minus.
    s.push_back(std::signbit(value) ? u'-' : u' ');
    s.push_back(static_cast<Char>(d.Digits[0]));
    s.push_back(u'.');
    for (size_t i = 1; i < d.Digits.size(); ++i) s.push_back(static_cast<Char>(d.Digits[i]));
    s.push_back(u'E');
    s += ExponentText(value == 0 ? 0 : d.Exponent - 1, 4, true);
  }
  // Only pads: text longer than width is kept whole.
  if (static_cast<int>(s.size()) < width) s.insert(s.begin(), static_cast<size_t>(width) - s.size(), u' ');
  return s;
}

bool TextToFloat(StringView text, double& value, Char sep) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] <= u' ') ++b;
  while (e > b && text[e - 1] <= u' ') --e;
  // The accepted characters are rebuilt as ASCII with '.' so std::from_chars can read them
  // whatever the separator is.
  std::string ascii;
  ascii.reserve(e - b);
  size_t i = b;
  bool negative = false;
  // The sign is read here and applied at the end; a lone sign leaves no digits and fails.
  if (i < e && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // mantissaDigits counts digits read, firstSignificant is the digit index of the first nonzero
  // digit, pointPos the number of digits before the separator, or -1 without one.
  int mantissaDigits = 0, firstSignificant = 0, pointPos = -1;
  bool seenNonZero = false;
  for (; i < e; ++i) {
    const Char c = text[i];
    if (c >= u'0' && c <= u'9') {
      if (c != u'0' && !seenNonZero) {
        seenNonZero = true;
        firstSignificant = mantissaDigits;
      }
      ++mantissaDigits;
      ascii.push_back(static_cast<char>(c));
    } else if (c == sep && pointPos < 0) {
      pointPos = mantissaDigits;
      ascii.push_back('.');
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  long exponent = 0;
  if (i < e && (text[i] == u'e' || text[i] == u'E')) {
    ascii.push_back('e');
    ++i;
    bool expNegative = false;
    if (i < e && (text[i] == u'+' || text[i] == u'-')) {
      expNegative = text[i] == u'-';
      ascii.push_back(static_cast<char>(text[i++]));
    }
    const size_t expStart = i;
    for (; i < e && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      ascii.push_back(static_cast<char>(text[i]));
      // The exponent is kept only to classify out-of-range results, so it stops growing at 100000
      // instead of overflowing.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - u'0');
    }
    if (i == expStart) return false;
    if (expNegative) exponent = -exponent;
  }
  if (i != e) return false;
  double v = 0;
  auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v, std::chars_format::general);
  if (r.ptr != ascii.data() + ascii.size()) return false;
  // Out of range is either overflow, which fails, or underflow, which gives 0; an all-zero
  // mantissa always gives 0.
  if (r.ec == std::errc::result_out_of_range) {
    if (!seenNonZero) {
      v = 0;
    } else {
      // Decimal order of the first significant digit decides between overflow and underflow.
      const long order = (pointPos < 0 ? mantissaDigits : pointPos) - firstSignificant + exponent;
      if (order > 0) return false;
      v = 0;
    }
  } else if (r.ec != std::errc()) {
    return false;
  }
  // value is written only on success.
  value = negative ? -v : v;
  return true;
}

bool TextToFloat(StringView text, double& value) { return TextToFloat(text, value, Locale().DecimalSeparator); }

// std::nearbyint follows the current floating-point rounding mode, which by default rounds ties to
// even: 2.5 gives 2, 3.5 gives 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace kv
