// The gallery's page of data-aware choice controls, bound to the gallery's data module, as the
// gallery program shows it (KV_UPDATE_IMAGES=1 rewrites the stored picture; look at it first).
#include "data/KVDB.h"
#include "dbcontrols/KVDBControls.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/Pages.h"
#include "support/PictureCompare.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(DataChoicesPicture, TheGalleryPageShowsItsFieldsAndLooksAsStored) {
  THeadlessDriver ui;
  TDataModule data(nullptr);
  data.LoadFromFile(Utf8ToString(KV_SOURCE_DIR "/examples/gallery/GalleryData.kvr"));
  TForm form(nullptr);
  form.LoadFromFile(Utf8ToString(KV_SOURCE_DIR "/examples/gallery/Gallery.kvr"));
  form.Show();
  auto* pages = dynamic_cast<TPageControl*>(form.FindComponent(u"Pages"));
  auto* sheet = dynamic_cast<TTabSheet*>(form.FindComponent(u"DataChoicesSheet"));
  ASSERT_TRUE(pages && sheet);
  pages->SetActivePage(sheet);

  // Every control found its field across the modules and shows it.
  auto* extras = dynamic_cast<TKVDBCheckBoxGroup*>(form.FindComponent(u"DataExtras"));
  auto* delivery = dynamic_cast<TKVDBRadioGroup*>(form.FindComponent(u"DataDelivery"));
  auto* member = dynamic_cast<TKVDBCheckBox*>(form.FindComponent(u"DataMember"));
  auto* card = dynamic_cast<TKVDBRadioButton*>(form.FindComponent(u"DataPayCard"));
  auto* volume = dynamic_cast<TKVDBTrackBar*>(form.FindComponent(u"DataVolume"));
  ASSERT_TRUE(extras && delivery && member && card && volume);
  EXPECT_EQ(extras->MemberCount(), 4);
  EXPECT_EQ(extras->Value(), 9u);
  EXPECT_EQ(extras->Caption(), u"!BExtras!b");
  EXPECT_FALSE(extras->Members(2)->Enabled());
  EXPECT_EQ(delivery->ItemIndex(), 1);
  EXPECT_TRUE(member->ReadOnly() && member->Checked() && member->Visible());
  EXPECT_TRUE(card->Checked());
  EXPECT_EQ(volume->Max(), 20);
  EXPECT_EQ(volume->Position(), 12);

  ui.ProcessMessages();
  TCairoDevice page(sheet->Width(), sheet->Height(), clBtnFace);
  TCanvas canvas(&page);
  sheet->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  // A bar first painted on a page shown late made its window then, with the field's state.
  EXPECT_EQ(volume->Window().Position(), 12);
  EXPECT_EQ(volume->Window().Max(), 20);
  test::ExpectLooksAsStored(page, KV_TEST_DATA_DIR "/dbcontrols/gallery-data-choices.png");
}

}  // namespace
}  // namespace kv
