// Checking texts (the result byte and the process-wide check result), and reporting a field that
// does not pass into the calculation error list.
#include "data/CustomField.h"

#include "data/FieldsUnit.h"
#include "objects/Errors.h"
#include "platform/classes/Events.h"
#include "text/verdicts/CheckResult.h"

namespace kv {

// Each call clears the process-wide check result first. Without an OnCheckText handler every text
// passes with 0.
uint8_t TCustomKVField::CheckText(const String& text, bool validateStric, bool showErrMsg) {
  CheckResult().Reset();
  if (!OnCheckText) return 0;
  uint8_t result = 0;
  bool useDefaultProc = false;
  FireEvent(OnCheckText, this, showErrMsg, validateStric, text, result, useDefaultProc);
  // The handler can ask, through RetryWithCurrentText, to be run once more on the field's current
  // text instead of the given one; the second run starts from a clean result.
  if (result != 0 && CheckResult().RetryWithCurrentText) {
    result = 0;
    useDefaultProc = false;
    FireEvent(OnCheckText, this, showErrMsg, validateStric, GetText(), result, useDefaultProc);
  }
  // useDefaultProc hands the original text, not the retried one, to the class's own DoCheckText.
  if (useDefaultProc) return DoCheckText(text, validateStric, showErrMsg);
  if (result == 0) return 0;
  TCheckResult& check = CheckResult();
  if (check.Code() != result) check.SetCode(result);
  check.FieldKind = GetFieldKind();
  check.Text = text;
  // Handler codes come back offset so callers can tell them from DoCheckText codes. Example: a
  // handler answering 3 gives 3 + CHECK_FROM_HANDLER.
  return static_cast<uint8_t>(result + CHECK_FROM_HANDLER);
}

// At this level every text passes; subclasses override it with their own checks.
uint8_t TCustomKVField::DoCheckText(const String&, bool, bool) {
  CheckResult().Reset();
  CheckResult().SetCode(0);
  return 0;
}

uint8_t TCustomKVField::CheckTextEx(const String& text, bool validateStric, bool showErrMsg, int32_t& extra) {
  // extra is always 0 here, and no handler is asked.
  extra = 0;
  return DoCheckText(text, validateStric, showErrMsg);
}

uint8_t TCustomKVField::ValidateText(const String& text, bool showErrMsg) {
  // A blank text fails with code 1 before any handler sees it; the caption is filled in and the
  // message shown only when showErrMsg is set.
  if (IsBlank(text)) {
    TCheckResult& check = CheckResult();
    check.SetCode(1);
    check.FieldKind = GetFieldKind();
    if (showErrMsg) {
      check.Caption = GetCaption();
      ShowCheckResult();
    }
    return 1;
  }
  return CheckText(text, true, showErrMsg);
}

// Boolean fields always pass. When the text fails, or is empty, and the value is the default, the
// formatted display text decides instead. An empty non-default text reaches ValidateText as blank,
// so IsValidCheck gets code 1.
bool TCustomKVField::IsTextValid(bool showErrMsg) {
  if (GetFieldKind() == fkBoolean) return true;
  auto displayDecides = [&]() {
    String display;
    FormatText(display, true);
    return ValidateText(display, showErrMsg) == 0;
  };
  const String text = GetText();
  if (!text.empty()) {
    const uint8_t r = ValidateText(text, showErrMsg);
    if (r != 0 && IsDefaultValue()) return displayDecides();
    return IsValidCheck(r);
  }
  if (IsDefaultValue()) return displayDecides();
  return IsValidCheck(ValidateText(GetText(), showErrMsg));
}

bool TCustomKVField::IsValid() { return IsTextValid(false); }

// Checks strictly only when the field is required and not read-only.
bool TCustomKVField::IsCurrentTextValid() { return CheckText(GetText(), Required() && !ReadOnly(), false) == 0; }

// ---- Validating data ------------------------------------------------------------------------------

void TCustomKVField::BeginValidating() {
  // One process-wide TValidatingData is reused; a nested validation that finds it in use gets its
  // own, released again by EndValidating. Calls must come in pairs.
  TValidatingData& shared = SharedValidatingData();
  if (shared.InUse) {
    FOwnValidatingData = std::make_unique<TValidatingData>();
    FValidatingData = FOwnValidatingData.get();
  } else {
    shared.Clear();
    FValidatingData = &shared;
  }
  FValidatingData->InUse = true;
}

void TCustomKVField::EndValidating() {
  if (FValidatingData && FValidatingData == FOwnValidatingData.get())
    FOwnValidatingData.reset();
  else if (FValidatingData)
    FValidatingData->InUse = false;
  FValidatingData = nullptr;
}

namespace {
// The check result's level from the field's RequiredMsgLevel, for the codes of input failures.
void SetMessageLevel(TMsgLevel level) {
  TCheckResult& check = CheckResult();
  // Only input-failure codes 1 to 10 take a level, 5 plus RequiredMsgLevel; other codes keep
  // theirs.
  if (check.Code() >= 1 && check.Code() <= 10) check.MessageLevel = static_cast<uint8_t>(5 + level);
}
}  // namespace

// The shared steps of the report family; write puts the error where the caller wants it.
bool TCustomKVField::CheckErrorCommon(const std::function<void()>& write) {
  BeginValidating();
  // The guard runs EndValidating on every return and on an exception, so the shared data is never
  // left marked in use.
  struct TEnd {
    TCustomKVField* Field;
    ~TEnd() { Field->EndValidating(); }
  } end{this};
  CheckResult().Reset();
  if (OnCheckText) {
    String text = Trim(GetText());
    // A blank trimmed text falls back to the value as a string.
    if (IsBlank(text)) text = Trim(GetAsString());
    uint8_t result = 0;
    bool useDefaultProc = false;
    // The handler gets Required() as its strict flag and is never asked to show a message.
    FireEvent(OnCheckText, this, false, Required(), text, result, useDefaultProc);
    if (!useDefaultProc) {
      if (result != 0) write();
      return result == 0;
    }
  }
  // Required, non-calculated, non-boolean fields go through the full IsValid path, blank check
  // included; all others only through the handler or DoCheckText.
  const bool valid = Required() && !Calculated() && GetFieldKind() != fkBoolean ? IsValid() : IsCurrentTextValid();
  if (valid) return true;
  SetMessageLevel(FRequiredMsgLevel);
  write();
  return false;
}

bool TCustomKVField::ReportCheckError(uint16_t kind, int32_t number, const String& location) {
  return CheckErrorCommon([&] {
    if (TCalcErrorsWriter* writer = CalcErrorsWriter())
      writer->AddCheckError(kind, number, 0, OwnerNameCode(), 0, location, GetMessageCaption());
  });
}

bool TCustomKVField::ReportCheckErrorAt(uint16_t kind, int32_t number, int32_t position) {
  return CheckErrorCommon([&] {
    // Sends a position and a fixed caption instead of a location and the field's message caption.
    if (TCalcErrorsWriter* writer = CalcErrorsWriter())
      writer->AddCheckError(kind, number, position, OwnerNameCode(), 0, String(), u"~~");
  });
}

bool TCustomKVField::ReportCheckErrorFor(uint16_t kind, int32_t number, const TItemRef& ref) {
  return CheckErrorCommon([&] {
    if (TCalcErrorsWriter* writer = CalcErrorsWriter())
      writer->AddErrorArgsRef(kind, number, 0, OwnerNameCode(), 0, ref, {}, GetMessageCaption());
  });
}

bool TCustomKVField::ReportCheckErrorForPair(uint16_t kind, int32_t number, const TItemRef& ref1,
                                             const TItemRef& ref2) {
  return CheckErrorCommon([&] {
    if (TCalcErrorsWriter* writer = CalcErrorsWriter())
      writer->AddErrorArgsRef2(kind, number, 0, OwnerNameCode(), 0, ref1, ref2, {}, GetMessageCaption());
  });
}

}  // namespace kv
