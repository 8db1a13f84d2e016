// The value readers on any text: no crash, no exception, and a verdict that agrees with itself
// (invalid <=> no-value marker and a failure code; valid => a finite number or the marker).
// The first byte picks the decimal separator; the rest is UTF-8 text.
#include "Units.h"
#include "platform/rtl/Locale.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    kv::InitializeUnits();
    kv::MessagesEnabled = false;
    return true;
  }();
  (void)started;
  if (size == 0) return 0;
  kv::TDecimalSeparatorScope separator(data[0] & 1 ? u',' : u'.');
  const kv::String text = kv::Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  kv::CheckResult().Reset();
  double value = 0;
  const bool invalid = kv::ParseFloatText(text, value);
  if (invalid) {
    Require(value == kv::UNDEFINED_FLOAT);
    Require(kv::CheckResult().Code() == 5 || kv::CheckResult().Code() == 8);
    Require(!kv::CheckResult().GetMessage().empty());
  } else {
    Require(std::isfinite(value));
  }

  double simple = 0;
  if (kv::EvaluateSimpleText(text, simple)) Require(simple == kv::UNDEFINED_FLOAT);
  else Require(std::isfinite(simple));

  int32_t i;
  uint16_t w;
  Require(kv::TryTextToInt(text, i) == !invalid);
  Require(kv::TryTextToWord(text, w) == !invalid);
  double strict;
  kv::StrictTextToFloat(text, strict);
  bool flag;
  kv::TextToBool(text, {u"Нет", u"Да"}, flag);
  if (!invalid && value != kv::UNDEFINED_FLOAT) {
    kv::FloatToText(static_cast<int>(data[0] >> 1) - 20, static_cast<int>(size % 20) - 2, value);
    kv::FloatToShortText(static_cast<int>(data[0] % 16) - 1, value);
  }
  return 0;
}
