// The gallery's page of data sections, as the gallery program shows it: a tab set and a notebook
// whose tabs and pages follow a lookup field, a group box, panel and bevel that hide with an empty
// field, and caption labels. Compared with the stored picture (KV_UPDATE_IMAGES=1 rewrites it).
#include "DBTestSupport.h"
#include "platform/device/CairoDevice.h"
#include "platform/stdctrls/Pages.h"

#include "support/PictureCompare.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(DataGallery, ThePageFollowsItsFieldsAndLooksAsStored) {
  THeadlessDriver ui;
  TForm form(nullptr);
  form.LoadFromFile(Utf8ToString(KV_SOURCE_DIR "/examples/gallery/Gallery.kvr"));
  form.Show();
  auto* pages = dynamic_cast<TPageControl*>(form.FindComponent(u"Pages"));
  auto* sheet = dynamic_cast<TTabSheet*>(form.FindComponent(u"DataSheet"));
  auto* tabs = dynamic_cast<TKVDBTabSetExt*>(form.FindComponent(u"DataTabs"));
  auto* book = dynamic_cast<TKVDBNotebook*>(form.FindComponent(u"DataBook"));
  ASSERT_TRUE(pages && sheet && tabs && book);
  pages->SetActivePage(sheet);
  ASSERT_EQ(tabs->Tabs()->Count(), 3);
  EXPECT_EQ(tabs->Tabs()->TabCaption(1), u"Payment");
  EXPECT_EQ(tabs->TabIndex(), 0);
  EXPECT_EQ(book->PageIndex(), 0);
  // The courier's box and panel are shown, the gift's panel and frame hidden: its field is empty.
  for (const char16_t* name : {u"CourierBox", u"CourierPanel", u"AddressLine", u"AddressCaption"})
    EXPECT_TRUE(dynamic_cast<TControl*>(form.FindComponent(name))->Visible()) << StringToUtf8(name);
  for (const char16_t* name : {u"GiftPanel", u"GiftFrame", u"GiftBox", u"GiftCaption"})
    EXPECT_FALSE(dynamic_cast<TControl*>(form.FindComponent(name))->Visible()) << StringToUtf8(name);
  EXPECT_EQ(dynamic_cast<TKVDBGroupBox*>(form.FindComponent(u"CourierBox"))->Caption(), u"Courier");
  ui.ProcessMessages();
  TCairoDevice page(sheet->Width(), sheet->Height(), clBtnFace);
  TCanvas canvas(&page);
  sheet->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  ExpectLooksAsStored(page, KV_TEST_DATA_DIR "/dbcontrols/gallery-data.png");
}

}  // namespace
}  // namespace kv::test
