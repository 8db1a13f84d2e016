/*
 * Holds the unit's process-wide state and the registry that turns "@$" hint references into field
 * hints. InitializeFieldsUnit keeps the class lists and registers the view-format stream classes.
 * It then resets the counters, creates the shared validating data, loads the Boolean letters and
 * installs ResolveFieldHint as the hint-text hook, keeping the hook it replaces.
 * FinalizeFieldsUnit restores that hook and clears the same state. SharedValidatingData and
 * BooleanLetters refill themselves when asked outside that span.
 */
#include "data/FieldsUnit.h"

#include "data/BooleanField.h"
#include "data/CustomField.h"
#include "data/Field.h"
#include "data/FieldContainer.h"
#include "data/FormulaField.h"
#include "data/KVDBRecord.h"
#include "data/LookUpField.h"
#include "data/NumericFields.h"
#include "data/StringField.h"
#include "data/ViewFormat.h"
#include "objects/StreamRegistry.h"
#include "platform/rtl/StringTable.h"
#include "text/plain/TextParts.h"
#include "text/plain/TranslateText.h"
#include "text/verdicts/CheckResult.h"

#include <charconv>
#include <memory>
#include <unordered_map>

namespace kv {

bool FieldChangeEventsDisabled = false;

namespace {

KV_UNIT_CLASSES(KeepFieldsClasses, TKVField0, TCustomKVField, TKVField, TKVFormulaField, TCustomStringField,
                TDataStringField, TCustomBooleanField, TDataBooleanField, TKVNumericField, TKVIntegerField0,
                TKVFloatField0, TKVFieldContainer, TCustomKVDBRecord, TKVDBRecord0, TKVDBRecord)
KV_UNIT_CLASSES(KeepLookUpFieldClasses, TCustomLookUpField, TDataLookUpField)

int gFieldsUpdating = 0;
std::unique_ptr<TValidatingData> gSharedValidating;
String gBooleanLetters;

// Ids start at 1 and only grow, so 0 is never issued and ParseReference can reject it.
struct TLiveFields {
  std::unordered_map<uint32_t, TCustomKVField*> Fields;
  uint32_t NextId = 1;
};
// A function-local static is built on first use, so the registry exists before any field
// registers, whatever the order in which globals are initialized.
TLiveFields& LiveFields() {
  static TLiveFields live;
  return live;
}

// The hook that was in place before InitializeFieldsUnit; FinalizeFieldsUnit puts it back.
TTranslateTextProc gPreviousTranslate;

}  // namespace

void BeginFieldsUpdate() { ++gFieldsUpdating; }
void EndFieldsUpdate() {
  if (gFieldsUpdating > 0) --gFieldsUpdating;
}
bool FieldsUpdating() { return gFieldsUpdating > 0; }

TValidatingData& SharedValidatingData() {
  if (!gSharedValidating) gSharedValidating = std::make_unique<TValidatingData>();
  return *gSharedValidating;
}

const String& BooleanLetters() {
  // Reloaded whenever it is empty, so a call after FinalizeFieldsUnit has cleared it still
  // answers.
  if (gBooleanLetters.empty()) gBooleanLetters = LoadStr(1664);
  return gBooleanLetters;
}

// The first four letters of string 1664 ("ДдИи": yes, true) read as True; the rest ("ЛлНн":
// false, no) do not.
bool IsBooleanTrueLetter(Char c) {
  const String& letters = BooleanLetters();
  // If the string holds fewer than four letters, substr takes those there are.
  return letters.substr(0, 4).find(c) != String::npos;
}

uint32_t RegisterLiveField(TCustomKVField* field) {
  TLiveFields& live = LiveFields();
  // Post-increment: the first field gets 1, the next 2.
  const uint32_t id = live.NextId++;
  live.Fields.emplace(id, field);
  return id;
}

// Erasing an id that is not there does nothing.
void UnregisterLiveField(uint32_t id) { LiveFields().Fields.erase(id); }

TCustomKVField* FindLiveField(uint32_t id) {
  const auto& fields = LiveFields().Fields;
  auto it = fields.find(id);
  return it == fields.end() ? nullptr : it->second;
}

// A field with id 42 gives "@$42".
String FieldHintReference(const TCustomKVField& field) { return u"@$" + UIntToStr(field.FieldId()); }

namespace {
// The id of a reference: digits only, no sign, no blanks, within 32 bits.
bool ParseReference(const String& text, uint32_t& id) {
  // Allows "@$" plus 1 to 10 digits. "@$" alone and an 11-digit id fail here, and 10 digits cannot
  // overflow the 64-bit accumulator.
  if (text.size() < 3 || text[0] != u'@' || text[1] != u'$' || text.size() > 2 + 10) return false;
  uint64_t value = 0;
  for (size_t i = 2; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    value = value * 10 + (text[i] - u'0');
  }
  // "@$4294967296" has ten digits yet exceeds 32 bits; "@$0" names no field.
  if (value == 0 || value > 0xFFFFFFFFu) return false;
  id = static_cast<uint32_t>(value);
  return true;
}
}  // namespace

String ResolveFieldHint(const String& text) {
  String result = text;
  uint32_t id;
  if (ParseReference(text, id))
    if (TCustomKVField* field = FindLiveField(id)) {
      // A hint getter that throws a std::exception leaves the reference text in place instead of
      // escaping the hook.
      try {
        result = field->GetHintOrCaption();
      } catch (const std::exception&) {
        result = text;
      }
    }
  // Resolved hints lose their accelerators too.
  return StripAccelerators(result);
}

void InitializeFieldsUnit() {
  KeepFieldsClasses();
  KeepViewFormatClasses();
  RegisterStreamClass<TKVFieldObjectValueViewFormat>();
  RegisterStreamClass<TKVFieldViewVisibilityFormat>();
  RegisterStreamClass<TDBRecordViewFormat>();
  KeepLookUpFieldClasses();
  // Resets the state, so an initialization after a finalization starts afresh.
  gFieldsUpdating = 0;
  FieldChangeEventsDisabled = false;
  gSharedValidating = std::make_unique<TValidatingData>();
  gBooleanLetters = LoadStr(1664);
  // The returned previous hook is kept for FinalizeFieldsUnit.
  gPreviousTranslate = SetTranslateTextProc([](const String& text) { return ResolveFieldHint(text); });
}

void FinalizeFieldsUnit() {
  // Puts back the hook replaced in InitializeFieldsUnit; the moved-from holder is then cleared
  // explicitly.
  SetTranslateTextProc(std::move(gPreviousTranslate));
  gPreviousTranslate = nullptr;
  gSharedValidating.reset();
  gBooleanLetters.clear();
  gFieldsUpdating = 0;
  FieldChangeEventsDisabled = false;
}

}  // namespace kv
