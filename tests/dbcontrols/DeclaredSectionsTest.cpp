// A form of the display-only data-aware controls declared in a resource, bound to the fields of a
// data module of its own: loaded, the tab set has the lookup's tabs and the default's tab, the
// notebook shows that page, the gift controls hide while the note is empty; written as a resource
// it loads again the same; the resource checker accepts the pair.
#include "DBTestSupport.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/ResourceCheck.h"
#include "platform/stdctrls/Pages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kv::test {
namespace {

String Fixture(const char* name) { return Utf8ToString(std::string(KV_TEST_DATA_DIR "/dbcontrols/") + name); }

String ReadFixture(const char* name) {
  std::ifstream in(std::string(KV_TEST_DATA_DIR "/dbcontrols/") + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return Utf8ToString(s.str());
}

template <class T>
T* Find(TComponent& root, const char16_t* name) {
  return dynamic_cast<T*>(root.FindComponent(name));
}

TEST(DeclaredSections, TheControlsLoadBoundAndFollowTheirFields) {
  THeadlessDriver ui;
  auto module = std::make_unique<TDataModule>();
  auto form = std::make_unique<TForm>(nullptr);
  module->LoadFromFile(Fixture("Sections.kvr"));
  form->LoadFromFile(Fixture("SectionsForm.kvr"));
  form->Show();
  auto* part = Find<TDataLookUpField>(*module, u"Part");
  auto* note = Find<TDataStringField>(*module, u"GiftNote");
  auto* tabs = Find<TKVDBTabSetExt>(*form, u"PartTabs");
  auto* book = Find<TKVDBNotebook>(*form, u"PartBook");
  ASSERT_TRUE(part && note && tabs && book);
  ASSERT_EQ(tabs->Tabs()->Count(), 3);
  EXPECT_EQ(tabs->Tabs()->TabCaption(2), u"Gift");
  EXPECT_EQ(tabs->Tabs()->TabHint(0), u"Where the parcel goes");
  EXPECT_EQ(tabs->TabIndex(), 1);  // the default, shown and not written
  EXPECT_TRUE(part->IsDefaultValue());
  EXPECT_EQ(book->PageIndex(), 1);
  EXPECT_EQ(Find<TKVDBCaptionLabel>(*form, u"AddressCaption")->GetLabelText(), u"Address");
  EXPECT_EQ(Find<TKVDBSpeedButton>(*form, u"SendButton")->Caption(), u"Address");
  // The gift note is empty: everything bound to it is hidden, but the print button keeps itself.
  for (const char16_t* name : {u"GiftBox", u"GiftLabel", u"GiftPanel", u"GiftFrame", u"GiftShape", u"GiftImage"})
    EXPECT_FALSE(Find<TControl>(*form, name)->Visible()) << StringToUtf8(name);
  EXPECT_TRUE(Find<TControl>(*form, u"PrintButton")->Visible());
  note->SetText(u"Happy birthday");
  for (const char16_t* name : {u"GiftBox", u"GiftLabel", u"GiftPanel", u"GiftFrame", u"GiftShape", u"GiftImage"})
    EXPECT_TRUE(Find<TControl>(*form, name)->Visible()) << StringToUtf8(name);
  EXPECT_EQ(Find<TKVDBGroupBox>(*form, u"GiftBox")->Caption(), u"Gift note");
  // Choosing the gift tab writes the part and shows its page.
  ui.ProcessMessages();
  const TRect r = tabs->TabRect(2);
  ui.Click(*tabs, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  EXPECT_EQ(part->GetAsInteger(), 2);
  EXPECT_EQ(book->PageIndex(), 2);
}

TEST(DeclaredSections, AWrittenFormLoadsAgainTheSame) {
  THeadlessDriver ui;
  auto module = std::make_unique<TDataModule>();
  module->LoadFromFile(Fixture("Sections.kvr"));
  TForm form(nullptr);
  form.LoadFromFile(Fixture("SectionsForm.kvr"));
  const String written = WriteComponentResource(form);
  // The hints of bound controls name fields of this run: they are made anew, never written.
  EXPECT_EQ(written.find(u"@$"), String::npos);
  TForm again(nullptr);
  ReadComponentResource(again, written, u"written");
  EXPECT_EQ(WriteComponentResource(again), written);
  auto* tabs = Find<TKVDBTabSetExt>(again, u"PartTabs");
  ASSERT_TRUE(tabs);
  EXPECT_TRUE(tabs->TabsFromFieldLookUp());
  EXPECT_EQ(tabs->KVField(), module->FindComponent(u"Part"));
}

TEST(DeclaredSections, TheResourceCheckerAcceptsTheFormWithItsModule) {
  const auto problems = CheckResources({{u"Sections.kvr", ReadFixture("Sections.kvr")},
                                        {u"SectionsForm.kvr", ReadFixture("SectionsForm.kvr")}});
  for (const auto& p : problems) ADD_FAILURE() << StringToUtf8(p.Text());
}

}  // namespace
}  // namespace kv::test
