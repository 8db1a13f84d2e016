// Sorted collections (search, insert, duplicates, re-sorting, streams, copies) and TCompare.
#include "TestItems.h"

#include "platform/controls/DataModule.h"
#include "platform/resources/ComponentResource.h"
#include "platform/xml/XmlDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;

// Every key passed to the comparisons in this file is a TTestItem, so the cast is a precondition
// of ValueOf.
int32_t ValueOf(const void* key) { return static_cast<const TTestItem*>(key)->Value; }

// Items sorted by Value.
class TByValue : public TCompareEventSortedCollection {
 public:
  TByValue() {
    // Returns -1 when a is smaller, and otherwise the bool a > b, which is 1 or 0. So 3 against 5
    // gives -1, 5 against 5 gives 0, and 5 against 3 gives 1.
    OnCompare = [](const void* a, const void* b) { return ValueOf(a) < ValueOf(b) ? -1 : ValueOf(a) > ValueOf(b); };
  }
};

// Each item prints as its Value followed by its Text, so value 5 with text a prints 5a, and value
// 3 with an empty text prints 3.
std::vector<String> Listing(TObjectCollection& list) {
  std::vector<String> out;
  for (TObject* item : list) {
    auto* t = static_cast<TTestItem*>(item);
    out.push_back(IntToStr(t->Value) + t->Text);
  }
  return out;
}

TEST(SortedCollection, DuplicatesRules) {
  TByValue unique;
  unique.SetDuplicates(false);
  unique.Insert(new TTestItem(5, u"a"));
  unique.Insert(new TTestItem(3));
  TTestItem refused(5, u"b");
  EXPECT_EQ(unique.Insert(&refused), -1);  // refused and not freed: still ours
  EXPECT_THAT(Listing(unique), ElementsAre(u"3", u"5a"));
  int32_t index = -1;
  // Search finds the stored 5a at index 1 for the equal key of refused, even though refused itself
  // was never inserted.
  EXPECT_TRUE(unique.Search(&refused, index));
  EXPECT_EQ(index, 1);

  TByValue dups;
  dups.Insert(new TTestItem(5, u"a"));
  dups.Insert(new TTestItem(3));
  // An equal key goes in front of the items that already hold it, so 5b lands before 5a.
  dups.Insert(new TTestItem(5, u"b"));
  EXPECT_THAT(Listing(dups), ElementsAre(u"3", u"5b", u"5a"));
  // Search reports the first equal item, at index 1. For the missing key 4 it returns false with
  // index 1, the place where 4 would be inserted, while IndexOfKey just gives -1.
  EXPECT_TRUE(dups.Search(&refused, index));
  EXPECT_EQ(index, 1);
  TTestItem four(4);
  EXPECT_FALSE(dups.Search(&four, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(dups.IndexOfKey(&four), -1);

  // The base comparison answers -1 for everything: insertion order, nothing ever found.
  TCustomSortedCollection plain;
  auto* x = new TTestItem(9);
  plain.Insert(x);
  plain.Insert(new TTestItem(1));
  EXPECT_THAT(Listing(plain), ElementsAre(u"9", u"1"));
  // Even the very object that is stored is not found, because the comparison never answers 0.
  EXPECT_FALSE(plain.Search(x, index));

  // Unsorted without duplicates refuses the same object but not an equal key.
  TByValue unsorted;
  unsorted.SetSorted(false);
  unsorted.SetDuplicates(false);
  auto* y = new TTestItem(2);
  EXPECT_EQ(unsorted.Insert(y), 0);
  // The same pointer is refused the second time, but a separate item with the equal key 2 is
  // appended at index 1. Without sorting, only the object itself counts.
  EXPECT_EQ(unsorted.Insert(y), -1);
  EXPECT_EQ(unsorted.Insert(new TTestItem(2)), 1);
  EXPECT_TRUE(unsorted.Search(y, index));
  EXPECT_EQ(index, 0);
}

// Items sorted by Value with the key and order compiled in.
class TTypedByValue : public TSortedCollectionOf<TTestItem, TMemberKey<&TTestItem::Value>> {};

// Inserts a new item; one the collection refuses is freed here.
int32_t InsertNew(TCustomSortedCollection& list, int32_t value, const String& text) {
  // The unique_ptr gives up the item only when Insert returns an index, so a refused item is
  // deleted when item leaves scope.
  auto item = std::make_unique<TTestItem>(value, text);
  const int32_t index = list.Insert(item.get());
  if (index >= 0) item.release();
  return index;
}

// The typed search answers exactly what the general search answers with the same order, in every
// mode and at every size from empty on, for keys below, between, equal to and above the items.
TEST(SortedCollection, TypedSearchAgreesWithTheGeneralOne) {
  // Keys 5 and 3 repeat so that the duplicates modes differ, and -2 and 0 are included so probes
  // fall below, between and above the stored values.
  const int32_t keys[] = {5, 3, 5, 9, -2, 3, 3, 7, 0, 5, 8};
  for (bool sorted : {true, false}) {
    for (bool duplicates : {true, false}) {
      SCOPED_TRACE(testing::Message() << "sorted " << sorted << ", duplicates " << duplicates);
      TByValue general;
      TTypedByValue typed;
      for (TCustomSortedCollection* list : {static_cast<TCustomSortedCollection*>(&general),
                                            static_cast<TCustomSortedCollection*>(&typed)}) {
        // Both collections get the same mode before anything is inserted.
        list->SetSorted(sorted);
        list->SetDuplicates(duplicates);
      }
      // Probing happens before each insert, so the first round runs on the empty collection. The
      // last round, after which the loop breaks, runs on all eleven items.
      for (size_t n = 0; n <= std::size(keys); ++n) {
        for (int32_t probe = -3; probe <= 10; ++probe) {
          TTestItem key(probe);
          int32_t generalIndex = -5, typedIndex = -5, byKey = -5;
          const bool found = general.Search(&key, generalIndex);
          // The typed collection is probed both with the key taken from an item through KeyOf and
          // with the bare integer through SearchKey. Both must match the general answer and its
          // index.
          EXPECT_EQ(typed.Search(typed.KeyOf(&key), typedIndex), found) << n << " items, key " << probe;
          EXPECT_EQ(typedIndex, generalIndex) << n << " items, key " << probe;
          EXPECT_EQ(typed.SearchKey(probe, byKey), found);
          EXPECT_EQ(byKey, generalIndex);
        }
        if (n == std::size(keys)) break;
        const String text = IntToStr(static_cast<int32_t>(n));
        // Both collections must accept or refuse each key at the same index and end up listed
        // alike. InsertNew frees whatever either one refuses.
        EXPECT_EQ(InsertNew(typed, keys[n], text), InsertNew(general, keys[n], text));
        EXPECT_EQ(Listing(typed), Listing(general));
      }
      // Turning sorting on after unsorted inserts re-sorts both collections, and the order of
      // equal keys must still agree.
      typed.SetSorted(true);
      general.SetSorted(true);
      EXPECT_EQ(Listing(typed), Listing(general));
    }
  }
}

// Handing items over with std::unique_ptr: kept items belong to the collection, a refused one comes
// back, and an insert that fails frees only what the collection does not hold (the sanitizers
// report any leak or double free here).
TEST(SortedCollection, InsertTakingOwnership) {
  TTypedByValue list;
  // With duplicates off, the second 5 is refused and handed back in Refused, so its text b is
  // still readable and the result now owns it.
  list.SetDuplicates(false);
  TInsertResult<TTestItem> kept = list.Insert(std::make_unique<TTestItem>(5, u"a"));
  EXPECT_EQ(kept.Index, 0);
  EXPECT_EQ(kept.Refused, nullptr);
  TInsertResult<TTestItem> refused = list.Insert(std::make_unique<TTestItem>(5, u"b"));
  EXPECT_EQ(refused.Index, -1);
  ASSERT_NE(refused.Refused, nullptr);
  EXPECT_EQ(refused.Refused->Text, u"b");
  EXPECT_EQ(list.Insert(std::make_unique<TTestItem>(3)).Index, 0);
  EXPECT_EQ(list.AtInsert(9, std::make_unique<TTestItem>(8)).Index, 2);  // past the end appends
  // A negative position raises EListError, and an empty pointer raises ECollectionError.
  EXPECT_THROW(list.AtInsert(-1, std::make_unique<TTestItem>(1)), EListError);
  EXPECT_THROW(list.Insert(std::unique_ptr<TTestItem>()), ECollectionError);
  EXPECT_THAT(Listing(list), ElementsAre(u"3", u"5a", u"8"));

  // A handler that fails after the item is stored: the collection keeps it.
  list.OnChange = [](TObject*) { throw EAbort(u"stop"); };
  EXPECT_THROW(list.Insert(std::make_unique<TTestItem>(7)), EAbort);
  list.OnChange = nullptr;
  EXPECT_EQ(list.Count(), 4);

  TObjectCollection plain;
  // A plain collection appends without refusing, so the result carries index 0 and no refused
  // item.
  TInsertResult<TTestItem> appended = plain.Insert(std::make_unique<TTestItem>(1));
  EXPECT_EQ(appended.Index, 0);
  EXPECT_EQ(appended.Refused, nullptr);

  // Unsorted without Duplicates refuses an object it already holds: nothing comes back.
  TTypedByValue unsorted;
  unsorted.SetSorted(false);
  unsorted.SetDuplicates(false);
  auto first = std::make_unique<TTestItem>(2);
  TTestItem* raw = first.get();
  EXPECT_EQ(unsorted.Insert(std::move(first)).Index, 0);
  // raw is already owned by the collection. Wrapping it again is refused without handing anything
  // back, so the object is freed only once, by the collection.
  TInsertResult<TTestItem> again = unsorted.Insert(std::unique_ptr<TTestItem>(raw));
  EXPECT_EQ(again.Index, -1);
  EXPECT_EQ(again.Refused, nullptr);
}

TEST(SortedCollection, EveryInsertIsAChange) {
  TByValue list;
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  // OnChange fires once per insert whatever the position, so three inserts give three changes and
  // set Modified.
  list.Insert(new TTestItem(1));
  list.Insert(new TTestItem(3));  // at the end
  list.Insert(new TTestItem(2));  // in the middle
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(list.Modified);
  EXPECT_THROW(list.Insert(nullptr), ECollectionError);
}

TEST(SortedCollection, ResortKeepsOrderOfEqualKeysAndFreesDuplicates) {
  TByValue list;
  list.SetSorted(false);
  // The items are inserted unsorted, in the order 2a, 1x, 2b, 3y, 2c.
  for (auto [v, t] : {std::pair{2, u"a"}, {1, u"x"}, {2, u"b"}, {3, u"y"}, {2, u"c"}}) list.Insert(new TTestItem(v, t));
  // The re-sort is stable: the three 2s keep their insertion order a, b, c.
  list.SetSorted(true);
  EXPECT_THAT(Listing(list), ElementsAre(u"1x", u"2a", u"2b", u"2c", u"3y"));

  std::vector<std::pair<TObject*, int>> seen;
  // Records each notification so the test can check that freeing the dropped duplicates is
  // announced.
  list.OnNotify = [&](TObject*, TObject* item, uint8_t action) { seen.emplace_back(item, action); };
  TObject* secondB = list.At(2);
  TObject* secondC = list.At(3);
  list.SetDuplicates(false);  // the later of equal items go
  EXPECT_THAT(Listing(list), ElementsAre(u"1x", u"2a", u"3y"));
  // Two items go, each with a freeing and a freed event, giving four entries, and the pair for 2b
  // comes before the freed event for 2c.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_pair(secondB, int(cnFreeing)));
  EXPECT_EQ(seen[1], std::make_pair(secondB, int(cnFreed)));
  EXPECT_EQ(seen[3], std::make_pair(secondC, int(cnFreed)));
  EXPECT_TRUE(static_cast<bool>(list.OnNotify));  // attached again
  list.OnNotify = nullptr;
}

TEST(SortedCollection, StreamsKeepStoredItemsAndFlags) {
  RegisterTestClasses();
  // A stored collection that does not allow duplicates but holds equal keys keeps them all.
  TBytes stored;
  // This is a stored sorted collection of three items whose trailing flag bytes are 0 and 1. The
  // checks below read them back as Duplicates false and NotSorted true.
  stored.I32(251).I32(3).I32(3).I32(10);
  for (auto [v, t] : {std::pair{5, "a"}, {5, "b"}, {2, "c"}}) stored.I32(TTestItem::Code).I32(v).I16(1).Text(t);
  stored.U8(0).U8(1);
  TReadOnlyMemoryStream memory(stored.Data.data(), static_cast<int64_t>(stored.Data.size()));
  TObjectStream s(memory);
  auto loaded = s.GetObject();
  auto& list = static_cast<TCompareEventSortedCollection&>(*loaded);
  // Loading keeps the stored order and both equal keys, neither re-sorting nor dropping
  // duplicates, and it does not count as a modification.
  EXPECT_THAT(Listing(list), ElementsAre(u"5a", u"5b", u"2c"));
  EXPECT_FALSE(list.Duplicates());
  EXPECT_TRUE(list.NotSorted());
  EXPECT_FALSE(list.Modified);

  // All forms keep duplicates and both flags.
  TByValue source;
  source.Insert(new TTestItem(5, u"a"));
  source.Insert(new TTestItem(5, u"b"));
  source.Insert(new TTestItem(1, u"c"));
  auto check = [](TStreamableObject& object) {
    auto& back = static_cast<TCustomSortedCollection&>(object);
    EXPECT_THAT(Listing(back), ElementsAre(u"1c", u"5b", u"5a"));
    EXPECT_TRUE(back.Duplicates());
  };
  // Each pair holds a writer and its matching reader as member-function pointers, so the same
  // source goes through all three binary forms.
  for (auto form : {std::pair{&TObjectStream::PutObject, &TObjectStream::GetObject},
                          {&TObjectStream::PutItemShort, &TObjectStream::GetItemShort},
                          {&TObjectStream::PutItemWide, &TObjectStream::GetItemWide}}) {
    auto bytes = WriteBytes([&](TObjectStream& out) { (out.*form.first)(source); });
    TReadOnlyMemoryStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
    TObjectStream reader(in);
    check(*(reader.*form.second)());
    EXPECT_EQ(reader.Remaining(), 0);
  }
  for (int count : {1, 3}) {
    TByValue xmlSource;
    xmlSource.SetSorted(false);
    // One item or three items are stored unsorted in descending value, 10, 9, 8, so the check
    // confirms that the XML form keeps NotSorted and every item.
    for (int i = 0; i < count; ++i) xmlSource.Insert(new TTestItem(10 - i));
    TXmlDocument doc;
    PutItemXml(doc, xmlSource);
    // GetItemXml reads from Current, so Current is set to the first element under the root, where
    // PutItemXml put the collection.
    doc.Current = doc.Root().FirstChild();
    auto back = GetItemXml(doc);
    auto& xmlList = static_cast<TCustomSortedCollection&>(*back);
    EXPECT_EQ(xmlList.Count(), count);
    EXPECT_TRUE(xmlList.NotSorted());
  }
}

TEST(SortedCollection, CopyKeepsOrderAndFlags) {
  TByValue source;
  source.SetSorted(false);
  source.Insert(new TTestItem(3));
  source.Insert(new TTestItem(1));
  source.SetDuplicates(false);  // not sorted: no re-sorting
  auto copy = CloneObject<TCompareEventSortedCollection>(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_THAT(Listing(*copy), ElementsAre(u"3", u"1"));
  EXPECT_TRUE(copy->NotSorted());
  EXPECT_FALSE(copy->Duplicates());
  EXPECT_TRUE(static_cast<bool>(copy->OnCompare));
}

TEST(Compare, HistoryBreaksTies) {
  TCompare compare;
  std::vector<int32_t> changes;
  compare.OnCompareKeyChange = [&](TObject*, int32_t key) { changes.push_back(key); };
  // Setting 1, 2 and then 1 again gives a history of 1 and 2 without repetition, while the change
  // event fires for all three calls.
  for (int32_t key : {1, 2, 1}) compare.SetCompareKey(key);
  ASSERT_NE(compare.History(), nullptr);
  EXPECT_THAT(compare.History()->Items(), ElementsAre(1, 2));
  EXPECT_THAT(changes, ElementsAre(1, 2, 1));

  std::vector<int32_t> asked;
  // Key 1 answers 0, a tie, so Compare moves on to history key 2, whose answer of 1 becomes the
  // result.
  compare.OnCompare = [&](const void*, const void*, int32_t key, int32_t& result) {
    asked.push_back(key);
    result = key == 1 ? 0 : 1;
  };
  EXPECT_EQ(compare.Compare(nullptr, nullptr), 1);
  EXPECT_THAT(asked, ElementsAre(1, 2));

  compare.SetCompareKey(-1);
  EXPECT_EQ(compare.CompareKey(), -1);
  EXPECT_THAT(changes, ElementsAre(1, 2, 1));  // no event for a negative key
  compare.SetCompareHistory(false);
  EXPECT_EQ(compare.History(), nullptr);
  asked.clear();
  compare.Compare(nullptr, nullptr);
  EXPECT_THAT(asked, ElementsAre(-1));  // once, with the current key

  TCompare none;
  // Without an OnCompare handler, Compare answers -1.
  EXPECT_EQ(none.Compare(nullptr, nullptr), -1);
}

TEST(Compare, EditEvents) {
  TCompare compare;
  std::vector<int> types;
  compare.OnFormatChange = [&](TObject*, bool, int32_t, int64_t, uint8_t type) { types.push_back(type); };
  // The edit handler sets the row mask to 6. EditFormat then reports a change of type 1, and the
  // column mask and first-line setters report types 2 and 3.
  compare.OnFormatEdit = [](TObject*, bool&, int32_t& rowMask, int64_t&) { rowMask = 6; };
  compare.EditFormat();
  EXPECT_THAT(types, ElementsAre(1));
  EXPECT_EQ(compare.RowMask(), 6);
  compare.SetColMask(int64_t(1) << 40);
  compare.SetFirstLineOnly(true);
  EXPECT_THAT(types, ElementsAre(1, 2, 3));

  // The key edit starts from the current key 0 and adds 5, and the new key also heads the history.
  compare.OnCompareKeyEdit = [](TObject*, int32_t& key) { key += 5; };
  compare.EditCompareKey();
  EXPECT_EQ(compare.CompareKey(), 5);
  EXPECT_EQ(compare.History()->Item(0), 5);

  // StoreKey and LoadKey round trip the key through a stream: after ResetKey sets it to 0, loading
  // restores 5.
  auto bytes = WriteBytes([&](TObjectStream& s) { compare.StoreKey(s); });
  compare.ResetKey();
  EXPECT_EQ(compare.CompareKey(), 0);
  TReadOnlyMemoryStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream reader(in);
  compare.LoadKey(reader);
  EXPECT_EQ(compare.CompareKey(), 5);
}

TEST(Compare, DrivesCode250Collections) {
  TCompare compare;
  compare.OnCompare = [](const void* a, const void* b, int32_t, int32_t& result) {
    result = ValueOf(a) < ValueOf(b) ? -1 : ValueOf(a) > ValueOf(b);
  };
  TCompareObjectSortedCollection list;
  // The collection sorts through the TCompare it points to, and the copy shares that same object
  // rather than getting one of its own.
  list.FCompareObject = &compare;
  for (int v : {4, 1, 3}) list.Insert(new TTestItem(v));
  EXPECT_THAT(Listing(list), ElementsAre(u"1", u"3", u"4"));
  auto copy = CloneObject(list);
  EXPECT_EQ(copy->FCompareObject, &compare);

  // FileFormats must exist and must have duplicates off.
  ASSERT_NE(FileFormats(), nullptr);
  EXPECT_FALSE(FileFormats()->Duplicates());
}

TEST(Compare, DeclaredInAResource) {
  TDataModule module;
  // Properties set in the text form reach the component: the key is 3 and, with history off, no
  // history list exists.
  module.LoadFromText(u"object Sorting: TDataModule\n"
                      u"  object Cmp: TCompare\n"
                      u"    CompareHistory = False\n"
                      u"    CompareKey = 3\n"
                      u"  end\n"
                      u"end\n");
  auto* compare = dynamic_cast<TCompare*>(module.FindComponent(u"Cmp"));
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare->CompareKey(), 3);
  EXPECT_FALSE(compare->CompareHistory());
  EXPECT_EQ(compare->History(), nullptr);
  // Writing the module back out must keep both property values in the text.
  const String text = WriteComponentResource(module);
  EXPECT_NE(text.find(u"CompareKey = 3"), String::npos) << StringToUtf8(text);
  EXPECT_NE(text.find(u"CompareHistory = False"), String::npos);
}

}  // namespace
}  // namespace kv::test
