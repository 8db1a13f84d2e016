// Number and date conventions the user sees. Never the C library's locale: LC_NUMERIC stays "C" and
// every conversion reads these settings instead. Filled from the environment at start-up
// (LC_ALL, LC_NUMERIC, LANG; KV_DECIMAL_SEPARATOR overrides), freely set by tests.
#pragma once

#include "platform/rtl/KVString.h"

namespace kv {

struct TLocale {
  Char DecimalSeparator = u'.';   // used by the platform's number conversions
  Char ThousandSeparator = u',';
  Char DateSeparator = u'.';
  String ShortDateFormat = u"yyyy.mm.dd";
  String CurrencyString = u"$";   // %m in Format
  int CurrencyDecimals = 2;
  // Name of the environment's locale ("ru_RU.UTF-8", "C", ...), empty when none was set.
  String Name;

  // Reads the separators from the environment variables above.
  void LoadFromEnvironment();
};

// The process-wide locale.
TLocale& Locale();

// RAII guard for tests and silent conversions: sets the decimal separator and restores it.
class TDecimalSeparatorScope {
 public:
  explicit TDecimalSeparatorScope(Char sep) : FSaved(Locale().DecimalSeparator) { Locale().DecimalSeparator = sep; }
  ~TDecimalSeparatorScope() { Locale().DecimalSeparator = FSaved; }
  TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
  TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

 private:
  Char FSaved;
};

}  // namespace kv
