// A set of members of an enumeration, kept as a bit mask (bit n is the member with ordinal n), as
// the platform keeps its published set types. Up to 64 members.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace kv {

template <class E>
class TEnumSet {
 public:
  using TMember = E;
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> members) {
    for (E m : members) FBits |= Bit(m);
  }
  static constexpr TEnumSet FromMask(uint64_t mask) {
    TEnumSet s;
    s.FBits = mask;
    return s;
  }

  constexpr uint64_t Mask() const { return FBits; }
  constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TEnumSet& Include(E m) {
    FBits |= Bit(m);
    return *this;
  }
  constexpr TEnumSet& Exclude(E m) {
    FBits &= ~Bit(m);
    return *this;
  }

  constexpr TEnumSet operator+(TEnumSet o) const { return FromMask(FBits | o.FBits); }
  constexpr TEnumSet operator-(TEnumSet o) const { return FromMask(FBits & ~o.FBits); }
  constexpr TEnumSet operator*(TEnumSet o) const { return FromMask(FBits & o.FBits); }
  constexpr bool operator==(const TEnumSet&) const = default;

 private:
  static constexpr uint64_t Bit(E m) { return uint64_t(1) << static_cast<unsigned>(m); }
  uint64_t FBits = 0;
};

}  // namespace kv
