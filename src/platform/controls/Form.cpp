/*
 * Implements the form: its published properties, loading from a resource followed by OnCreate,
 * showing and centring, activation, moving focus among its controls, dialog keys, closing, and the
 * modal loop. A form with a parent hands activation and focus calls to the form that GetParentForm
 * returns for it. Activation travels as a WM_ACTIVATE message, which Dispatch turns into
 * SetActive; SetActive records the form with Screen and focuses a control. ShowModal pushes the
 * form on the modal stack and pumps messages until a result is set and the close events agree.
 */
#include "platform/controls/Form.h"

#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/app/Timers.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/resources/ComponentResource.h"

#include <algorithm>

namespace kv {

// ClientWidth and ClientHeight are never written out, and Color is written only while ParentColor
// is off.
KV_REGISTER(TForm) {
  P.String(u"Caption", &TForm::Caption, &TForm::SetCaption).Default(u"");
  P.Integer(u"ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth).Stored(false);
  P.Integer(u"ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight).Stored(false);
  P.Boolean(u"Visible", &TForm::Visible, &TForm::SetVisible).Default(false);
  P.Boolean(u"ParentColor", &TForm::ParentColor, &TForm::SetParentColor).Default(false);
  P.Integer(u"Color", &TForm::Color, &TForm::SetColor)
      .Default(clBtnFace)
      .Idents(ColorIdents())
      .Stored([](const TForm& f) { return !f.ParentColor(); });
  P.Boolean(u"ParentFont", &TForm::ParentFont, &TForm::SetParentFont).Default(false);
  P.Boolean(u"KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false);
  P.Enum(u"BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).Default(bsSizeable);
  P.Enum(u"Position", &TForm::Position, &TForm::SetPosition).Default(poDesigned);
  // ActiveControl is bound to the field itself, so a resource sets FActiveControl without
  // SetActiveControl's checks.
  P.Component(u"ActiveControl", &TForm::FActiveControl);
  P.Event(u"OnCreate", &TForm::OnCreate);
  P.Event(u"OnDestroy", &TForm::OnDestroy);
  P.Event(u"OnShow", &TForm::OnShow);
  P.Event(u"OnHide", &TForm::OnHide);
  P.Event(u"OnActivate", &TForm::OnActivate);
  P.Event(u"OnDeactivate", &TForm::OnDeactivate);
  P.Event(u"OnPaint", &TForm::OnPaint);
  P.Event(u"OnClose", &TForm::OnClose);
  P.Event(u"OnCloseQuery", &TForm::OnCloseQuery);
}

// The style set replaces the inherited one. The form starts hidden at 0,0 with a size of 320 by
// 240, and it is listed with Screen and as a global root before any resource is read.
TForm::TForm(TComponent* owner) : TCustomControl(owner) {
  FIsForm = true;
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  Screen.AddForm(this);
  RegisterGlobalRoot(this);
}

TForm::~TForm() {
  // OnDestroy runs here only if BeforeDestruction did not fire it. The modal stack, Screen and the
  // main form are cleared here too, for a form freed without BeforeDestruction.
  if (!FDestroyFired) {
    Destroying();
    DoDestroy();
  }
  controls_internal::PopModal(this);
  Screen.RemoveForm(this);
  if (Application.MainForm() == this) Application.SetMainForm(nullptr);
  FIsForm = false;
}

void TForm::BeforeDestruction() {
  Destroying();
  DoDestroy();
  // Deactivating first clears Screen's active form and fires OnDeactivate while the form is still
  // whole.
  if (FActive) Deactivate();
  controls_internal::PopModal(this);
  Screen.RemoveForm(this);
  if (Application.MainForm() == this) Application.SetMainForm(nullptr);
  TCustomControl::BeforeDestruction();
}

void TForm::DoCreate() { FireEvent(OnCreate, this); }

void TForm::DoDestroy() {
  // This guard means the two destruction paths never fire OnDestroy twice.
  if (FDestroyFired) return;
  FDestroyFired = true;
  try {
    FireEvent(OnDestroy, this);
  } catch (...) {
    // An exception from OnDestroy is reported rather than thrown, so the destruction goes on.
    Application.HandleException(this);
  }
}

void TForm::LoadFromText(StringView text, const String& fileName) {
  ReadComponentResource(*this, text, fileName);
  DoCreate();
}

void TForm::LoadFromUtf8(std::string_view utf8, const String& fileName) {
  ReadComponentResourceUtf8(*this, utf8, fileName);
  DoCreate();
}

void TForm::LoadFromFile(const String& path) {
  ReadComponentResourceFile(*this, path);
  DoCreate();
}

void TForm::LoadFromResource(StringView name) {
  ReadComponentResourceNamed(*this, name);
  DoCreate();
}

// Showing ----------------------------------------------------------------------------------------

void TForm::Show() {
  // Only a top-level form is activated; a form with a parent just becomes visible.
  SetVisible(true);
  if (!Parent()) Activate();
}

void TForm::Hide() { SetVisible(false); }

void TForm::VisibleChanged() {
  TCustomControl::VisibleChanged();
  if (Visible()) {
    // Placement comes before OnShow, so OnShow sees the final bounds.
    PlaceOnScreen();
    DoShow();
  } else {
    if (FActive) Deactivate();
    DoHide();
    // The input goes back to the form that had it before: the innermost modal form, else the
    // last visible form.
    if (!Parent() && !Screen.ActiveForm() && !IsDestroying()) {
      TForm* next = controls_internal::TopModal();
      // When no other modal form is on top, this loop keeps the last matching form in Screen's
      // list, not the first one.
      if (!next || next == this)
        for (TForm* f : Screen.FormList())
          if (f != this && f->Visible() && !f->Parent() && f->WindowKind() == TWindowKind::Normal) next = f;
      if (next && next != this && next->Visible()) next->Activate();
    }
  }
}

void TForm::PlaceOnScreen() {
  // Only the four centring positions move the form. Every other position, and any form with a
  // parent, keeps its bounds.
  if (Parent() || (FPosition != poScreenCenter && FPosition != poDesktopCenter && FPosition != poMainFormCenter &&
                   FPosition != poOwnerFormCenter))
    return;
  TRect area = Screen.WorkAreaRect();
  if (FPosition == poMainFormCenter || FPosition == poOwnerFormCenter) {
    const TForm* center = FPosition == poMainFormCenter ? Application.MainForm() : dynamic_cast<TForm*>(Owner());
    // The main form or owner form is the centre only when it is visible and is not this form;
    // otherwise the work area is used.
    if (center && center != this && center->Visible()) area = center->BoundsRect();
  }
  // For example, a 1920x1040 work area at 0,0 and a 320x240 form give a left of (1920-320)/2 = 800
  // and a top of (1040-240)/2 = 400.
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
}

void TForm::DoShow() { FireEvent(OnShow, this); }
void TForm::DoHide() { FireEvent(OnHide, this); }
void TForm::DoClose(TCloseAction& action) { FireEvent(OnClose, this, action); }

void TForm::SetParent(TWinControl* parent) {
  // A form that becomes a child gives up activation first, because SetActive ignores forms with a
  // parent.
  if (parent && FActive) Deactivate();
  TCustomControl::SetParent(parent);
}

bool TForm::CanFocus() const {
  // A top-level form can take the focus whenever it is visible and enabled.
  if (!Parent()) return Visible() && Enabled();
  return TCustomControl::CanFocus();
}

void TForm::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (Parent()) return;
  // The window kind follows the modal level when the handle is made. ShowModal raises the level
  // before Show, so a window made while the form is modal is a dialog.
  params.Kind = FModalLevel > 0 ? TWindowKind::Dialog : TWindowKind::Normal;
  // WS_CHILD is dropped and a caption and system menu are added; bsNone takes the caption and menu
  // away again below.
  params.Style = (params.Style & ~WS_CHILD) | WS_CAPTION | WS_SYSMENU;
  if (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin) params.Style |= WS_THICKFRAME;
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) params.ExStyle |= WS_EX_TOOLWINDOW;
  if (FBorderStyle == bsNone) params.Style &= ~(WS_CAPTION | WS_SYSMENU);
  // Every other form gets the main form's window as its WndParent, provided that window exists.
  if (const TForm* main = Application.MainForm(); main && main != this && main->HandleAllocated())
    params.WndParent = const_cast<TForm*>(main)->Handle();
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  // The border is part of the window styles, so a change has to recreate the window.
  RecreateWnd();
}

void TForm::SetClientSize(int width, int height) {
  SetClientWidth(width);
  SetClientHeight(height);
}

void TForm::TextChanged() { TCustomControl::TextChanged(); }

void TForm::Paint() { FireEvent(OnPaint, this); }

// Activation and focus ---------------------------------------------------------------------------

void TForm::Activate() {
  if (Parent()) {
    if (TForm* outer = GetParentForm(this); outer && outer != this) outer->Activate();
    return;
  }
  if (FActive || !Visible()) return;
  // Through the window's door, so that call-window-procedure hooks see the activation (a pop-up
  // list closes when its form loses it).
  SendMessage(Handle(), WM_ACTIVATE, WA_ACTIVE);
}

void TForm::Deactivate() {
  if (!FActive) return;
  // Without a handle there is no window to send a message to, so the state is changed directly.
  if (HandleAllocated())
    SendMessage(Handle(), WM_ACTIVATE, WA_INACTIVE);
  else
    SetActive(false);
}

void TForm::SetActive(bool active) {
  if (active == FActive) return;
  if (!active) {
    FActive = false;
    // Screen's active form and control are cleared only when this form still holds them.
    if (Screen.ActiveForm() == this) {
      Screen.SetActiveForm(nullptr);
      Screen.SetActiveControl(nullptr);
    }
    FireEvent(OnDeactivate, this);
    return;
  }
  // A form with a parent, or a hidden form, cannot become active, and FActive stays false.
  if (Parent() || !Visible()) return;
  // The previous form is deactivated first, so its OnDeactivate fires before this form's
  // OnActivate.
  if (TForm* previous = Screen.ActiveForm(); previous && previous != this) previous->Deactivate();
  FActive = true;
  Screen.SetActiveForm(this);
  CurrentBackend().ActivateWindow(Handle());
  TWinControl* target = FActiveControl;
  // The remembered control is used if it can still take the focus; otherwise FindNextControl picks
  // one, starting from no control.
  if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true, false);
  // Clearing the record means SetFocusedControl sees no old control, so it sends no exit or
  // kill-focus messages; with no target, it returns at once.
  FActiveControl = nullptr;
  SetFocusedControl(target);
  FireEvent(OnActivate, this);
}

void TForm::SetActiveControl(TWinControl* control) {
  if (Parent()) {
    if (TForm* outer = GetParentForm(this); outer && outer != this) outer->SetActiveControl(control);
    return;
  }
  // A control outside the form, or the form itself, is ignored; nullptr clears the choice.
  if (control && (!ContainsControl(control) || control == this)) return;
  // An inactive form only remembers the control for its next activation.
  if (FActive)
    SetFocusedControl(control);
  else
    FActiveControl = control;
}

bool TForm::SetFocusedControl(TWinControl* target) {
  if (Parent()) {
    TForm* outer = GetParentForm(this);
    return outer && outer != this ? outer->SetFocusedControl(target) : false;
  }
  // Focusing the form itself means that no control has the focus.
  if (target == this) target = nullptr;
  // Each call takes a new serial. A nested call made from a handler below raises the serial, so
  // this call sees the mismatch, stops, and leaves the nested call's outcome in place.
  const uint64_t serial = ++FFocusSerial;
  if (!FActive) {
    FActiveControl = target;
    return true;
  }
  TWinControl* old = FActiveControl;
  if (old == target) return true;
  if (target && (!ContainsControl(target) || !target->CanFocus())) return false;

  // The deepest container holding both the old and the new control.
  TWinControl* common = this;
  // The walk goes up the old control's parents to the first one that contains the target. For
  // example, with Edit1 in Panel1 moving to Edit2 in Panel1, Panel1 is common, so only Edit1 gets
  // CM_EXIT and only Edit2 gets CM_ENTER.
  for (TWinControl* a = old; a; a = a->Parent())
    if (!target || a->ContainsControl(target)) {
      common = a;
      break;
    }
  // With no target, the walk above stops at the old control itself. Resetting common to the form
  // makes every container up to the form get CM_EXIT.
  if (!target) common = this;

  // Exits first, innermost first; an exception from OnExit keeps the focus where it was.
  for (TWinControl* c = old; c && c != common; c = c->Parent()) {
    c->Perform(CM_EXIT);
    if (FFocusSerial != serial) return false;
  }
  // The record changes before WM_KILLFOCUS, so the old control's handler already sees the new
  // focused control.
  FActiveControl = target;
  if (old) old->Perform(WM_KILLFOCUS, target ? uintptr_t(target->Handle()) : 0);
  if (FFocusSerial != serial) return false;
  std::vector<TWinControl*> chain;
  for (TWinControl* c = target; c && c != common; c = c->Parent()) chain.push_back(c);
  // CM_ENTER goes outermost first, the reverse order of the exits.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->Perform(CM_ENTER);
    if (FFocusSerial != serial) return false;
  }
  if (target) target->Perform(WM_SETFOCUS, old ? uintptr_t(old->Handle()) : 0);
  // With no target, the form itself becomes Screen's active control.
  Screen.SetActiveControl(target ? target : this);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(target));
  return true;
}

void TForm::DefocusControl(TWinControl* control, bool moveToParent) {
  if (Parent()) {
    if (TForm* outer = GetParentForm(this); outer && outer != this) outer->DefocusControl(control, moveToParent);
    return;
  }
  TWinControl* active = FActiveControl;
  // Nothing happens unless control contains the focused control.
  if (!active || !control->ContainsControl(active)) return;
  TWinControl* to = moveToParent ? control->Parent() : nullptr;
  // The parent takes the focus only if it is not the form and can take the focus; otherwise nobody
  // gets it.
  if (to == this || (to && !to->CanFocus())) to = nullptr;
  // An inactive or dying form, or a dying control, gets no focus messages; only the record and
  // Screen's active control are updated.
  if (!FActive || IsDestroying() || control->IsDestroying()) {
    FActiveControl = to;
    if (Screen.ActiveControl() == active) Screen.SetActiveControl(FActive ? (to ? to : this) : nullptr);
    return;
  }
  // If the move is refused or overtaken, the record is still moved off the control.
  if (!SetFocusedControl(to)) FActiveControl = to;
}

// Keys -------------------------------------------------------------------------------------------

void TForm::DialogKey(TMessage& m) {
  // Only CM_DIALOGKEY without Alt is handled here. Tab without Ctrl moves through the tab order,
  // and Shift reverses the direction.
  if (m.Msg == CM_DIALOGKEY && GetKeyState(VK_MENU) >= 0) {
    const uint16_t vk = uint16_t(m.WParam);
    if (vk == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
      SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
      m.Result = 1;
      return;
    }
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN) {
      // Arrow keys move among the siblings of the focused control, with right and down going
      // forwards. With no focused control, or one without a parent, the key goes to the base.
      if (TWinControl* active = FActiveControl; active && active->Parent()) {
        active->Parent()->SelectNext(active, vk == VK_RIGHT || vk == VK_DOWN, false);
        m.Result = 1;
        return;
      }
    }
  }
  TCustomControl::DialogKey(m);
}

void TForm::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case CM_RELEASE:
      ReleaseLater(this);
      return;
    case WM_ACTIVATE:
      // Any activation code other than WA_INACTIVE activates the form.
      SetActive(LoWord(m.WParam) != WA_INACTIVE);
      return;
    default:
      TCustomControl::Dispatch(m);
  }
}

// Closing and modal loops ------------------------------------------------------------------------

bool TForm::CloseQuery() {
  bool canClose = true;
  FireEvent(OnCloseQuery, this, canClose);
  if (!canClose) return false;
  // The list is copied so that handlers which add or remove controls cannot disturb the walk. The
  // first child form that refuses stops the close.
  for (TControl* c : std::vector<TControl*>(ControlList()))
    if (auto* f = dynamic_cast<TForm*>(c); f && !f->CloseQuery()) return false;
  return true;
}

void TForm::Close() {
  // FClosing blocks a re-entrant Close from the close events, and the struct below resets it on
  // every way out.
  if (FClosing) return;
  // A modal form is not closed here; it gets a result, and its modal loop runs the close events.
  if (FModalLevel > 0) {
    FModalResult = mrCancel;
    return;
  }
  FClosing = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FClosing};
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // The forms running modal over this one end first, innermost first, as their loops unwind.
  EndModalsAbove();
  // Closing the main form ends the application, whatever the form itself does next.
  if (this == Application.MainForm()) Application.Terminate();
  if (action == caFree)
    Release();
  else
    Hide();
}

void TForm::Release() {
  // The form is hidden now, and freeing it is left to ReleaseLater instead of happening inside
  // this call.
  Hide();
  ReleaseLater(this);
}

void TForm::EndModalsAbove() {
  // ModalForms lists the innermost form first, so every form pushed after this one gets mrCancel,
  // and each loop sees it on its next turn.
  for (TForm* f : controls_internal::ModalForms()) {
    if (f == this) break;
    f->FModalResult = mrCancel;
  }
}

TModalResult TForm::ShowModal() {
  // A form that is already visible, disabled, already modal or parented cannot run a modal loop.
  if (Visible() || !Enabled() || FModalLevel > 0 || Parent())
    throw EInvalidOperation(u"Cannot make a visible window modal");
  // self reads as null once the form is freed, and the loop checks it after each step that can run
  // handlers.
  TComponentRef<TForm> self;
  self = this;
  TForm* previous = Screen.ActiveForm();
  controls_internal::PushModal(this);
  ++FModalLevel;
  FModalResult = mrNone;
  TModalResult result = mrCancel;
  // Takes the form out of the modal state on every way out, also when the form is freed.
  struct TModalExit {
    TComponentRef<TForm>& Self;
    TComponentRef<TForm> PreviousRef{nullptr};
    // This undoes PushModal and the level and hides the form. Then, if no form took over, it
    // reactivates the form that was active before.
    ~TModalExit() {
      if (TForm* f = Self.Get()) {
        controls_internal::PopModal(f);
        --f->FModalLevel;
        try {
          f->Hide();
        } catch (...) {
          Application.HandleException(f);
        }
      }
      if (TForm* p = PreviousRef.Get(); p && p->Visible() && !Screen.ActiveForm()) p->Activate();
    }
  } exit{self};
  // PreviousRef is set after the struct is built; the destructor tests it before reactivating that
  // form.
  exit.PreviousRef = previous;
  // The loop's level counts from before OnShow: a release asked there waits for this loop.
  TMessageLoopLevel level;
  Show();
  for (;;) {
    if (!self) return mrCancel;
    if (Application.Terminated()) {
      FModalResult = mrCancel;
      break;
    }
    // Any non-zero result asks to end the loop; the form's buttons, Close and EndModalsAbove set
    // one.
    if (FModalResult != mrNone) {
      // OnCloseQuery and OnClose decide; caNone keeps the loop going.
      TCloseAction action = caNone;
      if (CloseQuery()) {
        action = caHide;
        DoClose(action);
      }
      if (!self) return mrCancel;
      if (action == caNone) {
        // Resetting the result makes the loop wait for the next request.
        FModalResult = mrNone;
      } else {
        result = FModalResult;
        // With caFree the form is freed later, and the loop still ends with the chosen result.
        if (action == caFree) ReleaseLater(this);
        break;
      }
    }
    if (!Application.HandleMessage()) {
      // Nothing happened and nothing can: a headless run without input ends the loop.
      if (!CurrentBackend().WaitsForInput() && QueuedMessageCount() == 0 && !PaintPending() &&
          FModalResult == mrNone) {
        FModalResult = mrCancel;
        result = mrCancel;
        break;
      }
    }
  }
  // The answer is computed before the destructor of exit hides the form, so OnHide cannot change
  // it.
  return self ? FModalResult : result;
}

}  // namespace kv
