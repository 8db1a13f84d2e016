// The shared find and replace settings and their dialogs.
#include "platform/app/Application.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ComboBox.h"
#include "shell/SearchForms.h"
#include "shell/SearchReplace.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

TEST(SearchReplaceEngin, StartsWithEmptyTextsAndHistoriesAndItsTwelveOptions) {
  // The shared engine and a default-built one must both start with empty texts and empty
  // histories.
  TSearchReplaceEngin& engin = SearchReplaceEngin();  // made at start-up
  const TSearchReplaceEngin fresh;
  // The cast gives both list items the same pointer type, so the initializer list can be deduced.
  for (const TSearchReplaceEngin* e : {static_cast<const TSearchReplaceEngin*>(&engin), &fresh}) {
    EXPECT_EQ(e->SearchText, u"");
    EXPECT_EQ(e->ReplaceText, u"");
    EXPECT_EQ(e->SearchHistory().Count(), 0);
    EXPECT_EQ(e->ReplaceHistory().Count(), 0);
  }
  // There is one entry per option in TSearchOption order: options 2, 6, 7 and 9 start on and the
  // other eight start off.
  const bool initial[SearchOptionCount] = {false, false, true, false, false, false, true, true, false, true, false, false};
  for (int i = 0; i < SearchOptionCount; ++i) EXPECT_EQ(fresh.Option(TSearchOption(i)), initial[i]) << i;
  EXPECT_TRUE(fresh.Option(soWholeWords));
  EXPECT_TRUE(fresh.Option(soPromptOnReplace));
}

TEST(SearchReplaceEngin, RememberPutsATextOnTopOnceAndKeepsTheNewestTwenty) {
  TStringList history;
  // The empty text is not stored, and the second "a" moves to the top instead of being added
  // twice, leaving a above b.
  for (const char16_t* t : {u"a", u"b", u"", u"a"}) TSearchReplaceEngin::Remember(history, t);
  EXPECT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Get(0), u"a");
  EXPECT_EQ(history.Get(1), u"b");
  // Thirty more texts go past the limit; only MaxHistory entries remain, with the last one, t29,
  // on top.
  for (int i = 0; i < 30; ++i) TSearchReplaceEngin::Remember(history, u"t" + IntToStr(i));
  EXPECT_EQ(history.Count(), TSearchReplaceEngin::MaxHistory);
  EXPECT_EQ(history.Get(0), u"t29");
}

TEST(SearchDialogs, LoadFromTheirResourcesWithTheirCaptionsAndHelpContexts) {
  // The find dialog is not a TF_SearchReplace and has no replace combo; the two dialogs carry
  // their Polish captions and the help contexts 62060 and 62070.
  auto find = CreateSearchForm(false);
  EXPECT_FALSE(find->Is<TF_SearchReplace>());
  EXPECT_EQ(find->Caption(), u"Znajdź");
  EXPECT_EQ(find->HelpContext(), 62060);
  EXPECT_EQ(find->FindComponent(u"ReplaceTextCombo"), nullptr);
  EXPECT_EQ(dynamic_cast<TButton*>(find->FindComponent(u"FindButton"))->Caption(), u"&Znajdź");
  auto replace = CreateSearchForm(true);
  EXPECT_TRUE(replace->Is<TF_SearchReplace>());
  EXPECT_EQ(replace->Caption(), u"Zastąp");
  EXPECT_EQ(replace->HelpContext(), 62070);
  EXPECT_EQ(dynamic_cast<TCheckBox*>(replace->FindComponent(u"PromptCheck"))->Caption(), u"P&ytanie przy zamianie");
  // The replace dialog starts with global scope, downward direction and caret origin chosen.
  for (const char16_t* name : {u"ScopeGlobal", u"DirectionDown", u"OriginCaret"})
    EXPECT_TRUE(dynamic_cast<TRadioButton*>(replace->FindComponent(name))->Checked()) << StringToUtf8(name);
}

TEST(SearchDialogs, TheirHelpButtonShowsTheirHelpTopic) {
  std::vector<intptr_t> shown;
  // The viewer scope records the data of each help request instead of showing it; the help file is
  // set for the clicks and put back afterwards.
  THelpViewerScope viewer([&](const String&, uint16_t, intptr_t data) {
    shown.push_back(data);
    return true;
  });
  const String savedFile = Application.HelpFile;
  Application.HelpFile = u"/help/app.html";
  for (bool replace : {false, true}) {
    THeadlessDriver ui;
    auto dialog = CreateSearchForm(replace);
    dialog->Show();
    ui.Click(*dynamic_cast<TControl*>(dialog->FindComponent(u"HelpButton")));
  }
  Application.HelpFile = savedFile;
  // One help click per dialog gives the find context first, then the replace context.
  EXPECT_EQ(shown, (std::vector<intptr_t>{62060, 62070}));
}

// The dialogs as declared and the settings as made agree: a dialog closed with OK at once changes
// no option its controls stand for.
TEST(SearchDialogs, DeclaredStatesMatchTheInitialOptions) {
  for (bool replace : {false, true}) {
    TSearchReplaceEngin engin;
    auto dialog = CreateSearchForm(replace);
    // Writing back with OK straight after creation must leave each listed option as a fresh engine
    // has it, while soReplaceMode follows the kind of dialog.
    dialog->WriteEngin(engin, mrOk);
    const TSearchReplaceEngin fresh;
    for (TSearchOption o : {soMatchCase, soBackward, soWholeWords, soSelectedText, soCurrentColumn, soFromBeginning,
                            soPromptOnReplace})
      EXPECT_EQ(engin.Option(o), fresh.Option(o)) << replace << " " << int(o);
    EXPECT_EQ(engin.Option(soReplaceMode), replace);
  }
}

TEST(SearchDialogs, ShowTheSettingsAndTakeThemBackOnOkOrAllOnly) {
  TSearchReplaceEngin engin;
  engin.SearchText = u"Кошка";
  TSearchReplaceEngin::Remember(engin.SearchHistory(), u"Собака");
  engin.ReplaceText = u"Кот";
  engin.SetOption(soMatchCase, true);
  engin.SetOption(soBackward, true);
  engin.SetOption(soCurrentColumn, true);
  engin.SetOption(soPromptOnReplace, false);
  auto dialog = CreateSearchForm(true);
  // ReadEngin copies the texts, the history and the options into the controls: backward shows as
  // Up, and current column shows as the column scope.
  dialog->ReadEngin(engin);
  auto part = [&](const char16_t* name) { return dialog->FindComponent(name); };
  auto* search = dynamic_cast<TComboBox*>(part(u"SearchTextCombo"));
  EXPECT_EQ(search->Text(), u"Кошка");
  EXPECT_EQ(search->Items()->Count(), 1);
  EXPECT_TRUE(dynamic_cast<TCheckBox*>(part(u"MatchCaseCheck"))->Checked());
  EXPECT_FALSE(dynamic_cast<TCheckBox*>(part(u"PromptCheck"))->Checked());
  EXPECT_TRUE(dynamic_cast<TRadioButton*>(part(u"ScopeColumn"))->Checked());
  EXPECT_FALSE(dynamic_cast<TRadioButton*>(part(u"ScopeGlobal"))->Checked());
  EXPECT_TRUE(dynamic_cast<TRadioButton*>(part(u"DirectionUp"))->Checked());

  search->SetText(u"Мышь");
  dynamic_cast<TRadioButton*>(part(u"OriginBeginning"))->SetChecked(true);
  // Cancel takes nothing back, so the search text and the origin stay as they were.
  dialog->WriteEngin(engin, mrCancel);
  EXPECT_EQ(engin.SearchText, u"Кошка");
  EXPECT_FALSE(engin.Option(soFromBeginning));
  // mrAll takes the dialog's values: the new text goes into the engine and to the top of its
  // history, the replace text goes to the top of the replace history, and soAll is set along with
  // the chosen origin.
  dialog->WriteEngin(engin, mrAll);
  EXPECT_EQ(engin.SearchText, u"Мышь");
  EXPECT_EQ(engin.SearchHistory().Get(0), u"Мышь");
  EXPECT_EQ(engin.ReplaceHistory().Get(0), u"Кот");
  EXPECT_TRUE(engin.Option(soFromBeginning));
  EXPECT_TRUE(engin.Option(soAll));
  EXPECT_TRUE(engin.Option(soReplaceMode));
  EXPECT_TRUE(engin.Option(soCurrentColumn));
}

}  // namespace
}  // namespace kv
