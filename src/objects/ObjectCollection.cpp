/*
 * Implements the collection's array work: inserting, detaching, freeing, growth, packing, walks,
 * line lookup and the recursive line-item queries. Insert, delete and free operations call Notify
 * before and after each item (cnInserting/cnInserted, cnDeleting/cnDeleted, cnFreeing/cnFreed).
 * They then call DoChange, which sets Modified and calls Changed and OnChange. Slots from Count up
 * to Limit are kept nil. Line queries map a collection-wide line to an item through FindItemByLine
 * and hand the item its own line number.
 */
#include "objects/ObjectCollection.h"

#include "objects/BusyCursor.h"
#include "objects/ObjectErrors.h"
#include "objects/TextWriter.h"
#include "platform/classes/Events.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv {

KV_REGISTER_STREAMABLE_CODE(TObjectCollection, 150) {}
KV_REGISTER_STREAMABLE(TNotifyObjectCollection) {}

namespace {
// A line item's line count; other objects and nil show no line.
int32_t LinesOf(TObject* item) {
  auto* line = ObjectAs<TLinesItem>(item);
  return line ? line->GetLineCount() : 0;
}

// Nil counts as empty; objects that are not streamable are never empty.
bool ItemIsEmpty(TObject* item) {
  if (!item) return true;
  auto* s = ObjectAs<TStreamableObject>(item);
  return s && s->IsEmpty();
}
}  // namespace

// SetLimit allocates limit nil slots at once; a limit above MaxCollectionSize raises.
TObjectCollection::TObjectCollection(int32_t limit, const TStreamClass* itemClass) : ItemClass(itemClass) {
  SetLimit(limit);
}

TObjectCollection::~TObjectCollection() {
  OnChange = nullptr;  // a collection being destroyed reports no changes
  FreeAll();
}

TNotifyObjectCollection::~TNotifyObjectCollection() {
  // Freed here so that OnNotify still sees the items go.
  OnChange = nullptr;
  FreeAll();
}

void TNotifyObjectCollection::Notify(TObject* item, uint8_t action) {
  FireEvent(OnNotify, this, item, action);
}

void TObjectCollection::FreeItem(TObject* item) { delete item; }

void TObjectCollection::Grow() {
  // Example: Limit 20 grows by 8 to 28, and Limit 100 grows by 25 to 125. Near MaxCollectionSize
  // the step is cut so the new Limit lands exactly on it; at the maximum, SetLimit raises.
  int32_t step = 1;
  if (FLimit > 64)
    step = FLimit / 4;
  else if (FLimit > 32)
    step = 16;
  else if (FLimit > 16)
    step = 8;
  if (FLimit < MaxCollectionSize && FLimit + step > MaxCollectionSize) step = MaxCollectionSize - FLimit;
  SetLimit(FLimit + step);
}

void TObjectCollection::Notify(TObject*, uint8_t) {}
TObject* TObjectCollection::PrepareInsert(TObject* item) { return item; }
void TObjectCollection::Changed() {}

bool TObjectCollection::Progress(double percent) {
  if (!OnProgress) return true;
  // With 500 or more items, calls below Count-1 percent reach OnProgress only when the rounded
  // percent is a multiple of about Count/500. With 2000 items the step is 4, so 40 is reported and
  // 41 is skipped.
  if (FCount >= 500 && FCount - 1 > percent) {
    const auto step = static_cast<int64_t>(std::nearbyint(FCount / 500.0));
    if (step != 0 && static_cast<int64_t>(std::nearbyint(percent)) % step != 0) return true;
  }
  bool cancel = false;
  FireEvent(OnProgress, this, cancel, percent);
  return !cancel;
}

void TObjectCollection::Error(StringView message, int32_t data) { throw EListError(Format(message, {data})); }

bool TObjectCollection::Holds(const TObject* item, int32_t index) const {
  // The position an insert answered is checked first; the whole array is searched only when the
  // item is not there.
  if (index >= 0 && index < FCount && FItems[index] == item) return true;
  return std::find(begin(), end(), item) != end();
}

int32_t TObjectCollection::IndexOf(const TObject* item) {
  for (int32_t i = 0; i < FCount; ++i)
    if (FItems[i] == item) return i;
  return -1;
}

void TObjectCollection::DoChange() {
  Modified = true;
  Changed();
  FireEvent(OnChange, this);
}

int32_t TObjectCollection::Append(TObject* item, std::unique_ptr<TObject>* owner) {
  // The notifications carry item as given, while the array stores what PrepareInsert answers.
  Notify(item, cnInserting);
  if (FCount == FLimit) Grow();
  FItems[FCount] = PrepareInsert(item);
  // owner gives up the item only after it is stored, so when Grow raises at MaxCollectionSize the
  // caller's unique_ptr still frees it.
  if (owner) owner->release();  // from here on the collection owns it
  const int32_t index = FCount++;
  Notify(item, cnInserted);
  DoChange();
  return index;
}

int32_t TObjectCollection::AppendItem(TObject* item) { return Append(item, nullptr); }

void TObjectCollection::AppendLoaded(std::unique_ptr<TObject> item) { Append(item.get(), &item); }

int32_t TObjectCollection::Insert(TObject* item) { return AppendItem(item); }

void TObjectCollection::CheckIndex(int32_t index) const {
  if (index < 0 || index >= FCount) Error(u"List index out of bounds (%d)", index);
}

TObject* TObjectCollection::At(int32_t index) {
  CheckIndex(index);
  return FItems[index];
}

int32_t TObjectCollection::AtInsert(int32_t index, TObject* item) {
  // Unlike Insert, a nil item is refused here. An index past the end appends, so AtInsert(99, x)
  // on 3 items puts x at 3.
  if (!item) throw ECollectionError(-1, ClassName());
  if (index < 0) Error(u"List index out of bounds (%d)", index);
  Notify(item, cnInserting);
  if (FCount == FLimit) Grow();
  int32_t result;
  if (index > FCount - 1) {
    result = FCount;
  } else {
    // Grow ran before, so the array has room for the shifted pointers: inserting at 1 of 4 items
    // moves entries 1..3 to 2..4.
    std::memmove(&FItems[index + 1], &FItems[index], sizeof(TObject*) * (FCount - index));
    result = index;
  }
  FItems[result] = PrepareInsert(item);
  ++FCount;
  Notify(item, cnInserted);
  DoChange();
  return result;
}

void TObjectCollection::RemoveEntry(int32_t index) {
  --FCount;
  // Closing up and then clearing the last slot keeps every slot past Count nil.
  std::memmove(&FItems[index], &FItems[index + 1], sizeof(TObject*) * (FCount - index));
  FItems[FCount] = nullptr;
}

bool TObjectCollection::AtDelete(int32_t index) {
  CheckIndex(index);
  TObject* item = FItems[index];
  // A nil entry is removed without notifications, which AtFree relies on after it clears the slot.
  if (item) Notify(item, cnDeleting);
  RemoveEntry(index);
  if (item) Notify(item, cnDeleted);
  DoChange();
  return true;
}

int32_t TObjectCollection::Delete(TObject* item) {
  const int32_t index = IndexOf(item);
  if (index < 0) return -1;
  Notify(item, cnDeleting);
  RemoveEntry(index);
  Notify(item, cnDeleted);
  DoChange();
  return index;
}

bool TObjectCollection::AtFree(int32_t index) {
  TObject* item = At(index);
  Notify(item, cnFreeing);
  // Clearing the slot first makes AtDelete send no cnDeleting or cnDeleted, so a freed item is
  // reported only as freeing and freed. The change still goes through DoChange.
  FItems[index] = nullptr;
  AtDelete(index);
  FreeItem(item);
  Notify(item, cnFreed);
  return true;
}

int32_t TObjectCollection::Free(TObject* item) {
  const int32_t index = IndexOf(item);
  if (index < 0) return -1;
  AtFree(index);
  return index;
}

void TObjectCollection::DeleteAll() {
  // cnDeleting is sent while the items are still in place. The array is then dropped without
  // freeing the items, Count and Limit fall to 0, and cnDeleted follows from the detached array.
  for (int32_t i = 0; i < FCount; ++i)
    if (FItems[i]) Notify(FItems[i], cnDeleting);
  auto former = std::move(FItems);
  const int32_t count = FCount;
  FCount = 0;
  FLimit = 0;
  for (int32_t i = 0; i < count; ++i)
    if (former[i]) Notify(former[i], cnDeleted);
  DoChange();
}

void TObjectCollection::FreeAll() {
  if (FItems) {
    // The array leaves the collection first, so a handler that inserts while items are freed
    // cannot disturb the walk.
    auto former = std::move(FItems);
    const int32_t count = FCount;
    FCount = 0;
    FLimit = 0;
    for (int32_t i = 0; i < count; ++i) {
      TObject* item = former[i];
      if (!item) continue;
      Notify(item, cnFreeing);
      FreeItem(item);
      Notify(item, cnFreed);
    }
  }
  // DoChange runs even when the collection had no array.
  DoChange();
}

void TObjectCollection::ReorderItems(const std::vector<TObject*>& items) {
  const auto count = static_cast<int32_t>(items.size());
  // items holds at most Count entries, so the copy stays inside the array. Slots from the new
  // Count to the old one are cleared, Limit is unchanged and no notification is sent.
  std::copy(items.begin(), items.end(), FItems.get());
  std::fill(FItems.get() + count, FItems.get() + FCount, nullptr);
  FCount = count;
}

void TObjectCollection::Pack() {
  // Closes up the non-nil entries without notifications, then shrinks Limit to Count, which frees
  // the array when nothing is left.
  int32_t kept = 0;
  for (int32_t i = 0; i < FCount; ++i)
    if (FItems[i]) FItems[kept++] = FItems[i];
  for (int32_t i = kept; i < FCount; ++i) FItems[i] = nullptr;
  FCount = kept;
  SetLimit(FCount);
}

void TObjectCollection::SetLimit(int32_t limit) {
  // Limit can never drop below Count, so shrinking never discards an item pointer.
  if (limit < FCount || limit > MaxCollectionSize) Error(u"List capacity out of bounds (%d)", limit);
  if (limit == FLimit) return;
  if (limit == 0) {
    FItems.reset();
  } else {
    std::unique_ptr<TObject*[]> items(new TObject*[limit]);
    // Only min(old Limit, new Limit) pointers carry over; the rest of the new array starts nil.
    const int32_t kept = FItems ? std::min(FLimit, limit) : 0;
    if (kept > 0) std::copy_n(FItems.get(), kept, items.get());
    std::fill(items.get() + kept, items.get() + limit, nullptr);
    FItems = std::move(items);
  }
  FLimit = limit;
}

void TObjectCollection::SetCount(int32_t count) {
  if (count < 0 || count > MaxCollectionSize) Error(u"List count out of bounds (%d)", count);
  // Growing adds nil entries. Shrinking detaches items from the end through AtDelete, each with
  // its notifications, without freeing them.
  if (FLimit < count) SetLimit(count);
  if (count > FCount) {
    std::fill(FItems.get() + FCount, FItems.get() + count, nullptr);
  } else {
    for (int32_t i = FCount - 1; i >= count; --i) AtDelete(i);
  }
  FCount = count;
}

TObject* TObjectCollection::FirstThat(const std::function<bool(TObject*)>& test) {
  // count is captured and FCount is rechecked at each step, so a test that removes items cannot
  // read past the end, and items appended during the walk are not visited.
  const int32_t count = FCount;
  for (int32_t i = 0; i < count && i < FCount; ++i)
    if (test(FItems[i])) return FItems[i];
  return nullptr;
}

void TObjectCollection::ForEach(const std::function<void(TObject*)>& action) {
  const int32_t count = FCount;
  for (int32_t i = 0; i < count && i < FCount; ++i) action(FItems[i]);
}

TObject* TObjectCollection::FindItemByLine(int32_t line, int32_t& firstLine) {
  int32_t total = 0;
  for (int32_t i = 0; i < FCount; ++i) {
    const int32_t lines = LinesOf(FItems[i]);
    if (total + lines > line) {
      firstLine = total;
      return FItems[i];
    }
    total += lines;
  }
  firstLine = total;
  return nullptr;
}

void TObjectCollection::NumberUnnamed(int32_t& counter) {
  // Only line items with an empty GetName are renumbered; the counter does not advance for the
  // others.
  for (TObject* item : *this)
    if (auto* line = ObjectAs<TLinesItem>(item); line && line->GetName().empty()) line->NumberItemsByHash(counter);
}

void TObjectCollection::WriteText(TTextWriter& writer) {
  TLinesItem::WriteText(writer);
  // Writes the count, a blank line, each item followed by a blank line, and a closing blank line.
  // An object that is not streamable writes only its blank line.
  writer.WriteIntLn(FCount);
  writer.WriteLn();
  for (TObject* item : *this) {
    if (auto* s = ObjectAs<TStreamableObject>(item)) s->WriteText(writer);
    writer.WriteLn();
  }
  writer.WriteLn();
}

void TObjectCollection::FreeTaken(const std::vector<bool>& taken) {
  // One pass: the kept items close up, then each taken item is freed with the notifications
  // AtFree sends. Freeing them one by one with AtFree would move the rest of the array each time.
  std::vector<TObject*> freed;
  int32_t kept = 0;
  for (int32_t i = 0; i < FCount; ++i) {
    // taken must have at least Count entries.
    if (taken[static_cast<size_t>(i)])
      freed.push_back(FItems[i]);
    else
      FItems[kept++] = FItems[i];
  }
  std::fill(FItems.get() + kept, FItems.get() + FCount, nullptr);
  FCount = kept;
  size_t next = 0;  // the first item not freed yet
  try {
    while (next < freed.size()) {
      TObject* item = freed[next];
      Notify(item, cnFreeing);
      DoChange();
      // next moves past the item before FreeItem, so an item whose freeing has begun is not put
      // back by the handler below.
      ++next;
      FreeItem(item);
      Notify(item, cnFreed);
    }
  } catch (...) {
    // A handler failed: the items not freed yet stay owned by the collection.
    for (size_t i = next; i < freed.size(); ++i) AppendItem(freed[i]);
    throw;
  }
}

void TObjectCollection::RemoveEmptyItems() {
  // nil entries count as empty and are removed too; afterwards Limit shrinks to Count.
  std::vector<bool> taken(static_cast<size_t>(FCount));
  for (int32_t i = 0; i < FCount; ++i) taken[static_cast<size_t>(i)] = ItemIsEmpty(FItems[i]);
  FreeTaken(taken);
  SetLimit(FCount);
}

// Empty items are freed from the end only up to the first non-empty one; empty items before it
// stay.
void TObjectCollection::TrimEmptyTail() {
  while (FCount > 0 && ItemIsEmpty(FItems[FCount - 1])) AtFree(FCount - 1);
  SetLimit(FCount);
}

bool TObjectCollection::IsEmpty() {
  // A collection with no items, or only nil and empty items, is empty.
  for (TObject* item : *this)
    if (!ItemIsEmpty(item)) return false;
  return true;
}

TStreamableObject* TObjectCollection::UpdateAll() {
  TLinesItem::UpdateAll();
  for (TObject* item : *this)
    if (auto* s = ObjectAs<TStreamableObject>(item)) s->UpdateAll();
  return this;
}

void TObjectCollection::Cleanup() {
  // Pack drops nil entries first, without notifications. Each item's emptiness is judged before
  // its own Cleanup runs, so only items empty at that point are freed, and the others are cleaned
  // recursively.
  Pack();
  std::vector<bool> taken(static_cast<size_t>(FCount));
  for (int32_t i = 0; i < FCount; ++i) {
    if (ItemIsEmpty(FItems[i]))
      taken[static_cast<size_t>(i)] = true;
    else if (auto* s = ObjectAs<TStreamableObject>(FItems[i]))
      s->Cleanup();
  }
  FreeTaken(taken);
  SetLimit(FCount);
}

int32_t TObjectCollection::GetLineCount() {
  int32_t lines = 0;
  // Objects that are not line items add no lines, as in FindItemByLine, so both agree on the
  // numbering.
  for (TObject* item : *this) lines += LinesOf(item);
  return lines;
}

void TObjectCollection::NotifyItemsBusy() {
  // The busy cursor lasts until the whole subtree has been notified; Changed runs once for the
  // collection before its items.
  TBusyCursor busy;
  Changed();
  for (TObject* item : *this)
    if (auto* line = ObjectAs<TLinesItem>(item)) line->NotifyItemsBusy();
}

void TObjectCollection::NotifyItems() {
  for (TObject* item : *this)
    if (auto* line = ObjectAs<TLinesItem>(item)) line->NotifyItems();
}

void TObjectCollection::Clear() {
  Modified = true;
  Changed();
  // SetCount(0) detaches the items from the end through AtDelete, each with its notifications and
  // DoChange. SetLimit(0) then frees the array, and OnChange fires once more.
  SetCount(0);
  SetLimit(0);
  FireEvent(OnChange, this);
}

String TObjectCollection::GetCellText(int32_t line, int32_t column) {
  int32_t first = 0;
  auto* item = ObjectAs<TLinesItem>(FindItemByLine(line, first));
  return item ? item->GetCellText(line - first, column) : String();
}

int32_t TObjectCollection::GetLineKind(int32_t line) {
  int32_t first = 0;
  auto* item = ObjectAs<TLinesItem>(FindItemByLine(line, first));
  // Lines past the end answer kind 1.
  return item ? item->GetLineKind(line - first) : 1;
}

void TObjectCollection::NumberItems(int32_t& counter) {
  for (TObject* item : *this)
    if (auto* line = ObjectAs<TLinesItem>(item)) line->NumberItems(counter);
}

void TObjectCollection::NumberIndexed(int32_t& counter) {
  for (TObject* item : *this)
    if (auto* line = ObjectAs<TLinesItem>(item)) line->NumberIndexed(counter);
}

TLinesItem* TObjectCollection::GetLinkRoot() {
  // The collection answers its own root; its items are called for their effect and their answers
  // are dropped.
  TLinesItem* root = TLinesItem::GetLinkRoot();
  for (TObject* item : *this)
    if (auto* line = ObjectAs<TLinesItem>(item)) line->GetLinkRoot();
  return root;
}

TLinesItem* TObjectCollection::PrepareLinkRoot() {
  TLinesItem* root = TLinesItem::PrepareLinkRoot();
  for (TObject* item : *this)
    if (auto* line = ObjectAs<TLinesItem>(item)) line->PrepareLinkRoot();
  return root;
}

void TObjectCollection::PrepareLinks2() {
  TLinesItem::PrepareLinks2();
  for (TObject* item : *this)
    if (auto* line = ObjectAs<TLinesItem>(item)) line->PrepareLinks2();
}

TLinesItem* TObjectCollection::GetSelfItem3() {
  // Unlike the other link walks, the items are visited before the collection's own call.
  for (TObject* item : *this)
    if (auto* line = ObjectAs<TLinesItem>(item)) line->GetSelfItem3();
  return TLinesItem::GetSelfItem3();
}

void TObjectCollection::Process(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  TBusyCursor busy;
  // Progress is a share of the count taken at the start: with 4 items it reports 25, 50, 75 and
  // 100. A cancel stops the walk, and 100 is reported once more at the end either way.
  const int32_t count = FCount;
  for (int32_t i = 0; i < count && i < FCount; ++i) {
    if (auto* line = ObjectAs<TLinesItem>(FItems[i])) line->ProcessItem(a, b, c, d);
    if (!Progress((i + 1) * 100.0 / count)) break;
  }
  Progress(100);
}

std::unique_ptr<TStreamableObject> TObjectCollection::CreateCopy() {
  // The copy has the same class, Limit and ItemClass but no items; CopyDataTo fills it.
  auto copy = StreamClass().New();
  auto& target = static_cast<TObjectCollection&>(*copy);
  target.SetLimit(FLimit);
  target.ItemClass = ItemClass;
  return copy;
}

void TObjectCollection::CopyDataTo(TStreamableObject& dest) {
  TLinesItem::CopyDataTo(dest);
  auto& target = static_cast<TObjectCollection&>(dest);
  // The target's own items are freed first.
  target.FreeAll();
  target.SetLimit(FLimit);
  for (TObject* item : *this) {
    TStreamableObject* raw = nullptr;
    // An object that is not streamable leaves raw nil, so a nil entry takes its place.
    if (auto* s = ObjectAs<TStreamableObject>(item)) s->CopyTo(raw);
    std::unique_ptr<TStreamableObject> copy(raw);
    // The copy is given up only when Insert answers a position of 0 or more; otherwise copy frees
    // it.
    if (target.Insert(copy.get()) >= 0) copy.release();
  }
}

}  // namespace kv
