/*
 * Binds a tab set to a field. A refresh first sets visibility and, with TabsFromFieldLookUp,
 * rebuilds the tabs from the field's lookup; it then selects the tab at the field's integer value.
 * TabChanged hands a selection made in the control to the base class's UpdateFieldFromControl, and
 * WriteToField stores the selected index or clears the field. FShowingField is raised while
 * ShowFieldValue sets the selection, so the TabChanged this causes writes nothing back.
 */
#include "dbcontrols/DBTabSet.h"

#include "dbcontrols/DBPublish.h"
#include "lookups/CustomLookUp.h"
#include "lookups/LookUpItem.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/classes/UpdateGuard.h"

#include <optional>

namespace kv {

KV_REGISTER(TKVDBTabSetExt) {
  using T = TKVDBTabSetExt;
  PublishKVField(P);
  // Besides the common field property, only TabsFromFieldLookUp is published, with false as its
  // default.
  P.Boolean(u"TabsFromFieldLookUp", &T::TabsFromFieldLookUp, &T::SetTabsFromFieldLookUp).Default(false);
}

// The notebook publishes the common field property and nothing else.
KV_REGISTER(TKVDBNotebook) { PublishKVField(P); }

namespace {

// Integer kinds (2 to 5) and lookup fields hold a tab's Id; other kinds are not shown as a tab.
bool HoldsTabIndex(const TCustomKVField& field) {
  const uint8_t kind = field.GetFieldKind();
  return (kind >= 2 && kind <= 5) || kind == fkLookUp;
}

std::optional<int32_t> IntegerOf(const TFieldVariant& v) {
  // Only an int32_t alternative counts. Any other alternative gives nullopt, and ShowFieldValue
  // then leaves the selection alone.
  if (const auto* i = std::get_if<int32_t>(&v.Get())) return *i;
  return std::nullopt;
}

// The tab text of a lookup item: its caption, and its hint after "|" as the tab set keeps it.
String TabTextOf(TCustomLookUpItem& item) { return item.GetCaption() + u"|" + item.GetHint(); }

}  // namespace

void TKVDBTabSetExt::SetTabsFromFieldLookUp(bool value) {
  // Setting the same value returns early and triggers no property refresh.
  if (FTabsFromFieldLookUp == value) return;
  FTabsFromFieldLookUp = value;
  RefreshProperties();
}

void TKVDBTabSetExt::UpdateControlValue() {
  if (RefreshBlocked()) return;
  // Properties come first because rebuilding the tabs changes Count, which ShowFieldValue checks
  // the value against.
  UpdateControlProperties();
  ShowFieldValue();
}

void TKVDBTabSetExt::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  // At design time the control stays visible whatever the field says. Without a field at run time
  // it is hidden.
  if (!field || IsDesigning())
    SetVisible(IsDesigning());
  else
    SetVisible(VisibleByField(*field));
  if (!field || !FTabsFromFieldLookUp) return;
  // ShowFieldValue runs here only when the tabs were rebuilt, because Clear dropped the old
  // selection.
  if (TCustomLookUp* lookUp = field->LookUp(); lookUp && TakeTabsFromLookUp(*lookUp)) ShowFieldValue();
}

bool TKVDBTabSetExt::TakeTabsFromLookUp(TCustomLookUp& lookUp) {
  SetImages(lookUp.GetImages());
  TTabs& tabs = *Tabs();
  const int count = lookUp.GetCount();
  // The same captions in the same order keep their tabs (and the selection); anything else
  // makes the tabs anew.
  bool same = tabs.Count() == count;
  // The loop stops at the first mismatch, and a null item counts as one. For example, tabs "A","B"
  // against items "A","C" fail at i = 1 and force a rebuild.
  for (int i = 0; same && i < count; ++i) {
    TCustomLookUpItem* item = lookUp.GetItem(i);
    same = item && tabs.TabCaption(i) == item->GetCaption();
  }
  if (!same) {
    TUpdateGuard guard(tabs);
    tabs.Clear();
    for (int i = 0; i < count; ++i)
      if (TCustomLookUpItem* item = lookUp.GetItem(i)) tabs.Add(item->GetCaption());
  }
  // This loop also runs when the captions matched, so hints, pictures and enabled states follow
  // the lookup on every refresh. The bound covers both counts because the rebuild skips null
  // items.
  for (int i = 0; i < tabs.Count() && i < count; ++i) {
    TCustomLookUpItem* item = lookUp.GetItem(i);
    if (!item) continue;
    TTabObject* tab = tabs.Tab(i);
    // The tab's text is its caption and hint joined by "|". The hint is set only when that text
    // differs: "Sales|Old" against an item with caption Sales and hint New sets the hint to New.
    if (tabs.Get(i) != TabTextOf(*item)) tab->SetHint(item->GetHint());
    // An image-list picture is used when the item names one and the tab set has images; otherwise
    // the item's glyph is used.
    if (item->GetImageIndex() >= 0 && Images())
      tab->SetImageIndex(item->GetImageIndex());
    else
      tab->SetGlyph(item->GetLookUpGlyph());
    tab->SetEnabled(item->GetEnabled());
  }
  return !same;
}

void TKVDBTabSetExt::ShowFieldValue() {
  if (RefreshBlocked()) return;
  const int count = Tabs()->Count();
  std::optional<int32_t> value;
  if (TCustomKVField* field = GetBoundField(); field && HoldsTabIndex(*field)) value = IntegerOf(field->GetAsVariant());
  // The previous flag is saved rather than reset, so a nested call leaves it raised for the outer
  // one. The catch restores it before rethrowing.
  const bool restore = FShowingField;
  FShowingField = true;
  try {
    // With 3 tabs, a value of 2 selects the third tab. A value of 3 or -1 only clears a selection
    // that lies past the last tab.
    if (value && *value >= 0 && *value < count)
      SetTabIndex(*value);
    else if (SelectedPos() >= count)
      SetTabIndex(-1);  // a selection left past the tabs names no tab
  } catch (...) {
    FShowingField = restore;
    throw;
  }
  FShowingField = restore;
}

void TKVDBTabSetExt::TabChanged(int id) {
  TKVDBControl::TabChanged(id);
  if (FShowingField || IsLoading()) return;
  // The base class is named explicitly: this class's own UpdateFieldFromControl is empty and would
  // write nothing.
  TKVDBControl::UpdateFieldFromControl();
}

void TKVDBTabSetExt::WriteToField(TCustomKVField& field) {
  if (!HoldsTabIndex(field)) return;
  const int id = TabIndex();
  // A negative index (no tab selected) clears the field instead of storing -1.
  if (id >= 0)
    field.SetAsVariant(TFieldVariant(int32_t(id)));
  else
    field.Clear();
}

}  // namespace kv
