#include "shell/FWizard.h"

#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/ResourceRegistry.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Panels.h"
#include "shell/WizardGlyphs.h"

#include <cstddef>

// The wizard's resources, compiled into the library.
extern const unsigned char kv_form_F_Wizard[];
extern const std::size_t kv_form_F_Wizard_size;
extern const unsigned char kv_form_F_WizardItem[];
extern const std::size_t kv_form_F_WizardItem_size;

namespace kv {

KV_REGISTER(TF_Wizard) {
  P.Event(u"OnChangeForm", &TF_Wizard::OnChangeForm);
  P.Event(u"OnChangeInfoField", &TF_Wizard::OnChangeInfoField);
}

KV_UNIT_CLASSES(KeepWizardClasses, TF_Wizard, TF_WizardItem)

TF_Wizard::TF_Wizard(TComponent* owner, bool mode, int32_t firstPage)
    : TForm(owner), FMode(mode), FFormID(firstPage) {
  // The resource names the buttons' handlers; they are offered before it is read.
  RegisterHandler(u"Forward_BitBtnClick", TNotifyEvent([this](TObject* s) { Forward_BitBtnClick(s); }));
  RegisterHandler(u"Back_BitBtnClick", TNotifyEvent([this](TObject* s) { Back_BitBtnClick(s); }));
  RegisterHandler(u"Finish_BitBtnClick", TNotifyEvent([this](TObject* s) { Finish_BitBtnClick(s); }));
  RegisterHandler(u"Cancel_BitBtnClick", TNotifyEvent([this](TObject* s) { Cancel_BitBtnClick(s); }));
  RegisterHandler(u"Help_BitBtnClick", TNotifyEvent([this](TObject* s) { Help_BitBtnClick(s); }));
}

TF_Wizard::~TF_Wizard() = default;

void TF_Wizard::BeforeDestruction() {
  // The page goes first, while the fields and the host it talks to are still whole.
  if (TF_WizardItem* page = FCurrentPage) {
    FCurrentPage = nullptr;
    page->OnChangeButtEnebled = nullptr;
    delete page;
  }
  TForm::BeforeDestruction();
}

template <class T>
T& TF_Wizard::Part(StringView name) const {
  auto* part = dynamic_cast<T*>(FindComponent(name));
  if (!part) throw Exception(u"The wizard " + Name() + u" has no " + String(name) + u" of the expected class");
  return *part;
}

TPanel& TF_Wizard::P_Info() const { return Part<TPanel>(u"P_Info"); }
TPanel& TF_Wizard::P_Form() const { return Part<TPanel>(u"P_Form"); }
TBitBtn& TF_Wizard::Back_BitBtn() const { return Part<TBitBtn>(u"Back_BitBtn"); }
TBitBtn& TF_Wizard::Forward_BitBtn() const { return Part<TBitBtn>(u"Forward_BitBtn"); }
TBitBtn& TF_Wizard::Cancel_BitBtn() const { return Part<TBitBtn>(u"Cancel_BitBtn"); }
TBitBtn& TF_Wizard::Help_BitBtn() const { return Part<TBitBtn>(u"Help_BitBtn"); }
TBitBtn& TF_Wizard::Finish_BitBtn() const { return Part<TBitBtn>(u"Finish_BitBtn"); }

void TF_Wizard::Loaded() {
  TForm::Loaded();
  struct TGlyphOf {
    const char16_t* Button;
    TWizardGlyph Glyph;
  };
  for (const TGlyphOf& g : {TGlyphOf{u"Back_BitBtn", TWizardGlyph::Back}, TGlyphOf{u"Forward_BitBtn", TWizardGlyph::Forward},
                            TGlyphOf{u"Cancel_BitBtn", TWizardGlyph::Cancel}, TGlyphOf{u"Finish_BitBtn", TWizardGlyph::Finish}})
    if (auto* b = dynamic_cast<TBitBtn*>(FindComponent(g.Button)); b && b->Glyph().Empty())
      b->SetGlyph(MakeWizardGlyph(g.Glyph));
}

TF_WizardItem& TF_Wizard::ShowPage(const TMetaClass& pageClass) {
  if (!pageClass.InheritsFrom(TF_WizardItem::StaticClass()))
    throw Exception(u"The wizard's pages derive from TF_WizardItem; " + pageClass.ClassName() + u" does not");
  TPanel& area = P_Form();
  // Make and load the new page first: a page that cannot be made leaves the current one in place.
  std::unique_ptr<TObject> made(pageClass.Create(nullptr));
  auto* fresh = dynamic_cast<TF_WizardItem*>(made.get());
  if (!fresh) throw Exception(u"The page class " + pageClass.ClassName() + u" cannot be made");
  std::unique_ptr<TF_WizardItem> page(static_cast<TF_WizardItem*>(made.release()));
  page->LoadPage();

  if (TF_WizardItem* old = FCurrentPage) {
    FCurrentPage = nullptr;
    old->OnChangeButtEnebled = nullptr;
    old->Hide();
    old->SetParent(nullptr);
    // Called while a message is handled (a key in one of the page's controls pressed the default
    // button, say), the page's code may still be on the stack: it goes when that message is done.
    if (MessageLoopDepth() > 0)
      ReleaseLater(old);
    else
      delete old;
  }

  page->SetAlign(alClient);
  page->SetParent(&area);
  FCurrentPage = page.release();
  TF_WizardItem& current = *FCurrentPage;
  current.OnChangeButtEnebled = [this](TObject*) { UpdateButtons(); };
  current.InitPage();
  current.Show();
  // The focus goes to the new page's first control, so that typing goes on there.
  if (Active()) current.SelectNext(nullptr, true, true);
  FireEvent(OnChangeInfoField, this, FFormID);
  UpdateButtons();
  return current;
}

int32_t TF_Wizard::GoToPage(int32_t n) {
  FFormID = n >= 0 ? n : (FCurrentPage ? FCurrentPage->NextPageIndex : -1);
  FireEvent(OnChangeForm, this, FFormID);
  FireEvent(OnChangeInfoField, this, FFormID);
  return FFormID;
}

int32_t TF_Wizard::GoBack() {
  if (!FCurrentPage || FCurrentPage->BackPageIndex < 0) return -1;
  return GoToPage(FCurrentPage->BackPageIndex);
}

void TF_Wizard::UpdateButtons() {
  TF_WizardItem* page = FCurrentPage;
  Back_BitBtn().SetEnabled(FFormID != 0 && page && page->BackEnabled());
  TBitBtn& forward = Forward_BitBtn();
  forward.SetEnabled(page && page->NextEnabled());
  if (forward.Enabled() && page->NextIsDefault()) forward.SetDefault(true);
  TBitBtn& finish = Finish_BitBtn();
  TBitBtn& cancel = Cancel_BitBtn();
  const bool finishVisible = page && page->FinishVisible();
  if (finishVisible) {
    finish.SetBounds(cancel.Left(), cancel.Top(), cancel.Width(), cancel.Height());
    finish.SetDefault(true);
    // Drawn over cancel, which stays in place underneath.
    finish.BringToFront();
  }
  finish.SetVisible(finishVisible);
  cancel.SetVisible(page && page->CancelVisible());
}

bool TF_Wizard::LeavePage(TWinControl* to) {
  TF_WizardItem* page = FCurrentPage;
  if (!page) return true;
  TWinControl* active = ActiveControl();
  if (!active || !page->ContainsControl(active)) return true;
  // To the button pressed (or to nothing): the control's exit commits its value, or refuses and
  // takes the focus back.
  SetFocusedControl(to && to->CanFocus() ? to : nullptr);
  // A page that went meanwhile (a handler moved on) has nothing left to commit.
  if (FCurrentPage != page) return false;
  TWinControl* now = ActiveControl();
  return !now || !page->ContainsControl(now);
}

void TF_Wizard::Forward_BitBtnClick(TObject* sender) {
  TF_WizardItem* page = FCurrentPage;
  if (!LeavePage(dynamic_cast<TWinControl*>(sender))) return;
  if (FCurrentPage != page) return;
  if (page) page->BeforeNext();
  // BeforeNext may itself have moved on.
  if (FCurrentPage != page) return;
  GoToPage(-1);
}

void TF_Wizard::Back_BitBtnClick(TObject*) { GoBack(); }

void TF_Wizard::Close(TModalResult result) {
  SetModalResult(result);
  // A modal loop ends on the result; a wizard shown without one is closed.
  if (!Modal()) TForm::Close();
}

void TF_Wizard::Finish_BitBtnClick(TObject* sender) {
  if (!LeavePage(dynamic_cast<TWinControl*>(sender))) return;
  if (FCurrentPage) FCurrentPage->BeforeNext();
  Close(mrOk);
}

void TF_Wizard::Cancel_BitBtnClick(TObject*) { Close(mrCancel); }

void TF_Wizard::Help_BitBtnClick(TObject* sender) {
  int32_t context = FCurrentPage ? FCurrentPage->GetHelpContext() : 0;
  if (context == 0)
    if (auto* button = dynamic_cast<TControl*>(sender)) context = button->GetHelpContext();
  if (context != 0) Application.HelpContext(context);
}

void InitializeWizardUnit() {
  KeepWizardClasses();
  RegisterResource(u"F_Wizard", kv_form_F_Wizard, kv_form_F_Wizard_size);
  RegisterResource(u"F_WizardItem", kv_form_F_WizardItem, kv_form_F_WizardItem_size);
}

void FinalizeWizardUnit() {}

}  // namespace kv
