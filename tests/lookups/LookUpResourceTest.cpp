// Lookups declared in a resource: items with glyphs and image indexes, subsets, groups, action
// lookups. They load, write back in the same form, and load again to equal values; wrong item data
// fails at its place.
#include "LookUpFixtures.h"
#include "platform/actions/Actions.h"
#include "platform/controls/DataModule.h"
#include "platform/graphics/Bitmap.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/ResourceError.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// KV_TEST_DATA_DIR is pasted in as a string literal, so the path is fixed when the test is built.
const String FixturePath = Utf8ToString(KV_TEST_DATA_DIR "/lookups/Choices.kvr");

// Every item of every lookup of the module, as text.
std::string Describe(TDataModule& module) {
  std::string s;
  // Components that are not lookups are skipped. Each lookup gives one line of its name and then,
  // per item: caption, hint, IdStr, Id, on or off, image index, and the glyph's size with its
  // pixel at (1,0), or "-" when there is no glyph.
  for (int c = 0; c < module.ComponentCount(); ++c) {
    auto* lookUp = dynamic_cast<TCustomLookUp*>(module.Components(c));
    if (!lookUp) continue;
    s += StringToUtf8(lookUp->Name()) + ":";
    for (int32_t i = 0; i < lookUp->GetCount(); ++i) {
      TCustomLookUpItem* item = lookUp->GetItem(i);
      TBitmap* glyph = item->GetLookUpGlyph();
      s += " [" + StringToUtf8(item->GetCaption()) + "|" + StringToUtf8(item->GetHint()) + "|" +
           StringToUtf8(item->GetIdStr()) + "|" + std::to_string(item->GetLookUpId()) + "|" +
           (item->GetEnabled() ? "on" : "off") + "|" + std::to_string(item->GetImageIndex()) + "|" +
           (glyph ? std::to_string(glyph->Width()) + "x" + std::to_string(glyph->Height()) + ":" +
                        std::to_string(glyph->Pixel(1, 0))
                  : "-") +
           "]";
    }
    s += "\n";
  }
  return s;
}

// The second module must describe identically and write the very same text, so loading and writing
// neither lose nor reorder anything.
TEST(LookUpResource, TheFixtureLoadsWritesAndLoadsAgainEqual) {
  TDataModule first(nullptr);
  ReadComponentResourceFile(first, FixturePath);
  const std::string described = Describe(first);
  EXPECT_EQ(described,
            "YesNo: [Tak|Tak|T|YRED|1|on|1|8x8:16711680] [Nie|Odmowa|N|NRED|0|on|0|8x8:255] "
            "[!BTotal!b|Sum|ALL|ALL|7|off|-1|4x4:32768]\n"
            "OnlyYes: [Tak|Tak|T|YRED|1|on|1|8x8:16711680] [!BTotal!b|Sum|ALL|ALL|7|off|-1|4x4:32768]\n"
            "ByPosition: [Nie|Odmowa|N|NRED|0|on|0|8x8:255] [!BTotal!b|Sum|ALL|ALL|7|off|-1|4x4:32768]\n"
            "CommandList: [&Open|Open a file||-2147483647|on|-1|8x8:255] [&Close|&Close||-2147483647|off|-1|-]\n");
  // static_cast relies on the fixture declaring these names with these types; a missing name would
  // give a null pointer here.
  auto* yesNo = static_cast<TLookUp*>(first.FindComponent(u"YesNo"));
  auto* group = static_cast<TLookUpGroup*>(first.FindComponent(u"Answers"));
  EXPECT_EQ(yesNo->LookUpGroup(), group);
  EXPECT_EQ(group->Count(), 1);
  EXPECT_EQ(yesNo->DisplayStyle(), dsCaption);
  EXPECT_EQ(yesNo->Clients().size(), 2u);  // the two sub-lookups

  // Compares written text, not only described values, so a change in the written form fails even
  // if the loaded values agree.
  const String text = WriteComponentResource(first);
  TDataModule second(nullptr);
  ReadComponentResource(second, text, u"written");
  EXPECT_EQ(Describe(second), described);
  EXPECT_EQ(WriteComponentResource(second), text);
}

// The searched fragments are a caption, an empty hint and the IdStr on consecutive lines. Item 1's
// hint is set equal to its caption here. Item 3 was added with its hint already equal to its
// caption.
TEST(LookUpResource, TheStoredHintIsEmptyWhenItEqualsTheCaption) {
  TDataModule module(nullptr);
  auto lookUp = MakeSmallLookUp(&module);
  lookUp->SetName(u"Small");
  lookUp->GetItem(1)->SetHint(u"Nie");
  const std::string text = StringToUtf8(WriteComponentResource(module));
  lookUp.release();  // owned by the module
  EXPECT_NE(text.find("'Nie'\n      ''\n      'N|NRED'"), std::string::npos) << text;
  EXPECT_NE(text.find("'&Other'\n      ''\n      'o'"), std::string::npos) << text;
}

// Before any source is set, HasId answers from the stored subset alone, so both Ids count.
// SetLookUp then keeps only the Ids the source has: MakeSmallLookUp has Id 1 but no Id 2, leaving
// one item.
TEST(LookUpResource, ASubsetWaitsForItsSourceInAnotherModule) {
  TDataModule module(nullptr);
  ReadComponentResource(module, u"object Later: TDataModule\n"
                                u"  object Sub: TSubLookUp\n"
                                u"    ItemsSubSet.SubSet = {200000000600000000000000000000000000000000000000000000000000000000000000}\n"
                                u"  end\n"
                                u"end\n",
                        u"later");
  auto* sub = static_cast<TSubLookUp*>(module.FindComponent(u"Sub"));
  EXPECT_TRUE(sub->HasId(1));
  EXPECT_TRUE(sub->HasId(2));
  auto source = MakeSmallLookUp();
  sub->SetLookUp(source.get());
  EXPECT_EQ(sub->GetCount(), 1);  // Id 1 is there, Id 2 is not
  EXPECT_FALSE(sub->HasId(2));
}

// Each row is one item tuple on the text's third line. Errors name the file, the line and the
// column. Column 19 is the item's opening parenthesis, and 31 is where 'one' begins, 12 characters
// after it.
TEST(LookUpResource, WrongItemDataFailsAtItsPlace) {
  const struct {
    const char16_t* Items;
    const char* Expected;  // part of the message
  } cases[] = {
      {u"('A' '' 'a' 1 True -1)", "bad.kvr:3:19: True or False expected"},  // a value missing
      {u"('A' '' 'a' 'one' True -1 False)", "bad.kvr:3:31: integer expected"},
      {u"('A' '' 'a' 1 True -1 True {05000000FF})", "announces 5 bytes, 1 follow"},
      {u"('A' '' 'a' 1 True -1 True {FFFFFF7F00})", "announces 2147483647 bytes"},
      {u"('A' '' 'a' 1 True -1 True {0200})", "not even its byte count"},
      {u"('A' '' 'a' 1 True -1 True {020000000102})", "is not a bitmap"},
  };
  for (const auto& c : cases) {
    TDataModule module(nullptr);
    const String text = u"object M: TDataModule\n  object L: TLookUp\n    Items.Items = " + String(c.Items) +
                        u"\n  end\nend\n";
    try {
      ReadComponentResource(module, text, u"bad.kvr");
      ADD_FAILURE() << "loaded " << StringToUtf8(c.Items);
    } catch (const EResourceError& e) {
      EXPECT_NE(StringToUtf8(e.Message()).find(c.Expected), std::string::npos)
          << StringToUtf8(e.Message()) << " for " << StringToUtf8(c.Items);
      // A failed load must also leave the module without any component.
      EXPECT_EQ(module.ComponentCount(), 0);
    }
  }
}

// Shows that the actions lookup keeps one item object and refills it from the action at each
// GetItem. So earlier item pointers show whichever action was fetched last.
TEST(ActionsLookUp, ItemsComeFromTheActions) {
  TActionList list(nullptr);
  TImageListComponent images(nullptr);
  images.SetWidth(10);
  images.Images().Add(TBitmap(10, 16));
  list.SetImages(&images);
  TAction open(nullptr), hidden(nullptr);
  open.SetParentComponent(&list);
  hidden.SetParentComponent(&list);
  open.Caption = u"Open";
  open.Hint = u"Opens";
  open.ImageIndex = 0;
  hidden.Caption = u"Hidden";
  hidden.ImageIndex = 4;  // beyond the image list
  int updates = 0;
  hidden.OnUpdate = [&](TObject*) {
    ++updates;
    hidden.Visible = false;
  };
  TActionsLookUp lookUp(nullptr);
  // AddAction returns the link, and the link's lifetime decides whether the action stays in the
  // lookup.
  TActionLink* openLink = lookUp.AddAction(&open);
  lookUp.AddAction(&hidden);
  lookUp.AddAction(nullptr);
  ASSERT_EQ(lookUp.GetCount(), 3);
  TCustomLookUpItem* item = lookUp.GetItem(0);
  EXPECT_EQ(item->GetCaption(), u"Open");
  EXPECT_EQ(item->GetHint(), u"Opens");
  EXPECT_TRUE(item->GetEnabled());
  ASSERT_NE(item->GetLookUpGlyph(), nullptr);
  EXPECT_EQ(item->GetLookUpGlyph()->Width(), 10);
  EXPECT_EQ(item->GetGlyphId(), ImageGlyphKey(images, 0));
  EXPECT_TRUE(openLink->LastEnabled);
  // Fetching index 1 ran the hidden action's OnUpdate once, which set Visible false and so made
  // the item disabled. Its image index 4 lies beyond the one-image list, giving no glyph and id
  // -1.
  EXPECT_EQ(lookUp.GetItem(1), item);  // one reusable item
  EXPECT_EQ(item->GetCaption(), u"Hidden");
  EXPECT_FALSE(item->GetEnabled());  // the update hid it
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(item->GetLookUpGlyph(), nullptr);
  EXPECT_EQ(item->GetGlyphId(), -1);
  // A null action still counts as an item; it refills the shared item with an empty caption and
  // disabled.
  lookUp.GetItem(2);
  EXPECT_EQ(item->GetCaption(), u"");
  EXPECT_FALSE(item->GetEnabled());
  EXPECT_EQ(CaptionAt(lookUp, lookUp.IndexOfCaption(u"open")), "Open");
  // Freeing the link drops its action, so three items become two.
  delete openLink;  // a freed link drops out
  EXPECT_EQ(lookUp.GetCount(), 2);
}

}  // namespace
}  // namespace kv::test
