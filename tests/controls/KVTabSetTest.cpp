// The framework tab set's tabs and selection: ids that survive reordering and deletion, the
// nearest usable tab for a disabled one, no selection for -1 or after the last tab went, errors of
// the change handlers, the margin rules and the caption|hint split.
#include "KVTabsTestSupport.h"
#include "platform/resources/ComponentResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

std::vector<int> Ids(const TTabs& tabs) {
  std::vector<int> ids;
  for (int i = 0; i < tabs.Count(); ++i) ids.push_back(tabs.Tab(i)->Id);
  return ids;
}

TEST(KVTabSet, IdsAreTheSmallestFreeOnesAndSurviveReorderAndDeletion) {
  test::TTabSetFixture f;
  TTabs& tabs = *f.tabs->Tabs();
  EXPECT_EQ(Ids(tabs), (std::vector<int>{0, 1, 2}));
  tabs.Delete(1);
  tabs.Add(u"Four");
  EXPECT_EQ(Ids(tabs), (std::vector<int>{0, 2, 1}));
  // The user moves the tab of Id 2 to the front: it keeps its Id and its object.
  TTabObject* moved = tabs.Tab(1);
  f.tabs->SetTabIndex(2);
  ASSERT_TRUE(f.tabs->MoveTabByUser(1, 0));
  EXPECT_EQ(tabs.Tab(0), moved);
  EXPECT_EQ(tabs.Strings(0), u"Three");
  EXPECT_EQ(Ids(tabs), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(f.tabs->SelectedPos(), 0);
  EXPECT_EQ(f.tabs->TabIndex(), 2);
  // Setting TabIndex goes by Id, not by position.
  f.tabs->SetTabIndex(1);
  EXPECT_EQ(f.tabs->SelectedPos(), 2);
}

// The list counts the Ids it gave instead of collecting them all on every Add; whatever happened
// before (deletions anywhere, inserts without an Id, moves, a clear), each new tab must still get
// the smallest Id no other tab holds.
TEST(KVTabSet, EveryAddedTabGetsTheSmallestFreeIdAfterAnyChange) {
  TTabs tabs;
  std::mt19937 random(14);
  auto smallestFree = [&](int except) {
    std::vector<bool> used(size_t(tabs.Count()) + 1);
    for (int i = 0; i < tabs.Count(); ++i)
      if (i != except && tabs.Tab(i)->Id >= 0 && tabs.Tab(i)->Id <= tabs.Count()) used[size_t(tabs.Tab(i)->Id)] = true;
    return int(std::find(used.begin(), used.end(), false) - used.begin());
  };
  for (int step = 0; step < 2000; ++step) {
    const int n = tabs.Count();
    const unsigned op = random() % 10;
    if (op < 5 || n == 0) {
      const int index = tabs.Add(u"Tab");
      ASSERT_EQ(tabs.Tab(index)->Id, smallestFree(index)) << "step " << step;
    } else if (op < 8) {
      tabs.Delete(int(random() % unsigned(n)));
    } else if (op == 8) {
      tabs.Insert(int(random() % unsigned(n)), u"Inserted");  // no Id of its own
      tabs.MoveTab(0, tabs.Count() - 1);
    } else if (step % 7 == 0) {
      tabs.Clear();
    }
  }
}

TEST(KVTabSet, ALinkedNotebookShowsThePageOfTheTabsIdAfterTheUserMovedIt) {
  test::TTabSetFixture f({u"A", u"B", u"C"});
  TKVNotebook* book = f.AddNotebook();
  f.tabs->SetTabIndex(2);
  EXPECT_EQ(book->PageIndex(), 2);
  ASSERT_TRUE(f.tabs->MoveTabByUser(2, 0));
  EXPECT_EQ(f.tabs->TabIndex(), 2);
  EXPECT_EQ(book->PageIndex(), 2);
  // Clicking the tab now second (Id 0) shows page 0.
  f.ui.Click(*f.tabs, f.At(1));
  EXPECT_EQ(f.tabs->TabIndex(), 0);
  EXPECT_EQ(book->PageIndex(), 0);
  // Showing a page from the notebook's side selects its tab.
  book->ShowChildPage(book->Pages(1));
  EXPECT_EQ(f.tabs->TabIndex(), 1);
  EXPECT_EQ(f.tabs->SelectedPos(), 2);
  EXPECT_EQ(book->PageIndex(), 1);
}

TEST(KVTabSet, SelectingAnUnusableTabTakesTheNearestUsableOne) {
  const struct {
    std::vector<int> Disabled;
    std::vector<int> Hidden;
    int Select;
    int Expected;
  } cases[] = {
      {{2}, {}, 2, 3},         // forward first
      {{2, 3}, {}, 2, 4},      // further forward
      {{2, 3, 4}, {}, 2, 1},   // then backward
      {{4}, {}, 4, 3},         // the last position: backward first
      {{}, {4}, 4, 3},         // hidden counts as unusable
      {{0, 1, 2, 3, 4}, {}, 2, -1},  // none: nothing happens
      {{}, {}, 9, 4},          // clamped to the last
  };
  for (const auto& c : cases) {
    test::TTabSetFixture f({u"A", u"B", u"C", u"D", u"E"}, 400);
    for (int d : c.Disabled) f.tabs->Tabs()->Tab(d)->SetEnabled(false);
    for (int h : c.Hidden) f.tabs->Tabs()->Tab(h)->Visible = false;
    f.tabs->SelectTab(c.Select);
    EXPECT_EQ(f.tabs->SelectedPos(), c.Expected) << "select " << c.Select;
  }
}

TEST(KVTabSet, ClickingADisabledTabSelectsTheNextUsableOne) {
  test::TTabSetFixture f;
  f.tabs->Tabs()->Tab(1)->SetEnabled(false);
  f.ui.Click(*f.tabs, f.At(1));
  EXPECT_EQ(f.tabs->SelectedPos(), 2);
}

TEST(KVTabSet, TabIndexMinusOneSelectsNoTabAndFiresNothing) {
  test::TTabSetFixture f;
  int changes = 0;
  f.tabs->OnChange = [&](TObject*, int) { ++changes; };
  f.tabs->SetTabIndex(1);
  EXPECT_EQ(changes, 1);
  f.tabs->SetTabIndex(-1);
  EXPECT_EQ(f.tabs->SelectedPos(), -1);
  EXPECT_EQ(f.tabs->TabIndex(), -1);
  EXPECT_EQ(changes, 1);
}

TEST(KVTabSet, DeletingTheSelectedTabSelectsTheOneInItsPlaceAndTheLastLeavesNone) {
  test::TTabSetFixture f;
  std::vector<int> changes;
  f.tabs->OnChange = [&](TObject*, int id) { changes.push_back(id); };
  f.tabs->SetTabIndex(2);
  f.tabs->Tabs()->Delete(2);  // the last position: the one before takes over
  EXPECT_EQ(f.tabs->SelectedPos(), 1);
  f.tabs->SetTabIndex(0);
  f.tabs->Tabs()->Delete(0);
  EXPECT_EQ(f.tabs->SelectedPos(), 0);
  EXPECT_EQ(f.tabs->TabIndex(), 1);
  f.tabs->Tabs()->Delete(0);
  EXPECT_EQ(f.tabs->SelectedPos(), -1);
  EXPECT_EQ(f.tabs->TabIndex(), -1);
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0, 1}));
  // A tab inserted before the selected one moves the selection along with its tab.
  f.tabs->Tabs()->Add(u"X");
  f.tabs->Tabs()->Add(u"Y");
  f.tabs->SetTabIndex(1);
  f.tabs->Tabs()->Insert(0, u"W");
  EXPECT_EQ(f.tabs->SelectedPos(), 2);
  EXPECT_EQ(f.tabs->TabIndex(), 1);
  f.tabs->Tabs()->Clear();
  EXPECT_EQ(f.tabs->SelectedPos(), -1);
}

TEST(KVTabSet, HandlersMayVetoOrRedirectAChangeAndOtherErrorsRestoreTheSelection) {
  test::TTabSetFixture f({u"A", u"B", u"C", u"D"});
  TKVNotebook* book = f.AddNotebook();
  f.tabs->SetTabIndex(0);
  f.tabs->OnBeforeChange = [](TObject*, int id, bool& allow) { allow = id != 1; };
  f.tabs->SetTabIndex(1);
  EXPECT_EQ(f.tabs->SelectedPos(), 0);
  f.tabs->OnBeforeChange = nullptr;
  f.tabs->OnChange = [](TObject*, int id) {
    if (id == 2) throw ESetTabError(3);
  };
  f.tabs->SetTabIndex(2);
  EXPECT_EQ(f.tabs->SelectedPos(), 3);
  EXPECT_EQ(book->PageIndex(), 3);
  f.tabs->OnChange = [](TObject*, int id) {
    if (id == 1) throw EConvertError(u"refused");
  };
  f.tabs->SetTabIndex(1);
  EXPECT_EQ(f.tabs->SelectedPos(), 3);
  EXPECT_EQ(book->PageIndex(), 3);
}

TEST(KVTabSet, NewTabObjectsMayComeFromTheHandler) {
  test::TTabSetFixture f({});
  f.tabs->OnGetNewTabObject = [](TObject*, int index, TTabObject*& tab) {
    if (index == 1) return;  // none supplied: the list makes one
    tab = new TTabObject();
    tab->Predefined = false;
  };
  f.tabs->Tabs()->Add(u"A");
  f.tabs->Tabs()->Add(u"B");
  EXPECT_FALSE(f.tabs->Tabs()->Tab(0)->Predefined);
  EXPECT_TRUE(f.tabs->Tabs()->Tab(1)->Predefined);
  EXPECT_EQ(f.tabs->Tabs()->Tab(1)->Position(), 1);
}

TEST(KVTabSet, MarginFollowsTheStyle) {
  const struct {
    TTabStyle Style;
    int Set;
    int Expected;
  } cases[] = {{tsEnhanced, 2, 4}, {tsEnhanced, 7, 7}, {tsStandard, 2, 9}, {tsStandard, 30, 9},
               {tsFlat, 2, 2},     {tsFlat, 0, 1},     {tsFlat, -5, 1}};
  for (const auto& c : cases) {
    TKVTabSetExt tabs(nullptr);
    tabs.SetStyle(c.Style);
    tabs.SetMargin(c.Set);
    EXPECT_EQ(tabs.Margin(), c.Expected) << c.Set;
  }
  TKVTabSetExt tabs(nullptr);
  tabs.SetMargin(2);
  tabs.SetStyle(tsFlat);
  EXPECT_EQ(tabs.Margin(), 4);  // the flat style keeps what the enhanced one made
  tabs.SetStyle(tsStandard);
  EXPECT_EQ(tabs.Margin(), 9);
}

TEST(KVTabSet, SelTabHeightEqualToTabHeightIsKeptAsZero) {
  TKVTabSetExt tabs(nullptr);
  tabs.SetName(u"Strip");
  tabs.SetSelTabHeight(20);
  EXPECT_EQ(tabs.SelTabHeight(), 20);
  EXPECT_EQ(tabs.StoredSelTabHeight(), 0);
  EXPECT_EQ(WriteComponentResource(tabs).find(u"SelTabHeight"), String::npos);
  tabs.SetSelTabHeight(24);
  EXPECT_EQ(tabs.SelTabHeight(), 24);
  EXPECT_NE(WriteComponentResource(tabs).find(u"SelTabHeight = 24"), String::npos);
}

TEST(KVTabSet, CaptionAndHintComeFromTheTextOrTheOverrides) {
  const struct {
    const char16_t* Text;
    const char16_t* Caption;
    const char16_t* Hint;
  } cases[] = {{u"Name|Type the name", u"Name", u"Type the name"},
               {u"Name", u"Name", u"Name"},
               {u"Name|", u"Name", u"Name"},
               {u"!BBold!b|a|b", u"!BBold!b", u"a|b"}};
  test::TTabSetFixture f({});
  for (const auto& c : cases) {
    f.tabs->Tabs()->Add(c.Text);
    const int i = f.tabs->Tabs()->Count() - 1;
    EXPECT_EQ(f.tabs->Tabs()->TabCaption(i), c.Caption);
    EXPECT_EQ(f.tabs->Tabs()->TabHint(i), c.Hint);
  }
  TTabObject* tab = f.tabs->Tabs()->Tab(0);
  tab->CaptionOverride = u"Other";
  EXPECT_EQ(f.tabs->Tabs()->TabCaption(0), u"Other");
  tab->SetHint(u"New hint");
  EXPECT_EQ(f.tabs->Tabs()->Strings(0), u"Name|New hint");
}

TEST(KVTabSet, AnAcceleratorSelectsItsTab) {
  test::TTabSetFixture f({u"&Alpha", u"&Beta"});
  f.tabs->SetTabIndex(0);
  EXPECT_EQ(f.tabs->Perform(CM_DIALOGCHAR, u'b'), 1);
  EXPECT_EQ(f.tabs->SelectedPos(), 1);
  EXPECT_EQ(f.tabs->Perform(CM_DIALOGCHAR, u'z'), 0);
}

TEST(KVTabSet, ImageIndexAndGlyphReplaceEachOther) {
  TTabObject tab;
  TBitmap glyph(16, 16);
  tab.SetImageIndex(3);
  tab.SetGlyph(&glyph);
  EXPECT_EQ(tab.ImageIndex(), -1);
  ASSERT_NE(tab.Glyph(), nullptr);
  tab.SetImageIndex(-7);
  EXPECT_EQ(tab.ImageIndex(), -1);
  tab.SetImageIndex(2);
  EXPECT_EQ(tab.Glyph(), nullptr);
  tab.SetPictureIndex(int32_t(0x80000001));
  EXPECT_EQ(tab.PictureIndex(), -1);
  EXPECT_EQ(tab.DrawImageIndex(), 2);
}

}  // namespace
}  // namespace kv
