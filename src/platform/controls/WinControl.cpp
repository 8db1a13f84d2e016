/*
 * Gives controls that have a window of their own children, a handle, focus, layout, painting and
 * key handling. Children sit in FControls in z-order, and windowed ones also sit in FTabList in
 * tab order; InsertControl and RemoveControl keep both lists. Only a top-level control gets a
 * backend window; children register a handle but are painted by their top-level ancestor, which
 * collects dirty rectangles in FUpdateRegion and walks the tree in PaintTopLevel. A key passes
 * through WMKeyDown, which offers dialog keys to the parent form, then runs the form's preview
 * handlers, then the control's.
 */
#include "platform/controls/WinControl.h"

#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/app/Timers.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/controls/Form.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

namespace kv {

// TabOrder's default of -1 is what TabOrder answers for a control that has no parent.
KV_REGISTER(TWinControl) {
  P.Boolean(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
  P.Integer(u"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
  P.Event(u"OnEnter", &TWinControl::OnEnter);
  P.Event(u"OnExit", &TWinControl::OnExit);
  P.Event(u"OnKeyDown", &TWinControl::OnKeyDown);
  P.Event(u"OnKeyUp", &TWinControl::OnKeyUp);
  P.Event(u"OnKeyPress", &TWinControl::OnKeyPress);
}

// ControlAtPos relies on FIsWindowed before it casts a child to TWinControl.
TWinControl::TWinControl(TComponent* owner) : TControl(owner) { FIsWindowed = true; }

TWinControl::~TWinControl() {
  // Children are taken from the back, so each RemoveControl erases the last element, and every
  // child goes whoever owns it; after that DestroyHandle finds no children and destroys only this
  // control's handle.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    RemoveControl(c);
    delete c;
  }
  DestroyHandle();
  FIsWindowed = false;  // what is left of the object is a TControl
}

void TWinControl::BeforeDestruction() {
  TControl::BeforeDestruction();
  // Children go with their parent, whoever owns them; each leaves its owner as it goes.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    RemoveControl(c);
    delete c;
  }
  // Running this while the object is still whole lets a DestroyWnd override take part; the
  // destructor's later call then finds no handle and returns.
  DestroyHandle();
}

// Children ---------------------------------------------------------------------------------------

void TWinControl::InsertControl(TControl* control) {
  // FParent is set first so that the font, color, hint and anchor calls below see the new parent;
  // appending puts the control above its siblings and last in tab order.
  control->FParent = this;
  FControls.push_back(control);
  // The grid that PaintChildren queries indexes FControls, so it is marked stale after each
  // change.
  FChildIndex.Invalidate();
  if (auto* w = dynamic_cast<TWinControl*>(control)) FTabList.push_back(w);
  control->SetParentFontFrom();
  control->SetParentColorFrom();
  control->ParentShowHintChanged();
  control->UpdateAnchorRules();
  // An aligned child changes the layout of the whole client area, so all of it is laid out again.
  if (control->Align() != alNone) Realign();
  if (control->Visible()) InvalidateRect(control->BoundsRect());
}

void TWinControl::RemoveControl(TControl* control) {
  // A control whose parent is another control is left untouched.
  if (control->FParent != this) return;
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    // The focus leaves the control and everything inside it before it leaves the tree, so that the
    // form keeps no ActiveControl outside itself.
    if (TForm* form = GetParentForm(this)) form->DefocusControl(w, false);
    std::erase(FTabList, w);
  }
  // The area is invalidated while the control is still a child, so that whatever lay beneath it
  // repaints.
  if (control->Visible() && Showing()) InvalidateRect(control->BoundsRect());
  std::erase(FControls, control);
  FChildIndex.Invalidate();
  control->FParent = nullptr;
  // No layout while this control is being destroyed; its children all leave in turn then.
  if (control->Align() != alNone && !IsDestroying()) Realign();
}

// Walks up from control through its parents; the answer is true also when control is this control,
// and false for null.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

// pos is in this control's client coordinates. hit asks the child itself through CM_HITTEST, with
// the point in the child's coordinates, so a child may refuse the mouse in parts of its rectangle.
TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls, bool allLevels) const {
  auto hit = [&](TControl* c) {
    if (!c->Visible() || (!allowDisabled && !c->Enabled())) return false;
    if (!PtInRect(c->BoundsRect(), pos)) return false;
    return c->Perform(CM_HITTEST, 0, PointToLParam({pos.X - c->Left(), pos.Y - c->Top()})) != 0;
  };
  // Windowed children lie above graphic ones; later ones above earlier ones.
  if (allowWinControls) {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
      if (!(*it)->IsWindowed()) continue;
      auto* w = static_cast<TWinControl*>(*it);
      if (!hit(w)) continue;
      if (allLevels) {
        const TRect inset = w->ClientInWindow();
        // Example: a child at (10, 20) with a 2-pixel frame and pos (15, 30) gives inner (3, 8) in
        // the child's client coordinates.
        const TPoint inner{pos.X - w->Left() - inset.Left, pos.Y - w->Top() - inset.Top};
        // A point on the child's frame, or over none of its children, answers the child itself.
        if (PtInRect(w->ClientRect(), inner))
          if (TControl* deeper = w->ControlAtPos(inner, allowDisabled, true, true)) return deeper;
      }
      return w;
    }
  }
  // Graphic children are tried only when no windowed child took the point, or when windowed ones
  // are excluded.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
    if (!(*it)->IsWindowed() && hit(*it)) return *it;
  return nullptr;
}

// Any control may be parented here; other components are refused.
bool TWinControl::AcceptsChild(const TComponent* child) const { return dynamic_cast<const TControl*>(child) != nullptr; }

// When this control is the root, its owned components that report no parent come first; then each
// child control owned by root. The copy of FControls keeps the walk valid if proc changes the
// list.
void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  if (root == this)
    for (int i = 0; i < ComponentCount(); ++i)
      if (!Components(i)->HasParent()) proc(Components(i));
  for (TControl* c : std::vector<TControl*>(FControls))
    if (c->Owner() == root) proc(c);
}

// The handle -------------------------------------------------------------------------------------

TWindowHandle TWinControl::Handle() {
  // The handle is made on first use.
  if (!FHandle) CreateHandle();
  return FHandle;
}

TWindowHandle TWinControl::TopLevelHandle() {
  // Parent() is a TWinControl, so the top of a windowed control's parent chain is a TWinControl
  // and the cast holds.
  auto* top = static_cast<TWinControl*>(GetTopLevel(this));
  return top->Handle();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = Text();
  params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  // A child's WndParent is its parent's handle as it stands now, which is 0 while the parent has
  // none.
  if (Parent()) {
    params.Style |= WS_CHILD;
    params.WndParent = Parent()->FHandle;
  }
  if (FTabStop) params.Style |= WS_TABSTOP;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
  params.X = Left(), params.Y = Top(), params.Width = Width(), params.Height = Height();
  params.WinClassName = ClassName();
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  // csCreating covers all of CreateWnd and is cleared on the failing path as well, so a throwing
  // override leaves no stale flag.
  FControlState.Include(csCreating);
  try {
    CreateWnd();
  } catch (...) {
    FControlState.Exclude(csCreating);
    throw;
  }
  FControlState.Exclude(csCreating);
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  CreateWindowHandle(params);
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
  // Every windowed control registers a handle; only a top-level one also gets a backend window,
  // and FBackendWindow records that so that only windows it made are destroyed in the backend.
  FHandle = RegisterWindow(this);
  FWindowKind = params.Kind;
  if (Parent()) return;
  TWindowParams w;
  w.Caption = params.Caption;
  w.Bounds = Bounds(params.X, params.Y, params.Width, params.Height);
  w.Kind = params.Kind;
  w.Style = params.Style;
  w.ExStyle = params.ExStyle;
  w.WindowClassStyle = params.WindowClassStyle;
  w.Owner = params.WndParent;
  CurrentBackend().CreateWindow(FHandle, w);
  FBackendWindow = true;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // Children's handles go first, deepest first, since each child's DestroyHandle does the same
  // before its own DestroyWnd.
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  FControlState.Include(csDestroyingHandle);
  DestroyWnd();
  FControlState.Exclude(csDestroyingHandle);
}

void TWinControl::DestroyWnd() { DestroyWindowHandle(); }

void TWinControl::DestroyWindowHandle() {
  if (!FHandle) return;
  // Timers and a pending paint are dropped before the handle is unregistered, so that neither
  // arrives for a handle that no longer exists.
  KillWindowTimers(FHandle);
  CancelPaint(FHandle);
  // A pop-up that is up holds the grab; it is released and the pop-up reported hidden, as
  // UpdateShowing does when one hides.
  if (FBackendShown && FWindowKind == TWindowKind::Popup) {
    CurrentBackend().SetGrab(0);
    controls_internal::PopupHidden(this);
  }
  if (FBackendWindow) CurrentBackend().DestroyWindow(FHandle);
  UnregisterWindow(FHandle);
  FHandle = 0;
  FBackendWindow = false;
  FBackendShown = false;
}

void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  // The windowed children that had handles get them again, so that their CreateWnd restores
  // what their DestroyWnd saved.
  std::vector<TWinControl*> had;
  // collect records the handles parents before children, which is the order the loop below remakes
  // them in.
  std::function<void(TWinControl*)> collect = [&](TWinControl* w) {
    for (TControl* c : w->FControls)
      if (auto* cw = dynamic_cast<TWinControl*>(c); cw && cw->FHandle) {
        had.push_back(cw);
        collect(cw);
      }
  };
  collect(this);
  // csRecreating is set while the handles are destroyed and remade, and it is cleared even when
  // that throws.
  FControlState.Include(csRecreating);
  try {
    DestroyHandle();
    CreateHandle();
    for (TWinControl* w : had) w->CreateHandle();
  } catch (...) {
    FControlState.Exclude(csRecreating);
    throw;
  }
  FControlState.Exclude(csRecreating);
  // The new backend window is shown through UpdateShowing, which also takes the grab again for a
  // pop-up.
  if (!Parent() && Visible()) {
    FBackendShown = false;
    UpdateShowing();
  }
  Invalidate();
}

// Showing ----------------------------------------------------------------------------------------

bool TWinControl::Showing() const {
  // Showing needs Visible here and on every parent up to a top-level window the backend shows; a
  // parentless control is showing only after UpdateShowing has shown it.
  if (!Visible()) return false;
  return Parent() ? Parent()->Showing() : FBackendShown;
}

// Only a top-level window talks to the backend. This brings the backend's shown state in line with
// Visible and does nothing when they already agree; a window being destroyed is always hidden.
void TWinControl::UpdateShowing() {
  if (Parent()) return;
  const bool want = Visible() && !IsDestroying();
  if (want && !FBackendShown) {
    HandleNeeded();
    CurrentBackend().ShowWindow(FHandle, true);
    FBackendShown = true;
    // A pop-up (a drop-down list, a menu) takes every pointer and key event while it is up.
    if (FWindowKind == TWindowKind::Popup) {
      CurrentBackend().SetGrab(FHandle);
      controls_internal::PopupShown(this);
    }
    // Layout and a full repaint follow the show, because InvalidateWindowRect ignores a hidden
    // window and nothing was queued meanwhile.
    Realign();
    InvalidateWindowRect({0, 0, Width(), Height()});
  } else if (!want && FBackendShown) {
    FBackendShown = false;
    if (FHandle) {
      if (FWindowKind == TWindowKind::Popup) {
        CurrentBackend().SetGrab(0);
        controls_internal::PopupHidden(this);
      }
      CurrentBackend().ShowWindow(FHandle, false);
      CancelPaint(FHandle);
    }
    // Pending rectangles are dropped; the full repaint on the next show covers them.
    FUpdateRegion.clear();
  }
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  // A window changing between top-level and child gets a new handle.
  const bool hadHandle = FHandle != 0;
  // Moving between top-level and child destroys the handle, since only a top-level one has a
  // backend window; a move from one parent to another keeps it.
  if (hadHandle && (!parent || !Parent())) DestroyHandle();
  TControl::SetParent(parent);
  // On becoming top-level, the window shows now when it is Visible.
  if (!parent) UpdateShowing();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  const TRect oldClient = ClientRect();
  TControl::SetBounds(left, top, width, height);
  // Only a backend window is moved; a child's place exists only in its parent's painting.
  if (!Parent() && FBackendWindow) CurrentBackend().SetWindowBounds(FHandle, BoundsRect());
  const TRect newClient = ClientRect();
  // Layout runs only when the client size changed: moving (0, 0, 100, 50) to (10, 10, 100, 50)
  // realigns nothing.
  if (oldClient.Width() != newClient.Width() || oldClient.Height() != newClient.Height()) {
    Realign();
    if (!Parent()) InvalidateWindowRect({0, 0, Width(), Height()});
  }
}

// Realign skipped every call while loading, so the layout runs once the streamed properties are
// in.
void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

// Focus ------------------------------------------------------------------------------------------

bool TWinControl::CanFocus() const {
  // A control needs a parent form, and it and each parent below the form must be visible and
  // enabled; the form itself is not checked here.
  const TForm* form = GetParentForm(this);
  if (!form) return false;
  for (const TControl* c = this; c && c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

// A form counts as focused when it is active and no control inside it holds the focus; any other
// control counts only as its form's ActiveControl.
bool TWinControl::Focused() const {
  const TForm* form = GetParentForm(this);
  if (!form || !form->Active()) return false;
  if (form == this) return form->ActiveControl() == nullptr;
  return form->ActiveControl() == this;
}

// Outside a form nothing happens; focusing the form itself clears its focused control, and any
// other control that cannot take the focus throws EInvalidOperation.
void TWinControl::SetFocus() {
  TForm* form = GetParentForm(this);
  if (!form) return;
  if (form != this && !CanFocus()) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
  if (form == this) {
    form->SetFocusedControl(nullptr);
    return;
  }
  form->SetActiveControl(this);
}

void TWinControl::SetTabStop(bool value) {
  if (FTabStop == value) return;
  FTabStop = value;
  // The tab list does not change; FindNextControl reads TabStop when it walks.
  Perform(CM_TABSTOPCHANGED);
}

// The index in the parent's FTabList; -1 with no parent or when the control is not in that list.
int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  if (!Parent()) return;
  auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The value is clamped after the removal: with three siblings, 10 puts the control last (index
  // 3) and -5 puts it first.
  value = std::clamp(value, 0, int(list.size()));
  list.insert(list.begin() + value, this);
}

// Flattens the tab order depth-first: each control is followed by its own windowed children before
// its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : FTabList) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

// Walks the flattened list in a circle from current. When current is not in it, the walk starts as
// if just before the first entry (forward) or just after the last (backward): with [A, B, C] going
// forward, start is 2 and A is tried first.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int count = int(list.size());
  auto found = std::find(list.begin(), list.end(), current);
  int start = found == list.end() ? (goForward ? count - 1 : 0) : int(found - list.begin());
  int i = start;
  do {
    if (goForward) {
      if (++i == count) i = 0;
    } else {
      if (i == 0) i = count;
      --i;
    }
    TWinControl* c = list[size_t(i)];
    // current itself is skipped, so a lone focusable control answers nullptr; checkParent keeps
    // the answer to direct children.
    if (c != current && c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this))
      return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // Tab moves (checkTabStop) search the whole tree; other moves look only at direct children and
  // ignore TabStop.
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

// Alignment --------------------------------------------------------------------------------------

void TWinControl::EnableAlign() {
  // At level 0 this does nothing; the call that brings FAlignLevel down to 0 lays the children out
  // once.
  if (FAlignLevel > 0 && --FAlignLevel == 0) Realign();
}

void TWinControl::Realign() {
  // Nothing runs while alignment is disabled, while loading (Loaded realigns afterwards), or when
  // the call comes back from inside a layout already running.
  if (FAlignLevel > 0 || IsLoading() || FAligning) return;
  FAligning = true;
  try {
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(nullptr, r);
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

// The border is taken off every side: a 100 by 60 client with BorderWidth 4 lays children out in
// (4, 4, 96, 56).
void TWinControl::AdjustClientRect(TRect& rect) const { rect = InflateRect(rect, -FBorderWidth, -FBorderWidth); }

// Anchored children are placed first; then aligned ones take slices of rect in a fixed order, so
// top and bottom bands span the full width, left and right ones fit between them, and alClient
// gets what remains.
void TWinControl::AlignControls(TControl*, TRect& rect) {
  ApplyAnchors({rect.Width(), rect.Height()});
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) AlignList(a, rect);
}

void TWinControl::ApplyAnchors(const TSize&) {
  const TRect client = ClientRect();
  // Each unaligned child is placed from the bounds and parent client size recorded in
  // FAnchorBounds and FAnchorParentSize, shifted by how much the client has grown since.
  for (TControl* c : FControls) {
    if (c->Align() != alNone || c->IsLoading()) continue;
    const TAnchors a = c->Anchors();
    const TRect& r = c->FAnchorBounds;
    const int dx = client.Width() - c->FAnchorParentSize.cx;
    const int dy = client.Height() - c->FAnchorParentSize.cy;
    int left = r.Left, width = r.Width(), top = r.Top, height = r.Height();
    // Anchored at both sides the child stretches, at the far side only it moves, at neither it
    // keeps its centre. Example: recorded client 200 wide, now 260 (dx 60): a child at left 10,
    // width 50, anchored right moves to left 70.
    if (a.Contains(akRight)) {
      if (a.Contains(akLeft))
        width += dx;
      else
        left += dx;
    } else if (!a.Contains(akLeft)) {
      left += dx / 2;
    }
    if (a.Contains(akBottom)) {
      if (a.Contains(akTop))
        height += dy;
      else
        top += dy;
    } else if (!a.Contains(akTop)) {
      top += dy / 2;
    }
    c->SetBounds(left, top, width, height);
  }
}

void TWinControl::AlignList(TAlign align, TRect& rect) {
  std::vector<TControl*> list;
  for (TControl* c : FControls)
    if (c->Align() == align && c->Visible()) list.push_back(c);
  if (list.empty()) return;
  // The children keep their order on screen; the sort is stable, so ties keep z-order. Bottom
  // bands sort by lower edge, highest value first, so the lowest child takes the bottom first.
  std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
    switch (align) {
      case alTop: return a->Top() < b->Top();
      case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
      case alLeft: return a->Left() < b->Left();
      case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
      default: return false;
    }
  });
  // Each band keeps its own height or width and shrinks rect, and the clamps keep rect from
  // turning inside out. Example: rect (0, 0, 200, 100), a 30-high alTop and a 30-high alBottom
  // leave (0, 30, 200, 70) for alClient.
  for (TControl* c : list) {
    const int w = c->Width(), h = c->Height();
    switch (align) {
      case alTop:
        c->SetBounds(rect.Left, rect.Top, rect.Width(), h);
        rect.Top = std::min(rect.Top + h, rect.Bottom);
        break;
      case alBottom:
        c->SetBounds(rect.Left, rect.Bottom - h, rect.Width(), h);
        rect.Bottom = std::max(rect.Bottom - h, rect.Top);
        break;
      case alLeft:
        c->SetBounds(rect.Left, rect.Top, w, rect.Height());
        rect.Left = std::min(rect.Left + w, rect.Right);
        break;
      case alRight:
        c->SetBounds(rect.Right - w, rect.Top, w, rect.Height());
        rect.Right = std::max(rect.Right - w, rect.Left);
        break;
      // rect does not shrink here, so each alClient child gets the same remaining rectangle.
      case alClient:
        c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
        break;
      default:
        break;
    }
  }
}

void TWinControl::SetBorderWidth(int value) {
  if (FBorderWidth == value) return;
  // Negative values are stored as 0.
  FBorderWidth = std::max(value, 0);
  Realign();
  Invalidate();
}

// The base shows no page for any child and answers false.
bool TWinControl::ShowChildPage(TControl*) { return false; }

// The non-client area ----------------------------------------------------------------------------

TRect TWinControl::ClientInWindow() const {
  // The client rectangle in the window's own coordinates, asked for through WM_NCCALCSIZE so that
  // an NCCalcSize override can shrink it; an inset larger than the window is clamped to an empty
  // rectangle. Example: a 1-pixel frame on 106 by 15 gives (1, 1, 105, 14).
  TRect r{0, 0, Width(), Height()};
  const_cast<TWinControl*>(this)->Perform(WM_NCCALCSIZE, 0, reinterpret_cast<intptr_t>(&r));
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

TRect TWinControl::ClientRect() const {
  const TRect r = ClientInWindow();
  return {0, 0, r.Width(), r.Height()};
}

TPoint TWinControl::ClientOrigin() const {
  const TPoint p = TControl::ClientOrigin();
  // Adds the frame inset to the window's origin, so the answer is the client's corner in the same
  // coordinates TControl::ClientOrigin uses.
  const TRect r = ClientInWindow();
  return {p.X + r.Left, p.Y + r.Top};
}

void TWinControl::NCCalcSize(TRect&) {}
void TWinControl::NCPaint(TCanvas&) {}

intptr_t TWinControl::NCHitTest(TPoint screenPos) {
  const TPoint origin = ClientOrigin();
  // Any point in the window but outside the client rectangle is reported as border.
  return PtInRect(ClientRect(), {screenPos.X - origin.X, screenPos.Y - origin.Y}) ? HTCLIENT : HTBORDER;
}

// Painting ---------------------------------------------------------------------------------------

void TWinControl::Invalidate() {
  // A child has no backend window: it asks its parent to repaint its bounds, and a child that is
  // not showing asks nothing.
  if (Parent()) {
    if (Showing()) Parent()->InvalidateRect(BoundsRect());
    return;
  }
  InvalidateWindowRect({0, 0, Width(), Height()});
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

// rect is clipped to the window; empty pieces, hidden windows and windows with no handle are
// dropped. The piece is kept in FUpdateRegion for PaintTopLevel, and the backend is told a paint
// is due.
void TWinControl::InvalidateWindowRect(const TRect& rect) {
  if (Parent()) return;
  const TRect r = IntersectRect(rect, {0, 0, Width(), Height()});
  if (IsRectEmpty(r) || !FBackendShown || !FHandle) return;
  AddToRegion(r);
  CurrentBackend().InvalidateWindow(FHandle, r);
  RequestPaint(FHandle);
}

void TWinControl::AddToRegion(const TRect& rect) {
  // Overlapping pieces become their union, so that nothing is painted twice in one pass.
  TRect r = rect;
  // The search restarts after each union, since the grown rectangle may now meet pieces it missed.
  // Example: (0, 0, 10, 10) then (5, 5, 20, 20) leave one piece, (0, 0, 20, 20).
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = FUpdateRegion.begin(); it != FUpdateRegion.end(); ++it)
      if (!IsRectEmpty(IntersectRect(*it, r))) {
        r = UnionRect(r, *it);
        FUpdateRegion.erase(it);
        merged = true;
        break;
      }
  }
  FUpdateRegion.push_back(r);
  // Many small pieces cost more to paint one by one than their union does.
  if (FUpdateRegion.size() > 16) {
    TRect u;
    for (const TRect& e : FUpdateRegion) u = UnionRect(u, e);
    FUpdateRegion.assign(1, u);
  }
}

// Paints the pending parts now rather than waiting; the queued paint is cancelled first.
void TWinControl::UpdateWindow() {
  if (Parent() || FUpdateRegion.empty() || !Showing()) return;
  CancelPaint(FHandle);
  PaintTopLevel();
}

// The region is taken out of FUpdateRegion before painting, so an invalidation made during
// painting starts a new region. Each piece is painted on its own with its own clip from origin (0,
// 0), and EndPaint gets the union of the finished pieces, also when a handler throws.
void TWinControl::PaintTopLevel() {
  std::vector<TRect> region;
  region.swap(FUpdateRegion);
  if (!FHandle || region.empty()) return;
  TBackend& backend = CurrentBackend();
  TPaintDevice* device = backend.BeginPaint(FHandle);
  if (!device) return;
  TRect painted;
  try {
    TCanvas canvas(device);
    for (const TRect& r : region) {
      canvas.SetOrigin({0, 0});
      TClipScope clip(canvas, r);
      PaintWindowTree(canvas, r);
      painted = UnionRect(painted, r);
    }
  } catch (...) {
    backend.EndPaint(FHandle, painted);
    throw;
  }
  backend.EndPaint(FHandle, painted);
}

// On entry dirty is in this window's coordinates and the canvas origin is at its top-left corner;
// the frame is painted only when NCCalcSize made an inset. The origin is restored on every path
// because the caller paints sibling after sibling on the same canvas.
void TWinControl::PaintWindowTree(TCanvas& canvas, const TRect& dirty) {
  const TPoint base = canvas.Origin();
  const TRect window{0, 0, Width(), Height()};
  const TRect inset = ClientInWindow();
  const TRect visible = IntersectRect(dirty, window);
  if (IsRectEmpty(visible)) return;
  if (inset != window) {
    TClipScope clip(canvas, visible);
    Perform(WM_NCPAINT, reinterpret_cast<uintptr_t>(&canvas));
  }
  // Example: a 1-pixel frame and dirty (0, 0, 5, 5) give clientDirty (0, 0, 4, 4).
  const TRect clientDirty =
      IntersectRect(OffsetRect(visible, -inset.Left, -inset.Top), {0, 0, inset.Width(), inset.Height()});
  if (IsRectEmpty(clientDirty)) return;
  canvas.SetOrigin({base.X + inset.Left, base.Y + inset.Top});
  try {
    TClipScope clip(canvas, clientDirty);
    // The background comes first, then WM_PAINT, which draws the control and then its children.
    Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(&canvas));
    Perform(WM_PAINT, reinterpret_cast<uintptr_t>(&canvas));
  } catch (...) {
    canvas.SetOrigin(base);
    throw;
  }
  canvas.SetOrigin(base);
}

// clientDirty and the children's bounds are in client coordinates. Each child gets the canvas
// origin at its top-left corner and a clip to its part; graphic children go first and windowed
// ones over them, the same stacking ControlAtPos assumes.
void TWinControl::PaintChildren(TCanvas& canvas, const TRect& clientDirty, TPoint clientOrigin) {
  auto paint = [&](TControl* c, bool windowed) {
    // A designer shows the controls a running program hides, so that they can be edited, except
    // those that are hidden by their place (the pages of a notebook that are not current).
    if (!c->Visible() && !(c->IsDesigning() && !c->ControlStyle().Contains(csNoDesignVisible))) return;
    const TRect b = c->BoundsRect();
    const TRect part = IntersectRect(b, clientDirty);
    if (IsRectEmpty(part)) return;
    canvas.SetOrigin({clientOrigin.X + b.Left, clientOrigin.Y + b.Top});
    const TRect local = OffsetRect(part, -b.Left, -b.Top);
    TClipScope clip(canvas, local);
    if (windowed)
      static_cast<TWinControl*>(c)->PaintWindowTree(canvas, local);
    else
      c->PaintTo(canvas);
  };
  // Many children and a small dirty rectangle: only the children near it, found in the grid. A
  // large one is walked in full, which is cheaper than collecting most children from the grid.
  std::vector<TControl*> nearby;
  const std::vector<TControl*>* list = &FControls;
  const TRect client = ClientRect();
  const TRect dirty = IntersectRect(clientDirty, client);
  // The grid is used only with more than 32 children and a dirty area under a quarter of the
  // client: a 400 by 300 client and a 100 by 100 dirty rectangle (10000 times 4 is below 120000)
  // qualify.
  if (FControls.size() > 32 &&
      int64_t(dirty.Width()) * dirty.Height() * 4 < int64_t(client.Width()) * client.Height()) {
    FChildIndex.Query(FControls, clientDirty, FNearby);
    nearby.reserve(FNearby.size());
    // The grid answers indexes into FControls.
    for (uint32_t i : FNearby) nearby.push_back(FControls[i]);
    list = &nearby;
  }
  try {
    for (TControl* c : *list)
      if (!c->IsWindowed()) paint(c, false);
    for (TControl* c : *list)
      if (c->IsWindowed()) paint(c, true);
  } catch (...) {
    canvas.SetOrigin(clientOrigin);
    throw;
  }
  canvas.SetOrigin(clientOrigin);
}

void TWinControl::EraseBackground(TCanvas& canvas) {
  // A csOpaque control gets no fill; any other has its client filled with Color.
  if (FControlStyle.Contains(csOpaque)) return;
  canvas.Brush().SetColor(Color());
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.FillRect(ClientRect());
}

void TWinControl::PaintWindow(TCanvas&) {}

void TWinControl::Timer(uintptr_t) {}

// Messages ---------------------------------------------------------------------------------------

void TWinControl::MainWndProc(TMessage& message) {
  // For a top-level window a mouse message may first close an open pop-up and is then used up;
  // next InputAllowed may drop the message; then mouse messages are routed to the control under
  // the pointer instead of this window's handlers. Everything else goes to WindowProc when one is
  // set, else to WndProc.
  if (!Parent() && IsMouseMessage(message.Msg) && controls_internal::DismissPopup(this, message)) return;
  if (!controls_internal::InputAllowed(this, message.Msg)) return;
  if (!Parent() && IsMouseMessage(message.Msg)) {
    controls_internal::RouteMouse(this, message);
    return;
  }
  if (WindowProc)
    WindowProc(message);
  else
    WndProc(message);
}

// Asks each child in turn until one answers non-zero, and leaves that answer in Result; Result
// must be 0 on entry or no child is asked. A copy of the list is walked, so a child may change
// FControls.
void TWinControl::Broadcast(TMessage& message) {
  for (TControl* c : std::vector<TControl*>(FControls)) {
    if (message.Result != 0) return;
    message.Result = c->Perform(message.Msg, message.WParam, message.LParam);
  }
}

void TWinControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      WMKeyDown(m);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // A key release that a handler used up (key set to 0) is answered with Result 1.
      if (DoKeyUp(m)) m.Result = 1;
      return;
    case WM_CHAR:
    case WM_SYSCHAR:
      WMChar(m);
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      DialogKey(m);
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    case WM_NCCALCSIZE:
      // These messages carry the address of a rectangle or a canvas; a zero address is ignored.
      if (m.LParam) NCCalcSize(*reinterpret_cast<TRect*>(m.LParam));
      return;
    case WM_NCPAINT:
      if (m.WParam) NCPaint(*reinterpret_cast<TCanvas*>(m.WParam));
      return;
    case WM_NCHITTEST:
      m.Result = NCHitTest(LParamToPoint(m.LParam));
      return;
    case WM_ERASEBKGND:
      if (m.WParam) EraseBackground(*reinterpret_cast<TCanvas*>(m.WParam));
      m.Result = 1;
      return;
    case WM_PAINT:
      if (m.WParam) {
        auto& canvas = *reinterpret_cast<TCanvas*>(m.WParam);
        PaintWindow(canvas);
        // The canvas clip is the dirty client area and its origin the client corner, as
        // PaintWindowTree set them.
        PaintChildren(canvas, canvas.ClipRect(), canvas.Origin());
      } else if (!Parent()) {
        // With no canvas, a top-level window paints its pending region itself.
        PaintTopLevel();
      }
      return;
    case WM_TIMER:
      Timer(m.WParam);
      return;
    case CM_EXPOSE:
      if (m.LParam) InvalidateWindowRect(*reinterpret_cast<const TRect*>(m.LParam));
      return;
    case CM_RECREATEWND:
      // Only a top-level window that has a backend window is recreated.
      if (!Parent() && FBackendWindow) RecreateWnd();
      return;
    case CM_GETTOPLEVEL:
      m.Result = intptr_t(TopLevelHandle());
      return;
    case WM_MOVE:
      if (!Parent()) {
        const TPoint p = LParamToPoint(m.LParam);
        // TControl::SetBounds is called directly so that the move the backend reported is not sent
        // back to it, as TWinControl::SetBounds would do.
        TControl::SetBounds(p.X, p.Y, Width(), Height());
      }
      return;
    case WM_SIZE:
      if (!Parent()) {
        const TRect oldClient = ClientRect();
        // LParam holds the width in its low word and the height in its high word; layout runs only
        // when the client size changed, but the whole window repaints.
        TControl::SetBounds(Left(), Top(), LoWord(uintptr_t(m.LParam)), HiWord(uintptr_t(m.LParam)));
        if (ClientRect() != oldClient) Realign();
        InvalidateWindowRect({0, 0, Width(), Height()});
      }
      return;
    case WM_HELP:
      // A child passes help up to its parent; a top-level window uses the help context of its
      // form's ActiveControl, or its own when none is set, and a context of 0 asks for nothing.
      if (Parent()) {
        m.Result = SendMessage(Parent()->Handle(), WM_HELP, m.WParam, m.LParam);
      } else {
        TForm* form = GetParentForm(this);
        const TWinControl* focused = form ? form->ActiveControl() : nullptr;
        const int32_t context = focused ? focused->GetHelpContext() : GetHelpContext();
        if (context != 0) m.Result = Application.HelpContext(context) ? 1 : 0;
      }
      return;
    case CM_ENABLEDCHANGED:
      TControl::Dispatch(m);
      // After the base handling, a control that became disabled gives up the focus; the form
      // itself is never defocused here.
      if (!Enabled())
        if (TForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, false);
      return;
    case CM_VISIBLECHANGED:
      // A control being hidden gives up the focus before the base handling; a top-level window
      // then shows or hides its backend window.
      if (!Visible())
        if (TForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, false);
      TControl::Dispatch(m);
      if (!Parent()) UpdateShowing();
      return;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_SHOWHINTCHANGED: {
      TControl::Dispatch(m);
      const uint32_t notify = m.Msg == CM_FONTCHANGED    ? CM_PARENTFONTCHANGED
                              : m.Msg == CM_COLORCHANGED ? CM_PARENTCOLORCHANGED
                                                         : CM_PARENTSHOWHINTCHANGED;
      // Each child hears of its parent's font, color or hint change; the list is copied in case a
      // child changes it.
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(notify);
      return;
    }
    default:
      TControl::Dispatch(m);
  }
}

void TWinControl::WMKeyDown(TMessage& m) {
  const uint16_t vk = uint16_t(m.WParam);
  intptr_t mask = 0;
  // Tab, the arrows, Enter and Escape are dialog keys unless the control claims them through
  // CM_WANTSPECIALKEY or its WM_GETDLGCODE mask; the form gets them first as CM_DIALOGKEY, and a
  // non-zero answer uses up the key.
  switch (vk) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: break;
  }
  if (mask != 0 && Perform(CM_WANTSPECIALKEY, vk, m.LParam) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0) {
    if (TForm* form = GetParentForm(this); form && form->Perform(CM_DIALOGKEY, vk, m.LParam) != 0) {
      m.Result = 1;
      return;
    }
  }
  if (DoKeyDown(m)) {
    m.Result = 1;
    return;
  }
  // F1 nobody used asks for help, as the platform does, through the window's queue door so that
  // hooks see it.
  if (uint16_t(m.WParam) == VK_F1 && m.Msg == WM_KEYDOWN) SendMessage(Handle(), WM_HELP, 0, 0);
}

// With KeyPreview the form's handler sees the key first: clearing it stops the control's handler,
// and changing it hands the changed key on. The control's handler may also change or clear key;
// the final value goes back into WParam, and 0 means used up.
bool TWinControl::DoKeyDown(TMessage& m) {
  uint16_t key = uint16_t(m.WParam);
  const TShiftState shift = KeyDataToShiftState(m.LParam);
  TForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    if (static_cast<TWinControl*>(form)->DoKeyDown(m)) return true;
    key = uint16_t(m.WParam);
  }
  KeyDown(key, shift);
  m.WParam = key;
  return key == 0;
}

// Key releases follow the same preview and used-up rule as DoKeyDown.
bool TWinControl::DoKeyUp(TMessage& m) {
  uint16_t key = uint16_t(m.WParam);
  const TShiftState shift = KeyDataToShiftState(m.LParam);
  TForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    if (static_cast<TWinControl*>(form)->DoKeyUp(m)) return true;
    key = uint16_t(m.WParam);
  }
  KeyUp(key, shift);
  m.WParam = key;
  return key == 0;
}

void TWinControl::WMChar(TMessage& m) {
  if (m.Msg == WM_SYSCHAR) {
    // A WM_SYSCHAR goes to the form as CM_DIALOGCHAR first, and a non-zero answer uses it up.
    if (TForm* form = GetParentForm(this); form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0) {
      m.Result = 1;
      return;
    }
  }
  if (DoKeyPress(m)) m.Result = 1;
}

// Characters follow the same preview rule as keys; a character of 0 means used up.
bool TWinControl::DoKeyPress(TMessage& m) {
  char16_t ch = char16_t(m.WParam);
  TForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    if (static_cast<TWinControl*>(form)->DoKeyPress(m)) return true;
    ch = char16_t(m.WParam);
  }
  KeyPress(ch);
  m.WParam = ch;
  return ch == 0;
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) { FireEvent(OnKeyDown, this, key, shift); }
void TWinControl::KeyUp(uint16_t& key, TShiftState shift) { FireEvent(OnKeyUp, this, key, shift); }
void TWinControl::KeyPress(char16_t& key) { FireEvent(OnKeyPress, this, key); }

// Each child is offered the dialog key in turn until one takes it.
void TWinControl::DialogKey(TMessage& message) { Broadcast(message); }

void TWinControl::DoEnter() { FireEvent(OnEnter, this); }
void TWinControl::DoExit() { FireEvent(OnExit, this); }

void TWinControl::TextChanged() {
  TControl::TextChanged();
  // The caption of a top-level backend window follows Text.
  if (!Parent() && FBackendWindow) CurrentBackend().SetWindowCaption(FHandle, Text());
}

}  // namespace kv
