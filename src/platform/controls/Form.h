// TForm: a top-level window declared like a data module (a text resource of nested controls),
// or a window embedded in another control (Parent set). A form keeps the control that has its
// focus and moves it (OnEnter/OnExit in order, tab order), previews keys (KeyPreview), answers
// Enter and Escape through its default and cancel buttons (CM_DIALOGKEY), and runs modal loops.
//
// Modal loop. ShowModal shows the form, drops input to every other window, and runs the message
// loop until ModalResult is set (a button with a ModalResult, Close, Escape on a cancel button)
// or the form goes: answers the ModalResult, mrCancel when the form was freed or the application
// ended. Closing a form that lies under modal forms first ends their loops (innermost first).
//
// Closing. Close asks CloseQuery (OnCloseQuery, then every child form), then OnClose with the
// action caHide (caFree for a form that was made with it); caNone keeps the form, caHide hides it,
// caFree releases it after the current handler returns. Closing the main form ends Run.
#pragma once

#include "platform/controls/CustomControl.h"

#include <string_view>

namespace kv {

KV_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)
KV_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
// The border style of other controls: the first two members of the form's.
using TBorderStyle = TFormBorderStyle;
KV_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
        poMainFormCenter, poOwnerFormCenter)

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TForm : public TCustomControl {
  KV_CLASS(TForm, TCustomControl)
 public:
  explicit TForm(TComponent* owner = nullptr);
  ~TForm() override;

  // Reads the form's controls from a resource (as TDataModule does), then fires OnCreate. A
  // failure leaves nothing of the resource behind.
  void LoadFromText(StringView text, const String& fileName = u"<text>");
  void LoadFromUtf8(std::string_view utf8, const String& fileName = u"<text>");
  void LoadFromFile(const String& path);
  void LoadFromResource(StringView name);
  template <class T = TForm>
  static std::unique_ptr<T> CreateFromResource(StringView name) {
    auto form = std::make_unique<T>(nullptr);
    form->LoadFromResource(name);
    return form;
  }

  // Showing.
  void Show();
  void Hide();
  // Runs the modal loop (see above) and answers the ModalResult.
  virtual TModalResult ShowModal();
  bool Modal() const { return FModalLevel > 0; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  // Asks to close (see above).
  void Close();
  // OnCloseQuery and the child forms' CloseQuery; answers whether the form may close.
  virtual bool CloseQuery();
  // Frees the form once the current handler has returned (CM_RELEASE).
  void Release();
  // Whether the form has the input (it is Screen.ActiveForm).
  bool Active() const { return FActive; }

  // Focus inside the form.
  // The control that has (or will get, when the form activates) the focus.
  TWinControl* ActiveControl() const { return FActiveControl.Get(); }
  void SetActiveControl(TWinControl* control);
  // Moves the focus to control (inside this form), firing OnExit and OnEnter in order; false when
  // a handler moved the focus elsewhere meanwhile or control cannot take it.
  bool SetFocusedControl(TWinControl* control);
  // Takes the focus away from control (and what lies inside it): to its parent when moveToParent
  // and the parent can take it, else to nothing.
  void DefocusControl(TWinControl* control, bool moveToParent);
  // The control holding the focus now (nullptr when the form is not active or none has it).
  TWinControl* FocusedControl() const { return FActive ? FActiveControl.Get() : nullptr; }
  // Activates the form: Screen.ActiveForm, the focus to ActiveControl (or the first control in
  // tab order), OnActivate. Both go as WM_ACTIVATE through the window's door, so hooks see them.
  void Activate();
  void Deactivate();

  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value) { FKeyPreview = value; }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition value) { FPosition = value; }
  // Client size of a top-level form (the backend draws the frame outside it).
  void SetClientSize(int width, int height);

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  void SetParent(TWinControl* parent) override;
  bool CanFocus() const override;
  void Dispatch(TMessage& message) override;

 protected:
  void BeforeDestruction() override;
  void CreateParams(TCreateParams& params) override;
  void DialogKey(TMessage& message) override;
  void Paint() override;
  void VisibleChanged() override;
  void TextChanged() override;
  virtual void DoClose(TCloseAction& action);
  virtual void DoShow();
  virtual void DoHide();
  // Ends the modal loops of the forms above this one (innermost first).
  void EndModalsAbove();

 private:
  friend class TControlLayerImpl;
  void PlaceOnScreen();
  // The work of WM_ACTIVATE.
  void SetActive(bool active);
  void DoCreate();
  void DoDestroy();
  TComponentRef<TWinControl> FActiveControl{this};
  TModalResult FModalResult = mrNone;
  int FModalLevel = 0;
  bool FActive = false;
  bool FKeyPreview = false;
  bool FDestroyFired = false;
  bool FClosing = false;
  uint64_t FFocusSerial = 0;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
};

}  // namespace kv
