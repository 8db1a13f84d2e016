// A control on a hidden page is brought into view: the notebook and the page control show the
// page that holds it, innermost first, and the focus can follow.
#include "StdCtrlsTestSupport.h"
#include "platform/controls/ControlView.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Pages.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A page control of two sheets; the second holds a notebook of two pages, with an edit on the
// first page (hidden behind the second) and a label beside the notebook.
struct TNestedPages : test::TFormFixture {
  TPageControl* pages = Add<TPageControl>(8, 8, 360, 260);
  TTabSheet* front = Sheet(u"Front");
  TTabSheet* back = Sheet(u"Back");
  TNotebook* book = Add<TNotebook>(4, 4, 300, 160, back);
  TPage* first = Page(u"First");
  TPage* second = Page(u"Second");
  TEdit* edit = Add<TEdit>(10, 10, 120, 22, first);
  TEdit* frontEdit = Add<TEdit>(10, 10, 120, 22, front);

  TNestedPages() {
    pages->SetActivePage(front);
    book->SetPageIndex(1);
  }
  TTabSheet* Sheet(const String& caption) {
    auto* s = new TTabSheet(form.get());
    s->SetParent(pages);
    s->SetCaption(caption);
    return s;
  }
  TPage* Page(const String& caption) {
    auto* p = new TPage(form.get());
    p->SetParent(book);
    p->SetCaption(caption);
    return p;
  }
};

TEST(PagesView, FocusControlInViewShowsEveryPageOnTheWayAndFocuses) {
  TNestedPages f;
  f.frontEdit->SetFocus();
  ASSERT_FALSE(f.edit->Showing());
  int bookChanges = 0, sheetChanges = 0, asked = 0;
  f.book->OnPageChanged = [&](TObject*) { ++bookChanges; };
  f.pages->OnChange = [&](TObject*) { ++sheetChanges; };
  f.pages->OnChanging = [&](TObject*, bool& allow) { ++asked, allow = false; };

  EXPECT_TRUE(FocusControlInView(f.edit));
  EXPECT_EQ(f.book->PageIndex(), 0);
  EXPECT_EQ(f.pages->ActivePage(), f.back);
  EXPECT_FALSE(f.second->Visible());
  EXPECT_FALSE(f.front->Visible());
  EXPECT_TRUE(f.edit->Showing());
  EXPECT_TRUE(f.edit->Focused());
  // The program asked for the page: the user's OnChanging/OnChange are not involved.
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(sheetChanges, 0);
  EXPECT_EQ(bookChanges, 1);
}

TEST(PagesView, OnlyOwnPagesAreShown) {
  TNestedPages f;
  // Not a page of these containers: nothing changes, and the walk goes on upwards.
  EXPECT_FALSE(f.book->ShowChildPage(f.front));
  EXPECT_FALSE(f.pages->ShowChildPage(f.first));
  EXPECT_FALSE(f.pages->ShowChildPage(nullptr));
  EXPECT_EQ(f.book->PageIndex(), 1);
  EXPECT_EQ(f.pages->ActivePage(), f.front);
  // A sheet without a tab can still be shown by the program.
  f.back->SetTabVisible(false);
  EXPECT_TRUE(f.pages->ShowChildPage(f.back));
  EXPECT_EQ(f.pages->ActivePage(), f.back);
  // A control straight on the notebook (no page) shows the notebook's sheet only.
  auto* loose = f.Add<TLabel>(0, 0, 10, 10, f.book);
  f.pages->SetActivePage(f.front);
  EXPECT_TRUE(BringControlIntoView(loose));
  EXPECT_EQ(f.pages->ActivePage(), f.back);
  EXPECT_EQ(f.book->PageIndex(), 1);
}

}  // namespace
}  // namespace kv
