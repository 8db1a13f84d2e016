/*
 * Keeps a string list whose every object is a TTabObject owned by the list, and tells the tab set
 * about each change. Insertions get their object from Adopt, Delete and Clear free them, and
 * PutObject swaps one owned object for another. FIdCensus and FLowestFreeId let AddObject find the
 * smallest unused Id without rescanning, and ForgetIds drops them whenever Ids change in a way
 * they do not track. FMoving is set only while MoveTab runs; InsertItem then keeps the given
 * object and Delete keeps it alive. TabsChanged reaches the tab set only when no update is open.
 */
#include "controls/Tabs.h"

#include "controls/KVTabSet.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/classes/UpdateGuard.h"

#include <algorithm>

namespace kv {

KV_UNIT_CLASSES(KeepTabsClasses, TTabObject, TTabs)

String TabTextCaption(StringView text) {
  // Example: "Save|Writes the file" gives "Save"; "Save" with no bar gives "Save".
  const size_t bar = text.find(u'|');
  return String(bar == StringView::npos ? text : text.substr(0, bar));
}

String TabTextHint(StringView text) {
  // Example: "Save|Writes the file" gives "Writes the file"; "Save" with no bar gives the whole
  // "Save".
  const size_t bar = text.find(u'|');
  return String(bar == StringView::npos ? text : text.substr(bar + 1));
}

TTabs::~TTabs() {
  // Each object is a TTabObject owned by this list, so each one is freed here.
  for (int i = 0, n = TStringList::GetCount(); i < n; ++i) delete TStringList::GetObject(i);
}

TTabObject* TTabs::Tab(int index) const { return static_cast<TTabObject*>(TStringList::GetObject(index)); }

// A tab already owned by a list is refused, so that no two lists free the same object.
TTabObject* TTabs::Adopt(int index, TObject* object) {
  auto* tab = dynamic_cast<TTabObject*>(object);
  if (tab && tab->FOwner) tab = nullptr;  // another list's tab stays there
  if (!tab && FTabSet && FTabSet->OnGetNewTabObject) {
    // The handler may hand back a tab through tab; it is checked again because it may also belong
    // to another list.
    FireEvent(FTabSet->OnGetNewTabObject, FTabSet, index, tab);
    if (tab && tab->FOwner) tab = nullptr;
  }
  if (!tab) tab = new TTabObject();
  tab->FOwner = this;
  return tab;
}

void TTabs::InsertItem(int index, const String& s, TObject* object) {
  // During a move the object is the tab this list already owns, so it goes back in as it is.
  TTabObject* tab = FMoving ? static_cast<TTabObject*>(object) : Adopt(index, object);
  // The census did not count this tab's Id, so it is rebuilt the next time it is needed.
  if (!FMoving && tab->Id >= 0) ForgetIds();  // a tab that brings an Id of its own
  try {
    TStringList::InsertItem(index, s, tab);
  } catch (...) {
    if (!FMoving) delete tab;
    throw;
  }
  // A move does not report an insertion.
  if (FTabSet && !FMoving) FTabSet->TabInserted(index);
  TabsChanged();
}

int TTabs::Add(const String& s) { return AddObject(s, nullptr); }

int TTabs::AddObject(const String& s, TObject* object) {
  const int index = TStringList::AddObject(s, object);
  // The smallest Id no other tab uses, so that ids freed by deletion are taken again.
  Tab(index)->Id = NewId(index);
  return index;
}

// Example: three tabs with Ids 0, 2 and the new one at index 2 give n=3 and census [1,0,1,0]; the
// walk stops at 1 and returns it.
int32_t TTabs::NewId(int index) {
  const int n = GetCount();
  if (!FIdCensusValid) {
    // Ids above n are never counted, since they can never be the smallest free one.
    FIdCensus.assign(size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i) {
      const int32_t id = Tab(i)->Id;
      if (i != index && id >= 0 && id <= n) ++FIdCensus[size_t(id)];
    }
    FLowestFreeId = 0;
    FIdCensusValid = true;
  }
  // Tabs added since the census was built need room for Ids up to the new count.
  if (FIdCensus.size() < size_t(n) + 1) FIdCensus.resize(size_t(n) + 1, 0);
  while (FIdCensus[size_t(FLowestFreeId)] > 0) ++FLowestFreeId;  // n - 1 others: one of 0..n is free
  // The returned Id is counted at once, so the next call moves past it.
  ++FIdCensus[size_t(FLowestFreeId)];
  return FLowestFreeId;
}

void TTabs::IdLeaves(int32_t id) {
  if (!FIdCensusValid || id < 0 || size_t(id) >= FIdCensus.size()) return;
  // The freed Id may be lower than the current walk start, so the walk restarts there.
  if (--FIdCensus[size_t(id)] == 0) FLowestFreeId = std::min(FLowestFreeId, id);
}

void TTabs::PutObject(int index, TObject* object) {
  auto* tab = dynamic_cast<TTabObject*>(object);
  // Objects that are not tabs, tabs owned elsewhere, and the tab already at index are all ignored.
  if (!tab || tab->FOwner || tab == Tab(index)) return;
  TTabObject* old = Tab(index);
  // The incoming tab's Id is unknown to the census.
  ForgetIds();
  tab->FOwner = this;
  TStringList::PutObject(index, tab);
  delete old;
  TabsChanged();
}

void TTabs::Put(int index, const String& s) {
  TStringList::Put(index, s);
  TabsChanged();
}

void TTabs::Delete(int index) {
  TTabObject* tab = Tab(index);
  // Taken before the removal, because afterwards index names another tab.
  const bool wasSelected = FTabSet && FTabSet->SelectedPos() == index;
  TStringList::Delete(index);
  if (!FMoving) {
    // During a move the tab object lives on at its new position, so it is neither uncounted nor
    // freed.
    IdLeaves(tab->Id);
    delete tab;
  }
  if (FTabSet) FTabSet->TabDeleted(index, wasSelected, FMoving);
  TabsChanged();
}

void TTabs::Clear() {
  std::vector<TTabObject*> tabs;
  // The pointers are collected first because the base Clear drops them from the list.
  for (int i = 0, n = GetCount(); i < n; ++i) tabs.push_back(Tab(i));
  TStringList::Clear();
  ForgetIds();
  for (TTabObject* t : tabs) delete t;
  // -1 reports that every tab is gone.
  if (FTabSet) FTabSet->TabDeleted(-1, false, false);
  TabsChanged();
}

void TTabs::MoveTab(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  const String s = Get(curIndex);
  TTabObject* tab = Tab(curIndex);
  FMoving = true;
  try {
    TUpdateGuard guard(*this);
    TStringList::Delete(curIndex);
    TStringList::InsertItem(newIndex, s, tab);
  } catch (...) {
    // FMoving is reset on the throw path too, so later insertions adopt their objects and later
    // deletions free theirs again.
    FMoving = false;
    throw;
  }
  FMoving = false;
  TabsChanged();
}

void TTabs::Exchange(int index1, int index2) {
  TStringList::Exchange(index1, index2);
  TabsChanged();
}

void TTabs::SetUpdateState(bool updating) {
  TStringList::SetUpdateState(updating);
  // Closing an update sends one change notice for everything done inside it.
  if (!updating) TabsChanged();
}

void TTabs::TabsChanged() {
  if (FTabSet && UpdateCount() == 0) FTabSet->TabsChanged();
}

int TTabs::IndexOfId(int32_t id) const {
  // Returns the first tab holding the Id.
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (Tab(i)->Id == id) return i;
  return -1;
}

String TTabs::TabCaption(int index) const {
  const TTabObject* tab = Tab(index);
  return tab->CaptionOverride.empty() ? TabTextCaption(Get(index)) : tab->CaptionOverride;
}

String TTabs::TabHint(int index) const {
  const TTabObject* tab = Tab(index);
  String hint = tab->HintOverride.empty() ? TabTextHint(Get(index)) : tab->HintOverride;
  // Example: "Save|" has an empty hint, so the hint becomes the caption "Save".
  return hint.empty() ? TabCaption(index) : hint;
}

}  // namespace kv
