/*
 * Tests the scripted message-box presenter and the presenter scope. Queued answers are handed out
 * in order, then the default given at construction; every Show is recorded with its text, caption
 * and flags, and Clear empties both the record and the queue. Nested scopes install a presenter
 * and restore the previous one on exit, and FirstButtonAnswer maps a button set to its first
 * button's answer.
 */
#include "platform/dialogs/MessageBoxPresenter.h"
#include "platform/dialogs/ScriptedPresenter.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(ScriptedPresenterTest, RecordsBoxesAndAnswersFromTheScript) {
  TScriptedPresenter boxes(IDNO);
  // With nothing shown yet, asking for the last box throws EListError.
  EXPECT_THROW(boxes.LastBox(), EListError);
  boxes.Answer(IDYES);
  boxes.Answer(IDCANCEL);
  EXPECT_EQ(boxes.Show(u"one", u"c1", MB_YESNO), IDYES);
  EXPECT_EQ(boxes.Show(u"two", u"c2", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(boxes.Show(u"three", u"c3", MB_OK), IDNO);  // script used up: the default
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Boxes()[1].Text, u"two");
  EXPECT_EQ(boxes.Boxes()[1].Caption, u"c2");
  EXPECT_EQ(boxes.Boxes()[1].Flags, MB_OKCANCEL);

  boxes.Answer(IDYES);
  boxes.Clear();
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.PendingAnswers(), 0u);
  // After Clear the answer is IDOK, not the IDNO given at construction, so Clear also drops that
  // default; IDOK matches FirstButtonAnswer for MB_OK.
  EXPECT_EQ(boxes.Show(u"x", u"c", MB_OK), IDOK);
}

TEST(ScriptedPresenterTest, ScopeInstallsAndRestores) {
  TMessageBoxPresenter& before = CurrentMessageBoxPresenter();
  TScriptedPresenter outer, inner;
  {
    TMessageBoxPresenterScope outerScope(outer);
    {
      TMessageBoxPresenterScope innerScope(inner);
      // Only the innermost presenter in force sees this box; outer stays empty, as checked below.
      CurrentMessageBoxPresenter().Show(u"x", u"c", MB_OK);
    }
    EXPECT_EQ(&CurrentMessageBoxPresenter(), &outer);
  }
  EXPECT_EQ(&CurrentMessageBoxPresenter(), &before);
  EXPECT_EQ(inner.Boxes().size(), 1u);
  EXPECT_TRUE(outer.Boxes().empty());
}

TEST(ScriptedPresenterTest, FirstButtonAnswers) {
  // Icon and modality bits do not change the answer; only the button set does.
  EXPECT_EQ(FirstButtonAnswer(MB_OK | MB_ICONERROR), IDOK);
  EXPECT_EQ(FirstButtonAnswer(MB_OKCANCEL), IDOK);
  EXPECT_EQ(FirstButtonAnswer(MB_YESNO | MB_TASKMODAL), IDYES);
  EXPECT_EQ(FirstButtonAnswer(MB_YESNOCANCEL), IDYES);
  EXPECT_EQ(FirstButtonAnswer(MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(FirstButtonAnswer(MB_ABORTRETRYIGNORE), IDABORT);
}
