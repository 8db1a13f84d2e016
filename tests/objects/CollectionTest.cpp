// Object collections: growth, insertion and removal, notifications, progress, lines and copies.
#include "TestItems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Records the notifications and change events of a collection.
struct TRecorder {
  // Action codes from OnNotify in the order they came, and the number of OnChange calls.
  std::vector<int> Actions;
  int Changes = 0;
  void Attach(TNotifyObjectCollection& list) {
    list.OnNotify = [this](TObject*, TObject*, uint8_t action) { Actions.push_back(action); };
    list.OnChange = [this](TObject*) { ++Changes; };
  }
};

// Copies the item pointers in order so that matchers can compare them.
std::vector<TObject*> Items(const TObjectCollection& list) { return {list.begin(), list.end()}; }

TEST(ObjectCollection, GrowsInSteps) {
  TObjectCollection list;
  std::vector<int32_t> limits;
  for (int i = 0; i < 20; ++i) {
    list.Insert(new TTestItem(i));
    limits.push_back(list.Limit());
  }
  // The first 17 inserts raise the limit by one each; the 18th jumps by 8 to 25, which then holds
  // up to item 25.
  EXPECT_THAT(limits, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 25, 25, 25));
  for (int i = 20; i < 66; ++i) list.Insert(new TTestItem(i));
  EXPECT_EQ(list.Limit(), 81);  // 25 +8 = 33 +16 = 49 +16 = 65 +16 = 81
}

TEST(ObjectCollection, InsertAtAndNil) {
  TObjectCollection list;
  auto* a = new TTestItem(1);
  auto* b = new TTestItem(2);
  auto* c = new TTestItem(3);
  list.Insert(a);
  list.Insert(b);
  list.Insert(c);
  auto* d = new TTestItem(4);
  // An index past the end appends, and the index actually used, 3, is returned.
  EXPECT_EQ(list.AtInsert(100, d), 3);
  auto* e = new TTestItem(5);
  EXPECT_EQ(list.AtInsert(1, e), 1);
  EXPECT_THAT(Items(list), ElementsAre(a, e, b, c, d));
  try {
    // AtInsert refuses a nil item with code -1, while Insert below accepts one and appends it at
    // index 5.
    list.AtInsert(0, nullptr);
    FAIL();
  } catch (const ECollectionError& error) {
    EXPECT_EQ(error.Code, -1);
    EXPECT_EQ(error.Message(), u"Попытка вставки NIL pointer в TObjectCollection");
  }
  EXPECT_EQ(list.Insert(nullptr), 5);
  EXPECT_EQ(list.At(5), nullptr);
  EXPECT_EQ(list.Count(), 6);
}

// Each bad call throws EListError naming the bad value, and the count stays 2 after each;
// SetLimit(1) fails because it is below the count.
TEST(ObjectCollection, IndexErrorsLeaveTheCollectionAlone) {
  TObjectCollection list;
  list.Insert(new TTestItem(1));
  list.Insert(new TTestItem(2));
  struct Case {
    std::function<void()> call;
    const char16_t* message;
  } cases[] = {
      {[&] { list.At(2); }, u"List index out of bounds (2)"},
      {[&] { list.AtDelete(-1); }, u"List index out of bounds (-1)"},
      {[&] { list.AtInsert(-3, list.At(0)); }, u"List index out of bounds (-3)"},
      {[&] { list.SetLimit(1); }, u"List capacity out of bounds (1)"},
      {[&] { list.SetLimit(MaxCollectionSize + 1); }, u"List capacity out of bounds (134217728)"},
      {[&] { list.SetCount(-1); }, u"List count out of bounds (-1)"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << StringToUtf8(c.message);
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(list.Count(), 2);
  }
}

TEST(ObjectCollection, NotificationSequences) {
  TNotifyObjectCollection list;
  TRecorder rec;
  rec.Attach(list);
  auto* a = new TTestItem(1);
  auto* b = new TTestItem(2);
  list.Insert(a);
  list.Insert(b);
  EXPECT_THAT(rec.Actions, ElementsAre(cnInserting, cnInserted, cnInserting, cnInserted));
  EXPECT_EQ(rec.Changes, 2);

  rec.Actions.clear();
  TTestItem outsider;
  // An item not in the collection gives -1, with no notification and no change event.
  EXPECT_EQ(list.Delete(&outsider), -1);
  EXPECT_TRUE(rec.Actions.empty());
  EXPECT_EQ(rec.Changes, 2);

  // Delete returns the item's index and detaches it without freeing, so a is inserted again and
  // deleted by hand at the end.
  EXPECT_EQ(list.Delete(a), 0);
  EXPECT_THAT(rec.Actions, ElementsAre(cnDeleting, cnDeleted));
  list.Insert(a);

  rec.Actions.clear();
  list.AtFree(0);  // b
  EXPECT_THAT(rec.Actions, ElementsAre(cnFreeing, cnFreed));

  auto* c3 = new TTestItem(3);
  list.Insert(c3);
  rec.Actions.clear();
  list.DeleteAll();
  // DeleteAll sends every Deleting before any Deleted, leaves the limit at 0 and sets Modified; a
  // and c3 stay alive.
  EXPECT_THAT(rec.Actions, ElementsAre(cnDeleting, cnDeleting, cnDeleted, cnDeleted));
  EXPECT_EQ(list.Limit(), 0);
  EXPECT_TRUE(list.Modified);

  auto* c = new TTestItem(4);
  list.Insert(c);
  list.Insert(new TTestItem(5));
  rec.Actions.clear();
  list.FreeAll();
  EXPECT_THAT(rec.Actions, ElementsAre(cnFreeing, cnFreed, cnFreeing, cnFreed));
  delete a;  // left by DeleteAll
  delete c3;
}

TEST(ObjectCollection, DestructionFreesWithNotifications) {
  std::vector<int> actions;
  {
    TNotifyObjectCollection list;
    list.Insert(new TTestItem(1));
    // The handler is attached after the insert, so only the destructor's Freeing and Freed are
    // recorded.
    list.OnNotify = [&](TObject*, TObject*, uint8_t action) { actions.push_back(action); };
  }
  EXPECT_THAT(actions, ElementsAre(cnFreeing, cnFreed));
}

TEST(ObjectCollection, PackSetCountAndClear) {
  TObjectCollection list;
  auto* a = new TTestItem(1);
  auto* b = new TTestItem(2);
  list.Insert(a);
  list.Insert(nullptr);
  list.Insert(b);
  list.Insert(nullptr);
  // Pack drops both nils and shrinks the limit to the two items left.
  list.Pack();
  EXPECT_THAT(Items(list), ElementsAre(a, b));
  EXPECT_EQ(list.Limit(), 2);

  // Growing the count pads with nils; shrinking it detaches the items past the new end without
  // freeing them.
  list.SetCount(4);
  EXPECT_THAT(Items(list), ElementsAre(a, b, nullptr, nullptr));
  list.SetCount(1);  // detaches b without freeing it
  EXPECT_THAT(Items(list), ElementsAre(a));
  delete b;

  list.Clear();  // detaches a
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Limit(), 0);
  delete a;
}

TEST(ObjectCollection, EmptyItemMaintenance) {
  auto fill = [](TObjectCollection& list) {
    list.Insert(new TTestItem(0));
    list.Insert(new TTestItem(1));
    list.Insert(new TTestItem(0));
    list.Insert(new TTestItem(0));
  };
  TObjectCollection tail;
  fill(tail);
  TObject* first = tail.At(0);
  // A TTestItem with value 0 counts as empty here: of 0, 1, 0, 0 the trailing two go, and the
  // limit shrinks to the count.
  tail.TrimEmptyTail();
  EXPECT_EQ(tail.Count(), 2);
  EXPECT_EQ(tail.At(0), first);
  EXPECT_EQ(tail.Limit(), 2);

  TObjectCollection all;
  fill(all);
  all.Insert(nullptr);
  // Every empty item and the nil go, wherever they stand, leaving only the item with value 1.
  all.RemoveEmptyItems();
  ASSERT_EQ(all.Count(), 1);
  EXPECT_EQ(static_cast<TTestItem*>(all.At(0))->Value, 1);

  // Cleanup also cleans nested collections and drops those left empty.
  TObjectCollection outer;
  auto* inner = new TObjectCollection;
  fill(*inner);
  outer.Insert(inner);
  auto* emptyInner = new TObjectCollection;
  emptyInner->Insert(new TTestItem(0));
  outer.Insert(emptyInner);
  // inner is cleaned down to one item; emptyInner becomes empty after cleaning and is itself
  // removed.
  outer.Cleanup();
  ASSERT_EQ(outer.Count(), 1);
  EXPECT_EQ(outer.At(0), inner);
  EXPECT_EQ(inner->Count(), 1);
  EXPECT_FALSE(outer.IsEmpty());
}

// Empty items go in one pass, each with the notifications AtFree sends, in order; the others keep
// their order.
TEST(ObjectCollection, RemovingEmptyItemsNotifiesEachInOrder) {
  std::vector<std::pair<TObject*, int>> seen;
  int changes = 0;
  TNotifyObjectCollection list;
  auto* keptA = new TTestItem(1);
  auto* emptyA = new TTestItem(0);
  auto* keptB = new TTestItem(2);
  auto* emptyB = new TTestItem(0);
  for (TObject* item : {static_cast<TObject*>(emptyA), static_cast<TObject*>(keptA), static_cast<TObject*>(emptyB),
                        static_cast<TObject*>(keptB)})
    list.Insert(item);
  // The nil counts as empty too and is reported with a null item.
  list.Insert(nullptr);
  // The handlers are attached after filling, so only the removal is recorded.
  list.OnNotify = [&](TObject*, TObject* item, uint8_t action) { seen.emplace_back(item, action); };
  list.OnChange = [&](TObject*) { ++changes; };
  list.RemoveEmptyItems();
  EXPECT_THAT(Items(list), ElementsAre(keptA, keptB));
  EXPECT_EQ(list.Limit(), 2);
  const std::vector<std::pair<TObject*, int>> expected = {
      {emptyA, cnFreeing}, {emptyA, cnFreed}, {emptyB, cnFreeing}, {emptyB, cnFreed}, {nullptr, cnFreeing}, {nullptr, cnFreed}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(changes, 3);  // one change per item removed, as AtFree reports
  // Cleared so the destructor's Freeing and Freed for keptA and keptB are not added to seen.
  list.OnNotify = nullptr;
}

// A plain collection reads and writes with its hooks' bodies inline; a subclass that overrides
// nothing takes the general road through them. Both must give the same bytes, items, change and
// progress reports, in every form.
TEST(ObjectCollection, PlainAndSubclassedCollectionsStreamAlike) {
  class TSubclassed : public TNotifyObjectCollection {};
  struct TLog {
    int Changes = 0;
    std::vector<double> Progress;
    void Attach(TObjectCollection& list) {
      list.OnChange = [this](TObject*) { ++Changes; };
      list.OnProgress = [this](TObject*, bool&, double percent) { Progress.push_back(percent); };
    }
  };
  RegisterTestClasses();
  struct Form {
    void (TObjectCollection::*store)(TObjectStream&);
    // Each pair writes and reads one of the three stream forms through member pointers, so one
    // loop body covers all three.
    void (TObjectCollection::*load)(TObjectStream&);
  } forms[] = {{&TObjectCollection::Store, &TObjectCollection::Load},
               {&TObjectCollection::StoreShort, &TObjectCollection::LoadShort},
               {&TObjectCollection::StoreWide, &TObjectCollection::LoadWide}};
  for (const Form& form : forms) {
    TObjectCollection plainSource;
    TSubclassed subSource;
    for (int i = 0; i < 7; ++i) {
      plainSource.Insert(new TTestItem(i, u"t"));
      subSource.Insert(new TTestItem(i, u"t"));
    }
    TLog plainWriteLog, subWriteLog;
    plainWriteLog.Attach(plainSource);
    subWriteLog.Attach(subSource);
    const auto plainBytes = WriteBytes([&](TObjectStream& s) { (plainSource.*form.store)(s); });
    const auto subBytes = WriteBytes([&](TObjectStream& s) { (subSource.*form.store)(s); });
    // The bytes and the write progress must match between the two sources before either is read
    // back.
    EXPECT_EQ(plainBytes, subBytes);
    EXPECT_EQ(plainWriteLog.Progress, subWriteLog.Progress);

    TObjectCollection plain;
    TSubclassed sub;
    TLog plainLog, subLog;
    plainLog.Attach(plain);
    subLog.Attach(sub);
    // Each target already holds one item, so seven loaded items make eight.
    plain.Insert(new TTestItem(-1));  // loading adds to what is there
    sub.Insert(new TTestItem(-1));
    // Both targets read the plain collection's bytes; they are equal to the subclass's bytes, as
    // checked above.
    for (auto [list, bytes] : {std::pair<TObjectCollection*, const std::vector<uint8_t>*>{&plain, &plainBytes},
                               {&sub, &plainBytes}}) {
      TReadOnlyMemoryStream memory(bytes->data(), static_cast<int64_t>(bytes->size()));
      TObjectStream s(memory);
      (list->*form.load)(s);
    }
    ASSERT_EQ(plain.Count(), 8);
    ASSERT_EQ(sub.Count(), 8);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(static_cast<TTestItem*>(plain.At(i))->Value, static_cast<TTestItem*>(sub.At(i))->Value);
    EXPECT_EQ(plain.Limit(), 8);
    EXPECT_EQ(sub.Limit(), 8);
    // Loading leaves Modified false, though it added items.
    EXPECT_FALSE(plain.Modified);
    EXPECT_EQ(plainLog.Changes, subLog.Changes);
    EXPECT_EQ(plainLog.Progress, subLog.Progress);
    // One progress report per loaded item: seven.
    EXPECT_EQ(plainLog.Progress.size(), 7u);
  }
}

TEST(ObjectCollection, ProgressOfLargeCollectionsIsThrottled) {
  TObjectCollection list(1000);
  for (int i = 0; i < 1000; ++i) list.Insert(new TLinesItem);
  std::vector<double> reported;
  list.OnProgress = [&](TObject*, bool&, double percent) { reported.push_back(percent); };
  // Progress returns true each time, since nothing cancels; percents run 0.1, 0.2 up to 100.
  for (int i = 1; i <= 1000; ++i) EXPECT_TRUE(list.Progress(i / 10.0));
  size_t expected = 0;
  // The test counts the calls whose rounded percent is even: 0.1 rounds to 0 and counts, 1.0
  // rounds to 1 and does not.
  for (int i = 1; i <= 1000; ++i)
    if (static_cast<int64_t>(std::nearbyint(i / 10.0)) % 2 == 0) ++expected;
  EXPECT_EQ(reported.size(), expected);
  for (double p : reported) EXPECT_EQ(static_cast<int64_t>(std::nearbyint(p)) % 2, 0) << p;

  // Cancel from the handler stops Process early.
  int processed = 0;
  struct TCounting : TLinesItem {
    int* Counter;
    explicit TCounting(int* counter) : Counter(counter) {}
    void ProcessItem(intptr_t, intptr_t, intptr_t, intptr_t) override { ++*Counter; }
  };
  TObjectCollection small;
  for (int i = 0; i < 5; ++i) small.Insert(new TCounting(&processed));
  // The handler cancels once the reported percent reaches 40; the test expects two of the five
  // items processed.
  small.OnProgress = [](TObject*, bool& cancel, double percent) { cancel = percent >= 40; };
  small.Process(0, 0, 0, 0);
  EXPECT_EQ(processed, 2);
}

TEST(ObjectCollection, LinesAndCells) {
  TObjectCollection list;
  list.Insert(new TTestItem(1, u"a", 2));
  list.Insert(new TTestItem(2, u"b", 0));
  list.Insert(new TTestItem(3, u"c", 3));
  // The items take 2, 0 and 3 lines, five in all.
  EXPECT_EQ(list.GetLineCount(), 5);
  int32_t first = -1;
  EXPECT_EQ(static_cast<TTestItem*>(list.FindItemByLine(1, first))->Value, 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(static_cast<TTestItem*>(list.FindItemByLine(2, first))->Value, 3);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(list.FindItemByLine(5, first), nullptr);
  EXPECT_EQ(list.GetCellText(4, 7), u"c:2:7");
  // A line past the end gives empty text and line kind 1.
  EXPECT_EQ(list.GetCellText(9, 0), u"");
  EXPECT_EQ(list.GetLineKind(9), 1);
  EXPECT_EQ(TObjectCollection().GetLineCount(), 0);
}

TEST(ObjectCollection, CopyIsDeepAndKeepsCapacity) {
  TNotifyObjectCollection source(7);
  source.Insert(new TTestItem(1, u"a"));
  auto* inner = new TObjectCollection;
  inner->Insert(new TTestItem(2, u"b"));
  source.Insert(inner);
  source.Insert(new TLinesItem);  // copies to nil: a line item adds no data

  // The copy keeps the class, the limit 7 and one slot per item, with new objects in place of the
  // originals.
  auto copy = CloneObject(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ClassType().ClassName(), u"TNotifyObjectCollection");
  EXPECT_EQ(copy->Limit(), 7);
  ASSERT_EQ(copy->Count(), 3);
  auto* item = static_cast<TTestItem*>(copy->At(0));
  EXPECT_NE(item, source.At(0));
  EXPECT_EQ(item->Text, u"a");
  auto* innerCopy = static_cast<TObjectCollection*>(copy->At(1));
  EXPECT_NE(innerCopy, inner);
  EXPECT_EQ(static_cast<TTestItem*>(innerCopy->At(0))->Value, 2);
  EXPECT_EQ(copy->At(2), nullptr);

  // Into an existing collection: its items are freed first; a copy into itself changes nothing.
  TStreamableObject* target = copy.get();
  // Copying into an existing collection frees its three items first, leaving only inner's one.
  inner->CopyTo(target);
  EXPECT_EQ(copy->Count(), 1);
  target = &source;
  source.CopyTo(target);
  EXPECT_EQ(source.Count(), 3);
}

TEST(ObjectCollection, WalksAndNumbering) {
  TObjectCollection list;
  for (int i = 1; i <= 4; ++i) list.Insert(new TTestItem(i, i % 2 ? u"" : u"named"));
  int sum = 0;
  list.ForEach([&](TObject* o) { sum += static_cast<TTestItem*>(o)->Value; });
  EXPECT_EQ(sum, 10);
  // FirstThat returns the first item whose predicate holds, 3 here, and null when none does.
  EXPECT_EQ(static_cast<TTestItem*>(list.FirstThat([](TObject* o) { return static_cast<TTestItem*>(o)->Value > 2; }))->Value, 3);
  EXPECT_EQ(list.FirstThat([](TObject*) { return false; }), nullptr);

  int32_t counter = 10;
  // Items get Ids 10 to 13 in order, and the counter is left one past the last Id given.
  list.NumberItems(counter);
  EXPECT_EQ(counter, 14);
  EXPECT_EQ(static_cast<TTestItem*>(list.At(3))->Id, 13);
  EXPECT_EQ(list.Id, 0);  // the collection numbers its items, not itself

  counter = 1;
  list.NumberUnnamed(counter);  // items 1 and 3 have no name
  // Only the two unnamed items advance the counter, from 1 to 3.
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(static_cast<TTestItem*>(list.At(0))->Id, TextCrc32(u"\x0001" u"1"));
  // A named item keeps the Id 11 that NumberItems gave it, while an unnamed one gets the TextCrc32
  // value the test computes.
  EXPECT_EQ(static_cast<TTestItem*>(list.At(1))->Id, 11);
}

}  // namespace
}  // namespace kv::test
