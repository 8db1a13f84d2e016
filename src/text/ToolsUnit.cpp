#include "text/ToolsUnit.h"

#include "platform/rtl/Locale.h"
#include "text/CalcExpress.h"
#include "text/CheckResult.h"
#include "text/IntSet.h"
#include "text/NumberCache.h"
#include "text/MessageBoxes.h"
#include "text/Settings.h"
#include "text/TranslateText.h"
#include "text/ValueParse.h"

namespace kv {

namespace {
KV_UNIT_CLASSES(KeepToolsClasses, TKVCalcExpress, TCheckResult, TParamsObject, TFastStrToNum, TFastStrToNumItem,
                TIntSet, TIntSetByteSubSet, TByteSetsCollection)
}  // namespace

void InitializeToolsUnit() {
  Locale().LoadFromEnvironment();
  CreateFastStrToNum();
  KeepToolsClasses();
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
