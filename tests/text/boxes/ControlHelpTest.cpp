// F1 help on controls, bringing controls on hidden pages into view, and unhandled errors through
// the box service (the message log in silent mode).
#include "platform/app/Application.h"
#include "platform/app/VirtualKeys.h"
#include "platform/controls/ControlView.h"
#include "platform/controls/Form.h"
#include "platform/controls/GraphicControl.h"
#include "support/ScriptedBoxes.h"
#include "support/TempDir.h"
#include "text/boxes/ControlHelp.h"
#include "text/boxes/MessageBoxes.h"
#include "text/plain/TranslateText.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kv {
namespace {

// The fixture turns messages on and calls InitializeMessageBoxes at both ends of each test, in
// addition to clearing the scripted boxes.
class ControlHelpTest : public TScriptedBoxesTest {
 protected:
  void SetUp() override {
    TScriptedBoxesTest::SetUp();
    InitializeMessageBoxes();
    MessagesEnabled = true;
  }
  void TearDown() override {
    InitializeMessageBoxes();
    TScriptedBoxesTest::TearDown();
  }
};

// A hint with nothing but spaces after "|" counts as having no help.
TEST_F(ControlHelpTest, F1ShowsTheLongPartOfTheHint) {
  struct TCase {
    const char16_t* Hint;
    const char16_t* Shown;  // nullptr: nothing shown, the key stays F1
  } cases[] = {
      {u"Name|Type the name", u"Type the name"},
      {u"Name", u"Name"},
      {u"Name|", nullptr},
      {u"Name|  ", nullptr},
      {u"a|b|c", u"b\r\nc"},  // the help box breaks lines at "|"
  };
  for (const TCase& c : cases) {
    // Cleared per case, because the fixture clears only once per test.
    Boxes().Clear();
    TForm form;
    auto* edit = new TCustomControl(&form);
    edit->SetParent(&form);
    edit->SetHint(c.Hint);
    // HandleHelpKey takes the key by reference and sets it to 0 when it shows help.
    uint16_t key = VK_F1;
    HandleHelpKey(edit, key);
    if (c.Shown) {
      EXPECT_EQ(key, 0);
      ASSERT_EQ(Boxes().Boxes().size(), 1u) << StringToUtf8(c.Hint);
      EXPECT_EQ(Boxes().LastBox().Text, c.Shown);
    } else {
      EXPECT_EQ(key, VK_F1);
      EXPECT_TRUE(Boxes().Boxes().empty()) << StringToUtf8(c.Hint);
    }
  }
}

TEST_F(ControlHelpTest, OtherKeysDoNothingAndTheHintPassesThroughTheTextHook) {
  TForm form;
  auto* edit = new TCustomControl(&form);
  edit->SetParent(&form);
  edit->SetHint(u"@$ref");
  // A key other than F1 leaves both the key and the boxes alone.
  uint16_t key = VK_F2;
  HandleHelpKey(edit, key);
  EXPECT_EQ(key, VK_F2);
  // The hint passes through this hook before it is split, so "@$ref" becomes "Field|Field help"
  // and the box shows the part after "|".
  TTranslateTextProcScope hook([](const String& t) { return t == u"@$ref" ? String(u"Field|Field help") : t; });
  key = VK_F1;
  HandleHelpKey(edit, key);
  EXPECT_EQ(Boxes().LastBox().Text, u"Field help");
}

TEST_F(ControlHelpTest, TheHelpContextHolderIsMarkedWhileTheBoxIsUpAndRestoredAfterAnError) {
  TForm form;
  auto* panel = new TCustomControl(&form);
  panel->SetParent(&form);
  panel->SetHelpContext(77);
  auto* edit = new TCustomControl(&form);
  edit->SetParent(panel);
  edit->SetHint(u"x|help");
  // Records the panel's help context while the box is up, then throws.
  struct TThrowing : TMessageBoxPresenter {
    TControl* Panel;
    int Seen = 0;
    int Show(const String&, const String&, uint32_t) override {
      Seen = Panel->HelpContext();
      throw std::runtime_error("no screen");
    }
  } presenter;
  presenter.Panel = panel;
  TMessageBoxPresenterScope scope(presenter);
  uint16_t key = VK_F1;
  EXPECT_THROW(HandleHelpKey(edit, key), std::runtime_error);
  // While the box is up the holder carries -1; after the throw the panel is back to 77, and the
  // edit, which had no context, stays 0.
  EXPECT_EQ(presenter.Seen, -1);
  EXPECT_EQ(panel->HelpContext(), 77);
  EXPECT_EQ(edit->HelpContext(), 0);
}

// A graphic control shows the whole hint with its parts joined by CRLF, while a windowed control
// shows only the part after "|".
TEST_F(ControlHelpTest, ShowControlHelpShowsTheWholeHintOfAGraphicControl) {
  TForm form;
  auto* label = new TGraphicControl(&form);
  label->SetParent(&form);
  label->SetHint(u"Total|The sum of the lines");
  ShowControlHelp(label);
  EXPECT_EQ(Boxes().LastBox().Text, u"Total\r\nThe sum of the lines");
  auto* edit = new TCustomControl(&form);
  edit->SetParent(&form);
  edit->SetHint(u"Sum|The sum");
  ShowControlHelp(edit);
  EXPECT_EQ(Boxes().LastBox().Text, u"The sum");
}

// A container showing one child at a time, as a notebook or a page control does.
class TPager : public TCustomControl {
 public:
  // Appends its name to the shared log on each page change, so tests see which containers were
  // asked and in what order.
  TPager(TComponent* owner, std::vector<std::string>* log, const char* name)
      : TCustomControl(owner), FLog(log), FName(name) {}
  TControl* Active = nullptr;
  bool ShowChildPage(TControl* page) override {
    Active = page;
    // Only the chosen page stays visible.
    for (TControl* c : ControlList()) c->SetVisible(c == page);
    FLog->push_back(FName);
    return true;
  }

 private:
  std::vector<std::string>* FLog;
  std::string FName;
};

TEST_F(ControlHelpTest, BringControlIntoViewShowsTheInnermostPageFirst) {
  // An edit on a tab sheet of a page control that lies on a hidden notebook page.
  std::vector<std::string> log;
  TForm form;
  auto* notebook = new TPager(&form, &log, "notebook");
  notebook->SetParent(&form);
  auto* page1 = new TCustomControl(&form);
  auto* page2 = new TCustomControl(&form);
  page1->SetParent(notebook);
  page2->SetParent(notebook);
  auto* pages = new TPager(&form, &log, "page control");
  pages->SetParent(page2);
  auto* sheet1 = new TCustomControl(&form);
  auto* sheet2 = new TCustomControl(&form);
  sheet1->SetParent(pages);
  sheet2->SetParent(pages);
  auto* edit = new TCustomControl(&form);
  edit->SetParent(sheet2);
  edit->SetTabStop(true);
  // Starts with the other pages shown, then drops those two log entries, so only the calls from
  // BringControlIntoView count.
  notebook->ShowChildPage(page1);
  pages->ShowChildPage(sheet1);
  log.clear();
  EXPECT_FALSE(BringControlIntoView(nullptr));
  EXPECT_TRUE(BringControlIntoView(edit));
  // The innermost container is asked first, then the outer one.
  EXPECT_EQ(log, (std::vector<std::string>{"page control", "notebook"}));
  EXPECT_EQ(pages->Active, sheet2);
  EXPECT_EQ(notebook->Active, page2);
  log.clear();
  EXPECT_TRUE(BringControlIntoView(sheet1));  // a sheet reached directly: its page control shows it
  EXPECT_EQ(pages->Active, sheet1);
  // The notebook is asked again even though page2 already shows.
  EXPECT_EQ(log, (std::vector<std::string>{"page control", "notebook"}));
}

TEST_F(ControlHelpTest, FocusControlInViewFocusesWhatItCanAndAnswersFalseOnErrors) {
  TForm form;
  form.Show();
  auto* edit = new TCustomControl(&form);
  edit->SetParent(&form);
  edit->SetTabStop(true);
  EXPECT_TRUE(FocusControlInView(edit));
  EXPECT_EQ(form.ActiveControl(), edit);
  // A throwing OnExit makes leaving edit fail, so focusing other answers false instead of passing
  // the exception on.
  edit->OnExit = [](TObject*) { throw Exception(u"stay"); };
  auto* other = new TCustomControl(&form);
  other->SetParent(&form);
  EXPECT_FALSE(FocusControlInView(other));
  EXPECT_FALSE(FocusControlInView(nullptr));
  edit->OnExit = nullptr;
}

TEST_F(ControlHelpTest, UnhandledErrorsGoThroughTheBoxServiceAndItsSilentMode) {
  TForm form;
  // The message carries !B and !b markup, which the box service strips before adding a closing
  // period.
  form.OnClick = [](TObject*) { throw EConvertError(u"!BBad!b value"); };
  ErrorCaption = u"Error";
  try {
    form.Click();
  } catch (...) {
    // Hands the current exception to the application, which routes it to the box service.
    Application.HandleException(&form);
  }
  ASSERT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_EQ(Boxes().LastBox().Text, u"Bad value.");  // markup removed by the box service
  test::TTempDir dir;
  // With silent mode and logging on, the same error goes to the log file and no new box appears,
  // so the count stays at 1.
  SilentMode = true;
  LogMessages = true;
  MessageLogFile = dir / u"messages.log";
  try {
    form.Click();
  } catch (...) {
    Application.HandleException(&form);
  }
  EXPECT_EQ(Boxes().Boxes().size(), 1u);
  // ReadFile throws if the log was never created.
  EXPECT_NE(test::TTempDir::ReadFile(MessageLogFile).find("Bad value."), std::string::npos);
}

}  // namespace
}  // namespace kv
