#include "data/KVDBRecord.h"

#include "data/BoundControl.h"
#include "data/CustomField.h"
#include "data/FieldsUnit.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomKVDBRecord) {}

KV_REGISTER(TKVDBRecord0) {
  P.String(u"Caption", &TKVDBRecord0::Caption, &TKVDBRecord0::SetCaption).Default(u"");
  P.String(u"Hint", &TKVDBRecord0::StoredHint, &TKVDBRecord0::SetHint).Default(u"");
  P.Integer(u"BackGroundColor", &TKVDBRecord0::BackGroundColor, &TKVDBRecord0::SetBackGroundColor).Default(clDefault);
  P.Integer(u"FontColor", &TKVDBRecord0::FontColor, &TKVDBRecord0::SetFontColor).Default(clDefault);
  P.Boolean(u"Visible", &TKVDBRecord0::Visible, &TKVDBRecord0::SetVisible).Default(true);
  P.Boolean(u"ReadOnly", &TKVDBRecord0::ReadOnly, &TKVDBRecord0::SetReadOnly).Default(false);
  P.Event(u"OnLinkObject", &TKVDBRecord0::OnLinkObject);
  P.Event(u"OnFLinkObject", &TKVDBRecord0::OnFLinkObject);
}

KV_REGISTER(TKVDBRecord) {}

// ---- TCustomKVDBRecord ---------------------------------------------------------------------------

TCustomKVDBRecord::TCustomKVDBRecord(TComponent* owner) : TComponent(owner) {}
TCustomKVDBRecord::~TCustomKVDBRecord() = default;

TCustomKVField* TCustomKVDBRecord::FindField(StringView name) const {
  for (int i = 0, n = GetFieldCount(); i < n; ++i)
    if (TCustomKVField* f = GetField(i); f && SameText(f->Name(), name)) return f;
  return nullptr;
}

TCustomKVField* TCustomKVDBRecord::FieldByName(StringView name) {
  if (!FNameIndex) {
    FNameIndex = std::make_unique<std::unordered_map<String, TCustomKVField*>>();
    for (int i = 0, n = GetFieldCount(); i < n; ++i)
      if (TCustomKVField* f = GetField(i); f && !f->Name().empty()) FNameIndex->emplace(UpperCase(f->Name()), f);
  }
  auto it = FNameIndex->find(UpperCase(name));
  return it == FNameIndex->end() ? nullptr : it->second;
}

bool TCustomKVDBRecord::ContainsField(const TKVField0* field) const {
  for (int i = 0, n = GetFieldCount(); i < n; ++i)
    if (GetRawItem(i) == field || GetField(i) == field) return true;
  return false;
}

void TCustomKVDBRecord::UpdateFields(int index) {
  if (FieldsUpdating()) return;
  if (index < 0) {
    for (int i = 0; i < GetFieldCount(); ++i)
      if (TCustomKVField* f = GetField(i)) f->UpdateLinkedControls(false, false, false);
  } else if (index < GetFieldCount()) {
    if (TCustomKVField* f = GetField(index)) f->UpdateLinkedControls(false, false, false);
  }
}

void TCustomKVDBRecord::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  UpdateFields(-1);
}

void TCustomKVDBRecord::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  UpdateFields(-1);
}

void TCustomKVDBRecord::SetBackGroundColor(TColor value) {
  if (value == FBackGroundColor) return;
  FBackGroundColor = value;
  UpdateFields(-1);
}

void TCustomKVDBRecord::SetFontColor(TColor value) {
  FFontColor = value;
  UpdateFields(-1);
}

void TCustomKVDBRecord::SetHint(const String& value) {
  if (value == FHint) return;
  FHint = value == FCaption ? String() : value;
  if (StartsWith(FHint, u"@")) FHint.clear();
}

void TCustomKVDBRecord::SetLinkObjectSilent(TPersistent* object) { FLinkObject = object; }

void TCustomKVDBRecord::AddLinkedControl(TKVBoundControl* control) {
  if (control && std::find(FLinkedControls.begin(), FLinkedControls.end(), control) == FLinkedControls.end())
    FLinkedControls.push_back(control);
}

void TCustomKVDBRecord::RemoveLinkedControl(TKVBoundControl* control) {
  auto it = std::find(FLinkedControls.begin(), FLinkedControls.end(), control);
  if (it != FLinkedControls.end()) FLinkedControls.erase(it);
}

// ---- TKVDBRecord0 --------------------------------------------------------------------------------

TKVDBRecord0::TKVDBRecord0(TComponent* owner) : TCustomKVDBRecord(owner) {}

TKVDBRecord0::~TKVDBRecord0() { FreeItems(); }

void TKVDBRecord0::BeforeDestruction() {
  FreeItems();
  inherited::BeforeDestruction();
}

// Last first: each item loses its record, leaves the list and is freed.
void TKVDBRecord0::FreeItems() {
  while (!FItems.empty()) {
    TKVField0* item = FItems.back();
    FItems.pop_back();
    item->FParentRecord = nullptr;
    InvalidateNameIndex();
    delete item;
  }
}

TCustomKVField* TKVDBRecord0::GetField(int index) const {
  TKVField0* item = GetRawItem(index);
  if (!item) return nullptr;
  return item->AsField();
}

TKVField0* TKVDBRecord0::GetRawItem(int index) const {
  return index >= 0 && index < GetFieldCount() ? FItems[static_cast<size_t>(index)] : nullptr;
}

void TKVDBRecord0::AddField(TKVField0* field) {
  if (!field) return;
  if (TCustomKVField* f = field->AsField())
    f->SetParentRecord(this);
  else if (field->FParentRecord != this) {
    BeforeFieldsChange();
    if (field->FParentRecord)
      if (auto* old = dynamic_cast<TKVDBRecord0*>(field->FParentRecord)) old->RemoveField(field);
    InsertItem(field);
  }
  AfterFieldsChange();
}

void TKVDBRecord0::RemoveField(TKVField0* field) {
  BeforeFieldsChange();
  if (std::find(FItems.begin(), FItems.end(), field) != FItems.end()) {
    RemoveItem(field);
    field->FParentRecord = nullptr;
  }
  AfterFieldsChange();
}

void TKVDBRecord0::InsertItem(TKVField0* field) {
  FItems.push_back(field);
  field->FParentRecord = this;
  FreeNotification(field);
  InvalidateNameIndex();
}

void TKVDBRecord0::RemoveItem(TKVField0* field) {
  auto it = std::find(FItems.begin(), FItems.end(), field);
  if (it == FItems.end()) return;
  FItems.erase(it);
  InvalidateNameIndex();
}

void TKVDBRecord0::MoveItem(int from, int to) {
  const int n = GetFieldCount();
  if (from < 0 || from >= n) return;
  to = std::clamp(to, 0, n - 1);
  if (from == to) return;
  TKVField0* item = FItems[static_cast<size_t>(from)];
  FItems.erase(FItems.begin() + from);
  FItems.insert(FItems.begin() + to, item);
}

void TKVDBRecord0::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  for (TKVField0* item : std::vector<TKVField0*>(FItems))
    if (item->Owner() == root) proc(item);
}

bool TKVDBRecord0::AcceptsChild(const TComponent* child) const { return child->Is<TKVField0>(); }

void TKVDBRecord0::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (auto* control = dynamic_cast<TKVBoundControl*>(component)) RemoveLinkedControl(control);
  if (component == GetLinkObject()) SetLinkObjectSilent(nullptr);
  if (auto* item = dynamic_cast<TKVField0*>(component))
    if (item->FParentRecord == this) RemoveField(item);
}

void TKVDBRecord0::Loaded() {
  inherited::Loaded();
  AfterFieldsChange();
}

}  // namespace kv
