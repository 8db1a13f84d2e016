// The track bar: a thumb the user slides along a channel between Min and Max, with tick marks and
// an optional selection range.
//
// TTrackBarWindow is the behaviour of the platform's "msctls_trackbar32" window class on its own:
// its TBM_ messages, its painting, its mouse and keys, and its notifications. A control that is "a
// track bar of its own" holds one and passes it its messages (TTrackBar does). The notifications
// come back to the control as the reflected scroll message (CN_HSCROLL, or CN_VSCROLL when vertical):
// LoWord(WParam) says what happened (TB_LINEUP ... TB_ENDTRACK), HiWord the thumb's position for
// TB_THUMBTRACK and TB_THUMBPOSITION. Every move of the thumb by the user is followed by TB_ENDTRACK
// when the key or the button is released.
#pragma once

#include "platform/controls/WinControl.h"
#include "platform/stdctrls/StdTypes.h"

#include <vector>

namespace kv {

class TCanvas;

constexpr uint32_t TBM_GETPOS = WM_USER;
constexpr uint32_t TBM_GETRANGEMIN = WM_USER + 1;
constexpr uint32_t TBM_GETRANGEMAX = WM_USER + 2;
constexpr uint32_t TBM_GETTIC = WM_USER + 3;
constexpr uint32_t TBM_SETTIC = WM_USER + 4;
constexpr uint32_t TBM_SETPOS = WM_USER + 5;        // WParam redraw, LParam the position
constexpr uint32_t TBM_SETRANGE = WM_USER + 6;      // WParam redraw, LParam MakeLParam(min, max)
constexpr uint32_t TBM_SETRANGEMIN = WM_USER + 7;
constexpr uint32_t TBM_SETRANGEMAX = WM_USER + 8;
constexpr uint32_t TBM_CLEARTICS = WM_USER + 9;
constexpr uint32_t TBM_SETSEL = WM_USER + 10;       // LParam MakeLParam(start, end)
constexpr uint32_t TBM_SETSELSTART = WM_USER + 11;
constexpr uint32_t TBM_SETSELEND = WM_USER + 12;
constexpr uint32_t TBM_GETNUMTICS = WM_USER + 16;
constexpr uint32_t TBM_GETSELSTART = WM_USER + 17;
constexpr uint32_t TBM_GETSELEND = WM_USER + 18;
constexpr uint32_t TBM_CLEARSEL = WM_USER + 19;
constexpr uint32_t TBM_SETTICFREQ = WM_USER + 20;
constexpr uint32_t TBM_SETPAGESIZE = WM_USER + 21;  // answers the previous page size
constexpr uint32_t TBM_GETPAGESIZE = WM_USER + 22;
constexpr uint32_t TBM_SETLINESIZE = WM_USER + 23;  // answers the previous line size
constexpr uint32_t TBM_GETLINESIZE = WM_USER + 24;
constexpr uint32_t TBM_GETTHUMBRECT = WM_USER + 25; // LParam TRect*
constexpr uint32_t TBM_GETCHANNELRECT = WM_USER + 26;
constexpr uint32_t TBM_SETTHUMBLENGTH = WM_USER + 27;
constexpr uint32_t TBM_GETTHUMBLENGTH = WM_USER + 28;

constexpr uint16_t TB_LINEUP = 0;
constexpr uint16_t TB_LINEDOWN = 1;
constexpr uint16_t TB_PAGEUP = 2;
constexpr uint16_t TB_PAGEDOWN = 3;
constexpr uint16_t TB_THUMBPOSITION = 4;
constexpr uint16_t TB_THUMBTRACK = 5;
constexpr uint16_t TB_TOP = 6;
constexpr uint16_t TB_BOTTOM = 7;
constexpr uint16_t TB_ENDTRACK = 8;

constexpr uint32_t TBS_AUTOTICKS = 0x0001;
constexpr uint32_t TBS_VERT = 0x0002;
constexpr uint32_t TBS_TOP = 0x0004;   // ticks above (left when vertical)
constexpr uint32_t TBS_BOTH = 0x0008;
constexpr uint32_t TBS_NOTICKS = 0x0010;
constexpr uint32_t TBS_ENABLESELRANGE = 0x0020;
constexpr uint32_t TBS_FIXEDLENGTH = 0x0040;
constexpr uint32_t TBS_NOTHUMB = 0x0080;
constexpr uint32_t TBS_TOOLTIPS = 0x0100;

// The state and behaviour of one "msctls_trackbar32" window.
class TTrackBarWindow {
 public:
  explicit TTrackBarWindow(TWinControl& control) : FControl(control) {}

  // The window's style bits (TBS_...), taken from CreateParams when the window is made.
  uint32_t Style = TBS_AUTOTICKS;

  // Handles the TBM_ messages and WM_GETDLGCODE; answers false for the ones it leaves to the control.
  bool HandleMessage(TMessage& message);
  // Input as the window gets it (client coordinates); answers whether it was used.
  void MouseDown(TPoint p);
  void MouseMove(TPoint p);
  void MouseUp(TPoint p);
  bool KeyDown(uint16_t key);
  void KeyUp(uint16_t key);
  // Paints the whole client rectangle.
  void Paint(TCanvas& canvas, const TRect& client, bool enabled, bool focused);

  int Position() const { return FPos; }
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  TRect ThumbRect() const;
  TRect ChannelRect() const;
  // Where the thumb stands for a position, along the channel.
  int PositionToPixel(int pos) const;
  int PixelToPosition(int pixel) const;

 private:
  bool Vertical() const { return Style & TBS_VERT; }
  void SetPos(int pos);
  void Notify(uint16_t code, int pos = 0);
  void MoveBy(uint16_t code, int newPos);
  std::vector<int> TickPositions() const;

  TWinControl& FControl;
  int FMin = 0;
  int FMax = 10;
  int FPos = 0;
  int FLineSize = 1;
  int FPageSize = 2;
  int FFrequency = 1;
  int FThumbLength = 20;
  int FSelStart = 0;
  int FSelEnd = 0;
  std::vector<int> FTics;   // manual ticks
  bool FTracking = false;   // the thumb is being dragged
  int FTrackOffset = 0;
  bool FKeyMoved = false;   // a key moved the thumb: TB_ENDTRACK on its release
};

// The platform's track bar control on that window. Position changes fire OnChange.
class TTrackBar : public TWinControl {
  KV_CLASS(TTrackBar, TWinControl)
 public:
  explicit TTrackBar(TComponent* owner);

  int Min() const { return FMin; }
  void SetMin(int value);
  int Max() const { return FMax; }
  void SetMax(int value);
  int Position() const;
  void SetPosition(int value);
  int LineSize() const { return FLineSize; }
  void SetLineSize(int value);
  int PageSize() const { return FPageSize; }
  void SetPageSize(int value);
  int Frequency() const { return FFrequency; }
  void SetFrequency(int value);
  int ThumbLength() const;
  void SetThumbLength(int value);
  int SelStart() const { return FSelStart; }
  void SetSelStart(int value);
  int SelEnd() const { return FSelEnd; }
  void SetSelEnd(int value);
  TTrackBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle value);
  bool SliderVisible() const { return FSliderVisible; }
  void SetSliderVisible(bool value);
  // Adds a tick at value (tsManual).
  void SetTick(int value);

  TTrackBarWindow& Window() { return FWindow; }
  TNotifyEvent OnChange;

 protected:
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
  // The reflected scroll notification: the position is read back and OnChange fires.
  virtual void Changed();

 private:
  TTrackBarWindow FWindow{*this};
  int FMin = 0;
  int FMax = 10;
  int FPosition = 0;
  int FLineSize = 1;
  int FPageSize = 2;
  int FFrequency = 1;
  int FThumbLength = 20;
  int FSelStart = 0;
  int FSelEnd = 0;
  TTrackBarOrientation FOrientation = trHorizontal;
  TTickMark FTickMarks = tmBottomRight;
  TTickStyle FTickStyle = tsAuto;
  bool FSliderVisible = true;
};

}  // namespace kv
