#include "text/ToolsUnit.h"

#include "platform/rtl/Locale.h"
#include "text/CalcExpress.h"
#include "text/CheckResult.h"
#include "text/NumberCache.h"
#include "text/ValueParse.h"

namespace kv {

void InitializeToolsUnit() {
  CreateFastStrToNum();
  CreateSharedCalcExpress();
  CreateCheckResult();
  const Char separator = Locale().DecimalSeparator;
  LocaleDecimalText = separator ? String(1, separator) : String(u".");
  MessagesEnabled = true;
}

void FinalizeToolsUnit() {
  FreeCheckResult();
  FreeSharedCalcExpress();
  FreeFastStrToNum();
}

}  // namespace kv
