// The class registry of the object stream: which class belongs to which registration code.
// Kept sorted by code, with a one-entry cache of the last code asked and a small cache of recently
// found records in front of the binary search, since every streamed object goes through it.
#pragma once

#include "objects/SortedCollection.h"

#include <cstdint>
#include <memory>

namespace kv {

// One registered class.
class TStreamRec : public TObject {
 public:
  TStreamRec(int32_t code, int32_t shortCode, const TStreamClass* streamClass)
      : Code(code), ShortCode(shortCode), StreamClass(streamClass) {}
  int32_t Code;
  int32_t ShortCode;
  const TStreamClass* StreamClass;
};

// Registry records sorted by Code, ascending, without duplicates; the key of a record is its Code.
// The registry owns its records; its cache (a second instance made with ownsRecords false) only
// refers to them.
class TStreamRecordsColl : public TSortedCollectionOf<TStreamRec, TMemberKey<&TStreamRec::Code>> {
  KV_STREAMABLE(TStreamRecordsColl, TCustomSortedCollection)

 public:
  explicit TStreamRecordsColl(bool ownsRecords = true);
  ~TStreamRecordsColl() override;

  void FreeItem(TObject* item) override;

  // Lookup by code through the last-lookup cache and the cache of recent records.
  bool FindRec(int32_t code, TStreamRec*& rec) {
    // The last code answers only while it names a record: after a failed lookup (or before any)
    // the remembered code is a placeholder that a file may well contain.
    if (FLastRec && code == FLastCode) {
      rec = FLastRec;
      return true;
    }
    return FindRecSearching(code, rec);
  }
  int32_t LastCode() const { return FLastCode; }
  int32_t LastIndex() const { return FLastIndex; }
  TStreamRecordsColl* Cache() const { return FCache.get(); }

 private:
  bool FOwnsRecords;
  // The last lookup that succeeded; FLastRec nil (and FLastCode -2) when there is none.
  int32_t FLastCode = -2;
  TStreamRec* FLastRec = nullptr;
  int32_t FLastIndex = -1;
  std::unique_ptr<TStreamRecordsColl> FCache;

  bool FindRecSearching(int32_t code, TStreamRec*& rec);
};

// Adds a class to the registry (created on first use). Registering the same class twice is
// harmless; another class under a taken code raises EObjectStream osRegisterError.
void RegisterStreamClass(const TStreamClass& streamClass);
template <class T>
void RegisterStreamClass() {
  RegisterStreamClass(T::StaticStreamClass());
}
// Registers every class declared with its own code (KV_REGISTER_STREAMABLE_CODE); start-up of the
// object-model unit.
void RegisterDeclaredStreamClasses();
namespace detail {
// The process-wide registry (see StreamRecords), here for the inline lookup below.
extern TStreamRecordsColl* gStreamRecords;
}  // namespace detail

// Every streamed object is looked up here: inline.
inline bool FindStreamRec(int32_t code, TStreamRec*& rec) {
  if (!detail::gStreamRecords) {
    rec = nullptr;
    return false;
  }
  return detail::gStreamRecords->FindRec(code, rec);
}
// Linear lookup by short code; the first match.
bool FindStreamRecByShortCode(int32_t shortCode, int32_t& index);
// The process-wide registry, or nil before the first registration.
inline TStreamRecordsColl* StreamRecords() { return detail::gStreamRecords; }
// Frees the registry (shutdown of the object-model unit).
void FreeStreamRecords();

}  // namespace kv
