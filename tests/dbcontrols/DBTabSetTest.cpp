// The data-aware tab set: tabs taken from the field's lookup (captions, hints, pictures, enabled
// states), the value shown as the selected tab, and writing only on a change of the selected tab
// that did not come from the field: a value merely shown (a default among them) is never written.
#include "DBTestSupport.h"
#include "lookups/LookUp.h"
#include "platform/actions/CustomImageList.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

class DBTabSetTest : public DBControlTest {
 protected:
  DBTabSetTest() {
    Sections = new TLookUp(&Module);
    Sections->SetName(u"Sections");
    Sections->AddItem(u"Main", u"M", u"The main data", 10);
    Sections->AddItem(u"Extra", u"E", u"More to say", 20);
    Sections->AddItem(u"Notes", u"N", u"", 30)->SetEnabled(false);
    Section = Field<TDataLookUpField>(u"Section");
    Section->SetLookUp(Sections);
    Section->SetValueMode(vmItemIndex);
    Section->OnChange = [this](TCustomKVField*) { ++FieldChanges; };
  }
  // A tab set of the form with tabs of its own (replaced when it takes them from the lookup).
  TKVDBTabSetExt* AddTabs(bool fromLookUp) {
    auto* tabs = Add<TKVDBTabSetExt>();
    tabs->SetWidth(360);
    tabs->Tabs()->Add(u"Own one");
    tabs->Tabs()->Add(u"Own two");
    tabs->SetTabsFromFieldLookUp(fromLookUp);
    UI.ProcessMessages();
    return tabs;
  }
  static std::vector<String> Captions(TKVDBTabSetExt& tabs) {
    std::vector<String> result;
    for (int i = 0; i < tabs.Tabs()->Count(); ++i) result.push_back(tabs.Tabs()->TabCaption(i));
    return result;
  }
  void ClickTab(TKVDBTabSetExt& tabs, int position) {
    UI.ProcessMessages();
    const TRect r = tabs.TabRect(position);
    UI.Click(tabs, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  TLookUp* Sections;
  TDataLookUpField* Section;
  int FieldChanges = 0;
};

TEST_F(DBTabSetTest, TabsAreTheLookUpsItemsWithTheirHintsAndEnabledStates) {
  Section->SetAsInteger(1);
  FieldChanges = 0;
  auto* tabs = AddTabs(true);
  tabs->SetKVField(Section);
  EXPECT_EQ(Captions(*tabs), (std::vector<String>{u"Main", u"Extra", u"Notes"}));
  EXPECT_EQ(tabs->Tabs()->TabHint(0), u"The main data");
  EXPECT_EQ(tabs->Tabs()->TabHint(1), u"More to say");
  EXPECT_TRUE(tabs->Tabs()->Tab(1)->Enabled());
  EXPECT_FALSE(tabs->Tabs()->Tab(2)->Enabled());
  EXPECT_EQ(tabs->TabIndex(), 1);
  // A change of the lookup's items reaches the tabs.
  Sections->AddItem(u"History", u"H", u"Who changed what", 40);
  EXPECT_EQ(Captions(*tabs), (std::vector<String>{u"Main", u"Extra", u"Notes", u"History"}));
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(FieldChanges, 0);
}

TEST_F(DBTabSetTest, TabsTakeTheItemsImageIndexWithImagesAndTheirGlyphOtherwise) {
  TBitmap glyph(16, 16);
  Sections->GetItem(0)->SetGlyph(&glyph);
  auto* tabs = AddTabs(true);
  tabs->SetKVField(Section);
  EXPECT_EQ(tabs->Images(), nullptr);
  ASSERT_NE(tabs->Tabs()->Tab(0)->Glyph(), nullptr);
  EXPECT_EQ(tabs->Tabs()->Tab(0)->Glyph()->Width(), 16);
  EXPECT_EQ(tabs->Tabs()->Tab(1)->Glyph(), nullptr);

  TImageListComponent images(nullptr);
  images.SetWidth(16);
  images.SetHeight(16);
  images.Images().Add(TBitmap(16, 16));
  images.Images().Add(TBitmap(16, 16));
  Sections->SetImages(&images);
  Sections->GetItem(1)->SetImageIndex(1);
  tabs->UpdateControlProperties();
  EXPECT_EQ(tabs->Images(), &images);
  EXPECT_EQ(tabs->Tabs()->Tab(1)->ImageIndex(), 1);
  EXPECT_EQ(tabs->Tabs()->Tab(1)->Glyph(), nullptr);
  Sections->SetImages(nullptr);
  tabs->UpdateControlProperties();
  EXPECT_EQ(tabs->Images(), nullptr);
}

TEST_F(DBTabSetTest, SwitchingTabsFromFieldLookUpOnReplacesTheTabsAtOnce) {
  Section->SetAsInteger(2);
  FieldChanges = 0;
  auto* tabs = AddTabs(false);
  tabs->SetKVField(Section);
  EXPECT_EQ(Captions(*tabs), (std::vector<String>{u"Own one", u"Own two"}));
  EXPECT_EQ(tabs->TabIndex(), -1);  // 2 names no tab of two: still no tab
  tabs->SetTabsFromFieldLookUp(true);
  EXPECT_EQ(Captions(*tabs), (std::vector<String>{u"Main", u"Extra", u"Notes"}));
  // Notes is disabled: the nearest enabled tab before it is shown, and nothing is written.
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(Section->GetAsInteger(), 2);
  EXPECT_EQ(FieldChanges, 0);
}

TEST_F(DBTabSetTest, AValueNamingNoTabKeepsAValidTabAndDropsOneThatWentAway) {
  Sections->AddItem(u"History", u"H", u"", 40);
  Sections->AddItem(u"Links", u"L", u"", 50);
  Section->SetAsInteger(1);
  auto* tabs = AddTabs(true);
  tabs->SetKVField(Section);
  Section->SetAsInteger(5);  // five tabs: no tab 5
  EXPECT_EQ(tabs->TabIndex(), 1);
  Section->SetAsInteger(4);
  EXPECT_EQ(tabs->TabIndex(), 4);
  // Back to three tabs while the field still says 4: no tab is selected, and the field keeps 4.
  FieldChanges = 0;
  Sections->DeleteById(50);
  Sections->DeleteById(40);
  EXPECT_EQ(tabs->Tabs()->Count(), 3);
  EXPECT_EQ(tabs->TabIndex(), -1);
  EXPECT_EQ(Section->GetAsInteger(), 4);
  EXPECT_EQ(FieldChanges, 0);
}

TEST_F(DBTabSetTest, ShowingADefaultNeverWritesIt) {
  Section->SetDefaultValue(1);
  auto* tabs = AddTabs(true);
  tabs->SetKVField(Section);
  EXPECT_EQ(tabs->TabIndex(), 1);
  Section->UpdateLinkedControls(false, false, false);
  Section->CommitLinkedControls();  // the record asks for pending input
  EXPECT_TRUE(Section->IsDefaultValue());
  EXPECT_EQ(FieldChanges, 0);
}

TEST_F(DBTabSetTest, ATabChangeByTheUserOrByCodeWritesAndIndexMinusOneWritesNothing) {
  Section->SetDefaultValue(1);
  auto* tabs = AddTabs(true);
  tabs->SetKVField(Section);
  ClickTab(*tabs, 0);
  EXPECT_EQ(Section->GetAsInteger(), 0);
  EXPECT_FALSE(Section->IsDefaultValue());
  EXPECT_EQ(FieldChanges, 1);
  ClickTab(*tabs, 2);  // disabled: the nearest enabled tab before it is taken, and written
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(Section->GetAsInteger(), 1);
  EXPECT_EQ(FieldChanges, 2);
  tabs->SetTabIndex(0);  // by code, after binding: written too
  EXPECT_EQ(Section->GetAsInteger(), 0);
  EXPECT_EQ(FieldChanges, 3);
  tabs->SetTabIndex(-1);
  EXPECT_EQ(tabs->TabIndex(), -1);
  EXPECT_EQ(Section->GetAsInteger(), 0);
  EXPECT_EQ(FieldChanges, 3);
}

TEST_F(DBTabSetTest, DeletingTheLastTabLeavesNoSelectionPointingAtIt) {
  auto* tabs = AddTabs(false);
  auto* count = Field<TKVIntegerField0>(u"Count");
  count->SetAsInteger(1);
  tabs->SetKVField(count);
  ASSERT_EQ(tabs->TabIndex(), 1);
  // The selected last tab goes: the tab before it is selected (a change, so it is written).
  tabs->Tabs()->Delete(1);
  EXPECT_EQ(tabs->SelectedPos(), 0);
  EXPECT_EQ(count->GetAsInteger(), 0);
  // The only tab goes: nothing is selected and nothing is written.
  tabs->Tabs()->Delete(0);
  EXPECT_EQ(tabs->SelectedPos(), -1);
  EXPECT_EQ(tabs->TabIndex(), -1);
  EXPECT_EQ(count->GetAsInteger(), 0);
  tabs->UpdateControlValue();
  EXPECT_EQ(tabs->TabIndex(), -1);
}

TEST_F(DBTabSetTest, FieldsOtherThanIntegersAndLookUpsSelectNothingAndGetNothing) {
  auto* name = Field<TDataStringField>(u"Name");
  name->SetText(u"1");
  auto* tabs = AddTabs(false);
  tabs->SetKVField(name);
  EXPECT_EQ(tabs->TabIndex(), -1);  // a text field names no tab
  ClickTab(*tabs, 1);
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(name->GetText(), u"1");
}

TEST_F(DBTabSetTest, ALinkedNotebookFollowsTheFieldAndHidesWithIt) {
  auto* tabs = AddTabs(true);
  auto* book = Add<TKVDBNotebook>(40);
  for (const char16_t* caption : {u"Main", u"Extra", u"Notes"}) {
    auto* page = new TPage(Form.get());
    page->SetParent(book);
    page->SetCaption(caption);
  }
  tabs->SetLinkedControl(book);
  book->SetKVTabSet(tabs);
  book->SetKVField(Section);
  tabs->SetKVField(Section);
  Section->SetAsInteger(1);
  EXPECT_EQ(book->PageIndex(), 1);
  Section->SetVisible(false);
  EXPECT_FALSE(book->Visible());
  EXPECT_FALSE(tabs->Visible());
}

}  // namespace
}  // namespace kv::test
