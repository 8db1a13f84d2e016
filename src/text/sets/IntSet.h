// TIntSet: a set of 32-bit integers that is cheap for small identifiers (0..255 live in a bit set
// inside the object) and still takes any value, the no-value marker UNDEFINED_INT included. Other
// values live in blocks of 256 (TIntSetByteSubSet) kept in a sorted collection created on demand;
// block 1 (256..511), the next most common range, is reached through a cached pointer.
#pragma once

#include "objects/SortedCollection.h"
#include "platform/rtl/Exception.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kv {

class TFiler;
class TStream;

// 256 bits: bit v is in byte v div 8, bit v mod 8 (least significant first).
using TByteSet = std::array<uint8_t, 32>;

// A value stored into a block that does not cover it: "Item value %d not in ByteSet range."
class EIntSetError : public Exception {
 public:
  explicit EIntSetError(int32_t value);
};

// One block of 256 values: Block = value / 256 truncated toward zero (so -255..-1 are block 0),
// and value v uses bit |v - Block * 256|.
class TIntSetByteSubSet : public TObject {
  KV_CLASS(TIntSetByteSubSet, TObject)

 public:
  explicit TIntSetByteSubSet(int32_t block = UNDEFINED_BLOCK) : Block(block) {}
  static constexpr int32_t UNDEFINED_BLOCK = -2147483647;  // no value stored yet

  TByteSet Bits{};
  int32_t Block;

  static int32_t BlockOf(int32_t value) { return value / 256; }
  bool Contains(int32_t value) const;
  // A new block takes its number from the first value; a value of another block raises EIntSetError.
  void Include(int32_t value);
  void Exclude(int32_t value);
  bool IsEmpty() const;

 private:
  int BitOf(int32_t value) const;
};

// The blocks of a set, sorted by block number, without duplicates.
class TByteSetsCollection : public TCustomSortedCollection {
  KV_STREAMABLE(TByteSetsCollection, TCustomSortedCollection)

 public:
  TByteSetsCollection();
  int32_t Compare(const void* key1, const void* key2) override;
  // The block that covers value, or nil.
  TIntSetByteSubSet* FindBlock(int32_t value);
  TIntSetByteSubSet* Block(int32_t index) { return static_cast<TIntSetByteSubSet*>(At(index)); }
};

class TIntSet : public TObject {
  KV_CLASS(TIntSet, TObject)

 public:
  TIntSet() = default;
  explicit TIntSet(const TByteSet& base) : Base(base) {}
  ~TIntSet() override;
  TIntSet(const TIntSet&) = delete;
  TIntSet& operator=(const TIntSet&) = delete;

  TByteSet Base{};  // members 0..255
  bool HasUndefined() const { return FHasUndefined; }
  // Blocks of the values outside 0..255; nil until such a value was added.
  TByteSetsCollection* Blocks() const { return FBlocks.get(); }
  // Bits of block 1 when it is cached.
  const TByteSet* BlockCache() const { return FBlockCache; }

  void Clear();
  // No member at all (empty blocks do not count).
  bool IsEmpty() const;
  bool Contains(int32_t value) const;
  void Include(int32_t value);
  void Exclude(int32_t value);
  // Makes dest an equal set (creating it when empty).
  void CopyTo(std::unique_ptr<TIntSet>& dest) const;
  void CopyTo(TIntSet& dest) const;
  int32_t LowBound() const;
  int32_t HighBound() const;

  // Binary property data: a 32-bit size S, then the layout it announces. S = 32: Base only.
  // S = 37 + 36 * N: Base, HasUndefined, N and N blocks (number and bits). S <= 0 (an older
  // layout): Base, HasUndefined and |S| blocks (none when |S| is 2147483647). Reading clears the
  // set first; data that cannot be right raises EReadError and leaves the set empty.
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;

 private:
  void ReadBlocks(TStream& stream, int64_t count);
  TIntSetByteSubSet* FindBlock(int32_t value) const { return FBlocks ? FBlocks->FindBlock(value) : nullptr; }

  bool FHasUndefined = false;
  TByteSet* FBlockCache = nullptr;
  std::unique_ptr<TByteSetsCollection> FBlocks;
};

}  // namespace kv
