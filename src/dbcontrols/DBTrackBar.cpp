#include "dbcontrols/DBTrackBar.h"

#include "platform/app/Messages.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cstdint>

namespace kv {

KV_REGISTER(TKVDBTrackBar) {
  using T = TKVDBTrackBar;
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnChange", &T::SetFieldDataOnChange, &T::SetSetFieldDataOnChange).Default(true);
  P.Enum(u"Orientation", &T::Orientation, &T::SetOrientation).Default(trHorizontal);
  P.Enum(u"TickMarks", &T::TickMarks, &T::SetTickMarks).Default(tmBottomRight);
  P.Enum(u"TickStyle", &T::TickStyle, &T::SetTickStyle).Default(tsAuto);
  P.Integer(u"LineSize", &T::LineSize, &T::SetLineSize).Default(1);
  P.Integer(u"PageSize", &T::PageSize, &T::SetPageSize).Default(2);
  P.Integer(u"ThumbLength", &T::ThumbLength, &T::SetThumbLength).Default(20);
  P.Boolean(u"SliderVisible", &T::SliderVisible, &T::SetSliderVisible).Default(true);
  P.Integer(u"Frequency", &T::Frequency, &T::SetFrequency).Default(1);
  P.Integer(u"Position", &T::Position, &T::SetPosition).Default(0);
  P.Enum(u"PositionToolTip", &T::PositionToolTip, &T::SetPositionToolTip).Default(ptNone);
  P.Integer(u"SelStart", &T::SelStart, &T::SetSelStart).Default(0);
  P.Integer(u"SelEnd", &T::SelEnd, &T::SetSelEnd).Default(0);
  P.Boolean(u"ShowSelRange", &T::ShowSelRange, &T::SetShowSelRange).Default(true);
  P.Boolean(u"TabStop", &T::TabStop, &T::SetTabStop).Default(true);
  // Created hidden: a refresh from a field shows it.
  P.Boolean(u"Visible", &T::Visible, &T::SetVisible).Default(false);
  P.Event(u"OnChange", &T::OnChange);
}

namespace {

constexpr int64_t MaxAutoTicks = 10000;

// A limit of the field as a bound of the bar: rounded half to even, and it must fit 32 bits.
int FieldBound(double value, const char16_t* side) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= double(INT32_MIN) && rounded <= double(INT32_MAX)))
    throw ERangeError(String(u"The field's ") + side + u" does not fit a track bar: " + FloatToStr(value));
  return int(rounded);
}

// Sets a flag for a scope and puts the previous state back.
class TFlagScope {
 public:
  explicit TFlagScope(bool& flag) : FFlag(flag), FSaved(flag) { flag = true; }
  ~TFlagScope() { FFlag = FSaved; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& FFlag;
  bool FSaved;
};

}  // namespace

TKVDBTrackBar::TKVDBTrackBar(TComponent* owner) : TKVDBControl(owner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csOpaque};
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
  SetVisible(false);
  SetSetFieldDataOnChange(true);
}

// ---- The window ----------------------------------------------------------------------------------

bool TKVDBTrackBar::AutoTicksFit(int min, int max) const {
  const int64_t range = int64_t(max) - min;
  const int64_t ticks = FFrequency == 0 ? range : range / FFrequency;
  return ticks <= MaxAutoTicks;
}

uint32_t TKVDBTrackBar::TrackBarStyle() const {
  uint32_t style = TBS_FIXEDLENGTH;
  if (FOrientation == trVertical) style |= TBS_VERT;
  if (FTickMarks == tmTopLeft) style |= TBS_TOP;
  if (FTickMarks == tmBoth) style |= TBS_BOTH;
  if (FTickStyle == tsNone) style |= TBS_NOTICKS;
  // Past 10000 ticks the channel would be solid ticks (and slow): the ends only.
  if (FTickStyle == tsAuto && AutoTicksFit(FMin, FMax)) style |= TBS_AUTOTICKS;
  if (!FSliderVisible) style |= TBS_NOTHUMB;
  if (FShowSelRange) style |= TBS_ENABLESELRANGE;
  if (FPositionToolTip != ptNone) style |= TBS_TOOLTIPS;
  return style;
}

void TKVDBTrackBar::CreateParams(TCreateParams& params) {
  TKVDBControl::CreateParams(params);
  params.WinClassName = u"msctls_trackbar32";
  params.Style |= TrackBarStyle();
  // Redrawn on double clicks only, not on every resize.
  params.WindowClassStyle = CS_DBLCLKS;
}

void TKVDBTrackBar::CreateWnd() {
  TKVDBControl::CreateWnd();
  FWindow.Style = TrackBarStyle();
  // The new window learns the control's state.
  Perform(TBM_SETTHUMBLENGTH, uintptr_t(std::max(FThumbLength, 1)));
  Perform(TBM_SETLINESIZE, 0, FLineSize);
  Perform(TBM_SETPAGESIZE, 0, FPageSize);
  Perform(TBM_SETRANGEMIN, 0, FMin);
  Perform(TBM_SETRANGEMAX, 0, FMax);
  UpdateSelection();
  Perform(TBM_SETPOS, 1, FPosition);
  Perform(TBM_SETTICFREQ, uintptr_t(std::max(FFrequency, 1)));
}

void TKVDBTrackBar::UpdateSelection() {
  if (!HandleAllocated()) return;
  if (FSelStart == 0 && FSelEnd == 0) {
    Perform(TBM_CLEARSEL, 1);
    return;
  }
  auto fits16 = [](int v) { return v >= INT16_MIN && v <= INT16_MAX; };
  if (FSelEnd < 32767 && fits16(FSelStart) && fits16(FSelEnd)) {
    Perform(TBM_SETSEL, 1, MakeLParam(uint16_t(int16_t(FSelStart)), uint16_t(int16_t(FSelEnd))));
  } else {
    // One message holds two 16-bit ends only: larger ones go one by one.
    Perform(TBM_SETSELSTART, 0, FSelStart);
    Perform(TBM_SETSELEND, 1, FSelEnd);
  }
}

void TKVDBTrackBar::Dispatch(TMessage& m) {
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    // The user moved the thumb: the window holds the position now.
    const int pos = int(Perform(TBM_GETPOS));
    if (pos != FPosition) {
      FPosition = pos;
      Changed();
    }
    return;
  }
  if (HandleAllocated() && FWindow.HandleMessage(m)) return;
  TKVDBControl::Dispatch(m);
}

void TKVDBTrackBar::PaintWindow(TCanvas& canvas) {
  // The range, position, selection and style live in the window: a bar painted before it had one
  // (on a page not shown yet) makes it first.
  HandleNeeded();
  FWindow.Paint(canvas, ClientRect(), IsEnabledInParents(), Focused());
}

void TKVDBTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (!Focused() && CanFocus()) SetFocus();
    HandleNeeded();
    FWindow.MouseDown({x, y});
  }
  TKVDBControl::MouseDown(button, shift, x, y);
}

void TKVDBTrackBar::MouseMove(TShiftState shift, int x, int y) {
  if (HandleAllocated()) FWindow.MouseMove({x, y});
  TKVDBControl::MouseMove(shift, x, y);
}

void TKVDBTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && HandleAllocated()) FWindow.MouseUp({x, y});
  TKVDBControl::MouseUp(button, shift, x, y);
}

void TKVDBTrackBar::KeyDown(uint16_t& key, TShiftState shift) {
  TKVDBControl::KeyDown(key, shift);
  if (key != 0 && HandleAllocated() && FWindow.KeyDown(key)) key = 0;
}

void TKVDBTrackBar::KeyUp(uint16_t& key, TShiftState shift) {
  TKVDBControl::KeyUp(key, shift);
  if (HandleAllocated()) FWindow.KeyUp(key);
}

void TKVDBTrackBar::DoEnter() {
  Invalidate();
  TKVDBControl::DoEnter();
}

void TKVDBTrackBar::DoExit() {
  if (!IsDestroying() && SetFieldDataOnExit()) UpdateFieldFromControl();
  Invalidate();
  TKVDBControl::DoExit();
}

// ---- Properties ----------------------------------------------------------------------------------

void TKVDBTrackBar::SetOrientation(TTrackBarOrientation value) {
  if (FOrientation == value) return;
  FOrientation = value;
  // Turning the bar keeps its corner and swaps its sides (a resource gives the sides it wants).
  if (!IsLoading() && !ComponentState().Contains(csReading)) SetBounds(Left(), Top(), Height(), Width());
  RecreateWnd();
  Invalidate();
}

void TKVDBTrackBar::SetTickMarks(TTickMark value) {
  if (FTickMarks == value) return;
  FTickMarks = value;
  RecreateWnd();
  Invalidate();
}

void TKVDBTrackBar::SetTickStyle(TTickStyle value) {
  if (FTickStyle == value) return;
  FTickStyle = value;
  RecreateWnd();
  Invalidate();
}

void TKVDBTrackBar::SetSliderVisible(bool value) {
  if (FSliderVisible == value) return;
  FSliderVisible = value;
  RecreateWnd();
  Invalidate();
}

void TKVDBTrackBar::SetShowSelRange(bool value) {
  if (FShowSelRange == value) return;
  FShowSelRange = value;
  RecreateWnd();
  Invalidate();
}

void TKVDBTrackBar::SetPositionToolTip(TPositionToolTip value) {
  if (FPositionToolTip == value) return;
  FPositionToolTip = value;
  if (!IsDesigning()) RecreateWnd();
}

void TKVDBTrackBar::SetLineSize(int value) {
  FLineSize = value;
  if (HandleAllocated()) Perform(TBM_SETLINESIZE, 0, value);
}

void TKVDBTrackBar::SetPageSize(int value) {
  FPageSize = value;
  if (HandleAllocated()) Perform(TBM_SETPAGESIZE, 0, value);
}

int TKVDBTrackBar::ThumbLength() const {
  return HandleAllocated() ? int(const_cast<TKVDBTrackBar*>(this)->Perform(TBM_GETTHUMBLENGTH)) : FThumbLength;
}

void TKVDBTrackBar::SetThumbLength(int value) {
  FThumbLength = value;
  if (HandleAllocated()) Perform(TBM_SETTHUMBLENGTH, uintptr_t(std::max(value, 1)));
}

void TKVDBTrackBar::SetFrequency(int value) {
  if (FFrequency == value) return;
  const bool fitted = AutoTicksFit(FMin, FMax);
  FFrequency = value;
  // The frequency decides whether automatic ticks fit: the window's style follows it.
  if (FTickStyle == tsAuto && fitted != AutoTicksFit(FMin, FMax)) RecreateWnd();
  if (HandleAllocated()) Perform(TBM_SETTICFREQ, uintptr_t(std::max(value, 1)));
  Invalidate();
}

void TKVDBTrackBar::SetSelStart(int value) {
  if (FSelStart == value) return;
  FSelStart = value;
  UpdateSelection();
}

void TKVDBTrackBar::SetSelEnd(int value) {
  if (FSelEnd == value) return;
  FSelEnd = value;
  UpdateSelection();
}

void TKVDBTrackBar::SetParams(int position, int min, int max) {
  if (max < min) throw EPropertyError(Format(u"%s property out of range", {ClassName()}));
  position = std::clamp(position, min, max);
  if (min != FMin || max != FMax) {
    const bool recreate = FTickStyle == tsAuto && AutoTicksFit(FMin, FMax) != AutoTicksFit(min, max);
    FMin = min;
    FMax = max;
    if (recreate) {
      RecreateWnd();
    } else if (HandleAllocated()) {
      Perform(TBM_SETRANGEMIN, 0, FMin);
      Perform(TBM_SETRANGEMAX, 1, FMax);
    }
    Invalidate();
  }
  if (position != FPosition) {
    FPosition = position;
    if (HandleAllocated()) Perform(TBM_SETPOS, 1, FPosition);
    Changed();
  }
}

void TKVDBTrackBar::Changed() {
  FireEvent(OnChange, this);
  // A position read from a resource or shown from the field is not the user's: nothing to write.
  if (FRefreshing || IsLoading() || ComponentState().Contains(csReading)) return;
  FModified = true;
  if (SetFieldDataOnChange()) UpdateFieldFromControl();
}

// ---- The field -----------------------------------------------------------------------------------

void TKVDBTrackBar::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  const double low = field->GetMinValue(), high = field->GetMaxValue();
  // Limits crossed mean no limits at all (as the numeric fields read them).
  const bool limited = low <= high;
  const bool hasLow = limited && low > NO_LOWER_LIMIT, hasHigh = limited && high < NO_UPPER_LIMIT;
  // Everything is worked out before anything changes: a limit that does not fit raises here.
  int min = hasLow ? FieldBound(low, u"minimum") : FMin;
  int max = hasHigh ? FieldBound(high, u"maximum") : FMax;
  // A bound the bar kept gives way to the field's limit on the other side.
  if (max < min) {
    if (!hasHigh) max = min;
    else if (!hasLow) min = max;
  }
  TFlagScope refreshing(FRefreshing);
  SetParams(FPosition, min, max);
  SetHelpContext(field->HelpContext());
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
}

void TKVDBTrackBar::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  TFlagScope refreshing(FRefreshing);
  UpdateControlProperties();
  if (!field->IsEmpty()) {
    double value = 0;
    bool numeric = true;
    try {
      value = field->GetAsVariant().AsFloat();
    } catch (const EVariantError&) {
      numeric = false;  // a value that is no number leaves the thumb where it is
    }
    // Outside the range: shown at the nearest end, the field keeps its value.
    if (numeric) SetPosition(int(RoundHalfEven(std::clamp(value, double(FMin), double(FMax)))));
  }
  FModified = false;
}

void TKVDBTrackBar::WriteToField(TCustomKVField& field) {
  field.SetAsVariant(TFieldVariant(int32_t(FPosition)));
  FModified = false;
}

}  // namespace kv
