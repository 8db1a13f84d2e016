// The real message box as a window, driven headlessly: its buttons, keys, close box and layout.
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/dialogs/window/BoxButton.h"
#include "platform/dialogs/window/MessageBoxWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv {
namespace {

// Shows a box, playing the user's actions while its loop runs, and answers what it answered.
int Play(THeadlessDriver& ui, uint32_t flags, std::vector<std::function<void(TMessageBoxForm&)>> actions,
         const String& text = u"Сохранить изменения?") {
  TMessageBoxForm box;
  box.Setup(text, u"Заказ", flags);
  for (auto& action : actions) ui.WhenIdle([&box, action] { action(box); });
  return box.Execute();
}

TEST(MessageBoxWindow, ButtonsFollowTheFlags) {
  struct TCase {
    uint32_t Flags;
    std::vector<int> Answers;
  } cases[] = {
      {MB_OK, {IDOK}},
      {MB_OKCANCEL, {IDOK, IDCANCEL}},
      {MB_YESNO, {IDYES, IDNO}},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
  };
  THeadlessDriver ui;
  for (const TCase& c : cases) {
    TMessageBoxForm box;
    box.Setup(u"Text", u"Caption", c.Flags);
    std::vector<int> answers;
    for (TBoxButton* b : box.Buttons()) answers.push_back(b->Answer);
    EXPECT_EQ(answers, c.Answers) << c.Flags;
    EXPECT_TRUE(box.Buttons().front()->Default);
    // Buttons lie side by side inside the box, below the text.
    for (TBoxButton* b : box.Buttons()) {
      EXPECT_GE(b->Top(), box.TextRect().Bottom);
      EXPECT_LE(b->Left() + b->Width(), box.ClientWidth());
    }
  }
}

TEST(MessageBoxWindow, KeysClicksAndTheCloseBoxAnswer) {
  THeadlessDriver ui;
  auto press = [&](uint16_t vk) { return [&ui, vk](TMessageBoxForm&) { ui.PressKey(vk); }; };
  auto click = [&](int index) { return [&ui, index](TMessageBoxForm& b) { ui.Click(*b.Buttons()[size_t(index)]); }; };
  auto close = [](TMessageBoxForm& b) { PostMessage(b.Handle(), WM_CLOSE); };
  // Enter presses the focused button: the first, or the one the arrows or Tab moved to.
  EXPECT_EQ(Play(ui, MB_YESNO, {press(VK_RETURN)}), IDYES);
  EXPECT_EQ(Play(ui, MB_YESNO, {press(VK_RIGHT), press(VK_RETURN)}), IDNO);
  EXPECT_EQ(Play(ui, MB_YESNOCANCEL, {press(VK_TAB), press(VK_TAB), press(VK_SPACE)}), IDCANCEL);
  EXPECT_EQ(Play(ui, MB_ABORTRETRYIGNORE, {click(1)}), IDRETRY);
  // Escape and the close box give Cancel where there is one, OK on a box with OK alone.
  EXPECT_EQ(Play(ui, MB_OKCANCEL, {press(VK_ESCAPE)}), IDCANCEL);
  EXPECT_EQ(Play(ui, MB_OK, {close}), IDOK);
  EXPECT_EQ(Play(ui, MB_RETRYCANCEL, {close}), IDCANCEL);
  // A Yes/No box must be answered with a button: Escape and the close box leave it open.
  EXPECT_EQ(Play(ui, MB_YESNO, {press(VK_ESCAPE), close, click(1)}), IDNO);
}

TEST(MessageBoxWindow, ABoxLeftWithoutAnAnswerGivesTheCautiousOne) {
  THeadlessDriver ui;
  // Nothing happens: the headless loop ends, the box answers as if cancelled.
  EXPECT_EQ(Play(ui, MB_YESNO, {}), IDNO);
  EXPECT_EQ(Play(ui, MB_ABORTRETRYIGNORE, {}), IDABORT);
  EXPECT_EQ(Play(ui, MB_YESNOCANCEL, {}), IDCANCEL);
}

TEST(MessageBoxWindow, LongAndSeveralLineTextsMakeTheBoxTallerAndWiderUpToALimit) {
  THeadlessDriver ui;
  TMessageBoxForm one, three, wide;
  one.Setup(u"One line", u"", MB_OK | MB_ICONINFORMATION);
  three.Setup(u"One\nTwo\nThree", u"", MB_OK | MB_ICONINFORMATION);
  wide.Setup(String(400, u'ш') + u" " + String(400, u'щ'), u"", MB_OK);
  EXPECT_GT(three.TextRect().Height(), 2 * one.TextRect().Height());
  EXPECT_GT(three.ClientHeight(), one.ClientHeight());
  EXPECT_FALSE(IsRectEmpty(one.IconRect()));
  EXPECT_GE(one.TextRect().Left, one.IconRect().Right);
  EXPECT_TRUE(IsRectEmpty(wide.IconRect()));
  EXPECT_LE(wide.ClientWidth(), 460);
}

TEST(MessageBoxWindow, ThePresenterShowsTheBoxAndAnswersItsChoice) {
  THeadlessDriver ui;
  TWindowBoxPresenter presenter;
  TMessageBoxPresenterScope scope(&presenter);
  ui.WhenIdle([&] { ui.PressKey(VK_RIGHT); });
  ui.WhenIdle([&] { ui.PressKey(VK_RETURN); });
  EXPECT_EQ(Application.MessageBox(u"Удалить запись?", u"Заказ", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(ui.Boxes().Boxes().size(), 0u);  // the window answered, not the scripted presenter
}

}  // namespace
}  // namespace kv
