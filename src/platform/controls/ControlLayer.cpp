// The control layer's side of the application: mouse routing with capture and enter/leave, the
// hint manager, modal forms, and the focus seam of the lower layers.
#include "platform/app/Application.h"
#include "platform/app/Focus.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/app/Timers.h"
#include "platform/app/Windows.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/controls/Form.h"
#include "platform/controls/HintWindow.h"

#include <algorithm>
#include <memory>

namespace kv {

namespace {

constexpr uintptr_t HintShowTimer = 1;
constexpr uintptr_t HintHideTimer = 2;

// The short part of a two-part hint ("short|long").
String ShortHint(const String& hint) {
  const size_t bar = hint.find(u'|');
  return bar == String::npos ? hint : hint.substr(0, bar);
}
String LongHint(const String& hint) {
  const size_t bar = hint.find(u'|');
  return bar == String::npos ? hint : hint.substr(bar + 1);
}

class TControlLayerImpl;

struct TLayerState {
  TControl* Capture = nullptr;
  TControl* MouseControl = nullptr;   // the control under the mouse
  TControl* HintControl = nullptr;    // the control the hint timer or the hint is for
  THintWindow* HintWindow = nullptr;
  TWinControl* Popup = nullptr;       // the pop-up under the grab
  std::vector<TForm*> Modal;          // innermost last
  bool Installed = false;
};

TLayerState& State() {
  static TLayerState state;
  return state;
}

// A window of the layer's own: it receives the hint timers.
class TLayerWindow : public TMessageHandler {
 public:
  TWindowHandle Handle() {
    if (!FHandle || !IsWindow(FHandle)) FHandle = RegisterWindow(this);
    return FHandle;
  }
  void MainWndProc(TMessage& message) override;

 private:
  TWindowHandle FHandle = 0;
};

TLayerWindow& LayerWindow() {
  static TLayerWindow window;
  return window;
}

void HideHintWindow() {
  TLayerState& s = State();
  KillTimer(LayerWindow().Handle(), HintHideTimer);
  if (s.HintWindow && s.HintWindow->Active()) s.HintWindow->ReleaseHandle();
}

class TControlLayerImpl : public TControlLayer {
 public:
  void ShowMainForm(TForm* form) override { form->Show(); }

  void ActivateHint(TPoint cursorPos) override {
    TLayerState& s = State();
    KillTimer(LayerWindow().Handle(), HintShowTimer);
    TControl* control = s.HintControl;
    while (control && !control->ShowHint()) control = control->Parent();
    if (!control || !Application.ShowHint() || control->Hint().empty()) {
      HideHintWindow();
      return;
    }
    THintInfo info;
    info.HintControl = control;
    info.HintWindowClass = Application.HintWindowClass ? Application.HintWindowClass : &THintWindow::StaticClass();
    info.HintPos = {cursorPos.X, cursorPos.Y + 20};
    info.HintMaxWidth = Screen.Width();
    info.HintColor = Application.HintColor;
    info.CursorRect = control->ClientRect();
    info.CursorPos = control->ScreenToClient(cursorPos);
    info.HintStr = ShortHint(control->Hint());
    bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info)) == 0;
    if (canShow && Application.OnShowHint) FireEvent(Application.OnShowHint, info.HintStr, canShow, info);
    if (!canShow || info.HintStr.empty()) {
      HideHintWindow();
      return;
    }
    if (s.HintWindow && &s.HintWindow->ClassType() != info.HintWindowClass) {
      THintWindow* old = s.HintWindow;
      s.HintWindow = nullptr;
      delete old;
    }
    if (!s.HintWindow) {
      TObject* made = info.HintWindowClass->Create(nullptr);
      s.HintWindow = dynamic_cast<THintWindow*>(made);
      if (!s.HintWindow) {
        delete made;
        return;
      }
    }
    s.HintWindow->SetColor(info.HintColor);
    TRect r = s.HintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    r = OffsetRect(r, info.HintPos.X, info.HintPos.Y);
    s.HintWindow->ActivateHintData(r, info.HintStr, info.HintData);
    const int hide = info.HideTimeout > 0 ? info.HideTimeout : Application.HintHidePause;
    SetTimer(LayerWindow().Handle(), HintHideTimer, uint32_t(hide));
  }

  void CancelHint() override {
    TLayerState& s = State();
    KillTimer(LayerWindow().Handle(), HintShowTimer);
    HideHintWindow();
    s.HintControl = nullptr;
  }

  bool HintShowing() const override { return State().HintWindow && State().HintWindow->Active(); }

  void Terminating() override {
    for (TForm* f : State().Modal) f->SetModalResult(mrCancel);
  }
};

TControlLayerImpl& Layer() {
  static TControlLayerImpl layer;
  return layer;
}

void TLayerWindow::MainWndProc(TMessage& message) {
  if (message.Msg != WM_TIMER) return;
  if (message.WParam == HintShowTimer)
    Application.ActivateHint(GetCursorPos());
  else if (message.WParam == HintHideTimer)
    HideHintWindow();
}

// The mouse moved onto control: enter/leave, the application's long hint and the hint timer.
void TrackMouseControl(TControl* control) {
  TLayerState& s = State();
  if (control == s.MouseControl) return;
  TControl* old = s.MouseControl;
  s.MouseControl = control;
  if (old) old->Perform(CM_MOUSELEAVE);
  if (control && s.MouseControl == control) control->Perform(CM_MOUSEENTER);
  Application.SetHint(control ? LongHint(control->Hint()) : String());
  // The cursor of the control under the mouse (the first one up the parents that has its own),
  // unless the screen shows one over everything.
  TCursor shape = crDefault;
  for (TControl* c = control; c && shape == crDefault; c = c->Parent()) shape = c->Cursor();
  if (Screen.Cursor() == crDefault) {
    SetCurrentCursorShape(shape);
    CurrentBackend().SetCursorShape(shape);
  }
  // The hint follows the control under the mouse; a hint already up makes the next one quick.
  const bool showing = Layer().HintShowing();
  HideHintWindow();
  KillTimer(LayerWindow().Handle(), HintShowTimer);
  s.HintControl = control;
  if (control && Application.ShowHint()) {
    const int pause = showing ? Application.HintShortPause : Application.HintPause;
    SetTimer(LayerWindow().Handle(), HintShowTimer, uint32_t(std::max(pause, 0)));
  }
}

}  // namespace

namespace controls_internal {

void ControlGoing(TControl* control) {
  TLayerState& s = State();
  if (s.Capture == control) {
    s.Capture = nullptr;
    ReleaseCapture();
  }
  if (s.MouseControl == control) s.MouseControl = nullptr;
  if (s.HintControl == control) Layer().CancelHint();
  if (s.HintWindow == control) s.HintWindow = nullptr;
  if (s.Popup == control) s.Popup = nullptr;
  if (static_cast<TControl*>(Screen.ActiveControl()) == control) Screen.SetActiveControl(nullptr);
}

TControl* CaptureControl() { return State().Capture; }

void SetCaptureControl(TControl* control) {
  TLayerState& s = State();
  if (s.Capture == control) return;
  s.Capture = control;
  if (!control) {
    ReleaseCapture();
    return;
  }
  if (auto* top = dynamic_cast<TWinControl*>(GetTopLevel(control))) SetCapture(top->Handle());
}

TWinControl* GrabbingPopup() { return State().Popup; }
void PopupShown(TWinControl* popup) { State().Popup = popup; }
void PopupHidden(TWinControl* popup) {
  if (State().Popup == popup) State().Popup = nullptr;
}

bool DismissPopup(TWinControl* topLevel, const TMessage& m) {
  TLayerState& s = State();
  TWinControl* popup = s.Popup;
  if (!popup) return false;
  const bool client = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_MBUTTONDOWN ||
                      m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK;
  const bool frame = m.Msg == WM_NCLBUTTONDOWN || m.Msg == WM_NCRBUTTONDOWN || m.Msg == WM_NCMBUTTONDOWN ||
                     m.Msg == WM_NCLBUTTONDBLCLK || m.Msg == WM_NCRBUTTONDBLCLK || m.Msg == WM_NCMBUTTONDBLCLK;
  if (!client && !frame) return false;
  // Under the grab a press outside comes to the pop-up with a point outside its window; a press on
  // another of our windows comes to that window (the grab lets our own windows see their events).
  if (topLevel == popup && (frame || PtInRect(Rect(0, 0, popup->Width(), popup->Height()), LParamToPoint(m.LParam))))
    return false;
  // The pop-up closes itself on WM_CANCELMODE (a combo box rolls up, a menu fires OnClose); one
  // that does not, or whose handler throws, is still hidden so that the grab is given back.
  try {
    popup->Perform(WM_CANCELMODE, 0, 0);
  } catch (...) {
    if (s.Popup == popup) popup->Hide();
    throw;
  }
  if (s.Popup == popup) popup->Hide();
  return true;
}

void PushModal(TForm* form) { State().Modal.push_back(form); }
void PopModal(TForm* form) { std::erase(State().Modal, form); }
TForm* TopModal() { return State().Modal.empty() ? nullptr : State().Modal.back(); }
bool IsModal(const TForm* form) {
  const auto& m = State().Modal;
  return std::find(m.begin(), m.end(), form) != m.end();
}
std::vector<TForm*> ModalForms() { return {State().Modal.rbegin(), State().Modal.rend()}; }

bool InputAllowed(TControl* control, uint32_t msg) {
  const bool input = IsMouseMessage(msg) ? msg != WM_MOUSEMOVE && msg != WM_NCMOUSEMOVE
                                         : IsKeyMessage(msg);
  if (!input) return true;
  TForm* modal = TopModal();
  if (!modal) return true;
  TControl* topControl = GetTopLevel(control);
  if (!topControl->IsWindowed() || topControl == modal) return true;
  auto* top = static_cast<TWinControl*>(topControl);
  // Pop-ups and hint windows opened over the modal form take their input.
  return top->WindowKind() == TWindowKind::Popup || top->WindowKind() == TWindowKind::Tooltip;
}

void RouteMouse(TWinControl* topLevel, TMessage& m) {
  TLayerState& s = State();
  if (m.Msg == WM_MOUSEWHEEL) {
    const TPoint screen = LParamToPoint(m.LParam);
    const TPoint p = topLevel->ScreenToClient(screen);
    TControl* target = topLevel->ControlAtPos(p, false, true, true);
    for (TControl* c = target ? target : topLevel; c; c = c->Parent())
      if (c->Perform(CM_MOUSEWHEEL, m.WParam, m.LParam) != 0) {
        m.Result = 1;
        return;
      }
    return;
  }
  if (m.Msg >= WM_NCMOUSEMOVE && m.Msg <= WM_NCMBUTTONDBLCLK) return;
  // The point comes in the window's coordinates (its frame included).
  const TPoint p = LParamToPoint(m.LParam);
  const TPoint inset = topLevel->OffsetInTopLevel();
  const TPoint client{p.X - inset.X, p.Y - inset.Y};
  TControl* target = s.Capture && GetTopLevel(s.Capture) == topLevel ? s.Capture : nullptr;
  if (!target) {
    target = topLevel->ControlAtPos(client, true, true, true);
    if (!target && PtInRect(topLevel->ClientRect(), client)) target = topLevel;
  }
  if (m.Msg == WM_MOUSEMOVE && !s.Capture) TrackMouseControl(target);
  if (!target) return;
  // Disabled controls (or those inside a disabled parent) hear nothing.
  if (!target->IsEnabledInParents()) return;
  const bool down = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_MBUTTONDOWN ||
                    m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK;
  const bool up = m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONUP || m.Msg == WM_MBUTTONUP;
  if (down) {
    Application.CancelHint();
    if (target->ControlStyle().Contains(csCaptureMouse)) SetCaptureControl(target);
    // A press in a windowed control gives it the focus, as the platform's window would take it.
    if (auto* w = dynamic_cast<TWinControl*>(target); w && w != topLevel && w->TabStop() && w->CanFocus()) w->SetFocus();
  }
  // The capture goes before the release is delivered: a handler that throws cannot keep it.
  if (up && (m.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && s.Capture) SetCaptureControl(nullptr);
  const TPoint offset = target->OffsetInTopLevel();
  const TPoint local{p.X - offset.X, p.Y - offset.Y};
  m.Result = target->Perform(m.Msg, m.WParam, PointToLParam(local));
}

void InstallControlLayer() {
  TLayerState& s = State();
  if (s.Installed) return;
  s.Installed = true;
  SetControlLayer(&Layer());
  if (!Application.HintWindowClass) Application.HintWindowClass = &THintWindow::StaticClass();
  TFocusHooks hooks;
  hooks.GetFocus = []() -> TWindowHandle {
    TWinControl* c = Screen.ActiveControl();
    return c ? c->Handle() : 0;
  };
  hooks.SetFocus = [](TWindowHandle window) {
    TMessageHandler* h = FindWindowHandler(window);
    auto* c = h ? dynamic_cast<TWinControl*>(h->HandlerComponent()) : nullptr;
    if (c && c->CanFocus()) c->SetFocus();
  };
  SetFocusHooks(std::move(hooks));
  // A form whose modal loop still runs (or whose owner is asked to go) stays until its loop ends:
  // the loop's frames are still on the stack.
  SetReleaseGuard([](TComponent* component) {
    for (TForm* f : State().Modal)
      for (TComponent* c = f; c; c = c->Owner())
        if (c == component) return false;
    return true;
  });
}

}  // namespace controls_internal

}  // namespace kv
