// The numeric edit's checks for callers: is the text a good value, and is a required one there.
#include "controls/NumEdit.h"
#include "lookups/CustomLookUp.h"
#include "platform/controls/ControlView.h"
#include "text/boxes/MessageBoxes.h"
#include "text/verdicts/CheckResult.h"

#include <limits>

namespace kv {

namespace {

// The open side of a limit as the range check reads it.
double CheckLow(double v) { return v <= NO_LOWER_LIMIT ? std::numeric_limits<double>::lowest() : v; }
// With lowest() and max() as the open sides, any finite value passes that side; for example, a
// minimum of -1.1e17 reads as no lower limit.
double CheckHigh(double v) { return v >= NO_UPPER_LIMIT ? std::numeric_limits<double>::max() : v; }

}  // namespace

bool TKVCustomNumEdit::CheckEditValue(bool showMessages, int quiet) {
  TMessagesEnabledScope messages(showMessages);
  const uint8_t kind = GetValueKind();
  const String text = Text();
  bool ok = true;
  // Kinds up to fkString take any text here; refusing a blank required one is left to
  // CheckRequiredValue.
  if (kind <= fkString) {
    ok = true;
  } else if (IsBooleanKind(kind)) {
    bool value = false;
    ok = GetRequired() ? TextToBoolRequired(text, GetBooleanTexts(), value) : TextToBool(text, GetBooleanTexts(), value);
  } else if (kind == fkLookUp) {
    // A blank required look-up is refused without a range check: code 1 and the field kind are
    // recorded in CheckResult.
    if (GetRequired() && IsBlank(text)) {
      CheckResult().SetCode(1);
      CheckResult().FieldKind = kind;
      ok = false;
    } else {
      TCustomLookUp* lookUp = GetLookUp();
      // Blank text, or a look-up with no list, passes; otherwise the text must match one of the
      // captions.
      ok = IsBlank(text) || !lookUp || lookUp->IndexOfCaption(text) >= 0;
    }
  } else {
    double value = UNDEFINED_FLOAT;
    const double lo = GetMinValue(), hi = GetMaxValue();
    if (!TryTextToFloat(text, value)) {
      ok = false;
    } else if (lo > hi) {
      ok = true;
    } else {
      // The application's own message replaces the range box.
      const String message = GetErrorMessage();
      const bool own = !IsBlank(message);
      // The value is -1 when the application's message replaces the range box or quiet asks for
      // none; otherwise it is 0.
      const int messageId = own || quiet != 0 ? -1 : 0;
      ok = CheckRange(messageId, value, CheckLow(lo), CheckHigh(hi));
      // The own message is formatted with the value and the limits as given, not the opened ones.
      if (!ok && own) ShowErrorFmt(message, {value, lo, hi});
    }
  }
  // Only a refusal with messages on brings a visible edit into view and focuses it.
  if (!ok && showMessages && Visible()) FocusControlInView(this);
  return ok;
}

bool TKVCustomNumEdit::CheckRequiredValue(bool showMessages, int quiet) {
  const uint8_t kind = GetValueKind();
  const String text = Text();
  bool ok = true;
  if (kind <= fkString) {
    ok = !(GetRequired() && IsBlank(text));
    if (!ok) {
      TMessagesEnabledScope messages(showMessages);
      ShowErrorId(2737);
    }
  } else if (IsBooleanKind(kind) || !GetRequired()) {
    return CheckEditValue(showMessages, quiet);
  } else {
    TMessagesEnabledScope messages(showMessages);
    double value = UNDEFINED_FLOAT;
    const double lo = GetMinValue(), hi = GetMaxValue();
    const String message = GetErrorMessage();
    const bool own = !IsBlank(message);
    const int messageId = own || quiet != 0 ? -1 : 0;
    // A text that is not a number fails before the range check; the limits are opened as in
    // CheckEditValue.
    ok = TryTextToFloat(text, value) && CheckRangeRequired(messageId, value, CheckLow(lo), CheckHigh(hi));
    // This is skipped while value is UNDEFINED_FLOAT, so the own message is only formatted with a
    // value.
    if (!ok && own && value != UNDEFINED_FLOAT) ShowErrorFmt(message, {value, lo, hi});
  }
  if (!ok && showMessages && Visible()) FocusControlInView(this);
  return ok;
}

}  // namespace kv
