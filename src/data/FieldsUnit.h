// Process-wide state of the fields unit: the fields-update counter, the switch that silences
// OnChange, the shared validating data, the letters that read as True in a string field, and the
// registry of live fields behind control hint references ("@$" followed by a field's id).
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

class TCustomKVField;
class TValidatingData;

// While the counter is above 0 fields do not refresh their bound controls (unless forced).
void BeginFieldsUpdate();
// Never goes below 0.
void EndFieldsUpdate();
bool FieldsUpdating();
// Raises the counter for the lifetime of the scope.
class TFieldsUpdateScope {
 public:
  TFieldsUpdateScope() { BeginFieldsUpdate(); }
  ~TFieldsUpdateScope() { EndFieldsUpdate(); }
  TFieldsUpdateScope(const TFieldsUpdateScope&) = delete;
  TFieldsUpdateScope& operator=(const TFieldsUpdateScope&) = delete;
};

// While true no field fires OnChange (controls are still refreshed).
extern bool FieldChangeEventsDisabled;

// The validating data lent to the first field that starts a validation.
TValidatingData& SharedValidatingData();

// String 1664: its letters read as True at the start of a string field's text; its first letter
// is written for True and its fifth for False.
const String& BooleanLetters();
bool IsBooleanTrueLetter(Char c);

// Control hint references. Each field has an id from a registry of live fields, never reused; a
// control bound to the field takes "@$" and the id as its hint, and the hint-text hook turns it
// into the field's current hint. A freed field leaves the registry, so its old id resolves to
// nothing and the reference text stays as it is.
uint32_t RegisterLiveField(TCustomKVField* field);
void UnregisterLiveField(uint32_t id);
TCustomKVField* FindLiveField(uint32_t id);
// "@$" followed by the field's id in decimal.
String FieldHintReference(const TCustomKVField& field);
// The hint-text hook of the unit: a reference to a live field becomes its GetHintOrCaption; any
// other text (a stale or malformed reference too) stays; accelerators are removed in every case.
String ResolveFieldHint(const String& text);

void InitializeFieldsUnit();
void FinalizeFieldsUnit();

}  // namespace kv
