// The columns record, pop-up lists through the lookup list hook, editing items, refreshing.
#include "LookUpFixtures.h"
#include "data/KVDBRecord.h"
#include "platform/classes/PropertyRegistry.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The lookup knows the record class by name only; the test uses the real one.
using TColumnsRecord = TKVDBRecord;

class ColumnsRecord : public TScriptedBoxesTest {};

// Setting the record that is already set sends no change. A component of another class is refused:
// the record stays, clients hear nothing, and exactly one message box names the component and its
// class. Passing nullptr is accepted and clears the record.
TEST_F(ColumnsRecord, OnlyARecordIsTakenAnythingElseIsRefusedWithAMessage) {
  TLookUp lookUp(nullptr);
  TRecordingClient client;
  lookUp.AddClient(&client);
  TColumnsRecord record(nullptr);
  lookUp.SetKVDBColumnsRecord(&record);
  EXPECT_EQ(lookUp.KVDBColumnsRecord(), &record);
  EXPECT_EQ(client.Changes, 1);
  // Clients are told only when the stored value differs, so Changes stays at the single notice
  // from the first set.
  lookUp.SetKVDBColumnsRecord(&record);  // the same value: nothing happens
  EXPECT_EQ(client.Changes, 1);

  TComponent button(nullptr);
  button.SetName(u"Button1");
  // A plain TComponent is not a record, so this call has to leave the record, and the client
  // count, as they were.
  lookUp.SetKVDBColumnsRecord(&button);
  EXPECT_EQ(lookUp.KVDBColumnsRecord(), &record);
  EXPECT_EQ(client.Changes, 1);
  // The ASSERT stops the test before LastBox() is read when no box was raised, since there would
  // be no last box to read.
  ASSERT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_EQ(Boxes().LastBox().Text,
            u"Wrong componet \"Button1\" type \"TComponent\". The KVDBColumnsRecord field must be "
            u"\"TCustomKVDBRecord\" type.");

  lookUp.SetKVDBColumnsRecord(nullptr);
  EXPECT_EQ(lookUp.KVDBColumnsRecord(), nullptr);
}

// SetDefaultColumnsRecord returns the previous default so it can be put back. While no record is
// stored, the getter answers the default at run time, but StoredColumnsRecord stays nullptr. In
// designing mode the getter answers nullptr, so the default is not reported there.
TEST_F(ColumnsRecord, WithoutOneTheDefaultRecordIsAnsweredAtRunTime) {
  TColumnsRecord fallback(nullptr);
  TComponent* previous = SetDefaultColumnsRecord(&fallback);
  TLookUp lookUp(nullptr);
  EXPECT_EQ(lookUp.KVDBColumnsRecord(), &fallback);
  EXPECT_EQ(lookUp.StoredColumnsRecord(), nullptr);
  lookUp.SetDesigning(true);
  EXPECT_EQ(lookUp.KVDBColumnsRecord(), nullptr);
  // The default must be restored here: fallback is destroyed when the test returns, and later
  // lookups would otherwise be answered with it.
  SetDefaultColumnsRecord(previous);
}

TEST(PopUpLists, WithoutAHookNothingIsShown) {
  TLookUpListHookScope none(nullptr);  // the lookup controls install one at start-up
  auto lookUp = MakeSmallLookUp();
  int updates = 0;
  lookUp->OnUpdateItems = [&](TObject*) { ++updates; };
  // With no hook, both calls return false. OnUpdateItems still runs once per call, which is what
  // the count of 2 below checks.
  EXPECT_FALSE(lookUp->PullDown(1, 2, 3, 4, rsCaption, nullptr));
  EXPECT_FALSE(lookUp->ShowHelpList(nullptr, rsIdStr, nullptr));
  EXPECT_EQ(updates, 2);  // refreshed all the same
}

TEST(PopUpLists, TheHookGetsWhatTheListIsToShow) {
  auto lookUp = MakeSmallLookUp();
  lookUp->SetDisplayStyle(dsIdGlyph);
  lookUp->SetAddEditItem(true);
  lookUp->Columns = 2;
  std::vector<TLookUpListRequest> requests;
  // The hook returns true, and PullDown and ShowHelpList pass that result back. Each request is
  // copied into the vector so its fields can be checked after the call.
  TLookUpListHookScope hook([&](const TLookUpListRequest& r) {
    requests.push_back(r);
    return true;
  });
  String chosen;
  const TSetTextEvent onSetText = [&](TObject*, const String& text, const String&) { chosen = text; };
  EXPECT_TRUE(lookUp->PullDown(10, 20, 100, 50, rsHint, onSetText));
  TComponent form(nullptr);
  EXPECT_TRUE(lookUp->ShowHelpList(&form, rsId, onSetText));
  ASSERT_EQ(requests.size(), 2u);
  const TLookUpListRequest& pull = requests[0];
  EXPECT_EQ(pull.LookUp, lookUp.get());
  EXPECT_FALSE(pull.Help);
  EXPECT_EQ(pull.Form, nullptr);
  // Bounds are built from x, y, width and height: {10, 20, 10 + 100, 20 + 50} gives {10, 20, 110,
  // 70}.
  EXPECT_EQ(pull.Bounds, (TRect{10, 20, 110, 70}));
  EXPECT_EQ(pull.ReturnStr, rsHint);
  EXPECT_EQ(pull.DisplayStyle, dsIdGlyph);
  EXPECT_TRUE(pull.AddEditItem);
  EXPECT_EQ(pull.Columns, 2);
  EXPECT_TRUE(pull.ShowHints);  // the style shows no caption
  // The OnSetText in the request is the caller's callback, so calling it sets chosen.
  pull.OnSetText(nullptr, u"Tak", u"");
  EXPECT_EQ(chosen, u"Tak");
  const TLookUpListRequest& help = requests[1];
  EXPECT_TRUE(help.Help);
  EXPECT_EQ(help.Form, &form);
  EXPECT_EQ(help.PictureWidth, 16);
  EXPECT_EQ(help.ItemHeight, lookUp->GetItemHeight());
  // ShowHints follows the display style: dsIdGlyph shows no caption, so hints are on;
  // dsCaptionPicture shows one, so they are off.
  lookUp->SetDisplayStyle(dsCaptionPicture);
  lookUp->PullDown(0, 0, 1, 1, rsCaption, nullptr);
  EXPECT_FALSE(requests.back().ShowHints);
}

// Without OnEditItems, EditItems returns false. With a handler, it passes the sender and the
// caller's onSetText to the handler and returns true.
TEST(PopUpLists, EditItemsCallsTheHandler) {
  auto lookUp = MakeSmallLookUp();
  TComponent edit(nullptr);
  EXPECT_FALSE(lookUp->EditItems(&edit, nullptr));
  TObject* sender = nullptr;
  lookUp->OnEditItems = [&](TObject* s, const TSetTextEvent& onSetText) {
    sender = s;
    onSetText(s, u"New", u"");
  };
  String text;
  EXPECT_TRUE(lookUp->EditItems(&edit, [&](TObject*, const String& t, const String&) { text = t; }));
  EXPECT_EQ(sender, &edit);
  EXPECT_EQ(text, u"New");
}

// Refresh calls OnUpdateItems. The small lookup holds five items, so the handler adds one "Late"
// item, making six; once there are six it adds nothing more. Update then sees the hidden sixth
// item, sets HasHiddenItems, and tells clients once.
TEST(Refresh, RefillsThroughOnUpdateItemsAndNotesHiddenItems) {
  auto lookUp = MakeSmallLookUp();
  TRecordingClient client;
  lookUp->AddClient(&client);
  lookUp->OnUpdateItems = [&](TObject*) {
    if (lookUp->GetCount() < 6) lookUp->AddItem(u"Late", u"", u"", 50);
  };
  lookUp->Refresh();
  EXPECT_FALSE(lookUp->HasHiddenItems);
  EXPECT_EQ(lookUp->GetCount(), 6);
  lookUp->GetItem(5)->SetVisible(false);
  const int before = client.Changes;
  lookUp->Update();
  EXPECT_TRUE(lookUp->HasHiddenItems);
  EXPECT_EQ(client.Changes, before + 1);
}

// Each setter compares with the current value first. Setting the current values gives no notice,
// and four real changes give exactly four.
TEST(Setters, ChangeTellsOnlyOnRealChanges) {
  TLookUp lookUp(nullptr);
  TRecordingClient client;
  lookUp.AddClient(&client);
  lookUp.SetDisplayStyle(dsCaptionGlyph);  // the default
  lookUp.SetSlimRows(false);
  lookUp.SetDrawStyle(ldsStandard);
  EXPECT_EQ(client.Changes, 0);
  lookUp.SetDisplayStyle(dsId);
  lookUp.SetSlimRows(true);
  lookUp.SetDrawStyle(ldsLookUpDraw);
  lookUp.SetAddEditItem(true);
  EXPECT_EQ(client.Changes, 4);
}

}  // namespace
}  // namespace kv::test
