// The tab list in resources: "Strings" and "Objects" written and read back equal, the disabled
// mark and the hint split, Ids taken from positions, and a glyph's bytes that do not add up.
#include "KVTabsTestSupport.h"
#include "platform/resources/ComponentResource.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

// Named "Strip", so the written resource and a read-back into a fresh strip use the same object
// name.
std::unique_ptr<TKVTabSetExt> Strip() {
  auto strip = std::make_unique<TKVTabSetExt>(nullptr);
  strip->SetName(u"Strip");
  return strip;
}

TEST(KVTabsData, StringsAndObjectsAreWrittenAndReadBackEqual) {
  auto original = Strip();
  TTabs& tabs = *original->Tabs();
  tabs.Add(u"Orders|All the orders");
  tabs.Add(u"!BClients!b");
  // This hint holds a non-ASCII character, which must come back unchanged.
  tabs.Add(u"Archive|Old ¤ things");
  tabs.Tab(0)->StoredCaption = u"Orders";
  tabs.Tab(0)->StoredHint = u"All the orders";
  // Tab 1 is both not predefined and disabled, so both flags are written and must return.
  tabs.Tab(1)->Predefined = false;
  tabs.Tab(1)->SetEnabled(false);
  tabs.Tab(1)->StoredCaption = u"Clients";
  TBitmap glyph(16, 16);
  glyph.Canvas().Brush().SetColor(clRed);
  // A filled square inside the glyph, so SamePixels compares real content and not a blank bitmap.
  glyph.Canvas().FillRect({2, 2, 14, 14});
  tabs.Tab(2)->SetGlyph(&glyph);
  tabs.Tab(0)->SetImageIndex(5);

  const String text = WriteComponentResource(*original);
  auto loaded = Strip();
  ReadComponentResource(*loaded, text, u"strip");
  TTabs& back = *loaded->Tabs();
  ASSERT_EQ(back.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.Strings(i), tabs.Strings(i));
    // Reading assigns Ids from positions, whatever the Ids were before.
    EXPECT_EQ(back.Tab(i)->Id, i);
    EXPECT_EQ(back.Tab(i)->Predefined, tabs.Tab(i)->Predefined);
    EXPECT_EQ(back.Tab(i)->Enabled(), tabs.Tab(i)->Enabled());
    EXPECT_EQ(back.Tab(i)->ImageIndex(), tabs.Tab(i)->ImageIndex());
    EXPECT_EQ(back.Tab(i)->StoredCaption, tabs.Tab(i)->StoredCaption);
    EXPECT_EQ(back.Tab(i)->StoredHint, tabs.Tab(i)->StoredHint);
    ASSERT_EQ(back.Tab(i)->Glyph() != nullptr, tabs.Tab(i)->Glyph() != nullptr);
    if (back.Tab(i)->Glyph()) {
      EXPECT_TRUE(back.Tab(i)->Glyph()->SamePixels(*tabs.Tab(i)->Glyph()));
    }
  }
  // Writing the loaded strip again gives exactly the same text.
  EXPECT_EQ(WriteComponentResource(*loaded), text);
}

TEST(KVTabsData, ObjectsGoToTheTabsByPositionAndSplitTheirText) {
  auto strip = Strip();
  // Three object entries of four values each, but only two strings. The third entry, 'Dropped',
  // has no tab and makes none.
  ReadComponentResource(*strip, uR"(object Strip: TKVTabSetExt
  Tabs.Strings = (
    'One'
    'Two|second')
  Tabs.Objects = (
    'First|the first'#164'N'
    False
    7
    False
    'Second'
    True
    -1
    False
    'Dropped'
    True
    0
    False)
  TabIndex = 1
end)", u"strip.kvr");
  TTabs& tabs = *strip->Tabs();
  ASSERT_EQ(tabs.Count(), 2);
  EXPECT_EQ(tabs.Tab(0)->StoredCaption, u"First");
  EXPECT_EQ(tabs.Tab(0)->StoredHint, u"the first");
  EXPECT_FALSE(tabs.Tab(0)->Enabled());
  EXPECT_FALSE(tabs.Tab(0)->Predefined);
  EXPECT_EQ(tabs.Tab(0)->ImageIndex(), 7);
  EXPECT_TRUE(tabs.Tab(1)->Enabled());
  EXPECT_EQ(tabs.Tab(1)->ImageIndex(), -1);
  // TabIndex is read after the tabs, so it selects the second tab.
  EXPECT_EQ(strip->TabIndex(), 1);
}

TEST(KVTabsData, StringsAloneGiveEachTabItsPositionAsImageIndex) {
  auto strip = Strip();
  // Without an Objects list, each tab's image index and Id come from its position: 0, 1, 2.
  ReadComponentResource(*strip, u"object Strip: TKVTabSetExt\n  Tabs.Strings = ('A' 'B' 'C')\nend\n", u"strip.kvr");
  ASSERT_EQ(strip->Tabs()->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(strip->Tabs()->Tab(i)->ImageIndex(), i);
    EXPECT_EQ(strip->Tabs()->Tab(i)->Id, i);
  }
}

TEST(KVTabsData, AGlyphWhoseLengthDoesNotMatchItsBytesIsAnErrorAtItsPlace) {
  // In each of these blobs, the stated length and the bytes that follow disagree. Reading must
  // throw instead of building a glyph.
  for (const char16_t* binary : {u"{0500000001}", u"{01}", u"{0400000042424242}"}) {
    auto strip = Strip();
    const String text = String(u"object Strip: TKVTabSetExt\n  Tabs.Strings = ('A')\n  Tabs.Objects = ('A' True 0 True ") +
                        binary + u")\nend\n";
    EXPECT_THROW(ReadComponentResource(*strip, text, u"strip.kvr"), Exception) << StringToUtf8(binary);
  }
}

}  // namespace
}  // namespace kv
