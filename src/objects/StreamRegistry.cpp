#include "objects/StreamRegistry.h"

#include "objects/ObjectErrors.h"

namespace kv {

KV_STREAMABLE_IMPL(TStreamRecordsColl, TCustomSortedCollection)

namespace {
std::unique_ptr<TStreamRecordsColl> gRegistry;
// The search key of registry lookups.
TStreamRec gSearchKey(0, 0, nullptr);
// The cache of recent records is emptied when it holds more than this many.
constexpr int32_t kCacheLimit = 20;
}  // namespace

TStreamRecordsColl::TStreamRecordsColl(bool ownsRecords) : TCustomSortedCollection(100), FOwnsRecords(ownsRecords) {
  SetDuplicates(false);
  if (ownsRecords) FCache = std::make_unique<TStreamRecordsColl>(false);
}

TStreamRecordsColl::~TStreamRecordsColl() {
  FreeAll();  // while FreeItem still knows whether the records are owned
}

int32_t TStreamRecordsColl::Compare(const void* key1, const void* key2) {
  const int32_t a = static_cast<const TStreamRec*>(key1)->Code;
  const int32_t b = static_cast<const TStreamRec*>(key2)->Code;
  return b < a ? 1 : (b > a ? -1 : 0);
}

void TStreamRecordsColl::FreeItem(TObject* item) {
  if (FOwnsRecords) delete item;
}

bool TStreamRecordsColl::SearchCode(int32_t code, int32_t& index) {
  gSearchKey.Code = code;
  return Search(&gSearchKey, index);
}

bool TStreamRecordsColl::FindRec(int32_t code, TStreamRec*& rec) {
  // The last code answers only while it names a record: after a failed lookup (or before any) the
  // remembered code is a placeholder that a file may well contain.
  if (FLastRec && code == FLastCode) {
    rec = FLastRec;
    return true;
  }
  int32_t index = -1;
  if (FCache && FCache->SearchCode(code, index)) {
    rec = static_cast<TStreamRec*>(FCache->At(index));
  } else {
    if (!SearchCode(code, index)) {
      FLastIndex = -1;
      FLastCode = -2;
      FLastRec = nullptr;
      rec = nullptr;
      return false;
    }
    rec = static_cast<TStreamRec*>(At(index));
    if (FCache) {
      if (FCache->Count() > kCacheLimit) FCache->DeleteAll();
      FCache->Insert(rec);
    }
  }
  FLastIndex = index;
  FLastCode = code;
  FLastRec = rec;
  return true;
}

void RegisterStreamClass(const TStreamClass& streamClass) {
  if (!gRegistry) gRegistry = std::make_unique<TStreamRecordsColl>();
  const int32_t code = streamClass.RegistrationCode;
  for (TObject* item : *gRegistry) {
    auto* rec = static_cast<TStreamRec*>(item);
    if (rec->Code > code) break;
    if (rec->Code != code) continue;
    if (rec->StreamClass == &streamClass) return;
    throw EObjectStream(osRegisterError, {streamClass.ClassName(), rec->StreamClass->ClassName(), code});
  }
  auto rec = std::make_unique<TStreamRec>(code, streamClass.ShortCode, &streamClass);
  if (gRegistry->Insert(rec.get()) >= 0) rec.release();
}

bool FindStreamRec(int32_t code, TStreamRec*& rec) {
  if (!gRegistry) {
    rec = nullptr;
    return false;
  }
  return gRegistry->FindRec(code, rec);
}

bool FindStreamRecByShortCode(int32_t shortCode, int32_t& index) {
  if (gRegistry) {
    for (index = 0; index < gRegistry->Count(); ++index)
      if (static_cast<TStreamRec*>(gRegistry->At(index))->ShortCode == shortCode) return true;
  }
  index = -1;
  return false;
}

TStreamRecordsColl* StreamRecords() { return gRegistry.get(); }

void FreeStreamRecords() { gRegistry.reset(); }

}  // namespace kv
