/*
 * Implements an item that stands for a field held elsewhere: caption, base item and AsField are
 * forwarded to the referenced field, with a fallback when there is none. It attaches itself to a
 * TKVDBRecord0 parent through the record's AddField and RemoveField, and leaves it both in
 * BeforeDestruction and in the destructor. Changing the reference invalidates the record's name
 * index.
 */
#include "data/FieldContainer.h"

#include "data/CustomField.h"
#include "data/KVDBRecord.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVFieldContainer) { P.Component(u"KVField", &TKVFieldContainer::KVField, &TKVFieldContainer::SetKVField); }

TKVFieldContainer::~TKVFieldContainer() {
  if (auto* record = dynamic_cast<TKVDBRecord0*>(ParentRecord())) record->RemoveField(this);
}

void TKVFieldContainer::BeforeDestruction() {
  if (auto* record = dynamic_cast<TKVDBRecord0*>(ParentRecord())) record->RemoveField(this);
  inherited::BeforeDestruction();
}

TCustomKVField* TKVFieldContainer::KVField() const { return FKVField.Get(); }

void TKVFieldContainer::SetKVField(TCustomKVField* value) {
  if (value == FKVField.Get()) return;
  FKVField.Set(value);
  // The record's name index is invalidated because the item now stands for another field.
  if (ParentRecord()) ParentRecord()->InvalidateNameIndex();
}

TKVField0* TKVFieldContainer::GetBaseItem() {
  TCustomKVField* field = KVField();
  // Follows the chain to the final field; a container without a field is its own base item.
  return field ? field->GetBaseItem() : this;
}

String TKVFieldContainer::GetCaption() const {
  TCustomKVField* field = KVField();
  return field ? field->GetCaption() : String();
}

TComponent* TKVFieldContainer::GetParentComponent() const {
  return ParentRecord() ? ParentRecord() : inherited::GetParentComponent();
}

bool TKVFieldContainer::HasParent() const { return ParentRecord() != nullptr || inherited::HasParent(); }

void TKVFieldContainer::SetParentComponent(TComponent* parent) {
  // A TKVDBRecord0 parent takes the container into its list, nullptr takes it out, and any other
  // parent goes to the inherited handling.
  if (auto* record = dynamic_cast<TKVDBRecord0*>(parent)) {
    record->AddField(this);
  } else if (!parent) {
    if (auto* record0 = dynamic_cast<TKVDBRecord0*>(ParentRecord())) record0->RemoveField(this);
  } else {
    inherited::SetParentComponent(parent);
  }
}

}  // namespace kv
