/*
 * TStringList keeps each line and its object together in one vector of items, ordered by
 * CompareStrings when sorted, which follows FCaseSensitive. Every edit is bracketed by Changing
 * and Changed, and these fire OnChanging and OnChange only while no BeginUpdate is open.
 * SetUpdateState fires them once around a whole batch instead. A sorted list rejects positional
 * writes and places new lines where Find reports.
 */
#include "platform/classes/Strings.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TStringList) {}

TStringList::~TStringList() {
  // With OwnsObjects set, each stored object is deleted along with the list; otherwise the objects
  // stay with the caller.
  if (OwnsObjects)
    for (TItem& item : FList) delete item.Object;
}

void TStringList::CheckIndex(int index, bool allowEnd) const {
  // allowEnd admits index == count, the append position that insertion needs; any other index
  // outside 0 to count-1 raises through IndexError.
  if (index < 0 || index > GetCount() || (index == GetCount() && !allowEnd)) IndexError(index);
}

String TStringList::Get(int index) const {
  CheckIndex(index);
  return FList[index].S;
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return FList[index].Object;
}

void TStringList::Put(int index, const String& s) {
  if (FSorted) throw EStringListError(u"Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  FList[index].S = s;
  Changed();
}

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  Changing();
  FList[index].Object = object;
  Changed();
}

void TStringList::Insert(int index, const String& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const String& s, TObject* object) {
  if (FSorted) throw EStringListError(u"Operation not allowed on sorted list");
  CheckIndex(index, true);
  InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, const String& s, TObject* object) {
  Changing();
  FList.insert(FList.begin() + index, TItem{s, object});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  TObject* object = FList[index].Object;
  FList.erase(FList.begin() + index);
  if (OwnsObjects) delete object;
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  std::vector<TItem> old;
  // The items are swapped out first, so the list is already empty while owned objects are being
  // deleted.
  old.swap(FList);
  if (OwnsObjects)
    for (TItem& item : old) delete item.Object;
  Changed();
}

int TStringList::Add(const String& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const String& s, TObject* object) {
  int index = GetCount();
  // On a sorted list Find replaces the append index with the line's place; with dupAccept a
  // duplicate goes in front of its equal lines, at the index Find reports.
  if (FSorted && Find(s, index)) {
    if (Duplicates == dupIgnore) return index;
    if (Duplicates == dupError) throw EStringListError(u"String list does not allow duplicates");
  }
  InsertItem(index, s, object);
  return index;
}

int TStringList::IndexOf(StringView s) const {
  if (!FSorted) return TStrings::IndexOf(s);
  int index;
  return Find(s, index) ? index : -1;
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(FList[index1], FList[index2]);
  Changed();
}

bool TStringList::Find(StringView s, int& index) const {
  // Lower bound: the first line not below s, so that equal lines are found at their first one.
  int lo = 0, hi = GetCount() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = CompareStrings(FList[mid].S, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  // Example: for lines a, b, b, c and s = b, mid 1 is equal so hi becomes 0, then mid 0 is below
  // so lo becomes 1, giving index 1 and true. A missing s leaves lo at its insertion place, which
  // is count when s is above every line.
  index = lo;
  return found;
}

void TStringList::Sort() {
  // stable_sort keeps equal lines in their current relative order.
  if (GetCount() < 2) return;
  Changing();
  std::stable_sort(FList.begin(), FList.end(),
                   [this](const TItem& a, const TItem& b) { return CompareStrings(a.S, b.S) < 0; });
  Changed();
}

void TStringList::SetSorted(bool value) {
  if (value == FSorted) return;
  // Turning sorting off leaves the present order as it is.
  if (value) Sort();
  FSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (value == FCaseSensitive) return;
  FCaseSensitive = value;
  // A sorted list is sorted again because the new comparison can order lines differently, such as
  // "b" and "B".
  if (FSorted) Sort();
}

void TStringList::Changed() {
  if (UpdateCount() == 0) FireEvent(OnChange, this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0) FireEvent(OnChanging, this);
}

void TStringList::SetUpdateState(bool updating) {
  // BeginUpdate calls this while FUpdateCount is still 0, and EndUpdate calls it after the count
  // has dropped back to 0, so the guards in Changing and Changed let exactly one OnChanging and
  // one OnChange through per batch.
  if (updating)
    Changing();
  else
    Changed();
}

int TStringList::CompareStrings(StringView a, StringView b) const {
  return FCaseSensitive ? CompareStr(a, b) : CompareText(a, b);
}

}  // namespace kv
