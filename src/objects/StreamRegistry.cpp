/*
 * Builds and searches the process-wide registry that maps registration codes to stream classes.
 * RegisterStreamClass creates the registry on its first call and publishes it through
 * detail::gStreamRecords, which the inline FindStreamRec reads. FindRecSearching is the slow path
 * behind FindRec: it tries the registry's cache of recent records, then the binary search, and
 * remembers the last hit. FreeStreamRecords clears that pointer before destroying the registry.
 */
#include "objects/StreamRegistry.h"

#include "objects/ObjectErrors.h"

namespace kv {

KV_REGISTER_STREAMABLE(TStreamRecordsColl) {}

namespace {
std::unique_ptr<TStreamRecordsColl> gRegistry;
// The cache of recent records is emptied when it holds more than this many.
constexpr int32_t kCacheLimit = 20;
}  // namespace

// The cache is built with ownsRecords false, so it gets no cache of its own. SetDuplicates on the
// still empty collection re-sorts nothing.
TStreamRecordsColl::TStreamRecordsColl(bool ownsRecords) : TSortedCollectionOf(100), FOwnsRecords(ownsRecords) {
  SetDuplicates(false);
  if (ownsRecords) FCache = std::make_unique<TStreamRecordsColl>(false);
}

TStreamRecordsColl::~TStreamRecordsColl() {
  FreeAll();  // while FreeItem still knows whether the records are owned
}

// The cache only drops its references; the registry deletes its records.
void TStreamRecordsColl::FreeItem(TObject* item) {
  if (FOwnsRecords) delete item;
}

bool TStreamRecordsColl::FindRecSearching(int32_t code, TStreamRec*& rec) {
  int32_t index = -1;
  if (FCache && FCache->SearchKey(code, index)) {
    rec = static_cast<TStreamRec*>(FCache->At(index));
  } else {
    if (!SearchKey(code, index)) {
      FLastIndex = -1;
      FLastCode = -2;
      FLastRec = nullptr;
      rec = nullptr;
      return false;
    }
    rec = static_cast<TStreamRec*>(At(index));
    if (FCache) {
      // The cache is emptied all at once: at 21 records the next miss empties it, so it then holds
      // 1.
      if (FCache->Count() > kCacheLimit) FCache->DeleteAll();
      FCache->Insert(rec);
    }
  }
  FLastIndex = index;
  FLastCode = code;
  FLastRec = rec;
  return true;
}

TStreamRecordsColl* detail::gStreamRecords = nullptr;

void RegisterStreamClass(const TStreamClass& streamClass) {
  if (!gRegistry) {
    gRegistry = std::make_unique<TStreamRecordsColl>();
    detail::gStreamRecords = gRegistry.get();
  }
  const int32_t code = streamClass.RegistrationCode;
  // The registry is sorted by code, so the scan stops at the first larger code. The same class
  // under its code returns; another class under it raises.
  for (TObject* item : *gRegistry) {
    auto* rec = static_cast<TStreamRec*>(item);
    if (rec->Code > code) break;
    if (rec->Code != code) continue;
    if (rec->StreamClass == &streamClass) return;
    throw EObjectStream(osRegisterError, {streamClass.ClassName(), rec->StreamClass->ClassName(), code});
  }
  auto rec = std::make_unique<TStreamRec>(code, streamClass.ShortCode, &streamClass);
  // Insert answers -1 when it refuses the record; the registry takes ownership only on success,
  // and unique_ptr frees a refused record.
  if (gRegistry->Insert(rec.get()) >= 0) rec.release();
}

// Linear because the registry is sorted by Code, not ShortCode; index is -1 when nothing matches
// or no registry exists.
bool FindStreamRecByShortCode(int32_t shortCode, int32_t& index) {
  if (gRegistry) {
    for (index = 0; index < gRegistry->Count(); ++index)
      if (static_cast<TStreamRec*>(gRegistry->At(index))->ShortCode == shortCode) return true;
  }
  index = -1;
  return false;
}

void RegisterDeclaredStreamClasses() {
  for (const TMetaClass* cls : RegisteredClasses())
    if (auto* sc = dynamic_cast<const TStreamClass*>(cls); sc && sc->ForStreams) RegisterStreamClass(*sc);
}

void FreeStreamRecords() {
  // The pointer is cleared first, so FindStreamRec answers false instead of reaching a registry
  // being destroyed.
  detail::gStreamRecords = nullptr;
  gRegistry.reset();
}

}  // namespace kv
