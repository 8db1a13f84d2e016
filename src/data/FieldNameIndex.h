// The name index of a record: field names to fields without regard to case, built once from the
// record's fields and asked on every FieldByName. Names are kept upper-cased and sorted; a lookup
// folds the asked name as it compares, so it allocates nothing.
#pragma once

#include "platform/rtl/KVString.h"

#include <utility>
#include <vector>

namespace kv {

class TCustomKVField;

class TFieldNameIndex {
 public:
  // Adds a field under name unless a field of that name (without case) is already there: the first
  // one stays, as in the record's order.
  void Add(StringView name, TCustomKVField* field);
  // Sorts after a run of Add; Find needs it.
  void Seal();
  TCustomKVField* Find(StringView name) const;
  size_t Count() const { return FEntries.size(); }

 private:
  std::vector<std::pair<String, TCustomKVField*>> FEntries;  // upper-cased name, field
};

}  // namespace kv
