// The wizard (TF_Wizard): a host form with an information panel (P_Info), a page area (P_Form) and
// the buttons Back, Forward, Cancel, Help and Finish, declared in the resource F_Wizard. One page
// (shell/FWizardItem.h) is shown at a time: the application maps page numbers to page classes in
// OnChangeForm and calls ShowPage there; the host keeps no history (back is whatever page number
// the current page names).
//
// Leaving a page: Forward and Finish first take the focus out of the page, so the focused control
// commits its value (a data-aware control stores its text on leaving) even when Enter pressed the
// button from inside the control; when the control refuses to be left, the page stays. Finish
// closes the host with mrOk and Cancel with mrCancel, so the application can tell them apart.
#pragma once

#include "platform/controls/Form.h"
#include "shell/FWizardItem.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class TBitBtn;
class TPanel;

// The current page number changed (OnChangeForm) or the information panel should describe page
// aFormID (OnChangeInfoField).
using TChangeFormEvent = std::function<void(TObject* sender, int32_t aFormID)>;

class TF_Wizard : public TForm {
  KV_CLASS(TF_Wizard, TForm)
 public:
  // mode is kept for descendants; firstPage becomes FormID. The controls come from the resource:
  // use CreateWizard, or LoadFromResource(u"F_Wizard").
  explicit TF_Wizard(TComponent* owner = nullptr, bool mode = false, int32_t firstPage = 0);
  ~TF_Wizard() override;

  bool Mode() const { return FMode; }
  // The current page number.
  int32_t FormID() const { return FFormID; }
  // The page shown, or nullptr before the first ShowPage.
  TF_WizardItem* CurrentPage() const { return FCurrentPage; }

  // Replaces the current page by a new page of pageClass (which must derive from TF_WizardItem):
  // the old one is hidden, detached and destroyed (after the message being handled, when called
  // from one), the new one fills P_Form, runs InitPage, is shown, and OnChangeInfoField fires
  // with FormID before the buttons are recomputed.
  TF_WizardItem& ShowPage(const TMetaClass& pageClass);
  template <class T>
  T& ShowPage() {
    return static_cast<T&>(ShowPage(T::StaticClass()));
  }
  // FormID becomes n (negative: the current page's NextPageIndex); OnChangeForm then
  // OnChangeInfoField fire with it. Answers the new FormID.
  int32_t GoToPage(int32_t n);
  // GoToPage(BackPageIndex); -1 and nothing done when the page has no back target.
  int32_t GoBack();
  // Back enabled when FormID is not 0 and the page allows it; forward when the page allows it
  // (and default when the page asks); finish shown in cancel's place as the default button when
  // the page asks; cancel shown when the page asks.
  void UpdateButtons();

  // The buttons' handlers (named in the resource).
  void Forward_BitBtnClick(TObject* sender);
  void Back_BitBtnClick(TObject* sender);
  void Finish_BitBtnClick(TObject* sender);
  void Cancel_BitBtnClick(TObject* sender);
  // Shows the help topic of the current page (its HelpContext), else the button's.
  void Help_BitBtnClick(TObject* sender);

  TChangeFormEvent OnChangeForm;
  TChangeFormEvent OnChangeInfoField;

  // The declared parts; an exception when the resource lacks one.
  TPanel& P_Info() const;
  TPanel& P_Form() const;
  TBitBtn& Back_BitBtn() const;
  TBitBtn& Forward_BitBtn() const;
  TBitBtn& Cancel_BitBtn() const;
  TBitBtn& Help_BitBtn() const;
  TBitBtn& Finish_BitBtn() const;

 protected:
  void Loaded() override;
  void BeforeDestruction() override;

 private:
  template <class T>
  T& Part(StringView name) const;
  // Takes the focus out of the current page so that its focused control commits; false when the
  // control kept the focus (it refused its value).
  bool LeavePage(TWinControl* to);
  void Close(TModalResult result);
  bool FMode;
  int32_t FFormID;
  // Owned: made and destroyed by ShowPage; cleared should anything else destroy it.
  TComponentRef<TF_WizardItem> FCurrentPage{this};
};

// A wizard of class T (TF_Wizard or a descendant) with the controls of the resource F_Wizard.
template <class T = TF_Wizard>
std::unique_ptr<T> CreateWizard(bool mode = false, int32_t firstPage = 0) {
  auto wizard = std::make_unique<T>(nullptr, mode, firstPage);
  wizard->LoadFromResource(u"F_Wizard");
  return wizard;
}

// Registers the wizard's classes and its resources (F_Wizard, F_WizardItem); part of the start-up.
void InitializeWizardUnit();
void FinalizeWizardUnit();

}  // namespace kv
