/*
 * Keeps one TGroupButton per line of Items, owned and parented by the group. A change of Items
 * rebuilds the buttons, except while loading, when Loaded does it once. Rebuild clamps ItemIndex,
 * adds or removes buttons, applies captions, hints and disabled markers, checks the selected one
 * and lays them out. FUpdating marks changes the group makes itself, so that button clicks are not
 * reported. FInClick marks a click in progress, so that buttons leave only after it.
 */
#include "controls/KVRadioGroup.h"

#include "controls/ControlOptions.h"
#include "controls/GroupItems.h"
#include "platform/app/Application.h"
#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "text/boxes/ControlHelp.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TGroupButton) { P.Boolean(u"ParentShowHint", &TGroupButton::ParentShowHint, &TGroupButton::SetParentShowHint).Default(false); }
KV_REGISTER(TCustomKVRadioGroup) {}

KV_REGISTER(TKVRadioGroup) {
  P.String(u"Caption", &TKVRadioGroup::Caption, &TKVRadioGroup::SetCaption).Default(u"");
  P.Integer(u"Columns", &TKVRadioGroup::Columns, &TKVRadioGroup::SetColumns).Default(1);
  P.Object(u"Items", &TKVRadioGroup::Items);
  P.Integer(u"ItemIndex", &TKVRadioGroup::ItemIndex, &TKVRadioGroup::SetItemIndex).Default(-1);
}

KV_UNIT_CLASSES(KeepKVRadioGroupClasses, TGroupButton, TCustomKVRadioGroup, TKVRadioGroup)

// Button -----------------------------------------------------------------------------------------

TGroupButton::TGroupButton(TComponent* owner) : TRadioButton(owner) {
  // The button shows its own hint; the registered default matches this.
  SetParentShowHint(false);
  FControlStyle.Include(csDoubleClicks);
}

TCustomKVRadioGroup* TGroupButton::Group() const { return dynamic_cast<TCustomKVRadioGroup*>(Parent()); }

void TGroupButton::Dispatch(TMessage& m) {
  TCustomKVRadioGroup* group = Group();
  // Only a command to a button inside a group is guarded: a second command during a click, or any
  // command while the group may not be modified, is dropped.
  if (m.Msg != CN_COMMAND || !group) return TRadioButton::Dispatch(m);
  if (group->FInClick || !group->CanModify()) return;
  group->FInClick = true;
  try {
    TRadioButton::Dispatch(m);
  } catch (...) {
    // An error of the click's handlers must not leave the group stuck in the click.
    group->FInClick = false;
    // The error is reported here and the command ends; it is not rethrown.
    Application.HandleException(this);
    return;
  }
  group->FInClick = false;
}

void TGroupButton::Click() {
  TRadioButton::Click();
  TCustomKVRadioGroup* group = Group();
  // Only a check by the user is reported, with the index found by scanning for this button.
  if (!group || group->FUpdating || !Checked()) return;
  for (int i = 0; i < group->ButtonCount(); ++i)
    if (group->Buttons(i) == this) group->ButtonClicked(i);
}

void TGroupButton::KeyDown(uint16_t& key, TShiftState shift) {
  if (key == VK_F1) {
    HandleHelpKey(this, key);
    return;
  }
  TRadioButton::KeyDown(key, shift);
  // A key the button did not consume goes on to the group.
  if (TCustomKVRadioGroup* group = Group(); group && key != 0) group->KeyDown(key, shift);
}

void TGroupButton::KeyPress(char16_t& key) {
  TCustomKVRadioGroup* group = Group();
  if (!group) return TRadioButton::KeyPress(key);
  // The group sees the key first; Space and Backspace are then dropped while the group may not be
  // modified.
  group->KeyPress(key);
  if ((key == u'\b' || key == u' ') && !group->CanModify()) key = 0;
  if (key != 0) TRadioButton::KeyPress(key);
}

void TGroupButton::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TRadioButton::HintShow(m);
}

// Group ------------------------------------------------------------------------------------------

TCustomKVRadioGroup::TCustomKVRadioGroup(TComponent* owner)
    : TCustomKVGroupBox(owner), FItems(std::make_unique<TStringList>()) {
  SetBounds(0, 0, 185, 105);
  FItems->OnChange = [this](TObject*) {
    if (!IsLoading() && !ComponentState().Contains(csReading)) Rebuild();
  };
}

// FItems is destroyed after this body; with the handler cleared, a change during that cannot call
// Rebuild on a dying group.
TCustomKVRadioGroup::~TCustomKVRadioGroup() { FItems->OnChange = nullptr; }

void TCustomKVRadioGroup::SetItemIndex(int value) {
  if (IsLoading() || ComponentState().Contains(csReading)) {
    // The raw value is kept while reading; Rebuild at Loaded brings it into range.
    FItemIndex = value;
    return;
  }
  // With 3 items, 7 becomes 2 and -5 becomes -1; with no items every value becomes -1.
  value = std::clamp(value, -1, FItems->Count() - 1);
  if (value == FItemIndex) return;
  FItemIndex = value;
  CheckButton(value);
}

void TCustomKVRadioGroup::CheckButton(int index) {
  FUpdating = true;
  try {
    for (int i = 0; i < int(FButtons.size()); ++i) {
      TGroupButton* button = FButtons[size_t(i)];
      // A disabled button at index stays as it is; every other button is unchecked.
      if (i == index && button->Enabled())
        button->SetChecked(true);
      else if (i != index)
        button->SetChecked(false);
    }
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TCustomKVRadioGroup::SetColumns(int value) {
  value = ClampGroupColumns(value);
  if (value == FColumns) return;
  FColumns = value;
  ArrangeButtons();
  Invalidate();
}

void TCustomKVRadioGroup::Loaded() {
  TCustomKVGroupBox::Loaded();
  Rebuild();
}

void TCustomKVRadioGroup::Rebuild() {
  const int count = FItems->Count();
  // A selection past the last item moves to the last one (none when the items are gone).
  if (FItemIndex >= count) FItemIndex = count - 1;
  FItemIndex = std::max(FItemIndex, -1);
  while (int(FButtons.size()) < count) {
    auto* button = new TGroupButton(this);
    // New buttons stay hidden until ArrangeButtons places them.
    button->SetVisible(false);
    button->SetEnabled(Enabled());
    button->SetParent(this);
    FButtons.push_back(button);
  }
  while (int(FButtons.size()) > count) {
    // Whether a click is in progress is passed along with each surplus button.
    RemoveMember(FButtons.back(), FInClick);
    FButtons.pop_back();
  }
  FUpdating = true;
  for (int i = 0; i < count; ++i) {
    const TGroupItemText item = SplitGroupItem(FItems->Strings(i));
    TGroupButton* button = FButtons[size_t(i)];
    button->SetCaption(item.Caption);
    button->SetHint(item.Hint);
    // A button is enabled only when both the group and its item are.
    button->SetEnabled(Enabled() && !item.Disabled);
    if (item.Disabled) button->SetChecked(false);
  }
  FUpdating = false;
  CheckButton(FItemIndex);
  ArrangeButtons();
  Invalidate();
}

void TCustomKVRadioGroup::ArrangeButtons() {
  if (FButtons.empty() || IsLoading()) return;
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  // The height of "0" in the group's font, measured on the backend's measuring device, sizes each
  // member rectangle.
  const int textHeight = measure.TextHeight(u"0");
  const int count = int(FButtons.size());
  for (int i = 0; i < count; ++i) {
    FButtons[size_t(i)]->SetBoundsRect(GroupMemberRect(i, count, FColumns, Width(), Height(), textHeight));
    FButtons[size_t(i)]->SetVisible(true);
  }
}

void TCustomKVRadioGroup::ButtonClicked(int index) {
  // Also a selection by the arrow keys is a click in progress: buttons removed by the handlers
  // leave only after it.
  const bool outer = !FInClick;
  FInClick = true;
  try {
    FItemIndex = index;
    Changed();
    Click();
  } catch (...) {
    if (outer) FInClick = false;
    throw;
  }
  if (outer) FInClick = false;
}

void TCustomKVRadioGroup::Resize() {
  TCustomKVGroupBox::Resize();
  ArrangeButtons();
}

void TCustomKVRadioGroup::FontChanged() {
  TCustomKVGroupBox::FontChanged();
  ArrangeButtons();
}

void TCustomKVRadioGroup::EnabledChanged() {
  TCustomKVGroupBox::EnabledChanged();
  // Every button takes the group's Enabled state.
  for (TGroupButton* button : FButtons) button->SetEnabled(Enabled());
}

}  // namespace kv
