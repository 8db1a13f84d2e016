// TWinControl: a control with a window of its own. It holds children (their order is the z-order:
// later ones lie above), takes the keyboard focus, has a tab order among its siblings, a
// non-client area (a frame) around its client area, and a logical window handle through which the
// queue reaches it. A control without a parent is a top-level window: it keeps the region that
// needs painting and gets a window from the backend when it is shown.
//
// The handle. CreateParams describes the window, CreateWnd makes it (and CreateWindowHandle the
// window itself), DestroyWnd takes it away; RecreateWnd does both and keeps the control's state
// (text, bounds, children, focus). A descendant that keeps state in its window (a selection, an
// item index) saves it in DestroyWnd and restores it in CreateWnd, as RecreateWnd calls them.
//
// Keys. WM_KEYDOWN reaches the focused control: unless the control wants the key (WM_GETDLGCODE),
// Tab, the arrows, Enter and Escape first go to its form as CM_DIALOGKEY (Tab moves the focus,
// Enter and Escape reach the default and cancel buttons); then the form sees the key when it has
// KeyPreview, then the control's KeyDown. WM_CHAR goes the same way to KeyPress.
//
// The non-client area: WM_NCCALCSIZE answers the client rectangle inside the window (the base
// insets it by BorderWidth and, with WS_BORDER, one pixel), WM_NCPAINT paints the frame,
// WM_NCHITTEST answers HTCLIENT inside the client area and HTBORDER on the frame.
#pragma once

#include "platform/app/Windows.h"
#include "platform/backend/Backend.h"
#include "platform/controls/ChildIndex.h"
#include "platform/controls/Control.h"

#include <vector>

namespace kv {

class TCanvas;

// What CreateParams fills in before the window is made.
struct TCreateParams {
  String Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  TWindowHandle WndParent = 0;
  uint32_t WindowClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  String WinClassName;           // the platform's window class ("BUTTON", "msctls_trackbar32", ...)
  TWindowKind Kind = TWindowKind::Normal;
};

class TWinControl : public TControl, public TMessageHandler {
  KV_CLASS(TWinControl, TControl)
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // Children, in z-order (the first lies lowest).
  int ControlCount() const { return int(FControls.size()); }
  TControl* Controls(int index) const { return FControls.at(size_t(index)); }
  const std::vector<TControl*>& ControlList() const { return FControls; }
  // True when control lies inside this one at any depth.
  bool ContainsControl(const TControl* control) const;
  // The child under a client point: the topmost visible one (enabled unless allowDisabled);
  // with allLevels the deepest control inside children too. nullptr when none.
  TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = true, bool allLevels = false) const;
  // Nesting in resources: controls declared inside become children.
  bool AcceptsChild(const TComponent* child) const override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

  // The handle, made when missing.
  TWindowHandle Handle();
  bool HandleAllocated() const { return FHandle != 0; }
  void HandleNeeded() { Handle(); }
  // Destroys the window and makes it again, keeping the control's state.
  void RecreateWnd();
  // The handle of the top-level window that holds this control (made when missing).
  TWindowHandle TopLevelHandle();
  // The kind of window CreateParams asked for (pop-ups and hint windows take input while a modal
  // form runs; they never take the focus).
  TWindowKind WindowKind() const { return FWindowKind; }

  // Focus.
  // Visible and enabled up to its form, and on a form (or top-level itself).
  virtual bool CanFocus() const;
  bool Focused() const;
  // Gives the control the focus (EInvalidOperation when it cannot take it).
  virtual void SetFocus();
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value);
  // Position among the parent's windowed children in tab order; -1 without parent.
  int TabOrder() const;
  void SetTabOrder(int value);
  // This control's windowed children in tab order, each followed by its own list.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The control after (or before) current in the tab order that can take the focus (and has
  // TabStop when checkTabStop; is a direct child when checkParent); nullptr when none.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
  // Moves the focus to FindNextControl(current, ...), wrapping around.
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

  // Alignment: children with Align and Anchors are placed again whenever this control's client
  // size changes; DisableAlign/EnableAlign bracket many changes.
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  void Realign();
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int value);

  // A container that shows one child at a time (a notebook, a page control) brings that child
  // (a page, a tab sheet) to the front and answers true; the base shows every child already and
  // answers false. BringControlIntoView walks the parents through it.
  virtual bool ShowChildPage(TControl* page);

  // The non-client area.
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  // The window's frame around the client area: client rectangle inside the window rectangle.
  TRect ClientInWindow() const;

  // Painting.
  void Invalidate() override;
  void Repaint() override;
  // Paints the window, its frame and its children on canvas, whose origin is this window's
  // top-left corner; dirty (canvas coordinates) limits what is painted.
  void PaintWindowTree(TCanvas& canvas, const TRect& dirty);
  // Top-level windows: the parts waiting for the next paint (client coordinates).
  const std::vector<TRect>& UpdateRegion() const { return FUpdateRegion; }
  // Joins a rectangle of the top-level window's client area to its update region.
  void InvalidateWindowRect(const TRect& rect);
  // Top-level windows: paints the update region now (nothing when it is empty or not showing).
  void UpdateWindow();

  // TMessageHandler.
  void MainWndProc(TMessage& message) override;
  TComponent* HandlerComponent() override { return this; }

  void Dispatch(TMessage& message) override;
  void SetParent(TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;
  bool Showing() const override;
  void Loaded() override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  void BeforeDestruction() override;

  // The window's description; the base fills in WS_CHILD (with a parent) or WS_POPUP-less
  // overlapped style, WS_CLIPCHILDREN, WS_TABSTOP when TabStop, the caption and bounds.
  virtual void CreateParams(TCreateParams& params);
  // Makes the handle: CreateParams, then CreateWindowHandle. Descendants restore saved state after
  // calling the base.
  virtual void CreateWnd();
  // Registers the handle and, for a top-level window, asks the backend for a window.
  virtual void CreateWindowHandle(const TCreateParams& params);
  // Takes the handle away; descendants save what their window keeps before calling the base.
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  void CreateHandle();
  void DestroyHandle();

  // Keyboard.
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyUp(uint16_t& key, TShiftState shift);
  virtual void KeyPress(char16_t& key);
  // The form's key preview and the control's KeyDown; answers true when the key was used up.
  virtual bool DoKeyDown(TMessage& message);
  virtual bool DoKeyUp(TMessage& message);
  virtual bool DoKeyPress(TMessage& message);
  // CM_DIALOGKEY: the base passes it to each child until one answers non-zero.
  virtual void DialogKey(TMessage& message);
  // Focus arrives (CM_ENTER) or leaves (CM_EXIT): fire OnEnter and OnExit.
  virtual void DoEnter();
  virtual void DoExit();

  // Alignment of the children inside rect (the client rectangle after AdjustClientRect).
  virtual void AlignControls(TControl* control, TRect& rect);
  // The room children are aligned in; the base takes BorderWidth off the client rectangle.
  virtual void AdjustClientRect(TRect& rect) const;

  // Non-client messages.
  virtual void NCCalcSize(TRect& clientInWindow);
  virtual void NCPaint(TCanvas& canvas);
  virtual intptr_t NCHitTest(TPoint screenPos);
  // Paints the background of the client area (WM_ERASEBKGND): fills it with Color unless
  // the control is csOpaque.
  virtual void EraseBackground(TCanvas& canvas);
  // Paints the control's own client area (after the background, before the children).
  virtual void PaintWindow(TCanvas& canvas);
  // WM_TIMER for the control's timers.
  virtual void Timer(uintptr_t id);

  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // Top-level windows: shows or hides the backend window to match Showing.
  void UpdateShowing();
  // Passes a message to every child (Perform); stops at the first non-zero Result.
  void Broadcast(TMessage& message);
  // The window text as the window shows it changed (WM_SETTEXT).
  void TextChanged() override;

 private:
  friend class TControl;
  friend class TForm;
  void AlignList(TAlign align, TRect& rect);
  void ApplyAnchors(const TSize& oldClient);
  void PaintChildren(TCanvas& canvas, const TRect& clientDirty, TPoint clientOrigin);
  void PaintTopLevel();
  void WMKeyDown(TMessage& message);
  void WMChar(TMessage& message);
  void AddToRegion(const TRect& rect);

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  TChildIndex FChildIndex;            // used once the children are many
  std::vector<uint32_t> FNearby;      // the index's answer, reused
  TWindowHandle FHandle = 0;
  bool FBackendWindow = false;   // the backend made a window for it
  bool FBackendShown = false;
  bool FTabStop = false;
  TWindowKind FWindowKind = TWindowKind::Normal;
  int FAlignLevel = 0;
  bool FAligning = false;
  int FBorderWidth = 0;
  TSize FLastClientSize;
  std::vector<TRect> FUpdateRegion;
};

}  // namespace kv
