// TControl: the base of everything shown on a form. A control has a parent (a TWinControl), bounds
// in its parent's client coordinates, a caption, colours and a font it may take from its parent,
// a hint, a help context and a cursor; it hears the mouse and is painted on its parent's canvas.
//
// Messages. Everything that happens to a control arrives as a message: MainWndProc (guarded by the
// queue) calls WindowProc, which is WndProc unless somebody replaced it; WndProc handles the mouse
// bookkeeping and calls Dispatch, which hands each known message to its virtual handler (MouseDown,
// Click, the CM_ notifications, ...) and the rest to DefaultHandler. A descendant handles any message
// by overriding WndProc or Dispatch and calling the base for the rest. Perform sends a message to
// the control directly, without the queue and its hooks.
//
// Published properties (KV_REGISTER): Left, Top, Width, Height, Align, Anchors, Visible, Enabled,
// Cursor, Hint, ParentShowHint, ShowHint, HelpContext, ParentColor, Color, ParentFont, Font, and
// the mouse events. Caption and Text are published by the classes that show them.
#pragma once

#include "platform/app/Messages.h"
#include "platform/app/Windows.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/FontProps.h"
#include "platform/graphics/Font.h"

#include <memory>

namespace kv {

class TCanvas;
class TWinControl;
class TForm;

class TControl : public TComponent {
  KV_CLASS(TControl, TComponent)
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // The parent shows the control in its client area and frees it when the parent is freed (when
  // it also owns it) or drops it (when it does not). SetParent(nullptr) takes it off.
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return FParent != nullptr; }
  void SetParentComponent(TComponent* parent) override;

  // Bounds in the parent's client coordinates. Every change goes through SetBounds.
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
  // Moves and sizes the control; the parent realigns its children and both repaint.
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  // The client area in the control's own coordinates (0, 0 for controls without a frame).
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int value);
  void SetClientHeight(int value);
  // Where the client area's (0, 0) lies on the screen.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  // A point of this control's client area in the client coordinates of an ancestor (nullptr: the
  // top-level window).
  TPoint ClientToParent(TPoint p, const TWinControl* ancestor = nullptr) const;
  // Where the control's client (0, 0) lies inside its top-level window's client area.
  TPoint OffsetInTopLevel() const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors value);
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool value);

  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents up to a top-level window that is shown.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);
  // Enabled, and so are all its parents.
  bool IsEnabledInParents() const;

  // Caption and Text are one value (the window text).
  const String& Caption() const { return FText; }
  void SetCaption(const String& value) { SetText(value); }
  const String& Text() const { return FText; }
  virtual void SetText(const String& value);

  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  TFont& Font() { return *FFont; }
  const TFont& Font() const { return *FFont; }
  void SetFont(const TFont& value) { FFont->Assign(value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  // The font as a published object ("Font.Height" in resources).
  TFontProps* FontProps() const { return FFontProps.get(); }

  const String& Hint() const { return FHint; }
  void SetHint(const String& value) { FHint = value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool value);
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t value) { FHelpContext = value; }
  // The first non-zero HelpContext of the control and its parents; 0 when none has one.
  int32_t GetHelpContext() const;
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle value) { FControlStyle = value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState value) { FControlState = value; }

  // Messages.
  using TWndMethod = std::function<void(TMessage& message)>;
  // The procedure messages reach first; WndProc unless replaced (subclassing: keep the old value
  // and call it for what the replacement does not handle).
  TWndMethod WindowProc;
  // Sends a message to the control directly (no queue, no hooks) and answers its Result.
  intptr_t Perform(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);
  // The control's window procedure: mouse bookkeeping, then Dispatch.
  virtual void WndProc(TMessage& message);
  // Hands each message to its handler; unknown ones go to DefaultHandler.
  virtual void Dispatch(TMessage& message);
  // What happens to a message nobody handled: WM_GETTEXT and friends, Result 0 for the rest.
  virtual void DefaultHandler(TMessage& message);

  // Painting. Invalidate marks the control for the next paint pass; Repaint paints at once when
  // the control is showing; Update paints what is pending.
  virtual void Invalidate();
  void InvalidateRect(const TRect& rect);
  virtual void Repaint();
  void Update();
  void Refresh() { Repaint(); }
  // Paints the control (not its children) on the canvas, whose origin is the control's top-left
  // corner and whose clip is the part to paint: WM_PAINT with WParam pointing to the canvas.
  void PaintTo(TCanvas& canvas);

  void BringToFront();
  void SendToBack();

  // Mouse input and actions.
  virtual void Click();
  virtual void DblClick();
  // The mouse wheel: OnMouseWheel first; answers whether it was handled.
  virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnResize;

  void Loaded() override;
  void SetName(const String& newName) override;

  // True while the control is being freed (its csDestroying is set).
  bool Destroying() const { return IsDestroying(); }
  // Whether the control is a TWinControl, a TForm: answered without a dynamic_cast, since the
  // paths of every message and every paint ask.
  bool IsWindowed() const { return FIsWindowed; }
  bool IsForm() const { return FIsForm; }

 protected:
  void BeforeDestruction() override;
  // Handlers Dispatch calls. The base versions fire the matching events.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  // Called after the bounds changed; fires OnResize.
  virtual void Resize();
  // AutoSize: the size the control wants (width and height come in as the current ones); answer
  // false to keep the current size. The base keeps it.
  virtual bool CanAutoSize(int& newWidth, int& newHeight);
  // Applies AutoSize now (when on).
  virtual void AdjustSize();
  // Asks the parent to realign its children.
  virtual void RequestAlign();
  // Notifications (CM_...). The base versions repaint and pass the change on to children.
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  virtual void TextChanged();
  virtual void FontChanged();
  virtual void ColorChanged();
  // The parent's font, colour or show-hint changed (only reaches controls that follow the parent).
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  virtual void ParentShowHintChanged();
  // CM_HINTSHOW: the hint about to be shown; answer non-zero (Result) to refuse it.
  virtual void HintShow(TMessage& message);
  // Paints the control; WM_PAINT of a graphic control calls it with the canvas set up.
  virtual void PaintControl(TCanvas& canvas);
  // The window text as WM_GETTEXT answers it.
  virtual String GetText() const { return FText; }

  // Bounds as stored, for descendants that must set them without realignment (alignment itself).
  void UpdateBoundsRect(const TRect& r);
  // Remembers the distances to the parent's edges that anchors keep.
  void UpdateAnchorRules();

  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState FControlState;

 private:
  friend class TWinControl;
  friend class TForm;
  friend class TMouseRouter;
  void WMMouse(TMessage& message);
  void FontChangedByUser();
  void SetParentFontFrom();
  void SetParentColorFrom();

  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors = DefaultAnchors;
  // Anchor rules: the bounds and the parent's client size when the rules were taken; a resize of
  // the parent places the control again from these.
  TRect FAnchorBounds;
  TSize FAnchorParentSize;
  bool FAutoSize = false;
  bool FVisible = true;
  bool FEnabled = true;
  String FText;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TFontProps> FFontProps;
  bool FParentFont = true;
  bool FSettingParentFont = false;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  int32_t FHelpContext = 0;
  TCursor FCursor = crDefault;
  bool FIsWindowed = false;
  bool FIsForm = false;
};

// The form holding the control: the outermost one (a form embedded in a panel belongs to the
// form around it); nullptr when the control is on no form.
TForm* GetParentForm(const TControl* control);
// The top-level window holding the control (the control itself when it has no parent).
TControl* GetTopLevel(const TControl* control);

}  // namespace kv
