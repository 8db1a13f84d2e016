/*
 * Tests TCollection with TTestColumn items: adding, inserting and moving by index, lookup by
 * stable ID, deletion and Assign. TRecordingCollection overrides Update and Notify to log what the
 * collection reports, showing that Notify fires at once even between BeginUpdate and EndUpdate,
 * while Update is held back and arrives once, with a null item, at EndUpdate.
 */
#include "platform/classes/Collection.h"

#include "support/TestComponents.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

// Records what the collection hears: "update <caption|*>" and "notify <action> <caption>".
class TRecordingCollection : public TCollection {
 public:
  TRecordingCollection() : TCollection(CollectionItemClassOf<TTestColumn>()) {}
  ~TRecordingCollection() override { Log = nullptr; }
  std::vector<String>* Log = nullptr;

 protected:
  void Update(TCollectionItem* item) override {
    if (Log) Log->push_back(u"update " + (item ? static_cast<TTestColumn*>(item)->Caption : String(u"*")));
  }
  void Notify(TCollectionItem* item, TCollectionNotification action) override {
    // names is indexed by the notification's enum value, so its order must match
    // TCollectionNotification: added, extracting, deleting.
    static const char16_t* names[] = {u"added", u"extracting", u"deleting"};
    if (Log) Log->push_back(u"notify " + String(names[static_cast<int>(action)]) + u" " + item->GetDisplayName());
  }
};

TTestColumn* AddColumn(TCollection& c, const char16_t* caption) {
  auto* col = static_cast<TTestColumn*>(c.Add());
  col->Caption = caption;
  return col;
}

}  // namespace

TEST(CollectionTest, ItemsKeepIdsAndMoveByIndex) {
  TCollection c(CollectionItemClassOf<TTestColumn>());
  TTestColumn* a = AddColumn(c, u"a");
  TTestColumn* b = AddColumn(c, u"b");
  // The inserted item gets ID 2 because IDs follow creation order (a is 0, b is 1), not position.
  auto* inserted = static_cast<TTestColumn*>(c.Insert(0));
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Items(0), inserted);
  EXPECT_EQ(inserted->ID(), 2);
  // b moves to the front and the others shift, yet FindItemID still finds a by its ID 0.
  b->SetIndex(0);
  EXPECT_EQ(c.ItemAs<TTestColumn>(0)->Caption, u"b");
  EXPECT_EQ(c.FindItemID(0), a);
  // Index 0 now holds b, so removing it leaves ID 1 unfound.
  c.Delete(c.Items(0)->Index());
  EXPECT_EQ(c.FindItemID(1), nullptr);
  delete a;  // an item freed on its own leaves its collection
  EXPECT_EQ(c.Count(), 1);
  EXPECT_EQ(AddColumn(c, u"c")->ID(), 3);  // ids are never reused
  EXPECT_THROW(c.Items(5), EListError);
  EXPECT_THROW(c.Insert(9), EListError);
}

TEST(CollectionTest, ChangesReachUpdateUnlessUpdating) {
  std::vector<String> log;
  TRecordingCollection c;
  c.Log = &log;
  TTestColumn* a = AddColumn(c, u"a");
  // Add notifies first, then calls Update with no item.
  EXPECT_EQ(log, (std::vector<String>{u"notify added TTestColumn", u"update *"}));
  log.clear();
  c.BeginUpdate();
  AddColumn(c, u"b");
  a->SetIndex(1);
  c.Delete(0);
  // While updating, each add and delete still reaches Notify but SetIndex reaches nothing; Delete
  // notifies deleting before extracting.
  EXPECT_EQ(log, (std::vector<String>{u"notify added TTestColumn", u"notify deleting TTestColumn",
                                      u"notify extracting TTestColumn"}));
  log.clear();
  c.EndUpdate();
  // One Update with a null item covers every change made in between.
  EXPECT_EQ(log, std::vector<String>{u"update *"});
}

TEST(CollectionTest, AssignCopiesTheItems) {
  TCollection source(CollectionItemClassOf<TTestColumn>());
  AddColumn(source, u"x")->Width = 10;
  AddColumn(source, u"y");
  TCollection dest(CollectionItemClassOf<TTestColumn>());
  AddColumn(dest, u"old");
  // dest's 'old' item goes, replaced by new copies of the source items, so the fields match but
  // the objects differ.
  dest.Assign(&source);
  ASSERT_EQ(dest.Count(), 2);
  EXPECT_EQ(dest.ItemAs<TTestColumn>(0)->Caption, u"x");
  EXPECT_EQ(dest.ItemAs<TTestColumn>(0)->Width, 10);
  EXPECT_NE(dest.Items(0), source.Items(0));
  TStringList notACollection;
  EXPECT_THROW(dest.Assign(&notACollection), EConvertError);
}
