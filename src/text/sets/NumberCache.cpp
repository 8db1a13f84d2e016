/*
 * Keeps a single process-wide table from texts to double values, ordered by text compared without
 * case and holding no duplicates. KeyOf and Compare give the sorted collection its order. Add
 * inserts a newly built item. Find searches with one owned key item whose text is set for each
 * lookup. FastStrToNum creates the instance on first use; after FreeFastStrToNum, the next call
 * creates an empty one.
 */
#include "text/sets/NumberCache.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TFastStrToNumItem) {}
KV_REGISTER_STREAMABLE(TFastStrToNum) {}

namespace {
std::unique_ptr<TFastStrToNum> gCache;
}  // namespace

TFastStrToNum::TFastStrToNum() : FSearchKey(std::make_unique<TFastStrToNumItem>()) { SetDuplicates(false); }

const void* TFastStrToNum::KeyOf(TObject* item) { return &static_cast<TFastStrToNumItem*>(item)->Text; }

int32_t TFastStrToNum::Compare(const void* key1, const void* key2) {
  return CompareText(*static_cast<const String*>(key1), *static_cast<const String*>(key2));
}

void TFastStrToNum::Clear() { FreeAll(); }

bool TFastStrToNum::Add(StringView text, double value, uint8_t flags) {
  auto item = std::make_unique<TFastStrToNumItem>();
  item->Text = text;
  item->Value = value;
  item->Flags = flags;
  if (Insert(item.get()) < 0) return false;  // an equal text is there: the item stays ours
  item.release();
  return true;
}

const TFastStrToNumItem* TFastStrToNum::Find(StringView text) {
  FSearchKey->Text = text;
  int32_t index = -1;
  const bool found = Search(&FSearchKey->Text, index);
  // The key text is emptied after every search, so the owned key never keeps a looked-up text
  // between calls.
  FSearchKey->Text.clear();
  return found ? static_cast<TFastStrToNumItem*>(At(index)) : nullptr;
}

bool TFastStrToNum::TryGetValue(StringView text, double& value) {
  const TFastStrToNumItem* item = Find(text);
  if (item) value = item->Value;
  return item != nullptr;
}

void CreateFastStrToNum() {
  if (!gCache) gCache = std::make_unique<TFastStrToNum>();
}

void FreeFastStrToNum() { gCache.reset(); }

TFastStrToNum& FastStrToNum() {
  CreateFastStrToNum();
  return *gCache;
}

}  // namespace kv
