#include "Units.h"

#include "controls/KVControlsUnit.h"
#include "controls/EditUnit.h"
#include "data/FieldsUnit.h"
#include "dbcontrols/DBControlsUnit.h"
#include "dbcontrols/DBContainersUnit.h"
#include "lookups/LookUpsUnit.h"
#include "lookups/controls/LookUpCtrlsUnit.h"
#include "objects/Errors.h"
#include "objects/ObjectsUnit.h"
#include "objects/ScreenBusyCursor.h"
#include "platform/PlatformUnit.h"
#include "platform/device/DeviceUnit.h"
#include "platform/stdctrls/StdCtrlsUnit.h"
#include "text/ToolsUnit.h"
#include "text/boxes/ExceptionBox.h"
#include "controls/KVHint.h"
#include "shell/HtmlHelp.h"
#include "shell/SearchReplace.h"
#include "shell/FWizard.h"
#include "controls/KVDBRichEditUnit.h"
#include "controls/KVcxRepository.h"

#include <cstddef>
#include <vector>

namespace kv {

// Each unit's start-up and shutdown routine, declared here so that this file is the one place
// that knows the order. Add a unit by adding its pair to the table below.
namespace {

struct UnitEntry {
  void (*Initialize)();
  void (*Finalize)();
};

// Units in link order; shutdown walks the list backwards.
const std::vector<UnitEntry>& UnitTable() {
  static const std::vector<UnitEntry> table = {
      {InitializePlatformUnit, FinalizePlatformUnit},
      {InitializeDeviceUnit, FinalizeDeviceUnit},  // the Cairo device behind bitmap canvases
      {InitializeErrorsUnit, FinalizeErrorsUnit},
      {InitializeToolsUnit, FinalizeToolsUnit},
      {InitializeObjectsUnit, FinalizeObjectsUnit},
      {InitializeStdCtrlsUnit, FinalizeStdCtrlsUnit},  // the standard controls
      {InitializeExceptionBox, FinalizeExceptionBox},          // unhandled errors through the box service
      {InitializeScreenBusyCursor, FinalizeScreenBusyCursor},  // the wait cursor on the screen
      {InitializeLookUpsUnit, FinalizeLookUpsUnit},  // the shared search item and glyph bitmap
      {InitializeFieldsUnit, FinalizeFieldsUnit},
      {InitializeKVControlsUnit, FinalizeKVControlsUnit},  // the framework's plain controls, hints on
      {InitializeKVHintUnit, FinalizeKVHintUnit},  // hints drawn as markup
      {InitializeHtmlHelpUnit, FinalizeHtmlHelpUnit},  // the help library and the help viewer
      {InitializeSearchReplaceUnit, FinalizeSearchReplaceUnit},  // the find and replace settings
      {InitializeEditUnit, FinalizeEditUnit},  // the edits, numeric edits and memos
      {InitializeLookUpCtrlsUnit, FinalizeLookUpCtrlsUnit},  // pop-up lookup lists for lookups and fields
      {InitializeDBControlsUnit, FinalizeDBControlsUnit},  // the data-aware controls
      {InitializeWizardUnit, FinalizeWizardUnit},  // the wizard's forms
      {InitializeKVDBRichEditUnit, FinalizeKVDBRichEditUnit},  // the record-bound rich edit
      {InitializeDBContainersUnit, FinalizeDBContainersUnit},  // the data-aware containers, labels, pictures, buttons and tabs
      {InitializeKVcxTreeListUnit, FinalizeKVcxTreeListUnit},  // tree-list columns and their shared editors
  };
  return table;
}

bool gInitialized = false;
std::size_t gStarted = 0;

}  // namespace

void InitializeUnits() {
  if (gInitialized) return;
  gInitialized = true;
  const auto& table = UnitTable();
  for (gStarted = 0; gStarted < table.size(); ++gStarted) table[gStarted].Initialize();
}

void FinalizeUnits() {
  if (!gInitialized) return;
  const auto& table = UnitTable();
  while (gStarted > 0) {
    --gStarted;
    table[gStarted].Finalize();
  }
  gInitialized = false;
}

bool UnitsInitialized() { return gInitialized; }

}  // namespace kv
