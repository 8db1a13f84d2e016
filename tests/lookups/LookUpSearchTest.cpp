// Searches of a lookup in both directions, run unsorted and under every sort method: the same texts
// find the same items whatever the order, markup and one-letter prefixes included.
#include "LookUpFixtures.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// One kind per search method of TCustomLookUp, so the table below can mix them.
enum class TSearch { Caption, Hint, IdStr, IdStrIgnoreCase, IdText };

struct TSearchCase {
  TSearch Kind;
  const char16_t* Text;
  const char* Expected;  // caption of the item found, "none" (-1), "undefined" (UNDEFINED_INT)
};

// IndexOfHint answers UNDEFINED_INT on a miss where the others answer -1. IdText also evaluates
// "=3+4" to Id 7. "empty" finds the item whose caption is "", which CaptionAt shows as an empty
// string.
const TSearchCase SearchCases[] = {
    {TSearch::Caption, u"Tak", "Tak"},
    {TSearch::Caption, u"tAK", "Tak"},
    {TSearch::Caption, u"N", "Nie"},  // no caption "N": the first-character rule
    {TSearch::Caption, u"n", "Nie"},
    {TSearch::Caption, u"total", "!BTotal!b"},  // markup ignored
    {TSearch::Caption, u"!BTotal!b", "!BTotal!b"},
    {TSearch::Caption, u"Totals", "none"},
    {TSearch::Caption, u"X", "none"},
    {TSearch::Hint, u"odmowa", "Nie"},
    {TSearch::Hint, u"sum of all", "!BTotal!b"},
    {TSearch::Hint, u"TAK", "Tak"},  // no hint stored: the caption answers
    {TSearch::Hint, u"&other", "&Other"},
    {TSearch::Hint, u"nothing", "undefined"},
    {TSearch::IdStr, u"T|YRED", "Tak"},
    {TSearch::IdStr, u"n|nred", "Nie"},
    {TSearch::IdStr, u"T", "none"},
    {TSearch::IdStrIgnoreCase, u"all|ALL", "!BTotal!b"},
    {TSearch::IdStrIgnoreCase, u"empty", ""},
    {TSearch::IdStrIgnoreCase, u"ALL", "none"},
    {TSearch::IdText, u"7", "!BTotal!b"},
    {TSearch::IdText, u"=3+4", "!BTotal!b"},
    {TSearch::IdText, u"0", "Nie"},
    {TSearch::IdText, u"seven", "none"},
    {TSearch::IdText, u"99", "none"},
};

// -2 is neither -1 nor UNDEFINED_INT, so an unlisted kind would show as "bad index -2" instead of
// a plausible answer.
int32_t RunSearch(TCustomLookUp& lookUp, TSearch kind, StringView text) {
  switch (kind) {
    case TSearch::Caption:
      return lookUp.IndexOfCaption(text);
    case TSearch::Hint:
      return lookUp.IndexOfHint(text);
    case TSearch::IdStr:
      return lookUp.IndexOfIdStr(text);
    case TSearch::IdStrIgnoreCase:
      return lookUp.IndexOfIdStrIgnoreCase(text);
    case TSearch::IdText:
      return lookUp.IndexOfIdText(text);
  }
  return -2;
}

class LookUpSearch : public ::testing::TestWithParam<TLookUpSortMethod> {};

// The same table runs under each sort method, so a search that relied on insertion order would
// fail in some instantiation.
TEST_P(LookUpSearch, FindsTheSameItemsInEveryOrder) {
  auto lookUp = MakeSmallLookUp();
  lookUp->SetRuntimeSortMethod(GetParam());
  for (const TSearchCase& c : SearchCases)
    EXPECT_EQ(CaptionAt(*lookUp, RunSearch(*lookUp, c.Kind, c.Text)), c.Expected)
        << "search " << int(c.Kind) << " for '" << StringToUtf8(c.Text) << "'";
  EXPECT_EQ(CaptionAt(*lookUp, lookUp->IndexOfId(12)), "&Other");
  EXPECT_EQ(CaptionAt(*lookUp, lookUp->IndexOfId(UNDEFINED_INT)), "");
  EXPECT_EQ(CaptionAt(*lookUp, lookUp->IndexOfId(-5)), "none");
  EXPECT_EQ(lookUp->ItemById(1), lookUp->GetItem(lookUp->IndexOfCaption(u"Tak")));
  EXPECT_EQ(lookUp->ItemById(42), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SortMethods, LookUpSearch,
                         ::testing::Values(lsNoSort, lsSortById, lsSortByIdStr, lsSortByCaption, lsSortByHint));

// Sorting by Id puts the UNDEFINED_INT item first, then Ids 0, 1, 7 and 12. Switching to lsNoSort
// keeps the last order. A new item is appended at the end rather than sorted in.
TEST(LookUpSearch, SortingPutsItemsInKeyOrder) {
  auto lookUp = MakeSmallLookUp();
  auto captions = [&] {
    std::string s;
    for (int32_t i = 0; i < lookUp->GetCount(); ++i) s += CaptionAt(*lookUp, i) + ";";
    return s;
  };
  lookUp->SetRuntimeSortMethod(lsSortById);
  EXPECT_EQ(captions(), ";Nie;Tak;!BTotal!b;&Other;");
  lookUp->SetRuntimeSortMethod(lsSortByIdStr);
  EXPECT_EQ(captions(), "!BTotal!b;;Nie;&Other;Tak;");
  lookUp->SetRuntimeSortMethod(lsNoSort);
  EXPECT_EQ(captions(), "!BTotal!b;;Nie;&Other;Tak;");  // no order of its own: stays as it is
  lookUp->AddItem(u"Abc", u"", u"", 3);
  EXPECT_EQ(CaptionAt(*lookUp, lookUp->GetCount() - 1), "Abc");
}

// While designing, the method is stored and returned but the items keep their insertion order.
TEST(LookUpSearch, WhileDesigningTheSortMethodIsOnlyStored) {
  auto lookUp = MakeSmallLookUp();
  lookUp->SetDesigning(true);
  lookUp->SetRuntimeSortMethod(lsSortByCaption);
  EXPECT_EQ(lookUp->RuntimeSortMethod(), lsSortByCaption);
  EXPECT_EQ(CaptionAt(*lookUp, 0), "Tak");
}

// An item whose key changes after it was sorted in breaks the order; the key search misses it, and
// the linear search that follows still finds it.
TEST(LookUpSearch, ASortedSearchThatMissesFallsBackToTheLinearSearch) {
  TLookUp lookUp(nullptr);
  for (int32_t id = 0; id < 7; ++id) lookUp.AddItem(u"Item " + IntToStr(id), u"I" + IntToStr(id), u"", id);
  lookUp.SetRuntimeSortMethod(lsSortById);
  // Each key is changed after sorting, so the item stays where it was, out of key order, and the
  // expected index is its old place.
  lookUp.GetItem(1)->SetId(50);
  EXPECT_EQ(lookUp.IndexOfId(50), 1);
  lookUp.SetRuntimeSortMethod(lsSortByCaption);
  lookUp.GetItem(1)->SetCaption(u"Zulu");
  EXPECT_EQ(lookUp.IndexOfCaption(u"Zulu"), 1);
  lookUp.SetRuntimeSortMethod(lsSortByIdStr);
  lookUp.GetItem(2)->SetIdStr(u"A");
  EXPECT_EQ(lookUp.IndexOfIdStr(u"A"), 2);
  EXPECT_EQ(lookUp.IndexOfIdStrIgnoreCase(u"a"), 2);
  lookUp.SetRuntimeSortMethod(lsSortByHint);
  lookUp.GetItem(0)->SetHint(u"Zzz");
  EXPECT_EQ(lookUp.IndexOfHint(u"Zzz"), 0);
}

// Parts are counted from 0 between "|" signs and compare case-sensitively. An IdStr without the
// asked part, like "o", matches on the whole. GetIdStrPart answers "" past the last part.
TEST(LookUpSearch, IdStrParts) {
  auto lookUp = MakeSmallLookUp();
  const struct {
    const char16_t* Text;
    int32_t Part;
    const char* Expected;
  } cases[] = {
      {u"YRED", 1, "Tak"}, {u"N", 0, "Nie"},  {u"ALL", 1, "!BTotal!b"},
      {u"o", 1, "&Other"},  // no part 1: the whole IdStr
      {u"NRED", 0, "none"}, {u"yred", 1, "none"},  // parts compare exactly
  };
  for (const auto& c : cases)
    EXPECT_EQ(CaptionAt(*lookUp, lookUp->IndexOfIdStrPart(c.Text, c.Part)), c.Expected) << StringToUtf8(c.Text);
  TCustomLookUpItem* tak = lookUp->ItemByIdStrPart(u"YRED", 1);
  ASSERT_NE(tak, nullptr);
  EXPECT_EQ(TCustomLookUp::GetIdStrPart(tak, 0), u"T");
  EXPECT_EQ(TCustomLookUp::GetIdStrPart(tak, 5), u"");
  lookUp->AddItem(u"Rate", u"R|12,5|x", u"", 20);
  TCustomLookUpItem* rate = lookUp->ItemById(20);
  // "12,5" reads as 12.5, and the non-number "x" reads as UNDEFINED_INT. TrimIdStrs then keeps
  // only part 0 of each IdStr.
  EXPECT_DOUBLE_EQ(TCustomLookUp::GetIdStrPartAsFloat(rate, 1), 12.5);
  EXPECT_EQ(TCustomLookUp::GetIdStrPartAsInteger(rate, 2), UNDEFINED_INT);
  lookUp->TrimIdStrs();
  EXPECT_EQ(rate->GetIdStr(), u"R");
  EXPECT_EQ(tak->GetIdStr(), u"T");
}

// Both the bold markup around KEY and the markup in the hint are ignored, so plain text finds the
// item.
TEST(LookUpSearch, MarkupInIdStrsAndHintsIsIgnored) {
  TLookUp lookUp(nullptr);
  lookUp.AddItem(u"One", u"!BKEY!b", u"!C255¤Red!c", 1);
  EXPECT_EQ(lookUp.IndexOfIdStr(u"key"), 0);
  EXPECT_EQ(lookUp.IndexOfIdStrIgnoreCase(u"KEY"), 0);
  EXPECT_EQ(lookUp.IndexOfHint(u"red"), 0);
}

// Every kind of lookup answers null for -1, for its own count, for a far index and for
// UNDEFINED_INT, rather than failing.
TEST(LookUpItems, GetItemOutOfRangeAnswersNil) {
  auto lookUp = MakeSmallLookUp();
  TSubLookUp sub(nullptr);
  sub.SetLookUp(lookUp.get());
  sub.Include(1);
  TActionsLookUp actions(nullptr);
  TCustomLookUp* lookUps[] = {lookUp.get(), &sub, &actions};
  for (TCustomLookUp* l : lookUps)
    for (int32_t index : {-1, l->GetCount(), 1000, UNDEFINED_INT}) EXPECT_EQ(l->GetItem(index), nullptr) << index;
  EXPECT_NE(sub.GetItem(0), nullptr);
}

// StoredHint is emptied whenever the hint equals the caption, yet GetHint still answers the
// caption.
TEST(LookUpItems, AHintEqualToTheCaptionIsNotStored) {
  auto lookUp = MakeSmallLookUp();
  auto* tak = static_cast<TLookUpItem*>(lookUp->GetItem(0));
  tak->SetHint(u"Something");
  EXPECT_EQ(tak->StoredHint(), u"Something");
  tak->SetHint(u"Tak");
  EXPECT_EQ(tak->StoredHint(), u"");
  EXPECT_EQ(tak->GetHint(), u"Tak");
  auto* other = static_cast<TLookUpItem*>(lookUp->GetItem(3));
  EXPECT_EQ(other->StoredHint(), u"");  // added with a hint equal to its caption
  EXPECT_EQ(other->GetHint(), u"&Other");
}

// Deleting an item object removes it from its lookup and tells each client once. DeleteById tells
// them once more.
TEST(LookUpItems, AFreedItemLeavesItsLookUp) {
  auto lookUp = MakeSmallLookUp();
  TRecordingClient client;
  lookUp->AddClient(&client);
  delete lookUp->GetItem(1);
  EXPECT_EQ(lookUp->GetCount(), 4);
  EXPECT_EQ(lookUp->IndexOfCaption(u"Nie"), -1);
  EXPECT_EQ(client.Changes, 1);
  lookUp->DeleteById(7);  // the lookup owns its items: this one is freed (the sanitizer sees a leak else)
  EXPECT_EQ(lookUp->GetCount(), 3);
  EXPECT_EQ(lookUp->IndexOfId(7), -1);
  EXPECT_EQ(client.Changes, 2);
}

// Hiding the item and setting its item flag change Flags from 13 to 7. An image index and a glyph
// exclude each other, and SetGlyph keeps its own copy of the bitmap.
TEST(LookUpItems, FlagsAndSetters) {
  TLookUpItem item;
  EXPECT_EQ(item.Flags(), 13);
  EXPECT_TRUE(item.GetEnabled());
  EXPECT_TRUE(item.GetVisible());
  EXPECT_FALSE(item.GetItemFlag());
  item.SetVisible(false);
  item.SetItemFlag(true);
  EXPECT_EQ(item.Flags(), 1 | 2 | 4);
  EXPECT_EQ(item.GetLookUpId(), UNDEFINED_INT);
  EXPECT_EQ(item.GetImageIndex(), -1);
  TBitmap glyph(8, 8);
  item.SetImageIndex(3);
  item.SetGlyph(&glyph);
  EXPECT_EQ(item.GetImageIndex(), -1);  // one or the other
  EXPECT_NE(item.GetLookUpGlyph(), &glyph);  // a copy
  item.SetImageIndex(2);
  EXPECT_EQ(item.GetLookUpGlyph(), nullptr);
}

// AssignItems copies hint, IdStr and Id. AddStrings with true also sets each line as the IdStr and
// leaves the Id as UNDEFINED_INT.
TEST(LookUpItems, AssignAndAddStrings) {
  auto source = MakeSmallLookUp();
  TLookUp copy(nullptr);
  copy.AssignItems(source.get());
  ASSERT_EQ(copy.GetCount(), 5);
  EXPECT_EQ(copy.GetItem(1)->GetHint(), u"Odmowa");
  EXPECT_EQ(copy.GetItem(2)->GetIdStr(), u"ALL|ALL");
  EXPECT_EQ(copy.GetItem(2)->GetLookUpId(), 7);
  TStringList lines;
  lines.Add(u"Alpha");
  lines.Add(u"Beta");
  copy.Clear();
  copy.AddStrings(lines, true);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetItem(1)->GetIdStr(), u"Beta");
  EXPECT_EQ(copy.GetItem(1)->GetLookUpId(), UNDEFINED_INT);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A lookup searched often enough answers from a hash index of its sort key; every way of changing
// the items or a key must drop that index, or a search would answer a stale position.
TEST(LookUpSearch, SearchesStayRightWhenALookUpSearchedManyTimesChanges) {
  // Forty items with Ids 0 to 390 in steps of 10, so Id 5 added later sorts between existing ones.
  TLookUp lookUp(nullptr);
  for (int32_t i = 0; i < 40; ++i) lookUp.AddItem(u"Item " + IntToStr(i), u"I" + IntToStr(i), u"", i * 10);
  for (TLookUpSortMethod method : {lsSortById, lsSortByCaption, lsSortByIdStr, lsSortByHint}) {
    lookUp.SetRuntimeSortMethod(method);
    SCOPED_TRACE(int(method));
    // Maps an Id to the key of the current method. For example, Id 100 becomes IdStr "I10" or
    // caption "Item 10". lsSortByHint searches by caption.
    auto find = [&](int32_t id) {
      switch (method) {
        case lsSortById:
          return lookUp.IndexOfId(id);
        case lsSortByIdStr:
          return lookUp.IndexOfIdStr(u"I" + IntToStr(id / 10));
        default:
          return lookUp.IndexOfCaption(u"Item " + IntToStr(id / 10));
      }
    };
    // The ASSERT inside the lambda returns only from the lambda, so the test continues to the next
    // step after a failure.
    auto searchMany = [&] {
      for (int round = 0; round < 20; ++round) ASSERT_EQ(lookUp.GetItem(find(round * 10))->GetLookUpId(), round * 10);
    };
    searchMany();
    // A new item goes to its sorted place and moves the ones after it.
    TLookUpItem* added = lookUp.AddItem(u"Item 0a", u"I0a", u"", 5);
    searchMany();
    // Keys stored without telling the dependants.
    auto* item = static_cast<TLookUpItem*>(lookUp.GetItem(find(100)));
    item->StoreId(1000);
    item->StoreCaption(u"Item 100");
    item->StoreIdStr(u"I100");
    EXPECT_EQ(lookUp.GetItem(find(1000)), item);
    EXPECT_EQ(find(100), -1);
    // The original keys are restored so the next searchMany finds Id 100 again.
    item->StoreId(100);
    item->StoreCaption(u"Item 10");
    item->StoreIdStr(u"I10");
    searchMany();
    // Freeing the added item removes it from the lookup, moving the later items back up.
    delete added;
    searchMany();
    EXPECT_EQ(lookUp.IndexOfCaption(u"Item 0a"), -1);
  }
}

}  // namespace
}  // namespace kv::test
