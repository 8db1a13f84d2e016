// The number cache: texts with their floating value, kept in a sorted collection ordered by the
// text compared without case, without duplicates. One process-wide instance exists from start-up
// to shutdown.
#pragma once

#include "objects/SortedCollection.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <memory>

namespace kv {

// One cached text and its value; Flags are free for the users of the cache.
class TFastStrToNumItem : public TObject {
  KV_CLASS(TFastStrToNumItem, TObject)

 public:
  String Text;
  double Value = -1e17;
  uint8_t Flags = 0;
};

class TFastStrToNum : public TCustomSortedCollection {
  KV_STREAMABLE(TFastStrToNum, TCustomSortedCollection)

 public:
  TFastStrToNum();

  const void* KeyOf(TObject* item) override;
  int32_t Compare(const void* key1, const void* key2) override;
  // Frees all entries (the owned search key stays).
  void Clear() override;

  const TFastStrToNumItem& Items(int index) { return *static_cast<TFastStrToNumItem*>(At(index)); }
  // The owned search-key entry (empty text, value -1e17 between searches).
  TFastStrToNumItem& SearchKey() { return *FSearchKey; }
  // Adds an entry; false (nothing changed) when the text is already there in any letter case.
  bool Add(StringView text, double value, uint8_t flags = 0);
  // The entry of the text (any letter case), or nullptr.
  const TFastStrToNumItem* Find(StringView text);
  // Looks the text up; false and value untouched when it is not cached.
  bool TryGetValue(StringView text, double& value);

 private:
  std::unique_ptr<TFastStrToNumItem> FSearchKey;
};

// The process-wide number cache.
TFastStrToNum& FastStrToNum();
void CreateFastStrToNum();
void FreeFastStrToNum();

}  // namespace kv
