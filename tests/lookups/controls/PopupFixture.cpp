/*
 * Builds the shared setup for the pop-up list tests: one 1280 x 1024 monitor, a shown form with a
 * focused edit, an empty lookup and a callback that records each choice. PullDown opens the
 * lookup's list at the edit's screen rectangle and returns whatever list is current afterwards.
 * Settle and the destructor run the loop and free deferred releases, so lists closed during a test
 * are gone before the lookup and the form are destroyed.
 */
#include "PopupFixture.h"

#include "platform/app/MessageQueue.h"

#include <gtest/gtest.h>

namespace kv::test {

TPopupFixture::TPopupFixture() : form(std::make_unique<TForm>(nullptr)), lookUp(std::make_unique<TLookUp>()) {
  ui.SetMonitors({{Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 1024), true}});
  form->SetBounds(100, 100, 400, 300);
  form->Show();
  edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(20, 20, 120, 21);
  edit->SetFocus();
  // The tests expect a pull-down list to hand back a null sender; each choice is stored as prefix,
  // "|", then text, so a choice with no prefix reads "|Item 2".
  callback = [this](TObject* sender, const String& text, const String& prefix) {
    EXPECT_EQ(sender, nullptr);
    chosen.push_back(StringToUtf8(prefix) + "|" + StringToUtf8(text));
  };
}

TPopupFixture::~TPopupFixture() {
  // A list still open at the end is closed first, without a choice, and Settle then frees it while
  // the form and lookup it uses still exist.
  if (TCustomLookUpList* list = TCustomLookUpList::CurrentPopup()) list->CloseList(false);
  Settle();
  lookUp.reset();
  form.reset();
}

void TPopupFixture::Fill(int n) {
  for (int i = 0; i < n; ++i) lookUp->AddItem(u"Item " + IntToStr(i), String(), String(), i);
}

TRect TPopupFixture::EditRect() const {
  const TPoint p = form->ClientToScreen({edit->Left(), edit->Top()});
  return Bounds(p.X, p.Y, edit->Width(), edit->Height());
}

TCustomLookUpList* TPopupFixture::PullDown(TReturnStr returnStr) {
  // With the mouse resting on the edit, the list opens the way it would from the edit's button.
  ui.MoveTo(*edit);
  const TRect r = EditRect();
  lookUp->PullDown(r.Left, r.Top, r.Width(), r.Height(), returnStr, callback);
  // The loop runs once so that the list is shown before it is returned; the result is null if no
  // list opened.
  ui.ProcessMessages();
  return TCustomLookUpList::CurrentPopup();
}

void TPopupFixture::Settle() {
  ui.ProcessMessages();
  // Closed lists are freed through deferred release, so tests call this before checking that a
  // TComponentRef has gone null.
  FreeDeferredReleases();
}

}  // namespace kv::test
