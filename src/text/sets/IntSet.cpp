/*
 * Values 0..255 are bits in Base, UNDEFINED_INT is a flag, and every other value is a bit in a
 * 256-value block kept in a sorted collection searched by block number. Block 1's bits are also
 * reached through FBlockCache, which must be moved or cleared whenever that block is copied, freed
 * or the set is cleared. Include and Exclude check Contains first, so a value that is already in
 * or already out costs only the lookup. ReadData checks each announced size and block number
 * against the stream before it trusts it.
 */
#include "text/sets/IntSet.h"

#include "platform/classes/Filer.h"
#include "platform/io/Stream.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NoValue.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>
#include <cstdlib>

namespace kv {

KV_REGISTER(TIntSetByteSubSet) {}
KV_REGISTER_STREAMABLE(TByteSetsCollection) {}
KV_REGISTER(TIntSet) {}

namespace {

// bit >> 3 picks the byte and bit & 7 the bit in it: bit 10 is mask 4 of byte 1.
bool TestBit(const TByteSet& bits, int bit) { return (bits[bit >> 3] >> (bit & 7)) & 1; }
void SetBit(TByteSet& bits, int bit) { bits[bit >> 3] = static_cast<uint8_t>(bits[bit >> 3] | (1 << (bit & 7))); }
void ClearBit(TByteSet& bits, int bit) { bits[bit >> 3] = static_cast<uint8_t>(bits[bit >> 3] & ~(1 << (bit & 7))); }

constexpr int32_t kBaseSize = 32;
// 32 bytes of Base, 1 byte for HasUndefined and 4 for the block count.
constexpr int32_t kLongHeaderSize = 37;  // Base, HasUndefined, block count
// 4 bytes of block number and 32 bytes of bits.
constexpr int32_t kBlockSize = 36;       // block number and bits
constexpr int32_t kNoBlocks = 2147483647;
// Block numbers whose values fit 32 bits.
constexpr int32_t kMinBlock = -8388608;
// 8388607 * 256 + 255 = 2147483647 and -8388608 * 256 = -2147483648, the int32 limits.
constexpr int32_t kMaxBlock = 8388607;

[[noreturn]] void DataError(const String& what) { throw EReadError(u"Integer set data cannot be right: " + what); }

// Reads 4 bytes in the host's byte order.
int32_t ReadInt(TStream& stream) {
  int32_t value = 0;
  stream.ReadBuffer(&value, 4);
  return value;
}

void WriteInt(TStream& stream, int32_t value) { stream.WriteBuffer(&value, 4); }

}  // namespace

EIntSetError::EIntSetError(int32_t value) : Exception(Format(u"Item value %d not in ByteSet range.", {value})) {}

// ---- Blocks

int TIntSetByteSubSet::BitOf(int32_t value) const {
  // BlockOf never yields UNDEFINED_BLOCK, so a block that has no number yet throws here.
  if (BlockOf(value) != Block) throw EIntSetError(value);
  // Computed in 64 bits so Block * 256 cannot overflow; 300 is block 1, bit 44, and -300 is block
  // -1, bit |-300 + 256| = 44.
  return static_cast<int>(std::llabs(int64_t(value) - int64_t(Block) * 256));
}

// The block is checked first, so BitOf cannot throw for a value outside the block.
bool TIntSetByteSubSet::Contains(int32_t value) const { return BlockOf(value) == Block && TestBit(Bits, BitOf(value)); }

void TIntSetByteSubSet::Include(int32_t value) {
  if (Block == UNDEFINED_BLOCK) Block = BlockOf(value);
  SetBit(Bits, BitOf(value));
}

void TIntSetByteSubSet::Exclude(int32_t value) { ClearBit(Bits, BitOf(value)); }

bool TIntSetByteSubSet::IsEmpty() const {
  return std::all_of(Bits.begin(), Bits.end(), [](uint8_t b) { return b == 0; });
}

// Without duplicates, inserting a block number that is already present fails, and ReadBlocks
// relies on that failure.
TByteSetsCollection::TByteSetsCollection() { SetDuplicates(false); }

int32_t TByteSetsCollection::Compare(const void* key1, const void* key2) {
  const int32_t a = static_cast<const TIntSetByteSubSet*>(key1)->Block;
  const int32_t b = static_cast<const TIntSetByteSubSet*>(key2)->Block;
  return a < b ? -1 : (a > b ? 1 : 0);
}

TIntSetByteSubSet* TByteSetsCollection::FindBlock(int32_t value) {
  // A key block, only for its number, which is all that Compare looks at.
  const TIntSetByteSubSet key(TIntSetByteSubSet::BlockOf(value));
  int32_t index = -1;
  return Search(&key, index) ? Block(index) : nullptr;
}

// ---- The set

TIntSet::~TIntSet() = default;

// The cache points into a block's Bits, so it must be cleared together with the blocks.
void TIntSet::Clear() {
  FHasUndefined = false;
  FBlocks.reset();
  FBlockCache = nullptr;
  Base.fill(0);
}

bool TIntSet::IsEmpty() const {
  if (FHasUndefined || std::any_of(Base.begin(), Base.end(), [](uint8_t b) { return b != 0; })) return false;
  if (!FBlocks) return true;
  for (int32_t i = 0; i < FBlocks->Count(); ++i)
    if (!FBlocks->Block(i)->IsEmpty()) return false;
  return true;
}

bool TIntSet::Contains(int32_t value) const {
  if (value >= 0 && value <= 255) return TestBit(Base, value);
  // The cache path serves 256..511 only while block 1 is cached; otherwise the search below finds
  // the block.
  if (value >= 256 && value <= 511 && FBlockCache) return TestBit(*FBlockCache, value - 256);
  if (value == UNDEFINED_INT) return FHasUndefined;
  const TIntSetByteSubSet* block = FindBlock(value);
  return block && block->Contains(value);
}

void TIntSet::Include(int32_t value) {
  if (Contains(value)) return;
  if (value >= 0 && value <= 255) {
    SetBit(Base, value);
    return;
  }
  if (value == UNDEFINED_INT) {
    FHasUndefined = true;
    return;
  }
  // The collection is created only for the first value outside 0..255 that is not UNDEFINED_INT.
  if (!FBlocks) FBlocks = std::make_unique<TByteSetsCollection>();
  TIntSetByteSubSet* block = FBlocks->FindBlock(value);
  if (!block) {
    // Numbered before it is inserted, so that it lands in its place.
    auto fresh = std::make_unique<TIntSetByteSubSet>(TIntSetByteSubSet::BlockOf(value));
    FBlocks->Insert(fresh.get());
    // Released only after Insert, so the unique_ptr still frees the block if Insert throws.
    block = fresh.release();
  }
  block->Include(value);
  // The cache is set as soon as block 1 exists in the set.
  if (!FBlockCache && block->Block == 1) FBlockCache = &block->Bits;
}

void TIntSet::Exclude(int32_t value) {
  if (!Contains(value)) return;
  if (value >= 0 && value <= 255) {
    ClearBit(Base, value);
    return;
  }
  if (value == UNDEFINED_INT) {
    FHasUndefined = false;
    return;
  }
  TIntSetByteSubSet* block = FindBlock(value);
  if (!block) return;
  block->Exclude(value);
  if (FBlockCache && block->Block == 1 && block->IsEmpty()) {
    // Block 1 is freed once it is empty, and the cache that pointed into it is cleared with it;
    // the collection itself goes when no block is left.
    FBlocks->Free(block);
    FBlockCache = nullptr;
    if (FBlocks->Count() == 0) FBlocks.reset();
  }
}

void TIntSet::CopyTo(std::unique_ptr<TIntSet>& dest) const {
  if (!dest) dest = std::make_unique<TIntSet>();
  CopyTo(*dest);
}

void TIntSet::CopyTo(TIntSet& dest) const {
  // Copying onto itself would clear the source before reading it.
  if (&dest == this) return;
  dest.Clear();
  dest.FHasUndefined = FHasUndefined;
  dest.Base = Base;
  if (!FBlocks) return;
  dest.FBlocks = std::make_unique<TByteSetsCollection>();
  for (int32_t i = 0; i < FBlocks->Count(); ++i) {
    const TIntSetByteSubSet* block = FBlocks->Block(i);
    auto copy = std::make_unique<TIntSetByteSubSet>(block->Block);
    copy->Bits = block->Bits;
    // The copy's cache points into the copy's own block, never into the source.
    if (copy->Block == 1) dest.FBlockCache = &copy->Bits;
    // The source is already sorted, so each insert appends.
    dest.FBlocks->Insert(copy.release());  // in order: appended
  }
}

int32_t TIntSet::LowBound() const {
  if (!FBlocks || FBlocks->Count() == 0) return 0;
  // The first block's start minus 257, and never above 0: first block -2 gives -512 - 257 = -769.
  const int64_t low = int64_t(FBlocks->Block(0)->Block) * 256 - 257;
  return static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(0, low), INT32_MIN, 0));
}

int32_t TIntSet::HighBound() const {
  if (!FBlocks || FBlocks->Count() == 0) return 255;
  // The last block's end, and never below 255: last block 3 gives 768 + 255 = 1023.
  const int64_t high = int64_t(FBlocks->Block(FBlocks->Count() - 1)->Block) * 256 + 255;
  return static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(255, high), 255, INT32_MAX));
}

// ---- Binary property data

void TIntSet::WriteData(TStream& stream) const {
  const int32_t blocks = FBlocks ? FBlocks->Count() : 0;
  // The short layout is written only when there are no blocks and no undefined flag.
  if (blocks == 0 && !FHasUndefined) {
    WriteInt(stream, kBaseSize);
    stream.WriteBuffer(Base.data(), kBaseSize);
    return;
  }
  // Two blocks, for example, announce 37 + 36 * 2 = 109.
  WriteInt(stream, kLongHeaderSize + kBlockSize * blocks);
  stream.WriteBuffer(Base.data(), kBaseSize);
  const uint8_t undefined = FHasUndefined ? 1 : 0;
  stream.WriteBuffer(&undefined, 1);
  WriteInt(stream, blocks);
  for (int32_t i = 0; i < blocks; ++i) {
    const TIntSetByteSubSet* block = FBlocks->Block(i);
    WriteInt(stream, block->Block);
    stream.WriteBuffer(block->Bits.data(), kBaseSize);
  }
}

void TIntSet::ReadData(TStream& stream) {
  Clear();
  try {
    const int32_t size = ReadInt(stream);
    const int64_t remaining = stream.Remaining();
    // Positive sizes are checked against the bytes that remain before anything is read; sizes
    // 1..31 are rejected, and sizes of 0 or below take the older layout.
    if (size > 0 && size > remaining)
      DataError(u"size " + IntToStr(size) + u" is larger than the " + IntToStr(remaining) + u" bytes that follow");
    if (size > 0 && size < kBaseSize) DataError(u"size " + IntToStr(size) + u" is below 32");
    stream.ReadBuffer(Base.data(), kBaseSize);
    if (size == kBaseSize) return;
    uint8_t undefined = 0;
    stream.ReadBuffer(&undefined, 1);
    FHasUndefined = undefined != 0;
    if (size > kBaseSize) {
      const int32_t count = ReadInt(stream);
      if (count < 0) DataError(u"negative block count " + IntToStr(count));
      // Computed in 64 bits, so a huge count cannot wrap around to a matching size.
      if (int64_t(kLongHeaderSize) + int64_t(kBlockSize) * count != size)
        DataError(u"size " + IntToStr(size) + u" does not match " + IntToStr(count) + u" blocks");
      ReadBlocks(stream, count);
    } else if (size != -kNoBlocks) {
      if (size == INT32_MIN) DataError(u"size " + IntToStr(size));
      ReadBlocks(stream, -int64_t(size));
    }
  } catch (...) {
    // On any failure the set is emptied before the exception goes on, so no partly read blocks
    // remain.
    Clear();
    throw;
  }
}

void TIntSet::ReadBlocks(TStream& stream, int64_t count) {
  if (count == 0) return;
  // The byte count is checked before the collection is allocated, so a huge count fails without
  // reading.
  if (count * kBlockSize > stream.Remaining())
    DataError(IntToStr(count) + u" blocks do not fit the " + IntToStr(stream.Remaining()) + u" bytes that follow");
  FBlocks = std::make_unique<TByteSetsCollection>();
  for (int64_t i = 0; i < count; ++i) {
    auto block = std::make_unique<TIntSetByteSubSet>(ReadInt(stream));
    stream.ReadBuffer(block->Bits.data(), kBaseSize);
    // The range check keeps every value of the block within int32.
    if (block->Block < kMinBlock || block->Block > kMaxBlock)
      DataError(u"block number " + IntToStr(block->Block) + u" out of range");
    // Blocks may arrive in any order, since Insert places each one; a repeated number makes Insert
    // fail, and the block, still held by the unique_ptr, is freed as the exception leaves.
    if (FBlocks->Insert(block.get()) < 0) DataError(u"block " + IntToStr(block->Block) + u" appears twice");
    block.release();
  }
}

}  // namespace kv
