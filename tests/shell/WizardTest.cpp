// The wizard: a new page's button states, back on page 0, forward through the page's index with
// its events in order and the old page gone, forward with no index, finish in cancel's place, the
// two closing results, and a value typed into a plain edit surviving Enter on the default button.
#include "platform/app/Application.h"
#include "platform/app/VirtualKeys.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/ResourceRegistry.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Panels.h"
#include "shell/FWizard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kv {

// A page whose set-up and BeforeNext the test chooses.
class TF_TestWizardPage : public TF_WizardItem {
  KV_CLASS(TF_TestWizardPage, TF_WizardItem)
 public:
  static inline std::function<void(TF_TestWizardPage&)> Setup;
  static inline std::vector<std::string>* Log = nullptr;
  static inline int Alive = 0;
  explicit TF_TestWizardPage(TComponent* owner = nullptr) : TF_WizardItem(owner) { ++Alive; }
  ~TF_TestWizardPage() override { --Alive; }
  void InitPage() override {
    TF_WizardItem::InitPage();
    if (Setup) Setup(*this);
  }
  void BeforeNext() override {
    if (Log) Log->push_back("BeforeNext");
  }
};

// A page with a plain edit (not a data-aware one) whose value its owner takes on leaving it.
class TF_TestEditPage : public TF_WizardItem {
  KV_CLASS(TF_TestEditPage, TF_WizardItem)
 public:
  using TF_WizardItem::TF_WizardItem;
  static inline String Taken;
  static inline bool Refuse = false;
  void InitPage() override {
    TF_WizardItem::InitPage();
    SetNextEnabled(true);
    NextPageIndex = 1;
    auto* edit = dynamic_cast<TEdit*>(FindComponent(u"Plain"));
    edit->OnExit = [edit](TObject*) {
      if (Refuse) {
        edit->SetFocus();  // keeps the focus, as a control with wrong data does
        return;
      }
      Taken = edit->Text();
    };
  }
};

KV_REGISTER(TF_TestWizardPage) {}
KV_REGISTER(TF_TestEditPage) {}

namespace {

const char kEditPage[] =
    "object F_TestEditPage: TF_TestEditPage\n"
    "  object Plain: TEdit\n"
    "    Left = 8\n    Top = 8\n    Width = 120\n    Height = 21\n"
    "  end\n"
    "  object Framework: TKVEdit\n"
    "    Left = 8\n    Top = 40\n    Width = 120\n    Height = 21\n"
    "  end\n"
    "end\n";

class Wizard : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterResource(u"F_TestEditPage", kEditPage, sizeof kEditPage - 1);
    TF_TestWizardPage::Setup = nullptr;
    TF_TestWizardPage::Log = &Log;
    TF_TestEditPage::Taken.clear();
    TF_TestEditPage::Refuse = false;
    W = CreateWizard();
    W->OnChangeForm = [this](TObject*, int32_t id) {
      Log.push_back("OnChangeForm " + std::to_string(id));
      if (id >= 0 && ShowOnChange) W->ShowPage<TF_TestWizardPage>();
    };
    W->OnChangeInfoField = [this](TObject*, int32_t id) { Log.push_back("OnChangeInfoField " + std::to_string(id)); };
  }
  void TearDown() override {
    W.reset();
    UI.ProcessMessages();
    TF_TestWizardPage::Setup = nullptr;
    TF_TestWizardPage::Log = nullptr;
  }
  struct TButtons {
    bool Back, Forward, Finish, Cancel;
  };
  TButtons Buttons() const {
    return {W->Back_BitBtn().Enabled(), W->Forward_BitBtn().Enabled(), W->Finish_BitBtn().Visible(),
            W->Cancel_BitBtn().Visible()};
  }
  THeadlessDriver UI;
  std::unique_ptr<TF_Wizard> W;
  std::vector<std::string> Log;
  bool ShowOnChange = true;
};

TEST_F(Wizard, IsDeclaredByItsResource) {
  EXPECT_EQ(W->ClientWidth(), 742);
  EXPECT_EQ(W->ClientHeight(), 523);
  EXPECT_EQ(W->P_Form().BoundsRect(), Rect(235, 8, 235 + 499, 8 + 476));
  EXPECT_EQ(W->Forward_BitBtn().Caption(), u"Далее");
  EXPECT_TRUE(W->Forward_BitBtn().Default());
  EXPECT_TRUE(W->Cancel_BitBtn().Cancel());
  EXPECT_EQ(W->Help_BitBtn().Caption(), u"&Справка");
  EXPECT_FALSE(W->Forward_BitBtn().Glyph().Empty());
  // The finish button shares cancel's place.
  EXPECT_EQ(W->Finish_BitBtn().BoundsRect(), W->Cancel_BitBtn().BoundsRect());
}

TEST_F(Wizard, ANewPageStartsWithBackOnForwardOffFinishHiddenCancelShown) {
  W = CreateWizard(false, 3);
  TF_WizardItem& page = W->ShowPage<TF_TestWizardPage>();
  const TButtons b = Buttons();
  EXPECT_TRUE(b.Back);
  EXPECT_FALSE(b.Forward);
  EXPECT_FALSE(b.Finish);
  EXPECT_TRUE(b.Cancel);
  EXPECT_EQ(page.NextPageIndex, -1);
  EXPECT_EQ(page.BackPageIndex, -1);
  // The page fills the page area, at the size the base resource gives it before that.
  EXPECT_EQ(page.Parent(), &W->P_Form());
  EXPECT_EQ(page.Width(), W->P_Form().ClientWidth());
  EXPECT_TRUE(page.Visible());
  // A flag set later reaches the buttons at once.
  page.SetNextEnabled(true);
  EXPECT_TRUE(W->Forward_BitBtn().Enabled());
  page.SetCancelVisible(false);
  EXPECT_FALSE(W->Cancel_BitBtn().Visible());
}

TEST_F(Wizard, BackIsDisabledOnPageZeroEvenWhenThePageAllowsIt) {
  TF_TestWizardPage::Setup = [](TF_TestWizardPage& p) {
    p.SetBackEnabled(true);
    p.BackPageIndex = 0;
  };
  W->ShowPage<TF_TestWizardPage>();
  EXPECT_EQ(W->FormID(), 0);
  EXPECT_FALSE(W->Back_BitBtn().Enabled());
  W->CurrentPage()->SetBackEnabled(true);
  EXPECT_FALSE(W->Back_BitBtn().Enabled());
}

TEST_F(Wizard, ForwardRunsBeforeNextThenChangesFormAndInfoAndTheOldPageGoes) {
  TF_TestWizardPage::Setup = [](TF_TestWizardPage& p) {
    p.SetNextEnabled(true);
    p.NextPageIndex = 2;
  };
  W->Show();
  W->ShowPage<TF_TestWizardPage>();
  ASSERT_EQ(TF_TestWizardPage::Alive, 1);
  TComponentRef<TF_WizardItem> first;
  first = W->CurrentPage();
  Log.clear();
  UI.Click(W->Forward_BitBtn());
  EXPECT_EQ(Log, (std::vector<std::string>{"BeforeNext", "OnChangeForm 2", "OnChangeInfoField 2", "OnChangeInfoField 2"}));
  EXPECT_EQ(W->FormID(), 2);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(TF_TestWizardPage::Alive, 1);
  ASSERT_NE(W->CurrentPage(), nullptr);
  EXPECT_EQ(W->CurrentPage()->Parent(), &W->P_Form());
  EXPECT_TRUE(W->Back_BitBtn().Enabled());
  // The new page's back index takes the user back through the application again.
  W->CurrentPage()->BackPageIndex = 0;
  Log.clear();
  EXPECT_EQ(W->GoBack(), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"OnChangeForm 0", "OnChangeInfoField 0", "OnChangeInfoField 0"}));
  EXPECT_FALSE(W->Back_BitBtn().Enabled());
}

TEST_F(Wizard, APageWithoutIndexesGoesForwardToMinusOneAndBackNowhere) {
  ShowOnChange = false;
  TF_TestWizardPage::Setup = [](TF_TestWizardPage& p) { p.SetNextEnabled(true); };
  W->ShowPage<TF_TestWizardPage>();
  TF_WizardItem* page = W->CurrentPage();
  Log.clear();
  W->Forward_BitBtnClick(&W->Forward_BitBtn());
  EXPECT_EQ(Log, (std::vector<std::string>{"BeforeNext", "OnChangeForm -1", "OnChangeInfoField -1"}));
  EXPECT_EQ(W->FormID(), -1);
  EXPECT_EQ(W->CurrentPage(), page);  // the application showed nothing for -1
  Log.clear();
  EXPECT_EQ(W->GoBack(), -1);
  W->Back_BitBtnClick(&W->Back_BitBtn());
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(W->FormID(), -1);
}

TEST_F(Wizard, FinishTakesCancelsPlaceAsTheDefaultButton) {
  struct TCase {
    bool CancelVisible;
    bool FinishShown, CancelShown;
  };
  for (const TCase& c : {TCase{true, true, true}, TCase{false, true, false}}) {
    TF_TestWizardPage::Setup = [c](TF_TestWizardPage& p) {
      p.SetFinishVisible(true);
      p.SetCancelVisible(c.CancelVisible);
    };
    W->ShowPage<TF_TestWizardPage>();
    EXPECT_EQ(W->Finish_BitBtn().Visible(), c.FinishShown);
    EXPECT_EQ(W->Cancel_BitBtn().Visible(), c.CancelShown);
    EXPECT_EQ(W->Finish_BitBtn().BoundsRect(), W->Cancel_BitBtn().BoundsRect());
    EXPECT_TRUE(W->Finish_BitBtn().Default());
  }
}

TEST_F(Wizard, FinishAndCancelCloseWithDifferentResults) {
  for (const bool finish : {true, false}) {
    // Finish, when shown, lies over Cancel: the cancel case is a page without it.
    TF_TestWizardPage::Setup = [finish](TF_TestWizardPage& p) { p.SetFinishVisible(finish); };
    W->ShowPage<TF_TestWizardPage>();
    W->Show();
    UI.ProcessMessages();
    W->SetModalResult(mrNone);
    UI.Click(finish ? static_cast<TControl&>(W->Finish_BitBtn()) : W->Cancel_BitBtn());
    EXPECT_EQ(W->ModalResult(), finish ? mrOk : mrCancel);
    EXPECT_FALSE(W->Visible());
  }
  // Escape presses cancel.
  W->Show();
  UI.ProcessMessages();
  W->SetModalResult(mrNone);
  UI.PressKey(VK_ESCAPE);
  EXPECT_EQ(W->ModalResult(), mrCancel);
}

TEST_F(Wizard, EnterInAPlainEditCommitsItsValueBeforeThePageGoes) {
  W->OnChangeForm = [this](TObject*, int32_t id) {
    Log.push_back("OnChangeForm " + std::to_string(id));
    W->ShowPage<TF_TestWizardPage>();
  };
  W->Show();
  W->ShowPage<TF_TestEditPage>();
  W->CurrentPage()->SetNextIsDefault(true);
  auto* edit = dynamic_cast<TEdit*>(W->CurrentPage()->FindComponent(u"Plain"));
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  UI.ProcessMessages();
  UI.TypeText(u"Ann");
  UI.PressKey(VK_RETURN);
  EXPECT_EQ(TF_TestEditPage::Taken, u"Ann");
  EXPECT_EQ(W->FormID(), 1);
  EXPECT_TRUE(W->CurrentPage()->Is<TF_TestWizardPage>());
}

// The framework's edit presses the default button itself; on a page that is the wizard's.
TEST_F(Wizard, EnterInAFrameworkEditPressesTheWizardsDefaultButton) {
  W->Show();
  W->ShowPage<TF_TestEditPage>();
  auto* edit = dynamic_cast<TWinControl*>(W->CurrentPage()->FindComponent(u"Framework"));
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  UI.ProcessMessages();
  UI.TypeText(u"y");
  UI.PressKey(VK_RETURN);
  UI.ProcessMessages();
  EXPECT_EQ(W->FormID(), 1);
  EXPECT_TRUE(W->CurrentPage()->Is<TF_TestWizardPage>());
}

TEST_F(Wizard, AControlThatKeepsTheFocusKeepsItsPage) {
  W->Show();
  W->ShowPage<TF_TestEditPage>();
  TF_TestEditPage::Refuse = true;
  auto* edit = dynamic_cast<TEdit*>(W->CurrentPage()->FindComponent(u"Plain"));
  edit->SetFocus();
  UI.ProcessMessages();
  UI.TypeText(u"x");
  UI.PressKey(VK_RETURN);
  ASSERT_TRUE(W->CurrentPage()->Is<TF_TestEditPage>());
  EXPECT_EQ(W->FormID(), 0);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(TF_TestEditPage::Taken, u"");
  // Once the control lets go, Enter moves on with its value.
  TF_TestEditPage::Refuse = false;
  UI.PressKey(VK_RETURN);
  EXPECT_EQ(TF_TestEditPage::Taken, u"x");
  EXPECT_EQ(W->FormID(), 1);
}

}  // namespace
}  // namespace kv
