// Names of enumerations, for published properties and their text form. An enumeration is
// declared once with its names:
//
//   KV_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
//
// declares `enum TAlignment { taLeftJustify, taRightJustify, taCenter }` and its TEnumInfo, which
// the property registry finds by the enumeration's type (EnumInfoOf<TAlignment>()), so that a
// published enumeration or set property needs no hand-kept list of names. Members count from 0
// one by one: the names are stored by ordinal.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>
#include <vector>

namespace kv {

// Names of an enumeration by ordinal; a subrange shares the names and narrows the valid ordinals.
class TEnumInfo {
 public:
  TEnumInfo(String typeName, std::vector<String> names);
  TEnumInfo(String typeName, const TEnumInfo& base, int minValue, int maxValue);

  const String& TypeName() const { return FTypeName; }
  int MinValue() const { return FMin; }
  int MaxValue() const { return FMax; }
  bool InRange(int64_t value) const { return value >= FMin && value <= FMax; }
  // The name of an ordinal in range; the empty text otherwise.
  const String& NameOf(int64_t value) const;
  // The ordinal of a name (without case) in range; -1 when there is none.
  int ValueOf(StringView name) const;

 private:
  String FTypeName;
  std::vector<String> FNames;
  int FMin, FMax;
};

// The member names of a KV_ENUM list as the preprocessor writes it ("a, b, c"). A member given an
// explicit value ("a = 2") is a declaration error, reported by an empty list.
std::vector<String> SplitEnumNames(const char16_t* list);

// True when E was declared with KV_ENUM.
template <class E>
concept DeclaredEnum = requires(E e) { KvEnumInfo(e); };

template <DeclaredEnum E>
const TEnumInfo& EnumInfoOf() {
  return KvEnumInfo(E{});
}

}  // namespace kv

// At namespace scope: the enumeration and its names (found by argument-dependent lookup).
#define KV_ENUM(Name, ...)                                                                      \
  enum Name { __VA_ARGS__ };                                                                    \
  [[maybe_unused]] inline const ::kv::TEnumInfo& KvEnumInfo(Name) {                            \
    static const ::kv::TEnumInfo info(u"" #Name, ::kv::SplitEnumNames(u"" #__VA_ARGS__));       \
    return info;                                                                                \
  }
