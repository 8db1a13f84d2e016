// Records: the view format and its links to the fields' formats, the per-device field tables,
// and stretching the columns to a width.
#include "data/KVDBRecord.h"

#include "data/CustomField.h"
#include "data/ItemViewFormat.h"
#include "data/ViewFormatLink.h"
#include "data/VisibleItems.h"

#include <cmath>
#include <cstdlib>

namespace kv {

// ---- View format ---------------------------------------------------------------------------------

void TCustomKVDBRecord::SetHasViewFormat(bool value) {
  // Returns early when the record already is in the requested state, so AfterFieldsChange, which
  // drops the cached tables and rebuilds the links, runs only on a real switch.
  if (value == HasViewFormat()) return;
  if (value) {
    // The new format is created with this record as its owner.
    FViewFormat = std::make_unique<TDBRecordViewFormat>(this, UNDEFINED_INT, UNDEFINED_INT, 0);
  } else {
    FViewFormat.reset();
  }
  AfterFieldsChange();
}

TDBRecordViewFormat* TCustomKVDBRecord::GetViewFormat() {
  // The tables are built first if they were dropped, so the format is read only after each listed
  // field has taken its own view format.
  EnsureVisibleFields();
  return FViewFormat.get();
}

void TCustomKVDBRecord::SetViewFormat(std::unique_ptr<TDBRecordViewFormat> format) {
  // Only an existing format is replaced: a record without one, a null format and the format
  // already held are all ignored. Moving the held object into FViewFormat would leave two owners
  // of it.
  if (!FViewFormat || !format || format.get() == FViewFormat.get()) return;
  FViewFormat = std::move(format);
  // The format may come from elsewhere, so it is told its new owner before the links are rebuilt.
  FViewFormat->SetOwner(this);
  AfterFieldsChange();
}

bool TCustomKVDBRecord::IsShownByViewFormat() const { return !FViewFormat || FViewFormat->GetVisible(); }

bool TCustomKVDBRecord::IsShown() const {
  if (!FViewFormat) return FVisible;
  // With a format, all three must hold: the record's own flag, the format's visibility, and the
  // format being shown on its current device.
  return FVisible && IsShownByViewFormat() && FViewFormat->IsShownOnDevice(FViewFormat->GetCurrentDevice());
}

TDisplayDevice TCustomKVDBRecord::CurrentDevice() const {
  if (!FViewFormat) return iv_Screen;
  const TDisplayDevice device = FViewFormat->GetCurrentDevice();
  // Devices outside the range that has table slots fall back to the screen, as TableDevice does.
  return device >= FirstDevice && device <= LastDevice ? device : iv_Screen;
}

void TCustomKVDBRecord::LinkFieldFormat(TCustomKVField* field) {
  // Nothing is linked while the record is loading or being destroyed.
  if (!FViewFormat || !field || !field->ViewFormat() || IsLoading() || IsDestroying()) return;
  // Unlinking first keeps a field linked at most once when this is called again for it.
  UnlinkFieldFormat(field);
  FViewFormat->AddFormatLink(field->ViewFormat());
}

void TCustomKVDBRecord::UnlinkFieldFormat(TCustomKVField* field) {
  if (!FViewFormat || !field || !field->ViewFormat()) return;
  TObjectCollection& children = FViewFormat->Children();
  // Walks backwards so that freeing entry i does not shift the entries still to visit.
  for (int32_t i = children.Count() - 1; i >= 0; --i)
    if (auto* link = ObjectAs<TViewFormatObjectLink>(children.At(i)); link && link->GetFormat() == field->ViewFormat())
      children.AtFree(i);
}

void TKVDBRecord0::BeforeFieldsChange() {
  if (!ViewFormat()) return;
  TObjectCollection& children = ViewFormat()->Children();
  for (int32_t i = children.Count() - 1; i >= 0; --i) {
    auto* link = ObjectAs<TViewFormatObjectLink>(children.At(i));
    if (!link) continue;
    auto* format = ObjectAs<TCustomKVFieldViewVisibilityFormat>(link->GetFormat());
    // Only links whose visibility format belongs to a field of this record are freed; other links
    // stay.
    if (format && format->Field() && format->Field()->ParentRecord() == this) children.AtFree(i);
  }
}

void TKVDBRecord0::AfterFieldsChange() {
  // The tables are dropped in every case, even when the links are not rebuilt below.
  ClearVisibleFields();
  if (!ViewFormat() || IsLoading() || IsDesigning() || IsDestroying()) return;
  // Removing this record's old links first keeps repeated calls from adding duplicates.
  BeforeFieldsChange();
  for (int i = 0; i < GetFieldCount(); ++i)
    if (TCustomKVField* f = GetField(i); f && f->ViewFormat() && f->ParentRecord() == this)
      ViewFormat()->AddFormatLink(f->ViewFormat());
}

// ---- Per-device tables ---------------------------------------------------------------------------

void TCustomKVDBRecord::ClearVisibleFields() {
  FVisibleFields.reset();
  FColumnFields.reset();
}

void TCustomKVDBRecord::EnsureVisibleFields() {
  // If either table is missing, both are rebuilt.
  if (!FVisibleFields || !FColumnFields) BuildVisibleFields();
}

void TCustomKVDBRecord::BuildVisibleFields() {
  // While loading, the tables stay null, so the count and item accessors fall back to the raw
  // field list.
  if (IsLoading()) return;
  if (!FVisibleFields) FVisibleFields = std::make_unique<TVisibleItemsCollections>();
  if (!FColumnFields) FColumnFields = std::make_unique<TVisibleItemsCollections>();
  FVisibleFields->Clear();
  FColumnFields->Clear();
  // A hidden record gets empty tables, so every visible and column count is 0.
  if (!FVisible) return;
  for (int i = 0; i < GetFieldCount(); ++i) {
    TCustomKVField* field = GetField(i);
    // A field must be both visible and column-visible to enter either table.
    if (!field || !field->GetVisible() || !field->GetColumnVisible()) continue;
    field->SetHasViewFormat(true);
    // The tables may have gone while the field took its format (an application's handler).
    if (!FVisibleFields || !FColumnFields) return;
    const bool column = field->IsColumnShown();
    const bool shown = field->IsShown();
    // Both flags are read once per field, and the field goes into every device's slot alike.
    for (int d = FirstDevice; d <= LastDevice; ++d) {
      const auto device = static_cast<TDisplayDevice>(d);
      if (column) FColumnFields->Ensure(device)->Insert(field);
      if (shown) FVisibleFields->Ensure(device)->Insert(field);
    }
  }
}

TVisibleItemsCollections* TCustomKVDBRecord::Tables(bool columns) const {
  return columns ? FColumnFields.get() : FVisibleFields.get();
}

namespace {
// The device whose table answers: the devices without a slot of their own (iv_All, iv_No) read the
// screen's rather than a slot that does not exist.
TDisplayDevice TableDevice(TDisplayDevice device) {
  return device >= FirstDevice && device <= LastDevice ? device : iv_Screen;
}
}  // namespace

int TCustomKVDBRecord::VisibleFieldCount(TDisplayDevice device) {
  EnsureVisibleFields();
  // A null table means loading is in progress, so every field counts.
  if (!FVisibleFields) return GetFieldCount();
  TObjectCollection* table = FVisibleFields->Get(TableDevice(device));
  // A device slot that was never filled counts as 0.
  return table ? table->Count() : 0;
}

TCustomKVField* TCustomKVDBRecord::VisibleField(TDisplayDevice device, int index) {
  EnsureVisibleFields();
  if (!FVisibleFields) return GetField(index);
  TObjectCollection* table = FVisibleFields->Get(TableDevice(device));
  // An index outside the table gives nullptr rather than an error.
  if (!table || index < 0 || index >= table->Count()) return nullptr;
  return static_cast<TCustomKVField*>(table->At(index));
}

int TCustomKVDBRecord::ColumnFieldCount(TDisplayDevice device) {
  EnsureVisibleFields();
  if (!FColumnFields) return GetFieldCount();
  TObjectCollection* table = FColumnFields->Get(TableDevice(device));
  return table ? table->Count() : 0;
}

TCustomKVField* TCustomKVDBRecord::ColumnField(TDisplayDevice device, int index) {
  EnsureVisibleFields();
  if (!FColumnFields) return GetField(index);
  TObjectCollection* table = FColumnFields->Get(TableDevice(device));
  if (!table || index < 0 || index >= table->Count()) return nullptr;
  return static_cast<TCustomKVField*>(table->At(index));
}

// ---- Widths and column fitting -------------------------------------------------------------------

int32_t TCustomKVDBRecord::GetTabWidth() {
  const int n = CurrentVisibleFieldCount();
  int32_t width = 0;
  for (int i = 0; i < n; ++i)
    if (TCustomKVField* f = CurrentVisibleField(i)) width += f->GetTabDisplayLength();
  // Adds one separator between each pair. For lengths 10, 5 and 8 the result is 23 + 2 = 25. A
  // null entry still counts toward n and its separator.
  return n > 0 ? width + (n - 1) : 0;
}

int32_t TCustomKVDBRecord::GetColumnsWidth() {
  const int n = CurrentVisibleFieldCount();
  int32_t width = 0;
  for (int i = 0; i < n; ++i)
    if (TCustomKVField* f = CurrentVisibleField(i)) width += f->GetColumnDisplayLength();
  return n > 0 ? width + (n - 1) : 0;
}

namespace {
// Widens (or narrows) one column by delta, keeping it at least 1 wide and within what is left.
void Stretch(TCustomKVField& field, int32_t delta, int32_t& remaining) {
  // Caps the step at what is left. With remaining 3 and delta 5, only 3 is applied.
  if (std::abs(remaining) < std::abs(delta)) delta = remaining;
  // Keeps the width at least 1. A width of 4 with delta -6 becomes delta -3, which leaves a width
  // of 1.
  if (field.TabDisplayLength() + delta <= 0) delta = 1 - field.TabDisplayLength();
  field.SetTabDisplayLengthRaw(field.TabDisplayLength() + delta);
  field.ExcludeInherOption(io_TabDisplayLength);
  // Only the applied step is taken off, so a clamped step leaves the rest for the later columns.
  remaining -= delta;
}
}  // namespace

void TCustomKVDBRecord::FitColumns(int32_t totalWidth, const std::vector<TCustomKVField*>& fields) {
  // Nothing changes when the tab width already equals the target.
  if (GetTabWidth() == totalWidth) return;
  int shownGiven = 0;
  for (TCustomKVField* f : fields)
    if (f && f->IsShown()) ++shownGiven;
  const int n = CurrentVisibleFieldCount();
  std::vector<TCustomKVField*> visible;
  for (int i = 0; i < n; ++i)
    if (TCustomKVField* f = CurrentVisibleField(i)) {
      // Each tab length restarts from its column length, so a fit never builds on the previous
      // fit.
      f->SetTabDisplayLengthRaw(f->GetColumnDisplayLength());
      visible.push_back(f);
    }
  // For a target of 40 and columns 10 and 20, the width is 10 + 20 + 1 = 31 and the difference is
  // 9.
  const int32_t difference = totalWidth - GetColumnsWidth();
  int32_t remaining = difference;
  // The columns to stretch: the given ones shown as columns, else every visible one; the last of
  // them takes what the others leave.
  const std::vector<TCustomKVField*>& pool = shownGiven > 0 ? fields : visible;
  std::vector<TCustomKVField*> adjust;
  adjust.reserve(pool.size());
  for (TCustomKVField* f : pool)
    if (f && (shownGiven == 0 || f->IsColumnShown())) adjust.push_back(f);
  int64_t weightSum = 0;
  for (TCustomKVField* f : adjust) weightSum += f->GetColumnDisplayLength();
  // With no weight or no column to stretch, the lengths keep the column widths set above.
  if (weightSum == 0 || adjust.empty()) return;
  TCustomKVField* last = adjust.back();
  // Every column but the last gets its share of the whole difference, not of what is left.
  for (size_t i = 0; i + 1 < adjust.size(); ++i) {
    if (remaining == 0) return;
    TCustomKVField* f = adjust[i];
    // Halves go to the even neighbour (the default rounding of nearbyint).
    const double share = static_cast<double>(f->GetColumnDisplayLength()) / static_cast<double>(weightSum) * difference;
    // For weights 10 and 20 and a difference of 9, the first share is 10/30 × 9 = 3, which leaves
    // 6 for the last column (20 becomes 26). For weights 1 and 1 and a difference of 5, the first
    // share is 2.5, which rounds to 2.
    Stretch(*f, static_cast<int32_t>(std::nearbyint(share)), remaining);
  }
  // The last column takes everything left, but Stretch still keeps it at least 1 wide, so the
  // target width is not always reached.
  if (remaining != 0) Stretch(*last, remaining, remaining);
}

}  // namespace kv
