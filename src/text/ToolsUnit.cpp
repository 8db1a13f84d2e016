#include "text/ToolsUnit.h"

#include "platform/rtl/Locale.h"
#include "text/CalcExpress.h"
#include "text/CheckResult.h"
#include "text/NumberCache.h"
#include "text/MessageBoxes.h"
#include "text/Settings.h"
#include "text/TranslateText.h"
#include "text/ValueParse.h"

namespace kv {

void InitializeToolsUnit() {
  Locale().LoadFromEnvironment();
  CreateFastStrToNum();
  RegisterComponentClass<TKVCalcExpress>();
  CreateSharedCalcExpress();
  CreateCheckResult();
  const Char separator = Locale().DecimalSeparator;
  LocaleDecimalText = separator ? String(1, separator) : String(u".");
  MessagesEnabled = true;
  InitializeMessageBoxes();
  InitializeTranslateText();
  InitializeSettingsStores();
}

void FinalizeToolsUnit() {
  FinalizeSettingsStores();
  FinalizeTranslateText();
  FinalizeMessageBoxes();
  FreeCheckResult();
  FreeSharedCalcExpress();
  FreeFastStrToNum();
}

}  // namespace kv
