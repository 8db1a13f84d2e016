/*
 * Registers TKVFormulaField and gives it an empty formula text, a setter that stores nothing, and
 * a default-value test that depends on FormulaEnabled.
 */
#include "data/FormulaField.h"

#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVFormulaField) {}

void TKVFormulaField::SetFormulaEnabled(bool value) {
  if (value == FFormulaEnabled) return;
  FFormulaEnabled = value;
  // Linked controls are refreshed only when the flag actually changes.
  UpdateLinkedControls(true, false, false);
}

String TKVFormulaField::GetFormulaText() { return String(); }

void TKVFormulaField::SetFormulaText(const String&) {}

bool TKVFormulaField::IsDefaultValue() {
  if (!FFormulaEnabled) return TKVField::IsDefaultValue();
  return !IsEmpty() && IsBlank(GetFormulaText());
}

}  // namespace kv
