/*
 * Registers the track bar's properties and implements the bar in two layers. TTrackBarWindow holds
 * the range, position, ticks and selection, answers TBM_ messages, maps positions to pixels,
 * paints, and turns mouse and key input into scroll notifications that Notify sends back to the
 * control. TTrackBar keeps its own copy of each property and hands them to the window in
 * CreateWnd. It routes messages through Dispatch: TBM_ messages reach the window while a handle
 * exists, and the reflected scroll message reads the position back and fires OnChange. Setters
 * store the field and, with a handle, send the matching message.
 */
#include "platform/stdctrls/TrackBar.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

// Each Default equals the initial value of the matching TTrackBar field.
KV_REGISTER(TTrackBar) {
  P.Integer(u"Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10);
  P.Integer(u"Min", &TTrackBar::Min, &TTrackBar::SetMin).Default(0);
  P.Enum(u"Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation).Default(trHorizontal);
  P.Integer(u"Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1);
  P.Integer(u"LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).Default(1);
  P.Integer(u"PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2);
  P.Integer(u"Position", &TTrackBar::Position, &TTrackBar::SetPosition).Default(0);
  P.Integer(u"SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd).Default(0);
  P.Integer(u"SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart).Default(0);
  P.Boolean(u"SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible).Default(true);
  P.Integer(u"ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength).Default(20);
  P.Enum(u"TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks).Default(tmBottomRight);
  P.Enum(u"TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle).Default(tsAuto);
  P.Boolean(u"TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop).Default(true);
  P.Event(u"OnChange", &TTrackBar::OnChange);
}

KV_UNIT_CLASSES(KeepTrackBarClasses, TTrackBar)

namespace {
constexpr int ChannelMargin = 8;  // room at each end of the channel for half a thumb
constexpr int ThumbBreadth = 11;  // the thumb's size along the channel
}  // namespace

// The window ----------------------------------------------------------------------------------------

void TTrackBarWindow::Notify(uint16_t code, int pos) {
  // The position is packed into the high word as a signed 16-bit value, so -3 travels as 0xFFFD
  // and reads back as -3. Positions beyond -32768..32767 wrap.
  FControl.Perform(Vertical() ? CN_VSCROLL : CN_HSCROLL, MakeWParam(code, uint16_t(int16_t(pos))), 0);
}

void TTrackBarWindow::SetPos(int pos) {
  // The upper bound max(FMin, FMax) keeps std::clamp's low <= high rule. With FMin 5 and FMax 3
  // every position becomes 5. Only a real change repaints.
  pos = std::clamp(pos, FMin, std::max(FMin, FMax));
  if (pos == FPos) return;
  FPos = pos;
  FControl.Invalidate();
}

void TTrackBarWindow::MoveBy(uint16_t code, int newPos) {
  // The notification is sent even when SetPos left the position unchanged. Pressing Right at Max
  // still reports TB_LINEDOWN with the same position.
  SetPos(newPos);
  Notify(code, FPos);
}

bool TTrackBarWindow::HandleMessage(TMessage& m) {
  // Only some messages look at this flag. TBM_SETPOS ignores it because SetPos repaints on any
  // change.
  const bool redraw = m.WParam != 0;
  switch (m.Msg) {
    case TBM_GETPOS: m.Result = FPos; return true;
    case TBM_GETRANGEMIN: m.Result = FMin; return true;
    case TBM_GETRANGEMAX: m.Result = FMax; return true;
    case TBM_SETPOS: SetPos(int(m.LParam)); return true;
    case TBM_SETRANGE:
      // Both halves are read as signed 16-bit values, so MakeLParam(-5, 100) gives the range
      // -5..100. The position is clamped to the new range at once.
      FMin = int16_t(LoWord(uintptr_t(m.LParam)));
      FMax = int16_t(HiWord(uintptr_t(m.LParam)));
      FPos = std::clamp(FPos, FMin, std::max(FMin, FMax));
      if (redraw) FControl.Invalidate();
      return true;
    case TBM_SETRANGEMIN:
      FMin = int(m.LParam);
      FPos = std::clamp(FPos, FMin, std::max(FMin, FMax));
      if (redraw) FControl.Invalidate();
      return true;
    case TBM_SETRANGEMAX:
      FMax = int(m.LParam);
      FPos = std::clamp(FPos, FMin, std::max(FMin, FMax));
      if (redraw) FControl.Invalidate();
      return true;
    case TBM_SETTIC:
      // Only values strictly inside the range are stored. A value added twice is stored twice and
      // counted twice by TBM_GETNUMTICS.
      if (m.LParam <= FMin || m.LParam >= FMax) {
        m.Result = 0;  // the ends always have their ticks
        return true;
      }
      FTics.push_back(int(m.LParam));
      m.Result = 1;
      FControl.Invalidate();
      return true;
    case TBM_CLEARTICS:
      FTics.clear();
      if (redraw) FControl.Invalidate();
      return true;
    // The count includes both ends and the automatic ticks. Range 0..10 with frequency 1 gives 0,
    // 1..9 and 10, which is 11.
    case TBM_GETNUMTICS: m.Result = intptr_t(TickPositions().size()); return true;
    case TBM_SETSEL:
      FSelStart = int16_t(LoWord(uintptr_t(m.LParam)));
      FSelEnd = int16_t(HiWord(uintptr_t(m.LParam)));
      if (redraw) FControl.Invalidate();
      return true;
    case TBM_SETSELSTART: FSelStart = int(m.LParam); if (redraw) FControl.Invalidate(); return true;
    case TBM_SETSELEND: FSelEnd = int(m.LParam); if (redraw) FControl.Invalidate(); return true;
    case TBM_GETSELSTART: m.Result = FSelStart; return true;
    case TBM_GETSELEND: m.Result = FSelEnd; return true;
    case TBM_CLEARSEL: FSelStart = FSelEnd = 0; if (redraw) FControl.Invalidate(); return true;
    // The frequency comes in WParam and is floored at 1, so the automatic tick loop always
    // advances.
    case TBM_SETTICFREQ: FFrequency = std::max(int(m.WParam), 1); FControl.Invalidate(); return true;
    // The old size goes into Result before the new one is stored.
    case TBM_SETPAGESIZE: m.Result = FPageSize; FPageSize = int(m.LParam); return true;
    case TBM_GETPAGESIZE: m.Result = FPageSize; return true;
    case TBM_SETLINESIZE: m.Result = FLineSize; FLineSize = int(m.LParam); return true;
    case TBM_GETLINESIZE: m.Result = FLineSize; return true;
    case TBM_SETTHUMBLENGTH: FThumbLength = std::max(int(m.WParam), 1); FControl.Invalidate(); return true;
    case TBM_GETTHUMBLENGTH: m.Result = FThumbLength; return true;
    case TBM_GETTHUMBRECT:
      // LParam points at the caller's TRect. A zero LParam is skipped and nothing is written.
      if (m.LParam) *reinterpret_cast<TRect*>(m.LParam) = ThumbRect();
      return true;
    case TBM_GETCHANNELRECT:
      if (m.LParam) *reinterpret_cast<TRect*>(m.LParam) = ChannelRect();
      return true;
    // Asking for arrow keys keeps them coming to KeyDown instead of being used for dialog
    // navigation.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return true;
    default: return false;
  }
}

// Maps linearly onto the channel between the two margins. For a width of 150 the length is
// 150-16-1=133. With range 0..10, position 5 lands at 8+5*133/10=74. The range is floored at 1 so
// an empty range cannot divide by zero. A negative length becomes 0, which puts every position at
// ChannelMargin. The int64_t product cannot overflow.
int TTrackBarWindow::PositionToPixel(int pos) const {
  const TRect client = FControl.ClientRect();
  const int length = (Vertical() ? client.Height() : client.Width()) - 2 * ChannelMargin - 1;
  const int range = std::max(FMax - FMin, 1);
  return ChannelMargin + int(int64_t(pos - FMin) * std::max(length, 0) / range);
}

// Inverse of PositionToPixel, rounded to the nearest position by adding half the length before
// dividing, or subtracting it left of the margin. Pixel 74 gives (66*10+66)/133=5. The length
// floor of 1 avoids division by zero. A reversed range scales by 0, so every pixel gives FMin.
int TTrackBarWindow::PixelToPosition(int pixel) const {
  const TRect client = FControl.ClientRect();
  const int length = std::max((Vertical() ? client.Height() : client.Width()) - 2 * ChannelMargin - 1, 1);
  const int range = std::max(FMax - FMin, 0);
  const int64_t scaled = int64_t(pixel - ChannelMargin) * range;
  const int pos = FMin + int((scaled + (scaled >= 0 ? length / 2 : -length / 2)) / length);
  return std::clamp(pos, FMin, std::max(FMin, FMax));
}

// The thumb's length across the bar is limited to the client minus 8, but never below 4. It starts
// 8 in when ticks may sit before it, otherwise 4, and is centred when there are no ticks. The
// channel is 4 pixels thick through the thumb's middle. For a 150x45 bar the thumb is 20 long,
// starts at 4 and has its middle at 14, giving the channel (8,12)-(142,16). ThumbRect repeats this
// arithmetic, so the two must change together.
TRect TTrackBarWindow::ChannelRect() const {
  const TRect client = FControl.ClientRect();
  const int across = (Vertical() ? client.Width() : client.Height());
  const int thumb = std::min(FThumbLength, std::max(across - 8, 4));
  int start = (Style & (TBS_TOP | TBS_BOTH)) ? 8 : 4;
  if (Style & TBS_NOTICKS) start = (across - thumb) / 2;
  const int mid = start + thumb / 2;
  if (Vertical()) return Rect(mid - 2, ChannelMargin, mid + 2, client.Bottom - ChannelMargin);
  return Rect(ChannelMargin, mid - 2, client.Right - ChannelMargin, mid + 2);
}

// The thumb is ThumbBreadth wide around PositionToPixel: 5 before and 6 after the point. On a
// 150x45 bar at position 5 of 0..10 that is (69,4)-(80,24).
TRect TTrackBarWindow::ThumbRect() const {
  const TRect client = FControl.ClientRect();
  const int across = (Vertical() ? client.Width() : client.Height());
  const int thumb = std::min(FThumbLength, std::max(across - 8, 4));
  int start = (Style & (TBS_TOP | TBS_BOTH)) ? 8 : 4;
  if (Style & TBS_NOTICKS) start = (across - thumb) / 2;
  const int at = PositionToPixel(FPos);
  if (Vertical()) return Rect(start, at - ThumbBreadth / 2, start + thumb, at - ThumbBreadth / 2 + ThumbBreadth);
  return Rect(at - ThumbBreadth / 2, start, at - ThumbBreadth / 2 + ThumbBreadth, start + thumb);
}

// FMin comes first. Then either automatic ticks every FFrequency strictly inside the range, or the
// manual ticks in insertion order and unsorted. Range 0..10 with frequency 3 gives 0, 3, 6, 9, 10.
std::vector<int> TTrackBarWindow::TickPositions() const {
  std::vector<int> ticks;
  if (Style & TBS_NOTICKS) return ticks;
  ticks.push_back(FMin);
  if (Style & TBS_AUTOTICKS)
    for (int v = FMin + FFrequency; v < FMax; v += std::max(FFrequency, 1)) ticks.push_back(v);
  else
    for (int v : FTics) ticks.push_back(v);
  // With an empty range FMin is already listed, so the end is not added twice.
  if (FMax != FMin) ticks.push_back(FMax);
  return ticks;
}

// Paints the background, the sunken channel filled with the window colour, and the selection. It
// then draws ticks beside the thumb, the thumb itself, and a focus rectangle around the whole
// client.
void TTrackBarWindow::Paint(TCanvas& c, const TRect& client, bool enabled, bool focused) {
  TCanvasStateScope keep(c);
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(FControl.Color());
  c.FillRect(client);
  TRect channel = ChannelRect();
  DrawEdge(c, channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  c.Brush().SetColor(clWindow);
  c.FillRect(channel);
  // The selection shows only when TBS_ENABLESELRANGE is set and the end lies after the start. The
  // +1 includes the end's own pixel.
  if ((Style & TBS_ENABLESELRANGE) && FSelEnd > FSelStart) {
    const int a = PositionToPixel(FSelStart), b = PositionToPixel(FSelEnd);
    c.Brush().SetColor(clHighlight);
    c.FillRect(Vertical() ? Rect(channel.Left, a, channel.Right, b + 1) : Rect(a, channel.Top, b + 1, channel.Bottom));
  }
  // Ticks beside the thumb on the chosen sides.
  const TRect thumb = ThumbRect();
  c.Pen().SetColor(clWindowText);
  c.Pen().SetStyle(TPenStyle::psSolid);
  c.Pen().SetMode(TPenMode::pmCopy);
  for (int v : TickPositions()) {
    const int at = PositionToPixel(v);
    // Ticks at the two ends are 4 pixels long and the others 3.
    const int len = (v == FMin || v == FMax) ? 4 : 3;
    auto tick = [&](int from, int dir) {
      if (Vertical()) {
        c.MoveTo(from, at);
        c.LineTo(from + dir * len, at);
      } else {
        c.MoveTo(at, from);
        c.LineTo(at, from + dir * len);
      }
    };
    // TBS_TOP alone puts ticks only before the thumb, and TBS_BOTH on both sides. With neither,
    // ticks go after the thumb (below, or right when vertical), starting 2 pixels past its edge.
    // Ticks before the thumb start 3 pixels out and point away from it.
    const bool afterThumb = !(Style & TBS_TOP) || (Style & TBS_BOTH);
    const bool beforeThumb = (Style & (TBS_TOP | TBS_BOTH)) != 0;
    if (afterThumb) tick((Vertical() ? thumb.Right : thumb.Bottom) + 2, 1);
    if (beforeThumb) tick((Vertical() ? thumb.Left : thumb.Top) - 3, -1);
  }
  if (!(Style & TBS_NOTHUMB)) {
    DrawFrameControl(c, thumb, DFC_BUTTON, DFCS_BUTTONPUSH | (FTracking ? DFCS_PUSHED : 0));
    if (!enabled) {
      // A disabled thumb is hatched: every other pixel of its face in the highlight colour.
      for (int y = thumb.Top + 2; y < thumb.Bottom - 2; ++y)
        for (int x = thumb.Left + 2 + (y & 1); x < thumb.Right - 2; x += 2) c.SetPixels(x, y, clBtnHighlight);
    }
  }
  if (focused) c.DrawFocusRect(client);
}

// A press on the thumb starts a drag and remembers how far from the thumb's centre it landed. With
// TBS_NOTHUMB no drag ever starts. Any other press moves one page toward the pointer, followed at
// once by TB_ENDTRACK. For example, at position 5 with page 2, a press left of the thumb goes to
// 3.
void TTrackBarWindow::MouseDown(TPoint p) {
  const TRect thumb = ThumbRect();
  if (PtInRect(thumb, p) && !(Style & TBS_NOTHUMB)) {
    FTracking = true;
    FTrackOffset = (Vertical() ? p.Y : p.X) - PositionToPixel(FPos);
    FControl.Invalidate();
    return;
  }
  // A press on the channel moves a page toward the press.
  const int at = Vertical() ? p.Y : p.X;
  if (at < PositionToPixel(FPos))
    MoveBy(TB_PAGEUP, FPos - FPageSize);
  else
    MoveBy(TB_PAGEDOWN, FPos + FPageSize);
  Notify(TB_ENDTRACK, FPos);
}

void TTrackBarWindow::MouseMove(TPoint p) {
  if (!FTracking) return;
  // Subtracting the grab offset keeps the grabbed point under the pointer instead of snapping the
  // thumb's centre to it. Only real changes are reported.
  const int pos = PixelToPosition((Vertical() ? p.Y : p.X) - FTrackOffset);
  if (pos == FPos) return;
  SetPos(pos);
  Notify(TB_THUMBTRACK, FPos);
}

// Ends a drag with TB_THUMBPOSITION and then TB_ENDTRACK. Each one reaches TTrackBar::Changed, so
// OnChange fires twice.
void TTrackBarWindow::MouseUp(TPoint) {
  if (!FTracking) return;
  FTracking = false;
  FControl.Invalidate();
  Notify(TB_THUMBPOSITION, FPos);
  Notify(TB_ENDTRACK, FPos);
}

// Left and Up both lower the position, and Right and Down raise it. Home and End jump to the ends.
bool TTrackBarWindow::KeyDown(uint16_t key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP: MoveBy(TB_LINEUP, FPos - FLineSize); break;
    case VK_RIGHT:
    case VK_DOWN: MoveBy(TB_LINEDOWN, FPos + FLineSize); break;
    case VK_PRIOR: MoveBy(TB_PAGEUP, FPos - FPageSize); break;
    case VK_NEXT: MoveBy(TB_PAGEDOWN, FPos + FPageSize); break;
    case VK_HOME: MoveBy(TB_TOP, FMin); break;
    case VK_END: MoveBy(TB_BOTTOM, FMax); break;
    default: return false;
  }
  // Set after any handled key, so the next key release sends TB_ENDTRACK.
  FKeyMoved = true;
  return true;
}

// The release of any key ends the move, not only the key that started it.
void TTrackBarWindow::KeyUp(uint16_t) {
  if (!FKeyMoved) return;
  FKeyMoved = false;
  Notify(TB_ENDTRACK, FPos);
}

// The control ---------------------------------------------------------------------------------------

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csOpaque};
  // The default size suits a horizontal bar. SetOrientation swaps the sides when the bar is
  // turned.
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

// Turns the properties into TBS_ bits. tsManual sets neither TBS_AUTOTICKS nor TBS_NOTICKS, so
// TickPositions uses the manual ticks.
void TTrackBar::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = u"msctls_trackbar32";
  uint32_t style = 0;
  if (FOrientation == trVertical) style |= TBS_VERT;
  if (FTickStyle == tsAuto) style |= TBS_AUTOTICKS;
  if (FTickStyle == tsNone) style |= TBS_NOTICKS;
  if (FTickMarks == tmTopLeft) style |= TBS_TOP;
  if (FTickMarks == tmBoth) style |= TBS_BOTH;
  if (!FSliderVisible) style |= TBS_NOTHUMB;
  // The selection range is always enabled, so a selection shows whenever SelEnd > SelStart.
  style |= TBS_ENABLESELRANGE | TBS_FIXEDLENGTH;
  params.Style |= style;
}

void TTrackBar::CreateWnd() {
  TWinControl::CreateWnd();
  TCreateParams params;
  CreateParams(params);
  // The window keeps only the low 16 bits, where every TBS_ bit lies. The higher bits are window
  // styles from TWinControl.
  FWindow.Style = params.Style & 0xFFFF;
  // The new window learns the control's state.
  Perform(TBM_SETTHUMBLENGTH, uintptr_t(FThumbLength));
  // The range is sent before the position, so TBM_SETPOS clamps against the final range.
  Perform(TBM_SETRANGEMIN, 0, FMin);
  Perform(TBM_SETRANGEMAX, 0, FMax);
  Perform(TBM_SETLINESIZE, 0, FLineSize);
  Perform(TBM_SETPAGESIZE, 0, FPageSize);
  Perform(TBM_SETTICFREQ, uintptr_t(FFrequency));
  Perform(TBM_SETSELSTART, 0, FSelStart);
  Perform(TBM_SETSELEND, 1, FSelEnd);
  Perform(TBM_SETPOS, 1, FPosition);
}

void TTrackBar::Dispatch(TMessage& m) {
  // Notify's scroll notifications arrive here. Each one becomes a Changed call.
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    Changed();
    return;
  }
  // TBM_ messages sent before a handle exists fall through to TWinControl.
  if (HandleAllocated() && FWindow.HandleMessage(m)) return;
  TWinControl::Dispatch(m);
}

void TTrackBar::Changed() {
  // The window's position is copied into FPosition so it stays current for Position and for the
  // next CreateWnd.
  FPosition = int(Perform(TBM_GETPOS));
  FireEvent(OnChange, this);
}

void TTrackBar::PaintWindow(TCanvas& canvas) {
  // The range, position and ticks live in the window: a bar painted before it had one (on a page
  // not shown yet) makes it first, or it would show position 0 and the default ticks.
  HandleNeeded();
  FWindow.Paint(canvas, ClientRect(), IsEnabledInParents(), Focused());
}

void TTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    // Focus is taken before the window handles the press, so the focus rectangle appears with the
    // move. The inherited call still runs afterwards for the usual mouse handling.
    if (!Focused() && CanFocus()) SetFocus();
    HandleNeeded();
    FWindow.MouseDown({x, y});
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TTrackBar::MouseMove(TShiftState shift, int x, int y) {
  if (HandleAllocated()) FWindow.MouseMove({x, y});
  TWinControl::MouseMove(shift, x, y);
}

void TTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && HandleAllocated()) FWindow.MouseUp({x, y});
  TWinControl::MouseUp(button, shift, x, y);
}

void TTrackBar::KeyDown(uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // The inherited call runs first, so a handler that sets key to 0 stops the move. A key the
  // window used is zeroed.
  if (key != 0 && HandleAllocated() && FWindow.KeyDown(key)) key = 0;
}

void TTrackBar::KeyUp(uint16_t& key, TShiftState shift) {
  TWinControl::KeyUp(key, shift);
  if (HandleAllocated()) FWindow.KeyUp(key);
}

void TTrackBar::DoEnter() {
  // Repainting adds or removes the focus rectangle that Paint draws.
  Invalidate();
  TWinControl::DoEnter();
}

void TTrackBar::DoExit() {
  Invalidate();
  TWinControl::DoExit();
}

int TTrackBar::Position() const {
  // While a window exists its position is current, because user moves change it directly.
  return HandleAllocated() ? int(const_cast<TTrackBar*>(this)->Perform(TBM_GETPOS)) : FPosition;
}

void TTrackBar::SetPosition(int value) {
  // Clamped as in the window, and repainted even when unchanged.
  FPosition = std::clamp(value, FMin, std::max(FMin, FMax));
  if (HandleAllocated()) Perform(TBM_SETPOS, 1, FPosition);
  Invalidate();
}

void TTrackBar::SetMin(int value) {
  FMin = value;
  // Raising Min above Max drags Max along. Min 15 with Max 10 gives range 15..15 and position 15.
  if (FMax < FMin) FMax = FMin;
  FPosition = std::clamp(FPosition, FMin, FMax);
  if (HandleAllocated()) {
    // Only the last message asks for a redraw. The window clamps its own position against each new
    // bound.
    Perform(TBM_SETRANGEMAX, 0, FMax);
    Perform(TBM_SETRANGEMIN, 1, FMin);
  }
  Invalidate();
}

void TTrackBar::SetMax(int value) {
  FMax = value;
  // Mirror of SetMin. Max 3 with Min 5 gives range 3..3.
  if (FMin > FMax) FMin = FMax;
  FPosition = std::clamp(FPosition, FMin, FMax);
  if (HandleAllocated()) {
    Perform(TBM_SETRANGEMIN, 0, FMin);
    Perform(TBM_SETRANGEMAX, 1, FMax);
  }
  Invalidate();
}

void TTrackBar::SetLineSize(int value) {
  FLineSize = value;
  if (HandleAllocated()) Perform(TBM_SETLINESIZE, 0, value);
}

void TTrackBar::SetPageSize(int value) {
  FPageSize = value;
  if (HandleAllocated()) Perform(TBM_SETPAGESIZE, 0, value);
}

void TTrackBar::SetFrequency(int value) {
  FFrequency = value;
  // The field keeps the raw value, but the window gets at least 1. Frequency() can read 0 while
  // the window steps by 1.
  if (HandleAllocated()) Perform(TBM_SETTICFREQ, uintptr_t(std::max(value, 1)));
  Invalidate();
}

int TTrackBar::ThumbLength() const {
  return HandleAllocated() ? int(const_cast<TTrackBar*>(this)->Perform(TBM_GETTHUMBLENGTH)) : FThumbLength;
}

void TTrackBar::SetThumbLength(int value) {
  FThumbLength = value;
  // ThumbLength() reads the window's value while a handle exists, so a length of 0 reads back as 1
  // there.
  if (HandleAllocated()) Perform(TBM_SETTHUMBLENGTH, uintptr_t(std::max(value, 1)));
}

void TTrackBar::SetSelStart(int value) {
  FSelStart = value;
  // Start and end are not checked against each other or the range. An inverted selection is simply
  // not drawn.
  if (HandleAllocated()) Perform(TBM_SETSELSTART, 1, value);
}

void TTrackBar::SetSelEnd(int value) {
  FSelEnd = value;
  if (HandleAllocated()) Perform(TBM_SETSELEND, 1, value);
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
  if (FOrientation == value) return;
  FOrientation = value;
  // Turning the bar keeps its rectangle's corner and swaps its sides (not while loading).
  if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
  // The TBS_ bits are read only in CreateWnd, so a change of style needs a new window. The same
  // holds for the three setters below.
  RecreateWnd();
  Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark value) {
  if (FTickMarks == value) return;
  FTickMarks = value;
  RecreateWnd();
  Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
  if (FTickStyle == value) return;
  FTickStyle = value;
  RecreateWnd();
  Invalidate();
}

void TTrackBar::SetSliderVisible(bool value) {
  if (FSliderVisible == value) return;
  FSliderVisible = value;
  RecreateWnd();
  Invalidate();
}

void TTrackBar::SetTick(int value) {
  // Without a handle the call does nothing, and the control keeps no copy of the tick.
  if (HandleAllocated()) Perform(TBM_SETTIC, 0, value);
}

}  // namespace kv
