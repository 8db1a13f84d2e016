// The expression calculator on any text: parsing never throws, a failed parse has no tree and
// Evaluate then raises, and a value is always finite. The first byte picks the decimal separator
// and ReportErrors; the rest is UTF-8 text.
#include "Units.h"
#include "platform/rtl/Locale.h"
#include "text/verdicts/CalcExpress.h"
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
  static kv::TKVCalcExpress* calc = [] {
    kv::InitializeUnits();
    kv::MessagesEnabled = false;
    return new kv::TKVCalcExpress();
  }();
  if (size == 0) return 0;
  kv::TDecimalSeparatorScope separator(data[0] & 1 ? u',' : u'.');
  calc->ReportErrors = (data[0] & 2) != 0;
  const kv::String text = kv::Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  calc->SetExpression(text);
  const bool parseError = calc->HasError();
  if (parseError && calc->ParenDepth() == 0) Require(calc->Tree() == nullptr);
  try {
    const double value = calc->Evaluate();
    Require(!parseError);
    Require(std::isfinite(value));
  } catch (const kv::EFormulaException& e) {
    Require(calc->HasError());
    Require(e.StringId > 0);
  }
  return 0;
}
