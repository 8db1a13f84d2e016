// The field's side of view formats: creating and freeing its format, and what the format allows.
// The record the field belongs to links the format under its own while both exist.
#include "data/CustomField.h"
#include "data/ItemViewFormat.h"
#include "data/KVDBRecord.h"

namespace kv {

bool TCustomKVField::HasViewFormat() const { return FViewFormat != nullptr; }

void TCustomKVField::SetHasViewFormat(bool value) {
  if (value == HasViewFormat()) return;
  if (value) {
    FViewFormat = new TKVFieldViewVisibilityFormat(this, UNDEFINED_INT, UNDEFINED_INT, 0);
    FHasViewFormat = true;
    if (ParentRecord()) ParentRecord()->LinkFieldFormat(this);
  } else {
    FreeViewFormat();
  }
}

void TCustomKVField::SetViewFormat(TKVFieldViewVisibilityFormat* value) {
  if (!FHasViewFormat || !value || value == FViewFormat) return;
  FreeViewFormat();
  FViewFormat = value;
  FHasViewFormat = true;
  FViewFormat->SetOwner(this);
  if (ParentRecord()) ParentRecord()->LinkFieldFormat(this);
}

bool TCustomKVField::IsShownByViewFormat() const { return !FViewFormat || FViewFormat->GetVisible(); }

bool TCustomKVField::IsShown() const {
  if (!FViewFormat) return GetVisible();
  return GetVisible() && IsShownByViewFormat() && FViewFormat->IsShownOnDevice(FViewFormat->GetCurrentDevice());
}

// The record's link to the format goes first, then the format.
void TCustomKVField::FreeViewFormat() {
  if (FViewFormat) {
    if (ParentRecord()) ParentRecord()->UnlinkFieldFormat(this);
    FViewFormat->SetOwner(nullptr);
    delete FViewFormat;
  }
  FViewFormat = nullptr;
  FHasViewFormat = false;
}

void TCustomKVField::ViewFormatNotification(TComponent* component) {
  if (FViewFormat && FViewFormat->VisiblityParentKVField() == component) FViewFormat->SetVisiblityParentKVField(nullptr);
}

}  // namespace kv
