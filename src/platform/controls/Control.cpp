/*
 * TControl holds bounds, visibility, enabled state, text, color, font and hint settings, and
 * reports each change as a CM_ notification through Perform. Perform routes the notification to
 * the replaceable WindowProc, WndProc by default, and from there to Dispatch and DefaultHandler.
 * WMMouse adjusts mouse messages before Dispatch turns them into MouseDown, MouseUp, Click and the
 * other events. Bounds changes invalidate the parent's child index and the affected rectangles,
 * which are moved into top-level window coordinates before reaching the windowed root.
 * ParentColor, ParentFont and ParentShowHint copy the parent's value until the control's own value
 * is set.
 */
#include "platform/controls/Control.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/controls/Form.h"
#include "platform/controls/WinControl.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cstring>

namespace kv {

namespace {
const TIdentMap& CursorIdents() {
  // Pairs each cursor value with its identifier name, so the Cursor property can be written and
  // read by name in resources.
  static const TIdentMap map{{crDefault, u"crDefault"},   {crNone, u"crNone"},         {crArrow, u"crArrow"},
                             {crCross, u"crCross"},       {crIBeam, u"crIBeam"},       {crSizeNESW, u"crSizeNESW"},
                             {crSizeNS, u"crSizeNS"},     {crSizeNWSE, u"crSizeNWSE"}, {crSizeWE, u"crSizeWE"},
                             {crUpArrow, u"crUpArrow"},   {crHourGlass, u"crHourGlass"}, {crDrag, u"crDrag"},
                             {crNoDrop, u"crNoDrop"},     {crHSplit, u"crHSplit"},     {crVSplit, u"crVSplit"},
                             {crMultiDrag, u"crMultiDrag"}, {crSQLWait, u"crSQLWait"}, {crNo, u"crNo"},
                             {crAppStart, u"crAppStart"}, {crHelp, u"crHelp"},         {crHandPoint, u"crHandPoint"},
                             {crSizeAll, u"crSizeAll"}};
  return map;
}

TMouseButton ButtonOf(uint32_t msg) {
  // Left-button messages, and any other message, map to mbLeft.
  switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return mbMiddle;
    default:
      return mbLeft;
  }
}
}  // namespace

// Parent... come before the values they decide, so that a resource sets them first.
KV_REGISTER(TControl) {
  P.Integer(u"Left", &TControl::Left, &TControl::SetLeft);
  P.Integer(u"Top", &TControl::Top, &TControl::SetTop);
  P.Integer(u"Width", &TControl::Width, &TControl::SetWidth);
  P.Integer(u"Height", &TControl::Height, &TControl::SetHeight);
  P.Enum(u"Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Set(u"Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(DefaultAnchors);
  P.Integer(u"Cursor", [](const TControl& c) { return int(c.Cursor()); },
            [](TControl& c, int v) { c.SetCursor(TCursor(v)); })
      .Default(crDefault)
      .Idents(CursorIdents());
  P.Boolean(u"Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  P.Integer(u"HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).Default(0);
  P.String(u"Hint", &TControl::Hint, &TControl::SetHint).Default(u"");
  P.Boolean(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  // Color, Font and ShowHint are stored only when the matching Parent flag is off; otherwise the
  // value comes from the parent and is left out of the resource.
  P.Integer(u"Color", &TControl::Color, &TControl::SetColor)
      .Default(clWindow)
      .Idents(ColorIdents())
      .Stored([](const TControl& c) { return !c.ParentColor(); });
  P.Boolean(u"ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  P.Object(u"Font", &TControl::FontProps).Stored([](const TControl& c) { return !c.ParentFont(); });
  P.Boolean(u"ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  P.Boolean(u"ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .Default(false)
      .Stored([](const TControl& c) { return !c.ParentShowHint(); });
  P.Boolean(u"Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  P.Event(u"OnClick", &TControl::OnClick);
  P.Event(u"OnDblClick", &TControl::OnDblClick);
  P.Event(u"OnMouseDown", &TControl::OnMouseDown);
  P.Event(u"OnMouseUp", &TControl::OnMouseUp);
  P.Event(u"OnMouseMove", &TControl::OnMouseMove);
  P.Event(u"OnMouseEnter", &TControl::OnMouseEnter);
  P.Event(u"OnMouseLeave", &TControl::OnMouseLeave);
  P.Event(u"OnMouseWheel", &TControl::OnMouseWheel);
  P.Event(u"OnResize", &TControl::OnResize);
}

TControl::TControl(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()), FFontProps(std::make_unique<TFontProps>(*FFont)) {
  controls_internal::InstallControlLayer();
  // Any change made through FFont ends in FontChangedByUser, which detaches the control from its
  // parent's font unless SetParentFontFrom is doing the copying.
  FFont->OnChange = [this](TObject*) { FontChangedByUser(); };
  // WindowProc starts out calling WndProc; replacing it lets code see or swallow each message that
  // Perform sends.
  WindowProc = [this](TMessage& m) { WndProc(m); };
}

TControl::~TControl() {
  controls_internal::ControlGoing(this);
  if (FParent) FParent->RemoveControl(this);
  // The font callback captures this, so it is cleared before the members are torn down.
  FFont->OnChange = nullptr;
}

void TControl::BeforeDestruction() {
  controls_internal::ControlGoing(this);
  if (FParent) FParent->RemoveControl(this);
  TComponent::BeforeDestruction();
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  // GetTopLevel(parent) == this means the new parent lies inside this control's own tree, which
  // would make a cycle.
  if (parent == this || (parent && GetTopLevel(parent) == this))
    throw EInvalidOperation(u"A control cannot be its own parent");
  // FParent is not assigned here; it changes through RemoveControl and InsertControl.
  if (FParent) FParent->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent) {
  // A parent component that is not a TWinControl is ignored, and the current parent is kept.
  if (auto* w = dynamic_cast<TWinControl*>(parent))
    SetParent(w);
  else if (!parent)
    SetParent(nullptr);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Negative sizes are clamped first, so SetBounds(0, 0, -5, 10) on a control at the origin that
  // is 0 by 10 changes nothing.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  const bool resized = width != FWidth || height != FHeight;
  const TRect old = BoundsRect();
  // The old area is invalidated before the fields change and the new area after, so both the
  // uncovered part and the newly covered part repaint.
  if (FParent && Showing()) FParent->InvalidateRect(old);
  FLeft = left, FTop = top, FWidth = width, FHeight = height;
  // The parent's grid was built from the old bounds, so it must be built again.
  if (FParent) FParent->FChildIndex.Invalidate();
  UpdateAnchorRules();
  // While the parent is aligning its children, the bounds it sets must not ask for another
  // Realign.
  if (FParent && !FParent->FAligning && FAlign != alNone) RequestAlign();
  if (FParent && Showing()) FParent->InvalidateRect(BoundsRect());
  // OnResize fires only for a change of size, and not while loading.
  if (resized && !IsLoading()) Resize();
}

void TControl::UpdateBoundsRect(const TRect& r) {
  // Sets the bounds quietly: there is no invalidation, anchor update, realign or OnResize; only
  // the parent's child index is dropped.
  FLeft = r.Left, FTop = r.Top, FWidth = std::max(r.Width(), 0), FHeight = std::max(r.Height(), 0);
  if (FParent) FParent->FChildIndex.Invalidate();
}

void TControl::UpdateAnchorRules() {
  // This is skipped while the parent aligns, so positions set by alignment do not become the
  // recorded anchor bounds.
  if (!FParent || FParent->FAligning) return;
  const TRect client = FParent->ClientRect();
  FAnchorBounds = BoundsRect();
  FAnchorParentSize = {client.Width(), client.Height()};
}

TRect TControl::ClientRect() const { return {0, 0, FWidth, FHeight}; }

// The non-client part is added back: a control 100 wide with a client 96 wide gets width 204 from
// SetClientWidth(200).
void TControl::SetClientWidth(int value) { SetWidth(value + FWidth - ClientWidth()); }
void TControl::SetClientHeight(int value) { SetHeight(value + FHeight - ClientHeight()); }

TPoint TControl::ClientOrigin() const {
  // A control without a parent uses its own Left and Top as its origin, and each level above adds
  // its own offset.
  if (!FParent) return {FLeft, FTop};
  const TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

// Converts a point in this control's client area into ancestor's client coordinates, or into the
// top-level window's coordinates when ancestor is nullptr.
TPoint TControl::ClientToParent(TPoint p, const TWinControl* ancestor) const {
  const TControl* c = this;
  // A windowed control's client may be inset inside its window, so that inset is added first.
  if (c->IsWindowed()) {
    const TRect inset = static_cast<const TWinControl*>(c)->ClientInWindow();
    p.X += inset.Left, p.Y += inset.Top;
  }
  while (c->FParent && c != ancestor) {
    p.X += c->FLeft, p.Y += c->FTop;
    c = c->FParent;
    // Stopping here leaves the point in the ancestor's client coordinates; with nullptr the loop
    // also adds the top level's inset, giving window coordinates.
    if (c == ancestor) break;
    const TRect inset = static_cast<const TWinControl*>(c)->ClientInWindow();
    p.X += inset.Left, p.Y += inset.Top;
  }
  return p;
}

// Gives where this control's client origin lies in its top-level window.
TPoint TControl::OffsetInTopLevel() const { return ClientToParent({0, 0}, nullptr); }

void TControl::SetAlign(TAlign value) {
  if (FAlign == value) return;
  FAlign = value;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors value) {
  if (FAnchors == value) return;
  FAnchors = value;
  UpdateAnchorRules();
}

void TControl::SetAutoSize(bool value) {
  if (FAutoSize == value) return;
  FAutoSize = value;
  AdjustSize();
}

void TControl::SetVisible(bool value) {
  if (FVisible == value) {
    // A top-level window is visible from its construction on but shown only when asked.
    if (value && !FParent)
      if (auto* window = dynamic_cast<TWinControl*>(this)) window->UpdateShowing();
    return;
  }
  // Invalidation happens while the control is still showing: when hiding, this is the last chance
  // before Showing turns false; when showing, VisibleChanged invalidates afterwards.
  if (FParent && Showing()) FParent->InvalidateRect(BoundsRect());
  FVisible = value;
  Perform(CM_VISIBLECHANGED, value ? 1 : 0);
  RequestAlign();
}

// In this definition a control without a parent never counts as showing.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool value) {
  if (FEnabled == value) return;
  FEnabled = value;
  Perform(CM_ENABLEDCHANGED);
}

// The control is enabled only if it and every ancestor are enabled.
bool TControl::IsEnabledInParents() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FEnabled) return false;
  return true;
}

void TControl::SetText(const String& value) {
  if (FText == value) return;
  FText = value;
  Perform(CM_TEXTCHANGED);
}

void TControl::SetColor(TColor value) {
  // While ParentColor is on, even the same color goes through, and doing so turns ParentColor off.
  if (FColor == value && !FParentColor) return;
  FColor = value;
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  if (FParentColor == value) return;
  FParentColor = value;
  // Turning ParentColor on copies the parent's color at once; turning it off keeps the current
  // color.
  if (value) SetParentColorFrom();
}

void TControl::SetParentColorFrom() {
  if (!FParentColor || !FParent || FParent->Color() == FColor) return;
  FColor = FParent->Color();
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentFont(bool value) {
  if (FParentFont == value) return;
  FParentFont = value;
  if (value) SetParentFontFrom();
}

void TControl::SetParentFontFrom() {
  if (!FParentFont || !FParent) return;
  // The flag stops FontChangedByUser, reached through the font's OnChange during Assign, from
  // clearing ParentFont; it is also reset when an exception passes through.
  FSettingParentFont = true;
  try {
    FFont->Assign(FParent->Font());
  } catch (...) {
    FSettingParentFont = false;
    throw;
  }
  FSettingParentFont = false;
}

void TControl::FontChangedByUser() {
  // Any font change not made by SetParentFontFrom detaches the control from its parent's font;
  // CM_FONTCHANGED is sent either way.
  if (!FSettingParentFont) FParentFont = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetShowHint(bool value) {
  // Setting ShowHint always detaches the control from its parent's value, even when the value does
  // not change.
  FParentShowHint = false;
  if (FShowHint == value) return;
  FShowHint = value;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
  if (FParentShowHint == value) return;
  FParentShowHint = value;
  if (value && FParent && FParent->ShowHint() != FShowHint) {
    FShowHint = FParent->ShowHint();
    Perform(CM_SHOWHINTCHANGED);
  }
}

// A zero means no context is set, so the first nonzero value found walking up the parents wins: a
// button with 0 inside a panel with 42 gives 42.
int32_t TControl::GetHelpContext() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (c->FHelpContext != 0) return c->FHelpContext;
  return 0;
}

void TControl::SetCursor(TCursor value) {
  if (FCursor == value) return;
  FCursor = value;
  Perform(CM_CURSORCHANGED);
}

intptr_t TControl::Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // Result starts at 0, so a message that nothing handles answers 0.
  TMessage m{msg, wParam, lParam, 0};
  if (WindowProc)
    WindowProc(m);
  else
    WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& message) {
  if (IsMouseMessage(message.Msg)) WMMouse(message);
  Dispatch(message);
}

void TControl::WMMouse(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      // A control that does not take double clicks sees a second press.
      if (!FControlStyle.Contains(csDoubleClicks)) message.Msg -= (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
      break;
    default:
      break;
  }
  if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) {
    FControlState.Include(csLButtonDown);
    // csClicked is set only for controls with csClickEvents, and it is what later lets
    // WM_LBUTTONUP fire Click.
    if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  }
}

void TControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const TPoint p = LParamToPoint(m.LParam);
      MouseDown(ButtonOf(m.Msg), KeysToShiftState(m.WParam), p.X, p.Y);
      return;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      const TPoint p = LParamToPoint(m.LParam);
      // On a left double click, OnDblClick fires before the OnMouseDown that carries ssDouble.
      if (m.Msg == WM_LBUTTONDBLCLK && FControlStyle.Contains(csClickEvents)) DblClick();
      MouseDown(ButtonOf(m.Msg), KeysToShiftState(m.WParam) + TShiftState{ssDouble}, p.X, p.Y);
      return;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const TPoint p = LParamToPoint(m.LParam);
      // The click decision is read before the state bits are cleared. Click follows MouseUp and
      // fires only when the release lies inside the client area, so moving off the control before
      // releasing cancels it.
      const bool click = m.Msg == WM_LBUTTONUP && FControlState.Contains(csClicked);
      if (m.Msg == WM_LBUTTONUP) FControlState.Exclude(csLButtonDown).Exclude(csClicked);
      MouseUp(ButtonOf(m.Msg), KeysToShiftState(m.WParam), p.X, p.Y);
      if (click && PtInRect(ClientRect(), p)) Click();
      return;
    }
    case WM_MOUSEMOVE: {
      const TPoint p = LParamToPoint(m.LParam);
      MouseMove(KeysToShiftState(m.WParam), p.X, p.Y);
      return;
    }
    case WM_MOUSEWHEEL:
    case CM_MOUSEWHEEL:
      // The low word of WParam carries the key state and the high word the delta, cast to int16_t
      // so that a downward turn is negative; Result 1 means a handler took the wheel.
      m.Result = DoMouseWheel(KeysToShiftState(LoWord(m.WParam)), int16_t(HiWord(m.WParam)), LParamToPoint(m.LParam))
                     ? 1
                     : 0;
      return;
    case CM_MOUSEENTER:
      MouseEnter();
      return;
    case CM_MOUSELEAVE:
      MouseLeave();
      return;
    case CM_ENABLEDCHANGED:
      EnabledChanged();
      return;
    case CM_VISIBLECHANGED:
      VisibleChanged();
      return;
    case CM_TEXTCHANGED:
      TextChanged();
      return;
    case CM_FONTCHANGED:
      FontChanged();
      return;
    case CM_COLORCHANGED:
      ColorChanged();
      return;
    case CM_PARENTFONTCHANGED:
      ParentFontChanged();
      return;
    case CM_PARENTCOLORCHANGED:
      ParentColorChanged();
      return;
    case CM_PARENTSHOWHINTCHANGED:
      ParentShowHintChanged();
      return;
    case CM_HINTSHOW:
      HintShow(m);
      return;
    case CM_HITTEST:
      m.Result = HTCLIENT;
      return;
    case WM_PAINT:
      // WParam carries the TCanvas pointer that PaintTo sends, and a zero WParam paints nothing.
      if (m.WParam) PaintControl(*reinterpret_cast<TCanvas*>(m.WParam));
      return;
    case WM_SETTEXT:
      // A null LParam clears the text; Result 1 reports success.
      SetText(m.LParam ? String(reinterpret_cast<const char16_t*>(m.LParam)) : String());
      m.Result = 1;
      return;
    default:
      DefaultHandler(m);
  }
}

void TControl::DefaultHandler(TMessage& m) {
  switch (m.Msg) {
    case WM_GETTEXTLENGTH:
      m.Result = intptr_t(GetText().size());
      return;
    case WM_GETTEXT: {
      // WParam: room in the buffer (characters, terminator included); answers characters copied.
      if (m.WParam == 0 || m.LParam == 0) return;
      const String text = GetText();
      // Room for the terminator is kept: with room 5 and the text Hello World, 4 characters are
      // copied, buffer[4] becomes 0 and Result is 4.
      const size_t n = std::min<size_t>(text.size(), m.WParam - 1);
      auto* buffer = reinterpret_cast<char16_t*>(m.LParam);
      std::copy_n(text.data(), n, buffer);
      buffer[n] = 0;
      m.Result = intptr_t(n);
      return;
    }
    default:
      return;
  }
}

void TControl::Invalidate() { InvalidateRect(ClientRect()); }

void TControl::InvalidateRect(const TRect& rect) {
  // A hidden control with a parent has nothing on screen to invalidate; a control without a parent
  // goes on to its own window.
  if (!Showing() && FParent) return;
  TControl* top = GetTopLevel(this);
  // Only a windowed top level has a window to invalidate; the rectangle is first moved into that
  // window's coordinates.
  if (!top->IsWindowed()) return;
  auto* window = static_cast<TWinControl*>(top);
  const TPoint o = OffsetInTopLevel();
  window->InvalidateWindowRect(OffsetRect(rect, o.X, o.Y));
}

void TControl::Repaint() {
  Invalidate();
  // Update then flushes the pending invalidation through the top-level window at once.
  Update();
}

void TControl::Update() {
  if (TControl* top = GetTopLevel(this); top->IsWindowed()) static_cast<TWinControl*>(top)->UpdateWindow();
}

// The canvas pointer travels in WParam to the WM_PAINT case of Dispatch.
void TControl::PaintTo(TCanvas& canvas) { Perform(WM_PAINT, reinterpret_cast<uintptr_t>(&canvas)); }

void TControl::PaintControl(TCanvas&) {}

void TControl::BringToFront() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || it + 1 == list.end()) return;
  // Moves this control to the end of the parent's list, the top of the z-order; a control that is
  // already last is left alone.
  std::rotate(it, it + 1, list.end());
  FParent->FChildIndex.Invalidate();
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || it == list.begin()) return;
  // Moves this control to the start of the list, the bottom of the z-order; the parent repaints
  // the area because siblings may now cover it.
  std::rotate(list.begin(), it, it + 1);
  FParent->FChildIndex.Invalidate();
  FParent->InvalidateRect(BoundsRect());
}

void TControl::Click() { FireEvent(OnClick, this); }
void TControl::DblClick() { FireEvent(OnDblClick, this); }

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  bool handled = false;
  // handled starts false, and an OnMouseWheel handler sets it to claim the wheel.
  FireEvent(OnMouseWheel, this, shift, wheelDelta, mousePos, handled);
  return handled;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  FireEvent(OnMouseDown, this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  FireEvent(OnMouseUp, this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) { FireEvent(OnMouseMove, this, shift, x, y); }
void TControl::MouseEnter() { FireEvent(OnMouseEnter, this); }
void TControl::MouseLeave() { FireEvent(OnMouseLeave, this); }
void TControl::Resize() { FireEvent(OnResize, this); }

bool TControl::CanAutoSize(int&, int&) { return false; }

void TControl::AdjustSize() {
  // This runs only with AutoSize on and outside loading; CanAutoSize supplies the new size, and
  // the base never does, so only subclasses resize themselves.
  if (!FAutoSize || IsLoading()) return;
  int w = FWidth, h = FHeight;
  if (CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

void TControl::RequestAlign() {
  if (FParent) FParent->Realign();
}

void TControl::EnabledChanged() { Invalidate(); }

void TControl::VisibleChanged() {
  if (FParent && Showing()) FParent->InvalidateRect(BoundsRect());
}

void TControl::TextChanged() {
  Invalidate();
  AdjustSize();
}

void TControl::FontChanged() {
  Invalidate();
  AdjustSize();
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::ParentFontChanged() { SetParentFontFrom(); }
void TControl::ParentColorChanged() { SetParentColorFrom(); }

void TControl::ParentShowHintChanged() {
  if (!FParentShowHint || !FParent || FParent->ShowHint() == FShowHint) return;
  FShowHint = FParent->ShowHint();
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::HintShow(TMessage&) {}

// Setters skip OnResize and auto-size while loading; after the base Loaded, this records the
// anchor bounds, applies auto-size and asks the parent to realign an aligned control.
void TControl::Loaded() {
  TComponent::Loaded();
  UpdateAnchorRules();
  AdjustSize();
  if (FParent && FAlign != alNone) RequestAlign();
}

void TControl::SetName(const String& newName) {
  // This is decided before the rename, because it compares the old Name with the text: a control
  // named and captioned Button1 and renamed to OK gets the caption OK, while one captioned Cancel
  // keeps it.
  const bool follow = FControlStyle.Contains(csSetCaption) && !IsLoading() && Name() == FText &&
                      !(Owner() && Owner()->IsLoading());
  TComponent::SetName(newName);
  if (follow) SetText(newName);
}

TForm* GetParentForm(const TControl* control) {
  TForm* form = nullptr;
  for (const TControl* c = control; c; c = c->Parent())
    if (c->IsForm()) form = static_cast<TForm*>(const_cast<TControl*>(c));
  return form;
}

TControl* GetTopLevel(const TControl* control) {
  const TControl* c = control;
  while (c && c->Parent()) c = c->Parent();
  // Parent links are followed to the root: a control without a parent is its own top level, and a
  // null control gives nullptr.
  return const_cast<TControl*>(c);
}

}  // namespace kv
