// The field's side of view formats: whether it has one, and what it allows. The view-format
// classes come with their own files; until then a field records only the HasViewFormat switch and
// every view-format question answers as for a field without one.
#include "data/CustomField.h"

namespace kv {

bool TCustomKVField::HasViewFormat() const { return FHasViewFormat; }

void TCustomKVField::SetHasViewFormat(bool value) { FHasViewFormat = value; }

void TCustomKVField::SetViewFormat(TKVFieldViewVisibilityFormat* value) {
  if (!FHasViewFormat || value == FViewFormat) return;
  // Taking ownership of a view format needs its class; nothing is accepted until it exists.
}

bool TCustomKVField::IsShownByViewFormat() const { return true; }

bool TCustomKVField::IsShown() const { return GetVisible(); }

void TCustomKVField::FreeViewFormat() { FViewFormat = nullptr; }

void TCustomKVField::ViewFormatNotification(TComponent*) {}

}  // namespace kv
