// Sub-lookups over a source lookup, groups, and Changed reaching every dependant.
#include "LookUpFixtures.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Writes "U;" first when the set holds the undefined member, then each member followed by ";". The
// expected strings show ascending order, e.g. "-300;2000000000;".
std::string Members(const TIntSet& set) {
  std::string s;
  if (set.HasUndefined()) s += "U;";
  for (int32_t v : IntSetMembers(set)) s += std::to_string(v) + ";";
  return s;
}

// Each caption is followed by ";". An empty lookup gives "", and an empty caption gives just ";",
// which explains the ";;" ending below.
std::string Captions(TCustomLookUp& lookUp) {
  std::string s;
  for (int32_t i = 0; i < lookUp.GetCount(); ++i) s += CaptionAt(lookUp, i) + ";";
  return s;
}

// The ids are included before any source is set. Attaching the source keeps them in the source's
// order, so Seven comes before One. Id 5, which the source lacks, is removed from the set.
TEST(SubLookUp, AnIdSubsetShowsItsItemsInTheSourcesOrderAndDropsMissingIds) {
  TLookUp source(nullptr);
  source.AddItem(u"Seven", u"", u"", 7);
  source.AddItem(u"One", u"", u"", 1);
  TSubLookUp sub(nullptr);
  for (int32_t id : {1, 5, 7}) sub.ItemsSubSet()->Set().Include(id);
  sub.SetLookUp(&source);
  EXPECT_EQ(Captions(sub), "Seven;One;");
  EXPECT_EQ(Members(sub.ItemsSubSet()->Set()), "1;7;");
  EXPECT_TRUE(sub.HasId(7));
  EXPECT_FALSE(sub.HasId(5));
}

// Here the source is attached first, so each Include is checked against it at once. -301 and 1000
// are not in the source and are dropped, while UNDEFINED_INT shows as "U" and the far-apart ids
// are kept. DeleteById removes an item from the view.
TEST(SubLookUp, IdsFarApartAndTheNoValueId) {
  TLookUp source(nullptr);
  source.AddItem(u"None", u"", u"", UNDEFINED_INT);
  source.AddItem(u"Big", u"", u"", 2000000000);
  source.AddItem(u"Negative", u"", u"", -300);
  source.AddItem(u"Small", u"", u"", 3);
  TSubLookUp sub(nullptr);
  sub.SetLookUp(&source);
  for (int32_t id : {UNDEFINED_INT, 2000000000, -300, -301, 1000}) sub.Include(id);
  EXPECT_EQ(Captions(sub), "None;Big;Negative;");
  EXPECT_EQ(Members(sub.ItemsSubSet()->Set()), "U;-300;2000000000;");
  sub.DeleteById(2000000000);
  EXPECT_EQ(Captions(sub), "None;Negative;");
}

// In an ordinal subset the members are positions in the source. Position 9 is not below the
// source's count of 5, so it is dropped. Positions 1 and 3 give Nie and &Other. The set was edited
// directly, so Update rebuilds the view.
TEST(SubLookUp, AnOrdinalSubsetTakesPositionsBelowTheSourcesCount) {
  auto source = MakeSmallLookUp();
  TSubLookUp sub(nullptr);
  sub.SetLookUp(source.get());
  sub.SetSubSetType(ss_OrdSubset);
  for (int32_t i : {3, 1, 9}) sub.ItemsSubSet()->Set().Include(i);
  sub.Update();
  EXPECT_EQ(Captions(sub), "Nie;&Other;");
  EXPECT_EQ(Members(sub.ItemsSubSet()->Set()), "1;3;");
}

// Ids 7 and 1 sit at positions 2 and 0, so the ordinal set becomes {0, 2}. Adding position 4, the
// item without an Id, and switching back gives U, 1 and 7. A sub-lookup with no source has nothing
// to translate through, so switching empties its set.
TEST(SubLookUp, SwitchingTheSubsetTypeTranslatesThroughTheSource) {
  auto source = MakeSmallLookUp();  // Ids 1, 0, 7, 12, U at positions 0..4
  TSubLookUp sub(nullptr);
  sub.SetLookUp(source.get());
  sub.Include(7);
  sub.Include(1);
  sub.SetSubSetType(ss_OrdSubset);
  EXPECT_EQ(Members(sub.ItemsSubSet()->Set()), "0;2;");
  EXPECT_EQ(Captions(sub), "Tak;!BTotal!b;");
  sub.ItemsSubSet()->Set().Include(4);
  sub.SetSubSetType(ss_IdSubset);
  EXPECT_EQ(Members(sub.ItemsSubSet()->Set()), "U;1;7;");
  EXPECT_EQ(Captions(sub), "Tak;!BTotal!b;;");  // the source's order: the item without Id is last
  TSubLookUp orphan(nullptr);
  orphan.ItemsSubSet()->Set().Include(3);
  orphan.SetSubSetType(ss_OrdSubset);
  EXPECT_TRUE(orphan.ItemsSubSet()->Set().IsEmpty());
}

// Every search runs over the sub-lookup's items only: Tak is in the source but not in the subset,
// so it is not found by caption. The caption search finds "!BTotal!b" from "TOTAL". IndexOfIdStr
// matches case exactly, while IndexOfIdStrIgnoreCase does not.
TEST(SubLookUp, TheSearchesOfTheBaseWorkOnTheView) {
  auto source = MakeSmallLookUp();
  TSubLookUp sub(nullptr);
  sub.SetLookUp(source.get());
  for (int32_t id : {0, 7, 12}) sub.Include(id);
  EXPECT_EQ(CaptionAt(sub, sub.IndexOfCaption(u"N")), "Nie");
  EXPECT_EQ(CaptionAt(sub, sub.IndexOfCaption(u"TOTAL")), "!BTotal!b");
  EXPECT_EQ(CaptionAt(sub, sub.IndexOfCaption(u"Tak")), "none");  // not in the subset
  EXPECT_EQ(CaptionAt(sub, sub.IndexOfHint(u"sum of all")), "!BTotal!b");
  EXPECT_EQ(CaptionAt(sub, sub.IndexOfHint(u"Tak")), "undefined");
  EXPECT_EQ(CaptionAt(sub, sub.IndexOfIdStr(u"N|NRED")), "Nie");
  EXPECT_EQ(CaptionAt(sub, sub.IndexOfIdStr(u"n|nred")), "none");  // exact in the base
  EXPECT_EQ(CaptionAt(sub, sub.IndexOfIdStrIgnoreCase(u"n|NRED")), "Nie");
  EXPECT_EQ(CaptionAt(sub, sub.IndexOfId(12)), "&Other");
}

// The handler supplies the item for each member. All members resolve to the item with Id 0, so the
// view shows only Nie and the set ends as {0}.
TEST(SubLookUp, OnGetItemFromLookUpSuppliesItems) {
  auto source = MakeSmallLookUp();
  TSubLookUp sub(nullptr);
  // Every Id maps to the source's item with Id 0, so members other than 0 leave the subset.
  sub.OnGetItemFromLookUp = [&](TObject*, int32_t, TCustomLookUpItem*& item) { item = source->ItemById(0); };
  sub.SetLookUp(source.get());
  sub.Include(1);
  EXPECT_EQ(Captions(sub), "Nie;");
  EXPECT_EQ(Members(sub.ItemsSubSet()->Set()), "0;");
}

// A sub-lookup given itself as source refuses it, and its source stays nullptr.
TEST(SubLookUp, CannotBeItsOwnSource) {
  TSubLookUp sub(nullptr);
  sub.SetLookUp(&sub);
  EXPECT_EQ(sub.LookUp(), nullptr);
}

// The group is told when the lookup joins it, hence the clear. A second AddClient of the same
// client is ignored, and the sub-lookup is itself a client of the source, so there are two.
// Counting ofSub: the delete, the one real caption change and Update give three, while direct,
// removed before Update, stays at two.
TEST(Dependants, ChangedReachesSubLookUpsGroupsAndClients) {
  auto source = MakeSmallLookUp();
  TLookUpGroup group(nullptr);
  std::vector<TCustomLookUp*> groupHeard;
  group.OnLookUpChanged = [&](TObject*, TCustomLookUp* l) { groupHeard.push_back(l); };
  source->SetLookUpGroup(&group);
  groupHeard.clear();
  TSubLookUp sub(nullptr);
  sub.SetLookUp(source.get());
  sub.Include(12);
  TRecordingClient direct, ofSub;
  source->AddClient(&direct);
  source->AddClient(&direct);  // once only
  sub.AddClient(&ofSub);
  EXPECT_EQ(source->Clients().size(), 2u);  // the sub-lookup and the client

  source->DeleteById(12);  // the sub-lookup refreshes: its item and its member are gone
  EXPECT_EQ(direct.Changes, 1);
  EXPECT_EQ(ofSub.Changes, 1);
  EXPECT_EQ(groupHeard, std::vector<TCustomLookUp*>{source.get()});
  EXPECT_EQ(Captions(sub), "");
  EXPECT_TRUE(sub.ItemsSubSet()->Set().IsEmpty());

  source->GetItem(0)->SetCaption(u"Yes");
  source->GetItem(0)->SetCaption(u"Yes");  // no change, nobody told
  EXPECT_EQ(direct.Changes, 2);
  source->RemoveClient(&direct);
  source->Update();
  EXPECT_EQ(direct.Changes, 2);
  EXPECT_EQ(ofSub.Changes, 3);
}

// When the source is destroyed, its client gets one destroying notice and the group drops it. The
// sub-lookup forgets the source and empties its view, but its set still holds 1.
TEST(Dependants, DestroyingALookUpDetachesEveryDependant) {
  auto source = MakeSmallLookUp();
  TLookUpGroup group(nullptr);
  source->SetLookUpGroup(&group);
  TSubLookUp sub(nullptr);
  sub.SetLookUp(source.get());
  sub.Include(1);
  TRecordingClient client;
  source->AddClient(&client);
  source.reset();
  EXPECT_EQ(client.Destroyings, 1);
  EXPECT_EQ(group.Count(), 0);
  EXPECT_EQ(sub.LookUp(), nullptr);
  EXPECT_EQ(sub.GetCount(), 0);
  EXPECT_TRUE(sub.HasId(1));  // the subset waits for another source
}

// A client freed at the end of the block removes itself from the source's list.
TEST(Dependants, AFreedClientOrGroupIsForgotten) {
  auto source = MakeSmallLookUp();
  {
    TRecordingClient client;
    source->AddClient(&client);
  }
  EXPECT_TRUE(source->Clients().empty());
  auto group = std::make_unique<TLookUpGroup>(nullptr);
  source->SetLookUpGroup(group.get());
  TLookUp second(nullptr);
  second.SetLookUpGroup(group.get());
  EXPECT_EQ(group->Count(), 2);
  second.SetLookUpGroup(nullptr);
  EXPECT_EQ(group->Count(), 1);
  // Destroying the group clears the source's group pointer, so the AddItem below notifies no freed
  // group.
  group.reset();
  EXPECT_EQ(source->LookUpGroup(), nullptr);
  source->AddItem(u"After", u"", u"", 99);  // no group to tell any more
}

// Two sub-lookups sourcing each other: Update has to return, and the client must still hear at
// least one change.
TEST(Dependants, SubLookUpsThatSourceEachOtherDoNotLoop) {
  TSubLookUp a(nullptr), b(nullptr);
  a.SetLookUp(&b);
  b.SetLookUp(&a);
  TRecordingClient client;
  a.AddClient(&client);
  a.Update();
  EXPECT_GE(client.Changes, 1);
}

}  // namespace
}  // namespace kv::test
