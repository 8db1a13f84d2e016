// Records: the field list, lookups by name and code, published properties, refreshes and lifetime.
#include "data/KVDBRecord.h"

#include "data/BoundControl.h"
#include "data/CustomField.h"
#include "data/FieldsUnit.h"
#include "data/ItemViewFormat.h"
#include "data/VisibleItems.h"
#include "objects/TextCrc.h"
#include "platform/classes/Events.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

// The base class publishes no properties of its own; the streamed ones are registered with
// TKVDBRecord0.
KV_REGISTER(TCustomKVDBRecord) {}

KV_REGISTER(TKVDBRecord0) {
  using T = TKVDBRecord0;
  P.String(u"Caption", &T::Caption, &T::SetCaption).Default(u"");
  // Hint is read through StoredHint rather than GetHint, so the caption fallback is never written
  // out, and it is stored only while IsHintStored.
  P.String(u"Hint", &T::StoredHint, &T::SetHint).Default(u"").Stored(&T::IsHintStored);
  P.Integer(u"BackGroundColor", &T::BackGroundColor, &T::SetBackGroundColor).Default(clDefault);
  P.Integer(u"FontColor", &T::FontColor, &T::SetFontColor).Default(clDefault);
  P.Boolean(u"HasViewFormat", &T::HasViewFormat, &T::SetHasViewFormat).Default(false);
  P.Boolean(u"Visible", &T::Visible, &T::SetVisible).Default(true);
  P.Boolean(u"ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
  // The format is streamed only while HasViewFormat is true and is created on demand when a stream
  // carries it.
  P.Object(u"ViewFormat", &T::ViewFormat).Stored(&T::HasViewFormat).CreatedOnDemand();
  P.Event(u"OnLinkObject", &T::OnLinkObject);
  P.Event(u"OnFLinkObject", &T::OnFLinkObject);
  P.Event(u"OnGetLinesCount", &T::OnGetLinesCount);
}

KV_REGISTER(TKVDBRecord) {}

// ---- TCustomKVDBRecord ---------------------------------------------------------------------------

TCustomKVDBRecord::TCustomKVDBRecord(TComponent* owner) : TComponent(owner) {}

// The name index goes first. ReleaseRecordBindings runs again here, but BeforeDestruction has
// already emptied the list, so a second pass finds nothing.
TCustomKVDBRecord::~TCustomKVDBRecord() {
  FNameIndex.reset();
  ReleaseRecordBindings();
  FVisibleFields.reset();
  FColumnFields.reset();
  FViewFormat.reset();
  FLinkedRecords.clear();
  FSavedLinkObjects.reset();
}

void TCustomKVDBRecord::BeforeDestruction() {
  // Bound controls drop their reference to the record before the inherited teardown runs.
  ReleaseRecordBindings();
  inherited::BeforeDestruction();
}

// Controls bound to the record as a whole lose their reference to it; other entries are dropped.
void TCustomKVDBRecord::ReleaseRecordBindings() {
  std::vector<TKVBoundControl*> controls;
  // The list is swapped out before any control is told, so a RemoveLinkedControl made from
  // ClearKVDBRecord finds it empty, and a later call does nothing. Controls that are not record
  // bindings are simply dropped.
  controls.swap(FLinkedControls);
  for (TKVBoundControl* control : controls)
    if (auto* binding = dynamic_cast<TKVRecordBinding*>(control)) binding->ClearKVDBRecord(this);
}

TCustomKVField* TCustomKVDBRecord::FindField(StringView name) const {
  // Linear scan in list order; nil entries (containers without a field) are skipped, and the first
  // match wins.
  for (int i = 0, n = GetFieldCount(); i < n; ++i)
    if (TCustomKVField* f = GetField(i); f && SameText(f->Name(), name)) return f;
  return nullptr;
}

TCustomKVField* TCustomKVDBRecord::FieldByName(StringView name) {
  // The index is built lazily from the named fields only and sealed. InvalidateNameIndex resets
  // it, so the next lookup rebuilds it.
  if (!FNameIndex) {
    auto index = std::make_unique<TFieldNameIndex>();
    for (int i = 0, n = GetFieldCount(); i < n; ++i)
      if (TCustomKVField* f = GetField(i); f && !f->Name().empty()) index->Add(f->Name(), f);
    index->Seal();
    FNameIndex = std::move(index);
  }
  return FNameIndex->Find(name);
}

TCustomKVField* TCustomKVDBRecord::FindFieldByNameCode(int32_t code) const {
  for (int i = 0, n = GetFieldCount(); i < n; ++i)
    if (TCustomKVField* f = GetField(i); f && f->NameCode() == code) return f;
  return nullptr;
}

TCustomKVField* TCustomKVDBRecord::FindFieldByShortCode(uint16_t code) const {
  for (int i = 0, n = GetFieldCount(); i < n; ++i)
    if (TCustomKVField* f = GetField(i); f && TextCrc16(f->Name()) == code) return f;
  return nullptr;
}

TCustomKVField* TCustomKVDBRecord::FindFieldByOwnerNameCode(int32_t code) const {
  for (int i = 0, n = GetFieldCount(); i < n; ++i)
    if (TCustomKVField* f = GetField(i); f && f->OwnerNameCode() == code) return f;
  return nullptr;
}

TCustomKVField* TCustomKVDBRecord::FindFieldByPath(StringView path) const {
  for (int i = 0, n = GetFieldCount(); i < n; ++i) {
    TCustomKVField* f = GetField(i);
    if (!f) continue;
    // For example, owner "F" and field "Price" give "F\Price"; a field without an owner gives
    // "\Price".
    const String full = (f->Owner() ? f->Owner()->Name() : String()) + u"\\" + f->Name();
    if (SameText(full, path)) return f;
  }
  return nullptr;
}

bool TCustomKVDBRecord::FocusFieldByOwnerNameCode(int32_t code) {
  TCustomKVField* field = FindFieldByOwnerNameCode(code);
  // Short-circuits, so no focus is tried when no field has that code.
  return field && field->FocusEditControl();
}

bool TCustomKVDBRecord::ContainsField(const TKVField0* field) const {
  for (int i = 0, n = GetFieldCount(); i < n; ++i)
    if (GetRawItem(i) == field || GetField(i) == field) return true;
  return false;
}

void TCustomKVDBRecord::UpdateFields(int index) {
  // Does nothing while fields update (see CommitAll). An index at or past the count is ignored
  // without error.
  if (FieldsUpdating()) return;
  if (index < 0) {
    for (int i = 0; i < GetFieldCount(); ++i)
      if (TCustomKVField* f = GetField(i)) f->UpdateLinkedControls(false, false, false);
  } else if (index < GetFieldCount()) {
    if (TCustomKVField* f = GetField(index)) f->UpdateLinkedControls(false, false, false);
  }
}

void TCustomKVDBRecord::CommitAll() {
  // While this scope lives, the UpdateFields calls that commits trigger do nothing; field
  // refreshes wait until it ends.
  TFieldsUpdateScope updating;
  for (int i = 0; i < GetFieldCount(); ++i)
    if (TCustomKVField* f = GetField(i)) f->CommitLinkedControls();
}

void TCustomKVDBRecord::SetVisible(bool value) {
  // An unchanged value causes no refresh.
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
  // No equality test here, so every call refreshes all fields.
  FFontColor = value;
  UpdateFields(-1);
}

void TCustomKVDBRecord::SetHint(const String& value) {
  if (value == FHint) return;
  // Caption "Total" and SetHint("Total") store empty, so GetHint falls back to the caption and
  // IsHintStored is false.
  FHint = value == FCaption ? String() : value;
  // A hint that begins with "@" is stored as empty as well.
  if (StartsWith(FHint, u"@")) FHint.clear();
}

int32_t TCustomKVDBRecord::GetLinesCount() { return IsShown() ? DoGetLinesCount() : 0; }

int32_t TCustomKVDBRecord::DoGetLinesCount() {
  int32_t count = 1;
  // Handlers may overwrite the preset count of 1.
  FireEvent(OnGetLinesCount, this, count);
  return count;
}

// For records A (shown), B (hidden) and C (shown) asked in turn with index 1: A lowers it to 0 and
// answers false, B answers false and leaves it, and C answers true with record C.
bool TCustomKVDBRecord::FindVisibleRecord(int32_t& index, TCustomKVDBRecord*& record) {
  if (!IsShown()) return false;
  if (index == 0) {
    record = this;
    return true;
  }
  --index;
  return false;
}

void TCustomKVDBRecord::AddLinkedControl(TKVBoundControl* control) {
  // nullptr and duplicates are ignored, so each control appears at most once.
  if (control && std::find(FLinkedControls.begin(), FLinkedControls.end(), control) == FLinkedControls.end())
    FLinkedControls.push_back(control);
}

void TCustomKVDBRecord::RemoveLinkedControl(TKVBoundControl* control) {
  auto it = std::find(FLinkedControls.begin(), FLinkedControls.end(), control);
  if (it != FLinkedControls.end()) FLinkedControls.erase(it);
}

void TCustomKVDBRecord::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (auto* record = dynamic_cast<TCustomKVDBRecord*>(component)) {
    RemoveLinkedRecord(record);
  } else if (auto* control = dynamic_cast<TKVBoundControl*>(component)) {
    RemoveLinkedControl(control);
  }
  // SetLinkObjectQuiet does nothing while a link change runs, so the next line clears the pointer
  // directly in that case.
  if (component == FLinkedObject) SetLinkObjectQuiet(nullptr);
  if (component == FLinkedObject) FLinkedObject = nullptr;  // also while a link change runs
  // A saved link object that goes is restored as none.
  if (FSavedLinkObjects)
    for (TPersistent*& saved : *FSavedLinkObjects)
      if (saved == component) saved = nullptr;
}

// ---- TKVDBRecord0 --------------------------------------------------------------------------------

TKVDBRecord0::TKVDBRecord0(TComponent* owner) : TCustomKVDBRecord(owner) {}

TKVDBRecord0::~TKVDBRecord0() { FreeItems(); }

void TKVDBRecord0::BeforeDestruction() {
  FreeItems();
  inherited::BeforeDestruction();
}

// Last first: each item loses its record, leaves the list and is freed. The record format's links
// to the fields' formats go first, so none outlives its format.
void TKVDBRecord0::FreeItems() {
  // The record format's links to the fields' formats are removed before any field is freed; an
  // empty list skips this.
  if (!FItems.empty()) BeforeFieldsChange();
  while (!FItems.empty()) {
    TKVField0* item = FItems.back();
    FItems.pop_back();
    // The item loses its record before it is deleted, so the Notification it raises fails the
    // FParentRecord test and does not reach RemoveField.
    item->FParentRecord = nullptr;
    // The index is dropped on every step, so it never holds a freed field.
    InvalidateNameIndex();
    delete item;
  }
  ClearVisibleFields();
}

TCustomKVField* TKVDBRecord0::GetField(int index) const {
  TKVField0* item = GetRawItem(index);
  if (!item) return nullptr;
  return item->AsField();
}

TKVField0* TKVDBRecord0::GetRawItem(int index) const {
  // Any index outside 0 .. count-1 gives nullptr.
  return index >= 0 && index < GetFieldCount() ? FItems[static_cast<size_t>(index)] : nullptr;
}

void TKVDBRecord0::AssignField(int index, TPersistent* source) {
  if (TKVField0* item = GetRawItem(index); item && source) item->Assign(source);
}

void TKVDBRecord0::AddField(TKVField0* field) {
  if (!field) return;
  // A plain field attaches through its own SetParentRecord. Other items such as containers are
  // inserted here after leaving their old record. An item already in this record is not inserted
  // again, but AfterFieldsChange runs in every case.
  if (TCustomKVField* f = field->AsField(); f && f == field)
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
  // A field that is not in the list is left untouched, though the change notifications still run.
  if (std::find(FItems.begin(), FItems.end(), field) != FItems.end()) {
    // The field's format link goes before the field leaves, so the record's format never keeps a
    // link to a detached field's format.
    if (TCustomKVField* f = field->AsField(); f && f == field) UnlinkFieldFormat(f);
    RemoveItem(field);
    field->FParentRecord = nullptr;
  }
  AfterFieldsChange();
}

void TKVDBRecord0::InsertItem(TKVField0* field) {
  FItems.push_back(field);
  field->FParentRecord = this;
  // Freeing the item later reaches Notification, which detaches it.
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
  // The target is clamped: with 3 items, MoveItem(0, 7) moves item 0 to index 2, the last place.
  to = std::clamp(to, 0, n - 1);
  if (from == to) return;
  TKVField0* item = FItems[static_cast<size_t>(from)];
  FItems.erase(FItems.begin() + from);
  FItems.insert(FItems.begin() + to, item);
  // Both tables follow the item order, so they are freed and rebuilt on the next query.
  ClearVisibleFields();  // the tables keep the field order
}

void TKVDBRecord0::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  // Iterates over a copy, so proc may change the list; only items whose Owner is root are
  // reported.
  for (TKVField0* item : std::vector<TKVField0*>(FItems))
    if (item->Owner() == root) proc(item);
}

bool TKVDBRecord0::AcceptsChild(const TComponent* child) const { return child->Is<TKVField0>(); }

void TKVDBRecord0::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (auto* item = dynamic_cast<TKVField0*>(component))
    if (item->FParentRecord == this) RemoveField(item);
}

void TKVDBRecord0::Loaded() {
  inherited::Loaded();
  // After streaming, the field formats are linked again and the per-device tables are freed.
  AfterFieldsChange();
}

}  // namespace kv
