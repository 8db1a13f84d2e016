/*
 * Expands a format string in one left-to-right pass: literal text is copied, "%%" becomes "%", and
 * each specifier is parsed into a TSpec, converted from the next argument and space-padded to its
 * width. FNext is the argument cursor shared by "*" widths and precisions and by the conversions;
 * an "index:" prefix moves it, and later specifiers continue from there. Any mismatch ends the
 * whole call with EConvertError through BadFormat, so no partial result comes back.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/Locale.h"

#include <algorithm>
#include <cstdint>

namespace kv {
namespace {

[[noreturn]] void BadFormat(StringView format) {
  throw EConvertError(u"Format '" + String(format) + u"' invalid or incompatible with argument");
}

// Width and Precision are -1 when absent; Type is upper-cased, so "%d" and "%D" match.
struct TSpec {
  bool LeftAlign = false;
  int Width = -1;
  int Precision = -1;
  Char Type = 0;
};

class TFormatter {
 public:
  TFormatter(StringView format, const TFormatArgs& args) : FFormat(format), FArgs(args) {}

  String Run() {
    String out;
    out.reserve(FFormat.size() + 16);
    size_t i = 0;
    while (i < FFormat.size()) {
      const size_t p = FFormat.find(u'%', i);
      if (p == StringView::npos) {
        out.append(FFormat.substr(i));
        break;
      }
      out.append(FFormat.substr(i, p - i));
      i = p + 1;
      if (i < FFormat.size() && FFormat[i] == u'%') {
        out.push_back(u'%');
        ++i;
        continue;
      }
      TSpec spec = ParseSpec(i);
      out += Pad(Convert(spec), spec);
    }
    return out;
  }

 private:
  // Reads [index ":"] ["-"] [width] ["." precision] type, starting after the "%".
  TSpec ParseSpec(size_t& i) {
    TSpec spec;
    // The first number is an index if a ':' follows, else the width, so "-" is recognised only
    // before the width: "%1:-8d" reads argument 1 left-aligned in 8 columns. A "*" here consumes
    // an argument even when it turns out to be the index.
    int number = ReadNumber(i);
    if (i < FFormat.size() && FFormat[i] == u':') {
      if (number < 0) BadFormat(FFormat);
      FNext = static_cast<size_t>(number);
      ++i;
      number = -1;
    }
    if (number < 0) {
      if (i < FFormat.size() && FFormat[i] == u'-') {
        spec.LeftAlign = true;
        ++i;
      }
      number = ReadNumber(i);
    }
    spec.Width = number;
    if (i < FFormat.size() && FFormat[i] == u'.') {
      ++i;
      spec.Precision = ReadNumber(i);
      // A "." must be followed by digits or "*".
      if (spec.Precision < 0) BadFormat(FFormat);
    }
    // A format ending right after "%" or its modifiers has no type and is rejected.
    if (i >= FFormat.size()) BadFormat(FFormat);
    spec.Type = UpCase(FFormat[i++]);
    return spec;
  }

  // Digits or "*" (from the arguments); -1 when neither is there.
  int ReadNumber(size_t& i) {
    if (i < FFormat.size() && FFormat[i] == u'*') {
      ++i;
      const int64_t v = NextInteger();
      // Negative "*" values become 0 and every value is capped at 1048576, which also keeps the
      // digit loop below from overflowing.
      return v < 0 ? 0 : static_cast<int>(std::min<int64_t>(v, 1 << 20));
    }
    if (i >= FFormat.size() || FFormat[i] < u'0' || FFormat[i] > u'9') return -1;
    int64_t v = 0;
    while (i < FFormat.size() && FFormat[i] >= u'0' && FFormat[i] <= u'9') {
      v = std::min<int64_t>(v * 10 + (FFormat[i] - u'0'), 1 << 20);
      ++i;
    }
    return static_cast<int>(v);
  }

  const TFormatArg::Value& NextArg() {
    // Running out of arguments throws; each call advances the cursor by one.
    if (FNext >= FArgs.size()) BadFormat(FFormat);
    return FArgs[FNext++].Get();
  }

  int64_t NextInteger() {
    const auto& v = NextArg();
    // Integer conversions accept only integer arguments; a double throws.
    if (const auto* n = std::get_if<int64_t>(&v)) return *n;
    BadFormat(FFormat);
  }

  double NextFloat() {
    const auto& v = NextArg();
    if (const auto* d = std::get_if<double>(&v)) return *d;
    // Float conversions also take integers, converted to double.
    if (const auto* n = std::get_if<int64_t>(&v)) return static_cast<double>(*n);
    BadFormat(FFormat);
  }

  static String ZeroPad(String digits, int minDigits) {
    const bool negative = !digits.empty() && digits[0] == u'-';
    const size_t have = digits.size() - (negative ? 1 : 0);
    // Zeros go after a minus sign: "-42" with precision 5 gives "-00042"; precision -1 pads
    // nothing.
    if (minDigits > 0 && have < static_cast<size_t>(minDigits))
      digits.insert(negative ? 1 : 0, static_cast<size_t>(minDigits) - have, u'0');
    return digits;
  }

  String Convert(const TSpec& spec) {
    switch (spec.Type) {
      case u'D':
        return ZeroPad(IntToStr(NextInteger()), spec.Precision);
      case u'U': {
        const int64_t v = NextInteger();
        // Negative 32-bit values read as their unsigned 32-bit pattern, as on the 32-bit platform.
        const uint64_t u = (v < 0 && v >= INT32_MIN) ? static_cast<uint32_t>(v) : static_cast<uint64_t>(v);
        return ZeroPad(UIntToStr(u), spec.Precision);
      }
      case u'X': {
        const int64_t v = NextInteger();
        const uint64_t u = (v < 0 && v >= INT32_MIN) ? static_cast<uint32_t>(v) : static_cast<uint64_t>(v);
        return IntToHex(u, spec.Precision);
      }
      case u'E':
        // Scientific output always asks for at least three exponent digits.
        return FloatToStrF(NextFloat(), TFloatFormat::ffExponent, spec.Precision < 0 ? 15 : spec.Precision, 3);
      case u'F':
        // The specifier's precision sets the decimals; significant digits are left at
        // FloatToStrF's maximum.
        return FloatToStrF(NextFloat(), TFloatFormat::ffFixed, 18, spec.Precision < 0 ? 2 : spec.Precision);
      case u'G':
        return FloatToStrF(NextFloat(), TFloatFormat::ffGeneral, spec.Precision < 0 ? 15 : spec.Precision, 3);
      case u'N':
        return FloatToStrF(NextFloat(), TFloatFormat::ffNumber, 18, spec.Precision < 0 ? 2 : spec.Precision);
      case u'M':
        return FloatToStrF(NextFloat(), TFloatFormat::ffCurrency, 18,
                           spec.Precision < 0 ? Locale().CurrencyDecimals : spec.Precision);
      case u'S': {
        const auto& v = NextArg();
        const String* s = std::get_if<String>(&v);
        if (!s) BadFormat(FFormat);
        // Precision truncates the text to that many characters; otherwise it is returned whole.
        return spec.Precision >= 0 && static_cast<size_t>(spec.Precision) < s->size()
                   ? s->substr(0, static_cast<size_t>(spec.Precision))
                   : *s;
      }
      case u'P': {
        const auto& v = NextArg();
        const void* const* p = std::get_if<const void*>(&v);
        if (!p) BadFormat(FFormat);
        // Pointers print in hex with two digits per byte, 16 on a 64-bit build.
        return IntToHex(reinterpret_cast<uintptr_t>(*p), 2 * static_cast<int>(sizeof(void*)));
      }
      default:
        // Unknown type letters throw.
        BadFormat(FFormat);
    }
  }

  static String Pad(String text, const TSpec& spec) {
    // Width only pads; longer text is never cut.
    if (spec.Width > 0 && text.size() < static_cast<size_t>(spec.Width)) {
      const size_t n = static_cast<size_t>(spec.Width) - text.size();
      if (spec.LeftAlign) text.append(n, u' ');
      else text.insert(0, n, u' ');
    }
    return text;
  }

  // FFormat and FArgs refer to the caller's data, so a TFormatter must not outlive them; Format
  // uses one within a single expression.
  StringView FFormat;
  const TFormatArgs& FArgs;
  size_t FNext = 0;
};

}  // namespace

String Format(StringView format, const TFormatArgs& args) { return TFormatter(format, args).Run(); }

}  // namespace kv
