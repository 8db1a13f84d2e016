/*
 * Creates the unit's globals at start-up and frees them at shutdown: the two version tables, the
 * unit's stream classes and the file formats collection. The accessors hand out pointers the unit
 * keeps owning; they are null before InitializeObjectsUnit and after FinalizeObjectsUnit.
 * Finalization releases the formats collection before the stream records and the version tables.
 */
#include "objects/ObjectsUnit.h"

#include "objects/Compare.h"
#include "objects/ErrorItem.h"
#include "objects/Errors.h"
#include "objects/History.h"
#include "objects/Models.h"
#include "objects/ObjectStream.h"
#include "objects/StreamRegistry.h"
#include "objects/TreeItems.h"

#include <memory>

namespace kv {

namespace {
KV_UNIT_CLASSES(KeepObjectsClasses, TCompare, TCustomHistory, TIntHistory, TObjectStream, TLinesItem, TObjectCollection,
                TNotifyObjectCollection, TCustomSortedCollection, TCompareObjectSortedCollection,
                TCompareEventSortedCollection, TFileFormatsColl, TStreamRecordsColl, TCustomTreeItem,
                TTreeItemObjectLink, TCustomDatModel, TErrorItem, TCustomErrorsWriter, TCalcErrorsWriter)

std::unique_ptr<TFileVerInfo> gStandardVerInfo;
std::unique_ptr<TFileVerInfo> gBlankVerInfo;
std::unique_ptr<TFileFormatsColl> gFileFormats;
}  // namespace

TFileVerInfo* StandardVerInfo() { return gStandardVerInfo.get(); }
TFileVerInfo* BlankVerInfo() { return gBlankVerInfo.get(); }
TFileFormatsColl* FileFormats() { return gFileFormats.get(); }

void InitializeObjectsUnit() {
  gStandardVerInfo = std::make_unique<TFileVerInfo>(std::initializer_list<StringView>{u"STANDARD_4.0"}, true);
  gBlankVerInfo = std::make_unique<TFileVerInfo>(std::initializer_list<StringView>{}, true);
  KeepObjectsClasses();
  RegisterDeclaredStreamClasses();
  gFileFormats = std::make_unique<TFileFormatsColl>();
  // TFileFormatsColl::Compare answers 0 for every pair, so while sorted any insert after the first
  // is refused.
  gFileFormats->SetDuplicates(false);
}

void FinalizeObjectsUnit() {
  gFileFormats.reset();
  FreeStreamRecords();
  gBlankVerInfo.reset();
  gStandardVerInfo.reset();
}

}  // namespace kv
