/*
 * Brings up the tools unit's process-wide state in a fixed order at start-up and takes it down
 * again at shutdown.
 */
#include "text/ToolsUnit.h"

#include "platform/rtl/Locale.h"
#include "text/boxes/MessageBoxes.h"
#include "text/boxes/Settings.h"
#include "text/plain/TranslateText.h"
#include "text/sets/IntSet.h"
#include "text/sets/NumberCache.h"
#include "text/verdicts/CalcExpress.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

namespace kv {

namespace {
KV_UNIT_CLASSES(KeepToolsClasses, TKVCalcExpress, TCheckResult, TParamsObject, TFastStrToNum, TFastStrToNumItem,
                TIntSet, TIntSetByteSubSet, TByteSetsCollection)
}  // namespace

void InitializeToolsUnit() {
  // Must come before the separator is read below, which takes it from the loaded locale.
  Locale().LoadFromEnvironment();
  CreateFastStrToNum();
  KeepToolsClasses();
  CreateSharedCalcExpress();
  CreateCheckResult();
  const Char separator = Locale().DecimalSeparator;
  // A zero separator falls back to "."; a locale separator of ',' gives ",".
  LocaleDecimalText = separator ? String(1, separator) : String(u".");
  MessagesEnabled = true;
  InitializeMessageBoxes();
  InitializeTranslateText();
  InitializeSettingsStores();
}

void FinalizeToolsUnit() {
  // Takes things down in the reverse of the start-up order.
  FinalizeSettingsStores();
  FinalizeTranslateText();
  FinalizeMessageBoxes();
  FreeCheckResult();
  FreeSharedCalcExpress();
  FreeFastStrToNum();
}

}  // namespace kv
