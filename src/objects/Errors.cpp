/*
 * Builds error items and routes them to an output. Each Add call creates the current item, fills
 * its parameters and calls Commit. Commit stamps the flags and group, merges the check result when
 * asked, then calls the virtual WriteItem. TCalcErrorsWriter's WriteItem takes the item, applies
 * the override fields, and either appends it to the file opened by Open or shows it, tracking
 * Written and MaxLevel. One shared writer lives between InitializeErrorsUnit and
 * FinalizeErrorsUnit.
 */
#include "objects/Errors.h"

#include "objects/ObjectStream.h"
#include "platform/io/AtomicSave.h"
#include "platform/io/FileSystem.h"
#include "text/boxes/FileTools.h"
#include "text/boxes/MessageBoxes.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomErrorsWriter) {}
KV_REGISTER(TCalcErrorsWriter) {}

int32_t ErrorOutputMode = 0;
TFileVerInfo* ErrorsVerInfo = nullptr;

namespace {
constexpr int kSavingErrorsContext = 2823;
constexpr int kCannotSaveFile = 3083;
std::unique_ptr<TCalcErrorsWriter> gCalcErrorsWriter;
}  // namespace

// Each argument joins the parameter list of its own kind, so argument order is kept only among
// arguments of the same kind.
void TErrorArg::AddTo(TParamsObject& target) const {
  switch (FKind) {
    case akInteger: target.AddInteger(FInteger); break;
    case akFloat: target.AddFloat(FFloat); break;
    case akString: target.AddString(FString); break;
  }
}

// ---- TCustomErrorsWriter

TCustomErrorsWriter::TCustomErrorsWriter() { Reset(); }
TCustomErrorsWriter::~TCustomErrorsWriter() = default;

uint8_t TCustomErrorsWriter::GetMaxLevel() { return MaxLevel; }
void TCustomErrorsWriter::Open(const String&) {}
bool TCustomErrorsWriter::Close(bool) { return false; }

// Enabled, FlagA, FlagB and UseCheckResult are left as they are; only the results since the last
// Reset, the group and the overrides are cleared.
void TCustomErrorsWriter::Reset() {
  Written = false;
  MaxLevel = 0;
  Group = 0;
  OverrideKind = 0;
  OverrideData1 = OverrideData2 = OverrideMessageId = OverrideData3 = -1;
}

void TCustomErrorsWriter::NewItem(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId) {
  FCurrentItem = std::make_unique<TErrorItem>(kind, data1, data2, fieldCode, messageId);
}

void TCustomErrorsWriter::Commit() {
  TErrorItem& item = *FCurrentItem;
  // A new item's Flags is 13; FlagA and FlagB set or clear bit values 4 and 8, so with FlagA off
  // and FlagB on 13 becomes 9.
  item.Flags = static_cast<uint16_t>(FlagA ? item.Flags | 4 : item.Flags & ~4);
  item.Flags = static_cast<uint16_t>(FlagB ? item.Flags | 8 : item.Flags & ~8);
  item.Group = Group;
  // The check result is merged after the caller's parameters, so its parameters follow the
  // location, caption or arguments already added.
  if (UseCheckResult) FromCheckResult();
  WriteItem();
  // TCalcErrorsWriter has already taken the item through TakeItem, so this does nothing there; a
  // WriteItem that leaves the item in place still has it freed here.
  FCurrentItem.reset();  // whatever WriteItem left
}

void TCustomErrorsWriter::FromCheckResult() {
  // Cleared first so that the request applies to this one item only.
  UseCheckResult = false;
  TErrorItem& item = *FCurrentItem;
  const TCheckResult& check = CheckResult();
  item.Level = check.MessageLevel;
  const int32_t code = check.Code();
  // Codes of 128 and above carry their own parameters, which are copied whole. Lower codes pick a
  // second message from the code and, for some codes, the field kind, then add chosen check-result
  // fields.
  if (code >= 128) {
    item.SecondMessageId = code;
    for (int i = 0; i < check.StringCount(); ++i) item.AddString(check.GetString(i));
    for (int i = 0; i < check.IntegerCount(); ++i) item.AddInteger(check.GetInteger(i));
    for (int i = 0; i < check.FloatCount(); ++i) item.AddFloat(check.GetFloat(i));
    for (int i = 0; i < check.ItemRefCount(); ++i) {
      TItemRef ref;
      check.GetItemRef(i, ref);
      item.AddItemRef(ref);
    }
    return;
  }
  const uint8_t kind = check.FieldKind;
  // Example: code 5 with FieldKind 6 gives second message 2723 and the check result's Text as a
  // string parameter. A code with no case keeps its SecondMessageId but still receives the level
  // taken above.
  switch (code) {
    case 1:
      item.SecondMessageId = kind <= 1 || kind == 11 ? 2737 : kind == 6 ? 2735 : kind == 8 || kind == 9 ? 2719 : 2733;
      break;
    case 4:
      item.SecondMessageId = 2727;
      item.AddString(check.Text);
      break;
    case 5:
      item.SecondMessageId =
          kind <= 1 ? 2739 : kind == 6 ? 2723 : kind == 8 || kind == 9 ? 2727 : kind == 11 ? 2741 : 2721;
      item.AddString(check.Text);
      break;
    case 6:
      item.SecondMessageId = 2731;
      item.AddFloat(check.Value);
      item.AddFloat(check.MinValue);
      item.AddFloat(check.MaxValue);
      item.AddString(check.Units);
      break;
    case 7:
      item.SecondMessageId = 2780;
      item.AddString(check.Symbol);
      break;
    case 8:
      item.SecondMessageId = 3053;
      item.AddString(check.Message);
      break;
    case 9:
      item.SecondMessageId = 2782;
      item.AddString(check.Symbol);
      break;
    case 10:
      item.SecondMessageId = 2741;
      item.AddString(check.Text);
      break;
    case 11:
      item.SecondMessageId = 3053;
      item.AddString(check.CustomText);
      break;
    default: break;
  }
}

void TCustomErrorsWriter::AddError(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId,
                                   const String& location, const String& caption) {
  NewItem(kind, data1, data2, fieldCode, messageId);
  FCurrentItem->AddErrorString(location);
  FCurrentItem->AddErrorString(caption);
  Commit();
}

void TCustomErrorsWriter::AddCheckError(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode,
                                        int32_t messageId, const String& location, const String& caption) {
  // Set before AddError so that Commit, reached through it, merges the check result.
  UseCheckResult = true;
  AddError(kind, data1, data2, fieldCode, messageId, location, caption);
}

void TCustomErrorsWriter::AddArgs(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId,
                                  std::initializer_list<TItemRef> refs, const TErrorArgs& args, const String& text) {
  // Every AddErrorArgs variant merges the check result. Parameters end up as item references, then
  // the typed arguments, then the text unless it is the placeholder, then any check-result
  // parameters.
  UseCheckResult = true;
  NewItem(kind, data1, data2, fieldCode, messageId);
  for (const TItemRef& ref : refs) FCurrentItem->AddItemRef(ref);
  for (const TErrorArg& arg : args) arg.AddTo(*FCurrentItem);
  FCurrentItem->AddErrorString(text);
  Commit();
}

void TCustomErrorsWriter::AddErrorArgs(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode,
                                       int32_t messageId, const TErrorArgs& args, const String& text) {
  AddArgs(kind, data1, data2, fieldCode, messageId, {}, args, text);
}

void TCustomErrorsWriter::AddErrorArgsRef(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode,
                                          int32_t messageId, const TItemRef& ref, const TErrorArgs& args,
                                          const String& text) {
  AddArgs(kind, data1, data2, fieldCode, messageId, {ref}, args, text);
}

void TCustomErrorsWriter::AddErrorArgsRef2(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode,
                                           int32_t messageId, const TItemRef& ref1, const TItemRef& ref2,
                                           const TErrorArgs& args, const String& text) {
  AddArgs(kind, data1, data2, fieldCode, messageId, {ref1, ref2}, args, text);
}

// ---- TCalcErrorsWriter

TCalcErrorsWriter::TCalcErrorsWriter() = default;

TCalcErrorsWriter::~TCalcErrorsWriter() { Abandon(); }

void TCalcErrorsWriter::Abandon() {
  FStream.reset();
  FFile.reset();  // an uncommitted temporary file is removed
}

void TCalcErrorsWriter::WriteItem() {
  std::unique_ptr<TErrorItem> item = TakeItem();
  // The item is taken before the Enabled test, so a dropped item is freed and leaves Written and
  // MaxLevel untouched.
  if (!item || !Enabled) return;
  if (OverrideMessageId != -1) item->SetMessageId(OverrideMessageId);
  if (OverrideData1 != -1) item->Data1 = OverrideData1;
  if (OverrideKind != 0) item->Kind = OverrideKind;
  if (OverrideData2 != -1) item->Data2 = OverrideData2;
  if (OverrideData3 != -1) item->Data3 = OverrideData3;
  // Without an open stream, for example after Open met a read-only target, items are shown even in
  // mode 1.
  if (ErrorOutputMode == 1 && FStream)
    item->StoreError(*FStream);
  else
    ShowError(item->GetMessage());
  Written = true;
  // GetLevel is used, so an item whose Level is 0 still counts the level coded in its MessageId.
  MaxLevel = std::max(MaxLevel, item->GetLevel());
}

void TCalcErrorsWriter::Open(const String& fileName) {
  Abandon();
  Reset();
  Enabled = FlagA = FlagB = true;
  if (!ErrorsVerInfo) throw EObjectStream(u"Errors file " + fileName + u" cannot be opened: no version table of errors files (ErrorsVerInfo) is set.");
  ErrorsVerInfo->WriteIndex = 0;
  FFileName = fileName;
  FTempFileName.clear();
  // On this path the temporary name stays empty and no stream exists, so IsOpen answers false and
  // WriteItem shows items.
  if (ReportReadOnlyFile(fileName)) return;
  FFile = std::make_unique<TAtomicFileStream>(fileName);
  FTempFileName = FFile->TempFileName();
  try {
    FStream = std::make_unique<TObjectStream>(*FFile, kSavingErrorsContext);
    FStream->WriteHeader(*ErrorsVerInfo, 0);
  } catch (...) {
    Abandon();
    throw;
  }
}

bool TCalcErrorsWriter::Close(bool keepOld) {
  Group = 0;
  if (!FStream) return false;
  try {
    FStream->Flush();
  } catch (...) {
    Abandon();
    throw;
  }
  FStream.reset();
  // The target is checked again in case it became read-only after Open; the temporary file is then
  // dropped.
  if (ReportReadOnlyFile(FFileName)) {
    Abandon();
    return false;
  }
  const String backup = BackupFileName(FFileName);
  const bool moveAside = keepOld && FileExists(FFileName);
  if (moveAside && !MoveToBackup(FFileName, backup)) {  // reported by MoveToBackup
    Abandon();
    return false;
  }
  try {
    FFile->Commit();
  } catch (const Exception&) {
    if (moveAside) MoveFileReplacing(backup, FFileName);  // the previous file goes back in place
    ShowErrorRes(kCannotSaveFile, {FFileName});
    Abandon();
    return false;
  }
  FFile.reset();
  return true;
}

// ---- The error-list unit

TCalcErrorsWriter* CalcErrorsWriter() { return gCalcErrorsWriter.get(); }

void InitializeErrorsUnit() {
  // Items go to error boxes until a caller sets the mode to 1; a second call replaces the shared
  // writer.
  ErrorOutputMode = 0;
  gCalcErrorsWriter = std::make_unique<TCalcErrorsWriter>();
}

void FinalizeErrorsUnit() { gCalcErrorsWriter.reset(); }

}  // namespace kv
