// Streamable objects, line items, checksums and the class registry.
#include "TestItems.h"

#include "platform/rtl/NoValue.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// A line item whose display name, hint, line count and linked object a test sets.
class TProbeItem : public TLinesItem {
 public:
  String Alt;
  String Hint;
  int32_t Lines = 1;
  // Points at the item itself unless a test changes it, which ends the chain that the AskLinked
  // calls follow.
  TObject* Linked = this;
  TLinesItem* Parent = nullptr;
  String GetAltName() override { return Alt; }
  // An empty Hint falls back to the base hint, which TextsAndTag shows is the display name.
  String GetHint() override { return Hint.empty() ? TLinesItem::GetHint() : Hint; }
  int32_t GetLineCount() override { return Lines; }
  TObject* GetLinkedObject() override { return Linked; }
  TLinesItem* GetParentItem() override { return Parent; }
};

class TNegativeCodeItem : public TLinesItem {
  KV_STREAMABLE(TNegativeCodeItem, TLinesItem)
};
// Registered with a negative code so WriteText can be shown to refuse it.
KV_REGISTER_STREAMABLE_EX(TNegativeCodeItem, -5, -5, false) {}

class TOtherCollection : public TLinesItem {
  KV_STREAMABLE(TOtherCollection, TLinesItem)
};
// Declared under a taken code but not entered in the stream registry at start-up, so that the
// test below can try.
KV_REGISTER_STREAMABLE_EX(TOtherCollection, 150, 150, false) {}

TEST(TextCrc, KnownValues) {
  // An empty text gives UNDEFINED_INT rather than a checksum.
  EXPECT_EQ(TextCrc32(u""), UNDEFINED_INT);
  EXPECT_EQ(TextCrc32(u"abc"), 891568578);
  // The checksum is taken over Windows-1250 bytes: "č" is 0xE8 there (and missing from 1251).
  EXPECT_EQ(TextCrc32(u"\u010D"), 2094237127);
  EXPECT_EQ(Crc16Bytes("abc", 3), 0x9738);
}

class TextCrc16Test : public TScriptedBoxesTest {};

// A text over 8192 characters shows one box but is still summed in full; exactly 8192 characters
// shows none.
TEST_F(TextCrc16Test, LongTextsAreReportedAndStillSummed) {
  EXPECT_EQ(TextCrc16(u"abc"), 0x9738);
  EXPECT_TRUE(Boxes().Boxes().empty());
  const String text(8193, u'a');
  const std::string bytes(8193, 'a');
  EXPECT_EQ(TextCrc16(text), Crc16Bytes(bytes.data(), bytes.size()));
  ASSERT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_EQ(Boxes().LastBox().Caption, u"CRC16 Error");
  EXPECT_EQ(Boxes().LastBox().Text, u"String \"" + text + u"\" is longer than 8192 characters.");
  TextCrc16(String(8192, u'a'));
  EXPECT_EQ(Boxes().Boxes().size(), 1u);
}

// An Id of 0 or UNDEFINED_INT falls back to TextCrc32 of the display name, which is itself
// UNDEFINED_INT for an empty name. Any other Id, including -1, is returned as is.
TEST(LinesItem, IdFallsBackToDisplayNameHash) {
  struct Case {
    int32_t id;
    const char16_t* name;
    int32_t expected;
  } cases[] = {
      {0, u"", UNDEFINED_INT},
      {UNDEFINED_INT, u"", UNDEFINED_INT},
      {0, u"abc", 891568578},
      {UNDEFINED_INT, u"abc", 891568578},
      {-1, u"abc", -1},
      {7, u"", 7},
  };
  for (const Case& c : cases) {
    TProbeItem item;
    item.Id = c.id;
    item.Alt = c.name;
    EXPECT_EQ(item.GetId(), c.expected) << c.id;
  }
}

TEST(LinesItem, NumberingAndNameHash) {
  TProbeItem item;
  int32_t counter = 1;
  // Each numbering call uses the counter and then increments it. NumberItems stores the counter
  // itself; NumberItemsByHash stores a hash of text built from it.
  item.NumberItemsByHash(counter);
  EXPECT_EQ(item.Id, 152839044);  // TextCrc32 of U+0001 "1"
  EXPECT_EQ(counter, 2);
  item.NumberItems(counter);
  EXPECT_EQ(item.Id, 2);
  EXPECT_EQ(counter, 3);
  item.NumberIndexed(counter);  // a plain item has no index number: the counter stays
  EXPECT_EQ(counter, 3);
  item.Alt = u"abc";
  EXPECT_EQ(item.GetNameHash(), 891568578);
}

TEST(LinesItem, FindLineWalksLines) {
  TProbeItem item;
  item.Lines = 3;
  int32_t line = 2;
  TCustomKVDBRecord* record = nullptr;
  TObject* data = nullptr;
  EXPECT_TRUE(item.FindLine(line, record, data));
  EXPECT_EQ(line, 1);
  EXPECT_EQ(data, &item);
  line = 3;
  EXPECT_FALSE(item.FindLine(line, record, data));
  EXPECT_EQ(line, 0);
  EXPECT_EQ(data, nullptr);
}

TEST(LinesItem, TextsAndTag) {
  TProbeItem item;
  item.Alt = u"Name";
  EXPECT_EQ(item.GetCaption(), u"Name");
  EXPECT_EQ(item.GetHint(), u"Name");
  item.Hint = u"first\rsecond";
  EXPECT_EQ(item.GetPlainHint(), u"first");
  // GetPlainCaption drops the part from !L up to and including the ¤ sign and the closing !l, so
  // "see !Lterm¤here!l" becomes "see here".
  item.Alt = u"see !Lterm\u00A4here!l";
  EXPECT_EQ(item.GetPlainCaption(), u"see here");
  const String tag = item.GetObjectTag();
  // The tag wraps the object's address, in decimal, between mirrored marker characters.
  EXPECT_EQ(tag, u"[\u00A4\u00A9\u00AE" + UIntToStr(reinterpret_cast<uintptr_t>(&item)) + u"\u00AE\u00A9\u00A4]");
}

TEST(LinesItem, RootAndDelegatedQueries) {
  TProbeItem root, middle, leaf;
  middle.Parent = &root;
  leaf.Parent = &middle;
  // GetRootItem follows Parent until it reaches an item without one.
  EXPECT_EQ(leaf.GetRootItem(), &root);
  EXPECT_EQ(root.GetRootItem(), &root);

  // leaf -> middle -> root (linked to itself): the root answers for all.
  leaf.Linked = &middle;
  middle.Linked = &root;
  bool answer = false;
  int64_t value = 5;
  // The queries follow Linked until an item linked to itself is reached, and that item answers;
  // AskLinked5 sets value to 0.
  EXPECT_TRUE(leaf.AskLinked1(answer));
  EXPECT_TRUE(answer);
  EXPECT_TRUE(leaf.AskLinked5(answer, value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(leaf.AskLinked2(1, 2, 3));
  EXPECT_EQ(leaf.GetLinkRoot(), &root);

  // Linked to something that is not a line item: nothing to ask.
  TObject plain;
  leaf.Linked = &plain;
  EXPECT_FALSE(leaf.AskLinked4());
  EXPECT_EQ(leaf.GetLinkRoot(), nullptr);
}

TEST(StreamableObject, CopyToChecksTheClass) {
  TLinesItem plain;
  TStreamableObject* dest = nullptr;
  plain.CopyTo(dest);
  EXPECT_EQ(dest, nullptr);  // a class without data of its own creates no copy

  TObjectCollection source;
  source.Insert(new TTestItem(1, u"a"));
  TLinesItem unrelated;
  TStreamableObject* target = &unrelated;
  try {
    // Copying onto an object of another class throws "Class mismatch." and leaves the target
    // pointer as it was.
    source.CopyTo(target);
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_EQ(e.Message(), u"Class mismatch.");
  }
  EXPECT_EQ(target, &unrelated);
}

TEST(StreamableObject, WriteTextListsCodesAndCounts) {
  RegisterTestClasses();
  TObjectCollection list;
  list.Insert(new TLinesItem);
  list.Insert(new TLinesItem);
  TTextWriter writer;
  list.WriteText(writer);
  // The collection writes its count 2, and each plain line item writes its code 0 followed by a
  // semicolon.
  EXPECT_EQ(writer.Text(), u"2\n\n0;\n0;\n\n");

  TCompareEventSortedCollection sorted;
  auto* inner = new TObjectCollection;
  inner->Insert(new TTestItem(1));
  sorted.Insert(inner);
  writer.Clear();
  sorted.WriteText(writer);
  EXPECT_EQ(writer.Text(), u"251;1\n\n1\n\n9001;\n\n\n\n");

  TNegativeCodeItem negative;
  EXPECT_THROW(negative.WriteText(writer), ERangeError);
}

// Registering the same class again changes nothing. Another class on a taken code throws
// osRegisterError naming both classes, and the registry keeps its size.
TEST(StreamRegistry, RegistersOncePerCode) {
  TStreamRecordsColl* registry = StreamRecords();
  ASSERT_NE(registry, nullptr);
  const int32_t count = registry->Count();
  RegisterStreamClass<TObjectCollection>();
  EXPECT_EQ(registry->Count(), count);
  try {
    RegisterStreamClass<TOtherCollection>();
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_EQ(e.Code, osRegisterError);
    EXPECT_NE(e.Message().find(u"TOtherCollection"), String::npos);
    EXPECT_NE(e.Message().find(u"TObjectCollection"), String::npos);
  }
  EXPECT_EQ(registry->Count(), count);
  // Sorted by code.
  for (int32_t i = 1; i < registry->Count(); ++i)
    EXPECT_LT(static_cast<TStreamRec*>(registry->At(i - 1))->Code, static_cast<TStreamRec*>(registry->At(i))->Code);
}

TEST(StreamRegistry, LookupCaches) {
  TStreamRec* rec = nullptr;
  // A successful lookup records its code as LastCode and puts the record in the cache.
  ASSERT_TRUE(FindStreamRec(150, rec));
  EXPECT_EQ(rec->StreamClass, &TObjectCollection::StaticStreamClass());
  EXPECT_EQ(StreamRecords()->LastCode(), 150);
  EXPECT_GE(StreamRecords()->Cache()->IndexOf(rec), 0);

  // A failed lookup clears rec and resets LastCode.
  EXPECT_FALSE(FindStreamRec(12345, rec));
  EXPECT_EQ(rec, nullptr);
  EXPECT_EQ(StreamRecords()->LastCode(), -2);  // the next lookup of 150 goes through the cache
  ASSERT_TRUE(FindStreamRec(150, rec));
  EXPECT_EQ(StreamRecords()->LastCode(), 150);

  int32_t index = -1;
  // The short-code lookup gives an index into the registry rather than a record.
  ASSERT_TRUE(FindStreamRecByShortCode(251, index));
  EXPECT_EQ(static_cast<TStreamRec*>(StreamRecords()->At(index))->StreamClass,
            &TCompareEventSortedCollection::StaticStreamClass());
  EXPECT_FALSE(FindStreamRecByShortCode(9999, index));
}

}  // namespace
}  // namespace kv::test
