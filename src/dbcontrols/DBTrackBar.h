// TKVDBTrackBar: a numeric field shown as the position of a track bar of its own (the platform's
// "msctls_trackbar32" window behaviour). The range comes from the field's limits; a side the field
// leaves without a limit keeps the bar's own bound there. A field value outside the range is shown
// at the nearest end and is written back only after the user moved the thumb (a mere refresh
// writes nothing). Created hidden: a refresh from a field shows it.
#pragma once

#include "dbcontrols/DBControl.h"
#include "platform/classes/Events.h"
#include "platform/stdctrls/TrackBar.h"

namespace kv {

// Where the position's tool tip stands beside the thumb (ptNone: no tool tip).
KV_ENUM(TPositionToolTip, ptNone, ptTop, ptLeft, ptBottom, ptRight)

class TKVDBTrackBar : public TKVDBControl<TWinControl> {
  KV_CLASS(TKVDBTrackBar, TKVDBControl<TWinControl>)
 public:
  explicit TKVDBTrackBar(TComponent* owner);

  // Turning the bar swaps its width and height (not while loading) and recreates the window.
  TTrackBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark value);
  // tsAuto draws a tick every Frequency positions, unless that makes more than 10000 ticks.
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle value);
  int LineSize() const { return FLineSize; }
  void SetLineSize(int value);
  int PageSize() const { return FPageSize; }
  void SetPageSize(int value);
  // Asks the window when there is one.
  int ThumbLength() const;
  void SetThumbLength(int value);
  bool SliderVisible() const { return FSliderVisible; }
  void SetSliderVisible(bool value);
  int Frequency() const { return FFrequency; }
  void SetFrequency(int value);
  TPositionToolTip PositionToolTip() const { return FPositionToolTip; }
  void SetPositionToolTip(TPositionToolTip value);
  int SelStart() const { return FSelStart; }
  void SetSelStart(int value);
  int SelEnd() const { return FSelEnd; }
  void SetSelEnd(int value);
  bool ShowSelRange() const { return FShowSelRange; }
  void SetShowSelRange(bool value);

  // The range and the position; Min and Max come from the field while bound.
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  int Position() const { return FPosition; }
  void SetMin(int value) { SetParams(FPosition, value, FMax); }
  void SetMax(int value) { SetParams(FPosition, FMin, value); }
  // Clamped into Min .. Max; a change fires OnChange and (SetFieldDataOnChange) writes.
  void SetPosition(int value) { SetParams(value, FMin, FMax); }
  // Sets the three together: a maximum below the minimum raises "<class> property out of range";
  // the position is clamped; crossing the 10000-tick threshold recreates the window.
  void SetParams(int position, int min, int max);

  // The window's behaviour and its style bits (TBS_...), as the control made them.
  const TTrackBarWindow& Window() const { return FWindow; }
  // The TBS_ style the window gets for the current properties.
  uint32_t TrackBarStyle() const;

  TNotifyEvent OnChange;

  void UpdateControlValue() override;
  void UpdateControlProperties() override;

 protected:
  void WriteToField(TCustomKVField& field) override;
  bool ShowsDefaultUnchanged() const override { return !FModified; }
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Dispatch(TMessage& message) override;
  void PaintWindow(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  // OnChange, then the write with SetFieldDataOnChange (not while a refresh shows the field).
  virtual void Changed();

 private:
  friend struct KvDeclare_TKVDBTrackBar;
  // Sends the selection to the window: one message when both ends fit, else one per end.
  void UpdateSelection();
  // Whether tsAuto would draw its ticks for the range (no more than 10000 of them).
  bool AutoTicksFit(int min, int max) const;

  TTrackBarWindow FWindow{*this};
  TTrackBarOrientation FOrientation = trHorizontal;
  TTickMark FTickMarks = tmBottomRight;
  TTickStyle FTickStyle = tsAuto;
  int FLineSize = 1;
  int FPageSize = 2;
  int FThumbLength = 20;
  bool FSliderVisible = true;
  int FMin = 0;
  int FMax = 10;
  int FFrequency = 1;
  int FPosition = 0;
  TPositionToolTip FPositionToolTip = ptNone;
  int FSelStart = 0;
  int FSelEnd = 0;
  bool FShowSelRange = true;
  bool FRefreshing = false;  // the position follows the field: no write-back
  bool FModified = false;    // the position changed other than by a refresh since the last write
};

}  // namespace kv
