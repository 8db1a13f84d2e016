/*
 * Implements the base item of a record: position and visibility are worked out through the parent
 * record, bound controls are kept in a list with a counter of removals, and captions and texts
 * answer nothing until a subclass overrides them. Boolean properties live in one flag word; the
 * two Force flags are always written as a pair. Notification drops a removed control or record,
 * and destruction unbinds every control still in the list.
 */
#include "data/Field0.h"

#include "data/BoundControl.h"
#include "data/CustomField.h"
#include "data/KVDBRecord.h"
#include "platform/classes/Events.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TKVField0) {}

TKVField0::TKVField0(TComponent* owner) : TComponent(owner) {}

TKVField0::~TKVField0() {
  // Each entry leaves the list before its control hears of it, so a control that does not remove
  // itself cannot keep this loop going.
  while (!FLinkedControls.empty()) {
    TKVBoundControl* control = FLinkedControls.front();
    FLinkedControls.erase(FLinkedControls.begin());
    // Counts this removal too, so a walk over a copy of the list sees that a control left.
    ++FLinkedRemovals;
    control->SetKVField(nullptr);
  }
}

TCustomKVField* TKVField0::AsField() { return nullptr; }

void TKVField0::SetCaption(const String&) {}
String TKVField0::GetCaption() const { return String(); }
bool TKVField0::IsCaptionStored() const { return false; }

int TKVField0::GetIndex() const {
  // Only a TKVDBRecord0 exposes its item list; any other record class gives -1, as no record does.
  auto* record = dynamic_cast<TKVDBRecord0*>(FParentRecord);
  if (!record) return -1;
  const auto& items = record->Items();
  // Linear search by pointer identity, so the cost grows with the record's item count.
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TKVField0::SetIndex(int newIndex) {
  auto* record = dynamic_cast<TKVDBRecord0*>(FParentRecord);
  if (!record) return;
  const int current = GetIndex();
  // An item missing from its record's list (current -1) moves nowhere; newIndex is passed on as
  // given.
  if (current >= 0) record->MoveItem(current, newIndex);
}

void TKVField0::SetVisible(bool value) { SetFlag(ffVisible, value); }

bool TKVField0::GetVisible() const {
  // The Force flags win over the stored flag and the record, ForceHidden first. Example: ffVisible
  // set and the record hidden gives false; with ffForceShown set it gives true.
  if (Flag(ffForceHidden)) return false;
  if (Flag(ffForceShown)) return true;
  return Flag(ffVisible) && (!FParentRecord || FParentRecord->Visible());
}

void TKVField0::SetColumnVisible(bool value) { SetFlag(ffColumnVisible, value); }
bool TKVField0::GetColumnVisible() const { return Flag(ffColumnVisible) && GetVisible(); }

void TKVField0::SetForceHidden(bool value) {
  // Each Force setter writes the other flag as its opposite, so after either call exactly one of
  // the two is set; SetForceHidden(false) leaves the item forced shown.
  SetFlag(ffForceHidden, value);
  SetFlag(ffForceShown, !value);
}

void TKVField0::SetForceShown(bool value) {
  SetFlag(ffForceShown, value);
  SetFlag(ffForceHidden, !value);
}

TKVField0* TKVField0::GetBaseItem() { return this; }

TPersistent* TKVField0::GetLinkObject() const { return FParentRecord ? FParentRecord->GetLinkObject() : nullptr; }

String TKVField0::GetText() { return String(); }
String TKVField0::GetDisplayText() { return String(); }
String TKVField0::GetTabTextEscaped() { return String(); }
String TKVField0::GetTabText() { return String(); }
String TKVField0::GetExportText() { return String(); }
String TKVField0::GetExtText() { return String(); }

void TKVField0::AddLinkedControl(TKVBoundControl* control) {
  // The list therefore never holds nullptr or the same control twice, which lets
  // RemoveLinkedControl stop at the first match.
  if (!control || std::find(FLinkedControls.begin(), FLinkedControls.end(), control) != FLinkedControls.end()) return;
  FLinkedControls.push_back(control);
}

void TKVField0::RemoveLinkedControl(TKVBoundControl* control) {
  auto it = std::find(FLinkedControls.begin(), FLinkedControls.end(), control);
  if (it == FLinkedControls.end()) return;
  FLinkedControls.erase(it);
  // The counter moves only when a control really left; removing an absent control changes nothing.
  ++FLinkedRemovals;
}

TCustomKVField* TKVField0::LinkedKVField() const { return FLinkedKVField.Get(); }
void TKVField0::SetLinkedKVField(TCustomKVField* value) { FLinkedKVField.Set(value); }

void TKVField0::DoControlEnter(TKVBoundControl* control) { FireEvent(OnControlEnter, this, control); }
void TKVField0::DoControlExit(TKVBoundControl* control) { FireEvent(OnControlExit, this, control); }

void TKVField0::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  // A removed control or parent record is forgotten here, so no dangling pointer stays in the list
  // or in FParentRecord.
  if (auto* control = dynamic_cast<TKVBoundControl*>(component)) RemoveLinkedControl(control);
  if (component == FParentRecord) FParentRecord = nullptr;
}

}  // namespace kv
