// The name index of a record: field names to fields without regard to case, built once from the
// record's fields and asked on every FieldByName. Names are kept upper-cased in a hash table whose
// hash and comparison fold the asked name as they go, so a lookup allocates nothing. (A sorted
// list searched by halves took 3 to 7 times as long as an exact-name std::unordered_map on the same
// names; the hash table keeps within 2 times, see docs/PERFORMANCE.md.)
#pragma once

#include "platform/rtl/KVString.h"

#include <cstddef>
#include <unordered_map>

namespace kv {

class TCustomKVField;

class TFieldNameIndex {
 public:
  // Adds a field under name unless a field of that name (without case) is already there: the first
  // one stays, as in the record's order.
  void Add(StringView name, TCustomKVField* field);
  // Nothing to do after a run of Add; kept so that callers say when the index is complete.
  void Seal() {}
  TCustomKVField* Find(StringView name) const;
  size_t Count() const { return FEntries.size(); }

 private:
  // Hash and equality of names without case; the stored keys are upper-cased already.
  struct TFoldedHash {
    using is_transparent = void;
    size_t operator()(StringView name) const;
  };
  struct TFoldedEqual {
    using is_transparent = void;
    bool operator()(StringView key, StringView name) const;
  };
  std::unordered_map<String, TCustomKVField*, TFoldedHash, TFoldedEqual> FEntries;
};

}  // namespace kv
