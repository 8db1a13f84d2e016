#include "controls/NumEdit.h"

#include "platform/app/Beep.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/StringTable.h"

#include <cmath>
#include <limits>

namespace kv {

KV_REGISTER(TKVCustomNumEdit0) {}
KV_REGISTER(TKVCustomNumEdit) {}

namespace {

bool IsIntegerKind(uint8_t kind) { return kind >= 2 && kind <= 5; }

// A message the application gave, formatted with the value and limits; the text as it is when its
// format does not fit those arguments.
String FormatLimitMessage(const String& format, double value, double minValue, double maxValue) {
  try {
    return Format(format, {value, minValue, maxValue});
  } catch (const Exception&) {
    return format;
  }
}

}  // namespace

// TKVCustomNumEdit0 ------------------------------------------------------------------------------

double TKVCustomNumEdit0::GetValue() {
  TMessagesEnabledScope quiet(false);
  double value = UNDEFINED_FLOAT;
  if (!TryTextToFloat(Text(), value)) return UNDEFINED_FLOAT;
  return value;
}

void TKVCustomNumEdit0::SetValue(double) {}

// TKVCustomNumEdit -------------------------------------------------------------------------------

TKVCustomNumEdit::TKVCustomNumEdit(TComponent* owner) : TKVCustomNumEdit0(owner) {
  TKVCustomNumEdit::SetValue(UNDEFINED_FLOAT);
}

double TKVCustomNumEdit::GetMinValue() { return NO_LOWER_LIMIT; }
double TKVCustomNumEdit::GetMaxValue() { return NO_UPPER_LIMIT; }
int TKVCustomNumEdit::GetDisplayWidth() { return 0; }
int TKVCustomNumEdit::GetDecimals() { return 1; }
double TKVCustomNumEdit::GetIncrement() { return 1.0; }

double TKVCustomNumEdit::LowerBound() {
  const double v = GetMinValue();
  return v <= NO_LOWER_LIMIT ? -std::numeric_limits<double>::infinity() : v;
}

double TKVCustomNumEdit::UpperBound() {
  const double v = GetMaxValue();
  return v >= NO_UPPER_LIMIT ? std::numeric_limits<double>::infinity() : v;
}

void TKVCustomNumEdit::ShowText(const String& text) {
  if (text == Text()) return;
  const bool modified = Modified();
  SetText(text);
  SetModified(modified);
}

void TKVCustomNumEdit::SetValue(double value) {
  String text;
  if (value != UNDEFINED_FLOAT) {
    // Integer kinds show the nearest integer; the nudge takes halves away from zero (2.5 -> 3,
    // -2.5 -> -3) where rounding to even would not.
    if (IsIntegerKind(GetValueKind()) && std::fabs(value) <= 2147483647.0)
      value = std::nearbyint(value + (value > 0 ? 1e-11 : value < 0 ? -1e-11 : 0.0));
    text = FloatToText(GetDisplayWidth(), GetDecimals(), value);
  }
  ShowText(text);
  FValid = true;
  if (!ComponentState().Contains(csLoading)) RestoreNormalState();
}

String TKVCustomNumEdit::DisplayOfEditText() {
  const uint8_t kind = GetValueKind();
  String text = FEditText;
  if (IsBooleanKind(kind)) {
    TMessagesEnabledScope quiet(false);
    const TTextBoolValues texts = GetBooleanTexts();
    bool value = false;
    if (TextToBool(FEditText, texts, value)) text = texts[value ? 1 : 0];
  } else if (IsNumericKind(kind)) {
    TMessagesEnabledScope quiet(false);
    double value = UNDEFINED_FLOAT;
    if (TryTextToFloat(FEditText, value) && value != UNDEFINED_FLOAT)
      text = Trim(FloatToText(0, GetDecimals(), value));
  }
  const int width = GetDisplayWidth();
  if (width <= 0) return text;
  const size_t w = size_t(width);
  if (text.size() >= w) {
    // A longer text is cut on the side the alignment leaves free.
    return Alignment() == TAlignment::taRightJustify ? text.substr(text.size() - w) : text.substr(0, w);
  }
  const size_t pad = w - text.size();
  switch (Alignment()) {
    case TAlignment::taRightJustify: return String(pad, u' ') + text;
    case TAlignment::taCenter: return String(pad / 2, u' ') + text + String(pad - pad / 2, u' ');
    default: return text + String(pad, u' ');
  }
}

void TKVCustomNumEdit::SetEditText(const String& value) {
  if (value != FEditText) FEditText = value;
  if (!Focused() && !IsBlank(FEditText)) ShowText(DisplayOfEditText());
}

void TKVCustomNumEdit::DoEnter() {
  if (!IsBlank(FEditText)) ShowText(FEditText);
  TKVCustomNumEdit0::DoEnter();
}

void TKVCustomNumEdit::CheckOnExit() {
  FEditText = Text();
  TKVCustomNumEdit0::CheckOnExit();
  String hint;
  if (FCheckPending) {
    TMessagesEnabledScope quiet(false);
    FValid = true;
    const String text = Text();
    double value = UNDEFINED_FLOAT;
    if (IsBlank(text)) {
      SetValue(UNDEFINED_FLOAT);
    } else if (TryTextToFloat(text, value)) {
      SetValue(value);
      const double lo = GetMinValue(), hi = GetMaxValue();
      // Unordered limits (minimum above maximum) limit nothing, as the range check reads them.
      FValid = lo > hi || (value >= LowerBound() && value <= UpperBound());
      if (!FValid) {
        const String message = GetErrorMessage();
        hint = IsBlank(message) ? Format(LoadStr(2746), {value, lo, hi}) : FormatLimitMessage(message, value, lo, hi);
      }
    } else {
      FValid = false;
      hint = Format(LoadStr(2771), {QuotedExcerpt(text)});
    }
    if (!FValid) MessageBeep();
  }
  if (!FKeepEditText) FEditText.clear();
  if (!FValid) {
    ShowInvalidState();
    // The refusal as composed above, the application's message formatted: never its raw format.
    if (!hint.empty()) SetHint(hint);
  }
}

void TKVCustomNumEdit::Spin(bool up) {
  if (!IsNumericKind(GetValueKind())) {
    if (up) TKVCustomNumEdit0::SpinUp();
    else TKVCustomNumEdit0::SpinDown();
    return;
  }
  const double oldValue = GetValue();
  const String oldEditText = FEditText;
  const TNotifyEvent& own = up ? OnUpClick : OnDownClick;
  if (ReadOnly()) {
    MessageBeep();
  } else if (own) {
    FireEvent(own, this);
  } else {
    const double lo = GetMinValue(), hi = GetMaxValue();
    const bool ordered = hi >= lo;
    const double step = GetIncrement();
    double value = oldValue;
    bool changed = false;
    if (value == UNDEFINED_FLOAT) {
      // No value yet: the first step lands on the minimum, or on 0 when there is none.
      value = ordered && lo > NO_LOWER_LIMIT ? lo : (ordered && hi < 0 ? hi : 0.0);
      changed = true;
    } else if (step != UNDEFINED_FLOAT && std::fabs(step) > 1e-300) {
      // Onto the grid of increments and one step on.
      value = step * std::nearbyint(value / step) + (up ? step : -step);
      if (ordered && up && value > UpperBound()) {
        MessageBeep();
        value = hi;
      } else if (ordered && !up && value < LowerBound()) {
        MessageBeep();
        value = lo;
      }
      changed = true;
    }
    if (changed) {
      SetValue(value);
      // What entering shows is the stepped value, not the text typed before the step.
      if (!IsBlank(FEditText)) FEditText = Trim(Text());
    }
  }
  SetModified(GetValue() != oldValue || FEditText != oldEditText);
  FireEvent(OnAfterUpDownClick, this);
}

void TKVCustomNumEdit::SpinUp() { Spin(true); }
void TKVCustomNumEdit::SpinDown() { Spin(false); }

bool TKVCustomNumEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TKVCustomNumEdit0::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  // The wheel reaches the edit that has the focus, as the platform sends it there.
  if (!Focused() || wheelDelta == 0) return false;
  if (wheelDelta > 0) SpinUp();
  else SpinDown();
  return true;
}

void TKVCustomNumEdit::Dispatch(TMessage& m) {
  if ((m.Msg == WM_CUT || m.Msg == WM_PASTE) && ReadOnly()) return;
  TKVCustomNumEdit0::Dispatch(m);
}

}  // namespace kv
