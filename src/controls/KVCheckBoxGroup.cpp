/*
 * Registers the group's published properties and implements the group and its member check boxes.
 * The group keeps one member per line of Items and creates, frees and refreshes them in Rebuild,
 * which runs on changes of the items or the value and once in Loaded. ArrangeMembers then places
 * and shows them. A member passes its clicks and keys up to its parent group: a click updates that
 * item's bit in Value and fires the group's Click.
 */
#include "controls/KVCheckBoxGroup.h"

#include "controls/GroupItems.h"
#include "platform/app/MessageQueue.h"
#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "text/boxes/ControlHelp.h"
#include "text/verdicts/TextTools.h"

namespace kv {

KV_REGISTER(TGroupCheckBox) {
  // The group gives its members their size.
  P.Boolean(u"AutoSize", &TGroupCheckBox::AutoSize, &TGroupCheckBox::SetAutoSize).Default(false);
}
KV_REGISTER(TCustomKVCheckBoxGroup) {}

KV_REGISTER(TKVCheckBoxGroup) {
  P.String(u"Caption", &TKVCheckBoxGroup::Caption, &TKVCheckBoxGroup::SetCaption).Default(u"");
  P.Integer(u"Columns", &TKVCheckBoxGroup::Columns, &TKVCheckBoxGroup::SetColumns).Default(1);
  P.Object(u"Items", &TKVCheckBoxGroup::Items);
  // Value streams as a signed 64-bit number with the same bits: a set with only bit 63,
  // 0x8000000000000000, is stored as the most negative int64 and read back unchanged.
  P.Int64(u"Value", [](const TKVCheckBoxGroup& g) { return int64_t(g.Value()); },
          [](TKVCheckBoxGroup& g, int64_t v) { g.SetValue(uint64_t(v)); })
      .Default(0);
}

KV_UNIT_CLASSES(KeepKVCheckBoxGroupClasses, TGroupCheckBox, TCustomKVCheckBoxGroup, TKVCheckBoxGroup)

// Member -----------------------------------------------------------------------------------------

TGroupCheckBox::TGroupCheckBox(TComponent* owner) : TKVExtCheckBox(owner) {
  SetAutoSize(false);
  FControlStyle.Include(csDoubleClicks);
}

TCustomKVCheckBoxGroup* TGroupCheckBox::Group() const { return dynamic_cast<TCustomKVCheckBoxGroup*>(Parent()); }

void TGroupCheckBox::Click() {
  TKVExtCheckBox::Click();
  // The member finds its own index by scanning the group's members; a member parented outside a
  // group reports nothing.
  if (TCustomKVCheckBoxGroup* group = Group())
    for (int i = 0; i < group->MemberCount(); ++i)
      if (group->Members(i) == this) group->MemberClicked(i);
}

void TGroupCheckBox::KeyDown(uint16_t& key, TShiftState shift) {
  // F1 is handled as help and reaches neither the base handler nor the group.
  if (key == VK_F1) {
    HandleHelpKey(this, key);
    return;
  }
  TKVExtCheckBox::KeyDown(key, shift);
  // Keys the base handler consumed (set to 0) do not reach the group.
  if (TCustomKVCheckBoxGroup* group = Group(); group && key != 0) group->KeyDown(key, shift);
}

void TGroupCheckBox::KeyUp(uint16_t& key, TShiftState shift) {
  // Space toggles only where the group lets the user change it (its key press was swallowed).
  if (key == VK_SPACE)
    if (TCustomKVCheckBoxGroup* group = Group(); group && !group->CanModify()) return;
  TKVExtCheckBox::KeyUp(key, shift);
}

void TGroupCheckBox::KeyPress(char16_t& key) {
  TCustomKVCheckBoxGroup* group = Group();
  if (!group) return TKVExtCheckBox::KeyPress(key);
  // The group sees every typed character first and may change or clear it; Space and Backspace are
  // then dropped when the group forbids changes, so they cannot toggle the member.
  group->KeyPress(key);
  if ((key == u'\b' || key == u' ') && !group->CanModify()) key = 0;
  if (key != 0) TKVExtCheckBox::KeyPress(key);
}

// Group ------------------------------------------------------------------------------------------

TCustomKVCheckBoxGroup::TCustomKVCheckBoxGroup(TComponent* owner)
    : TCustomKVGroupBox(owner), FItems(std::make_unique<TStringList>()) {
  SetBounds(0, 0, 185, 105);
  // While loading or streaming, the item list changes line by line; Rebuild waits for Loaded,
  // which runs it once.
  FItems->OnChange = [this](TObject*) {
    if (!IsLoading() && !ComponentState().Contains(csReading)) Rebuild();
  };
}

TCustomKVCheckBoxGroup::~TCustomKVCheckBoxGroup() { FItems->OnChange = nullptr; }

void TCustomKVCheckBoxGroup::SetColumns(int value) {
  value = ClampGroupColumns(value);
  if (value == FColumns) return;
  FColumns = value;
  ArrangeMembers();
  Invalidate();
}

void TCustomKVCheckBoxGroup::SetValue(uint64_t value) {
  if (value == FValue) return;
  FValue = value;
  Rebuild();
}

void TCustomKVCheckBoxGroup::Loaded() {
  TCustomKVGroupBox::Loaded();
  Rebuild();
}

void TCustomKVCheckBoxGroup::Rebuild() {
  const int count = FItems->Count();
  while (int(FMembers.size()) < count) {
    auto* member = new TGroupCheckBox(this);
    // New members stay hidden until ArrangeMembers places them, which it does only once loading is
    // over.
    member->SetVisible(false);
    member->SetEnabled(Enabled());
    member->SetParent(this);
    FMembers.push_back(member);
  }
  while (int(FMembers.size()) > count) {
    // Members leave from the end; RemoveMember is told whether a member's click is being reported
    // at the time.
    RemoveMember(FMembers.back(), FInMemberClick);
    FMembers.pop_back();
  }
  for (int i = 0; i < count; ++i) {
    const TGroupItemText item = SplitGroupItem(FItems->Strings(i));
    TGroupCheckBox* member = FMembers[size_t(i)];
    member->SetCaption(item.Caption);
    member->SetHint(item.Hint);
    member->SetEnabled(Enabled() && !item.Disabled);
    // Items from the 65th on have no bit: they can never be checked.
    member->SetReadOnly(i >= 64);
    // A member shows checked only when its bit is set and it is enabled: with FValue 5 (bits 0 and
    // 2) and item 2 marked disabled, only member 0 is checked, though bit 2 stays in FValue.
    const bool checked = i < 64 && TestBit64(i, FValue) && member->Enabled();
    member->SetChecked(checked);  // a change in code is no click: the group reports nothing
  }
  ArrangeMembers();
}

void TCustomKVCheckBoxGroup::ArrangeMembers() {
  if (FMembers.empty() || IsLoading()) return;
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  const int textHeight = measure.TextHeight(u"0");
  const int count = int(FMembers.size());
  for (int i = 0; i < count; ++i) {
    FMembers[size_t(i)]->SetBoundsRect(GroupMemberRect(i, count, FColumns, Width(), Height(), textHeight));
    FMembers[size_t(i)]->SetVisible(true);
  }
}

void TCustomKVCheckBoxGroup::MemberClicked(int index) {
  // Only the outermost report clears the flag, so a click reported from inside an OnClick handler
  // keeps it set; the catch keeps the flag right when a handler throws.
  const bool outer = !FInMemberClick;
  FInMemberClick = true;
  try {
    ReportMemberClick(index);
  } catch (...) {
    if (outer) FInMemberClick = false;
    throw;
  }
  if (outer) FInMemberClick = false;
}

void TCustomKVCheckBoxGroup::ReportMemberClick(int index) {
  // ItemIndex follows every click, also for members past the 64th, whose bit is not touched.
  FItemIndex = index;
  if (index < 64) {
    if (FMembers[size_t(index)]->Checked())
      SetBit64(FValue, index);
    else
      ClearBit64(FValue, index);
  }
  Click();
}

void TCustomKVCheckBoxGroup::Resize() {
  TCustomKVGroupBox::Resize();
  ArrangeMembers();
}

void TCustomKVCheckBoxGroup::FontChanged() {
  TCustomKVGroupBox::FontChanged();
  ArrangeMembers();
}

void TCustomKVCheckBoxGroup::EnabledChanged() {
  TCustomKVGroupBox::EnabledChanged();
  // Disabled markers come back only at the next rebuild.
  for (TGroupCheckBox* member : FMembers) member->SetEnabled(Enabled());
}

}  // namespace kv
