// Integer sets: membership across the base, cached and sorted blocks; both binary layouts.
#include "text/sets/IntSet.h"

#include "platform/classes/Component.h"
#include "platform/io/Stream.h"
#include "platform/resources/ComponentResource.h"
#include "text/verdicts/ValueParse.h"
#include "platform/classes/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// Returns the exact bytes WriteData produces, for comparison with layouts built by TLayout.
std::vector<uint8_t> Written(const TIntSet& set) {
  TMemoryStream memory;
  set.WriteData(memory);
  return memory.Bytes();
}

// The read-only stream covers just these bytes, so a cut copy ends early and the reader meets the
// end of the data.
void Read(TIntSet& set, const std::vector<uint8_t>& bytes) {
  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  set.ReadData(memory);
}

// Builds expected data: I32 appends four bytes low byte first, so I32(37) gives 25 00 00 00; Bits
// sets bit b in byte b/8 at position b%8, so Bits({44}) sets byte 5 to 0x10.
struct TLayout {
  std::vector<uint8_t> Data;
  TLayout& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) Data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  TLayout& Bits(std::initializer_list<int> bits) {
    TByteSet set{};
    for (int b : bits) set[b / 8] |= static_cast<uint8_t>(1 << (b % 8));
    Data.insert(Data.end(), set.begin(), set.end());
    return *this;
  }
  TLayout& U8(uint8_t v) {
    Data.push_back(v);
    return *this;
  }
};

TEST(IntSet, MembershipAcrossRanges) {
  TIntSet set;
  set.Include(-1);
  set.Include(1);
  EXPECT_TRUE(set.Contains(-1));
  EXPECT_TRUE(set.Contains(1));
  ASSERT_NE(set.Blocks(), nullptr);
  // Only -1 lies outside the base range 0..255, so the single block holds it, and the expected
  // bits show it as bit 1 of the first byte.
  EXPECT_EQ(set.Blocks()->Block(0)->Block, 0);  // -255..-1 are block 0
  EXPECT_EQ(set.Blocks()->Block(0)->Bits[0], 0x02);
  set.Exclude(1);
  EXPECT_TRUE(set.Contains(-1));
  EXPECT_FALSE(set.Contains(1));

  // Each value must be absent before it is included; the list covers block edges and both ends of
  // the int32 range.
  for (int32_t v : {-256, -511, 511, 512, 100000, INT32_MIN, INT32_MAX, -2147483646}) {
    EXPECT_FALSE(set.Contains(v)) << v;
    set.Include(v);
    EXPECT_TRUE(set.Contains(v)) << v;
  }
  // Blocks added out of order still end up sorted by ascending block number.
  for (int i = 1; i < set.Blocks()->Count(); ++i)
    EXPECT_LT(set.Blocks()->Block(i - 1)->Block, set.Blocks()->Block(i)->Block);
  EXPECT_FALSE(set.Contains(-510));
  EXPECT_FALSE(set.Contains(UNDEFINED_INT));
}

// 300 falls in block 1, which is kept in the cache; emptying it frees both the cache and the block
// list, while block 2 (700) stays listed even when empty.
TEST(IntSet, BlockOneIsCachedAndFreedWhenEmpty) {
  TIntSet set;
  set.Include(300);
  ASSERT_NE(set.BlockCache(), nullptr);
  EXPECT_TRUE(set.Contains(300));
  set.Exclude(300);
  EXPECT_EQ(set.BlockCache(), nullptr);
  EXPECT_EQ(set.Blocks(), nullptr);

  set.Include(700);  // block 2 stays when it becomes empty
  set.Exclude(700);
  ASSERT_NE(set.Blocks(), nullptr);
  EXPECT_EQ(set.Blocks()->Count(), 1);

  TIntSet source;
  source.Include(300);
  std::unique_ptr<TIntSet> copy;
  // CopyTo gives the copy its own cached block, so later changes to the source leave the copy as
  // it was.
  source.CopyTo(copy);
  ASSERT_NE(copy->BlockCache(), nullptr);
  EXPECT_NE(copy->BlockCache(), source.BlockCache());
  EXPECT_TRUE(copy->Contains(300));
  source.Exclude(300);
  EXPECT_TRUE(copy->Contains(300));
}

TEST(IntSet, Bounds) {
  TIntSet set;
  // An empty set reports the base range; an included value widens the bounds to the edge of its
  // block: -600 gives -769, and 1000 gives 1023.
  EXPECT_EQ(set.LowBound(), 0);
  EXPECT_EQ(set.HighBound(), 255);
  set.Include(-600);
  EXPECT_EQ(set.LowBound(), -769);
  set.Include(1000);
  EXPECT_EQ(set.HighBound(), 1023);
  set.Include(INT32_MIN);
  set.Include(INT32_MAX);
  EXPECT_EQ(set.LowBound(), INT32_MIN);
  EXPECT_EQ(set.HighBound(), INT32_MAX);
}

TEST(IntSet, BlocksRefuseForeignValues) {
  // A block takes only values of its own range: block 1 takes 300 but throws EIntSetError for 600
  // and -1.
  TIntSetByteSubSet block(1);
  block.Include(300);
  try {
    block.Include(600);
    FAIL();
  } catch (const EIntSetError& e) {
    EXPECT_EQ(e.Message(), u"Item value 600 not in ByteSet range.");
  }
  EXPECT_THROW(block.Exclude(-1), EIntSetError);
}

TEST(IntSet, WriteLayouts) {
  TIntSet empty;
  EXPECT_EQ(Written(empty), TLayout().I32(32).Bits({}).Data);

  TIntSet undefinedOnly;
  undefinedOnly.Include(UNDEFINED_INT);
  // The size counts what follows: 32 base bytes, a 1-byte undefined marker and a 4-byte block
  // count make 37.
  EXPECT_EQ(Written(undefinedOnly), TLayout().I32(37).Bits({}).U8(1).I32(0).Data);

  TIntSet full;
  full.Include(3);
  full.Include(300);
  full.Include(-2);
  // Each block adds 36 bytes (its number, then 32 bytes of bits): 3 is bit 3 of the base, -2 is
  // bit 2 of block 0, and 300 is bit 44 of block 1, with blocks in ascending order.
  EXPECT_EQ(Written(full), TLayout()
                               .I32(37 + 2 * 36)
                               .Bits({3})
                               .U8(0)
                               .I32(2)
                               .I32(0)
                               .Bits({2})
                               .I32(1)
                               .Bits({44})
                               .Data);

  TIntSet back;
  back.Include(5000);  // reading clears what was there
  Read(back, Written(full));
  EXPECT_TRUE(back.Contains(3));
  EXPECT_TRUE(back.Contains(300));
  EXPECT_TRUE(back.Contains(-2));
  EXPECT_FALSE(back.Contains(5000));
  EXPECT_EQ(back.BlockCache(), nullptr);  // blocks read from data are not cached
  // Writing the read set gives the same bytes again, so the layout survives a round trip.
  EXPECT_EQ(Written(back), Written(full));
}

// A first integer of zero or below is read as the older layout; the marker byte 1 here makes
// HasUndefined true.
TEST(IntSet, ReadsTheOlderLayout) {
  TIntSet set;
  Read(set, TLayout().I32(-1).Bits({7}).U8(1).I32(-3).Bits({1}).Data);
  EXPECT_TRUE(set.Contains(7));
  EXPECT_TRUE(set.HasUndefined());
  EXPECT_TRUE(set.Contains(-769));  // block -3, bit 1
  Read(set, TLayout().I32(-2147483647).Bits({}).U8(0).Data);
  EXPECT_EQ(set.Blocks(), nullptr);
  Read(set, TLayout().I32(0).Bits({9}).U8(0).Data);
  EXPECT_TRUE(set.Contains(9));
}

TEST(IntSet, DamagedDataIsRefused) {
  const std::vector<std::vector<uint8_t>> damaged = {
      TLayout().I32(33 + 36).Bits({}).U8(0).I32(1).Data,                // size beyond the data
      TLayout().I32(16).Bits({}).Data,                                  // size below 32
      TLayout().I32(37).Bits({}).U8(0).I32(-1).Data,                    // negative count
      TLayout().I32(37 + 36).Bits({}).U8(0).I32(2).I32(0).Bits({}).Data,  // size and count disagree
      TLayout().I32(-1000000).Bits({}).U8(0).Data,                      // older layout, too many blocks
      TLayout().I32(INT32_MIN).Bits({}).U8(0).Data,
      TLayout().I32(-2).Bits({}).U8(0).I32(4).Bits({}).I32(4).Bits({}).Data,  // a block twice
      TLayout().I32(-1).Bits({}).U8(0).I32(9000000).Bits({}).Data,            // block out of range
  };
  for (const auto& bytes : damaged) {
    TIntSet set;
    set.Include(1000);
    // Every damaged input throws EReadError and leaves the set empty, even of the 1000 it held
    // before the read.
    EXPECT_THROW(Read(set, bytes), EReadError);
    EXPECT_EQ(set.Blocks(), nullptr);
    EXPECT_FALSE(set.Contains(1000));
  }
  TIntSet full;
  full.Include(UNDEFINED_INT);
  full.Include(-300);
  full.Include(70000);
  const std::vector<uint8_t> bytes = Written(full);
  // Every truncation of valid data, down to zero bytes, must throw.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TIntSet set;
    EXPECT_ANY_THROW(Read(set, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut))));
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A component that keeps an integer set in its resource.
class TSetHolder : public TComponent {
  KV_CLASS(TSetHolder, TComponent)

 public:
  explicit TSetHolder(TComponent* owner = nullptr) : TComponent(owner) {}
  TIntSet Items;
};
// Registers Items as a binary property, so the resource text stores it as hex bytes between
// braces.
KV_REGISTER(TSetHolder) { P.Binary(u"Items", &TSetHolder::Items); }

TEST(IntSetResource, TravelsAsBinaryPropertyData) {
  TSetHolder holder;
  holder.SetName(u"Holder");
  EXPECT_EQ(WriteComponentResource(holder).find(u"Items"), String::npos);  // empty: nothing written

  holder.Items.Include(5);
  holder.Items.Include(300);
  holder.Items.Include(UNDEFINED_INT);
  const String text = WriteComponentResource(holder);
  EXPECT_NE(text.find(u"Items = {"), String::npos) << StringToUtf8(text);
  TSetHolder back;
  ReadComponentResource(back, text, u"holder.kvr");
  EXPECT_TRUE(back.Items.Contains(5));
  EXPECT_TRUE(back.Items.Contains(300));
  EXPECT_TRUE(back.Items.HasUndefined());
  EXPECT_FALSE(back.Items.Contains(6));

  // The older layout: size -1, base with 1, no marker, one block (block 2 with bit 0: 512).
  TSetHolder old;
  // "02" and 62 zeros are the 32 base bytes with only value 1 set; "02000000" is block number 2,
  // low byte first.
  ReadComponentResource(old,
                        u"object Holder: TSetHolder\n  Items = {FFFFFFFF 02" + String(62, u'0') +
                            u" 00 02000000 01" + String(62, u'0') + u"}\nend\n",
                        u"old.kvr");
  EXPECT_TRUE(old.Items.Contains(1));
  EXPECT_TRUE(old.Items.Contains(512));
  EXPECT_FALSE(old.Items.HasUndefined());
}

}  // namespace
}  // namespace kv
