// The caption index of lookups and sub-lookups: once built it answers as the walk over the items
// does (first of equals, case, markup, one letter), and every kind of change drops it, so a search
// after the change sees the items as they are.
#include "LookUpFixtures.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Searches a text no caption holds until the lookup has built its caption index.
template <class L>
void BuildIndex(L& lookUp) {
  for (int i = 0; i < TLookUpCaptionIndex::BuildAfter; ++i) lookUp.IndexOfCaption(u"\u2400 absent");
}

bool Built(TLookUp& lookUp) { return lookUp.Items()->Collection().CaptionIndexBuilt(); }

class CaptionIndex : public ::testing::TestWithParam<TLookUpSortMethod> {};

// The caption searches of the search table, answered by the index under every sort method.
TEST_P(CaptionIndex, AnswersAsTheWalk) {
  auto lookUp = MakeSmallLookUp();
  lookUp->AddItem(u"tak", u"", u"", 20);  // equal to "Tak" but for case: the first one answers
  lookUp->AddItem(u"Nowy|long part", u"", u"", 21);
  lookUp->SetRuntimeSortMethod(GetParam());
  BuildIndex(*lookUp);
  ASSERT_TRUE(Built(*lookUp));
  const struct {
    const char16_t* Text;
    const char* Expected;
  } cases[] = {
      {u"total", "!BTotal!b"}, {u"!btotal!B", "!BTotal!b"}, {u"nowy|LONG PART", "Nowy|long part"},
      {u"Nowy", "none"},       {u"Totals", "none"},          {u"X", "none"},
      {u"&other", "&Other"},   {u"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CaptionAt(*lookUp, lookUp->IndexOfCaption(c.Text)), c.Expected) << StringToUtf8(c.Text);
  // Of equal captions, and of short texts with the same first letter, the first in the order.
  EXPECT_EQ(lookUp->IndexOfCaption(u"tAK"), std::min(lookUp->IndexOfId(1), lookUp->IndexOfId(20)));
  EXPECT_EQ(lookUp->IndexOfCaption(u"n"), std::min(lookUp->IndexOfId(0), lookUp->IndexOfId(21)));
  EXPECT_TRUE(Built(*lookUp));  // searching does not drop it
}

INSTANTIATE_TEST_SUITE_P(SortMethods, CaptionIndex,
                         ::testing::Values(lsNoSort, lsSortById, lsSortByIdStr, lsSortByCaption, lsSortByHint));

// Each step builds the index, changes the lookup one way, and searches: a stale index would answer
// the old place or miss the new caption.
TEST(CaptionIndex, FollowsEveryKindOfChange) {
  TLookUp lookUp(nullptr);
  for (const char16_t* caption : {u"Alpha", u"Beta", u"Gamma"})
    lookUp.AddItem(caption, u"", u"", lookUp.GetCount() + 1);
  auto step = [&](const char* what, const std::function<void()>& change) {
    SCOPED_TRACE(what);
    BuildIndex(lookUp);
    ASSERT_TRUE(Built(lookUp));
    change();
    EXPECT_FALSE(Built(lookUp));
  };
  step("added at the end", [&] { lookUp.AddItem(u"Delta", u"", u"", 4); });
  EXPECT_EQ(lookUp.IndexOfCaption(u"delta"), 3);
  step("an equal caption added later", [&] { lookUp.AddItem(u"ALPHA", u"", u"", 5); });
  EXPECT_EQ(lookUp.IndexOfCaption(u"alpha"), 0);
  step("deleted: the later equal answers, the rest move up", [&] { lookUp.DeleteById(1); });
  EXPECT_EQ(lookUp.IndexOfCaption(u"alpha"), 3);
  EXPECT_EQ(lookUp.IndexOfCaption(u"Beta"), 0);
  step("caption set", [&] { lookUp.GetItem(0)->SetCaption(u"Omega"); });
  EXPECT_EQ(lookUp.IndexOfCaption(u"beta"), -1);
  EXPECT_EQ(lookUp.IndexOfCaption(u"OMEGA"), 0);
  EXPECT_EQ(lookUp.IndexOfCaption(u"o"), 0);
  step("caption stored without telling the dependants",
       [&] { static_cast<TLookUpItem*>(lookUp.GetItem(1))->StoreCaption(u"!BSigma!b"); });
  EXPECT_EQ(lookUp.IndexOfCaption(u"gamma"), -1);
  EXPECT_EQ(lookUp.IndexOfCaption(u"sigma"), 1);
  EXPECT_EQ(lookUp.IndexOfCaption(u"S"), 1);
  EXPECT_EQ(lookUp.IndexOfCaption(u"G"), -1);
  // Alpha, Delta, Omega, !BSigma!b by caption ("!" sorts first): the sorted search takes exact
  // captions, the index the rest.
  step("sorted", [&] { lookUp.SetRuntimeSortMethod(lsSortByCaption); });
  EXPECT_EQ(lookUp.IndexOfCaption(u"Omega"), 3);
  EXPECT_EQ(lookUp.IndexOfCaption(u"omega"), 3);
  EXPECT_EQ(lookUp.IndexOfCaption(u"sigma"), 0);
  EXPECT_EQ(lookUp.IndexOfCaption(u"d"), 2);
  step("sorted again", [&] { lookUp.SetRuntimeSortMethod(lsSortById); });
  EXPECT_EQ(lookUp.IndexOfCaption(u"omega"), 0);
  EXPECT_EQ(lookUp.IndexOfCaption(u"alpha"), 3);
  step("cleared", [&] { lookUp.Clear(); });
  EXPECT_EQ(lookUp.IndexOfCaption(u"alpha"), -1);
  EXPECT_EQ(lookUp.IndexOfCaption(u"A"), -1);
}

// A sub-lookup indexes its own view: rebuilt subsets and keys stored in the source's items drop it.
TEST(CaptionIndex, SubLookUpsFollowTheirSourceAndSubset) {
  TLookUp source(nullptr);
  for (int32_t id = 1; id <= 4; ++id) source.AddItem(u"Item " + IntToStr(id), u"", u"", id);
  TSubLookUp sub(nullptr);
  sub.SetLookUp(&source);
  for (int32_t id : {2, 4}) sub.Include(id);
  auto step = [&](const char* what, const std::function<void()>& change) {
    SCOPED_TRACE(what);
    BuildIndex(sub);
    ASSERT_TRUE(sub.CaptionIndexBuilt());
    change();
    EXPECT_FALSE(sub.CaptionIndexBuilt());
  };
  EXPECT_EQ(sub.IndexOfCaption(u"item 4"), 1);
  step("a source caption stored", [&] { static_cast<TLookUpItem*>(source.GetItem(3))->StoreCaption(u"Four"); });
  EXPECT_EQ(sub.IndexOfCaption(u"item 4"), -1);
  EXPECT_EQ(sub.IndexOfCaption(u"FOUR"), 1);
  EXPECT_EQ(sub.IndexOfCaption(u"f"), 1);
  step("the subset grown", [&] { sub.Include(1); });
  EXPECT_EQ(sub.IndexOfCaption(u"four"), 2);
  EXPECT_EQ(sub.IndexOfCaption(u"item 1"), 0);
  step("a source item deleted", [&] { source.DeleteById(2); });
  EXPECT_EQ(sub.IndexOfCaption(u"item 2"), -1);
  EXPECT_EQ(sub.IndexOfCaption(u"four"), 1);
  // A sub-lookup of a sub-lookup hears of stored keys through the chain.
  TSubLookUp subSub(nullptr);
  subSub.SetLookUp(&sub);
  subSub.Include(4);
  BuildIndex(subSub);
  ASSERT_TRUE(subSub.CaptionIndexBuilt());
  static_cast<TLookUpItem*>(source.GetItem(2))->StoreCaption(u"Vier");
  EXPECT_EQ(subSub.IndexOfCaption(u"vier"), 0);
  step("the source gone", [&] { source.Clear(); });
  EXPECT_EQ(sub.IndexOfCaption(u"four"), -1);
}

// Items handed out by OnGetItemFromLookUp may change unseen: such a sub-lookup keeps walking.
TEST(CaptionIndex, ItemsFromAHandlerAreNotIndexed) {
  TLookUp source(nullptr);
  source.AddItem(u"Kept", u"", u"", 1);
  TLookUpItem loose;
  loose.StoreCaption(u"Loose");
  loose.StoreId(9);
  TSubLookUp sub(nullptr);
  sub.OnGetItemFromLookUp = [&](TObject*, int32_t id, TCustomLookUpItem*& item) {
    item = id == 9 ? static_cast<TCustomLookUpItem*>(&loose) : source.ItemById(id);
  };
  sub.SetLookUp(&source);
  sub.Include(9);
  BuildIndex(sub);
  EXPECT_FALSE(sub.CaptionIndexBuilt());
  loose.StoreCaption(u"Changed");
  EXPECT_EQ(sub.IndexOfCaption(u"changed"), 0);
}

}  // namespace
}  // namespace kv::test
