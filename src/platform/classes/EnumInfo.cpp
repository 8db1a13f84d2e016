/*
 * Builds the name tables behind KV_ENUM. A full enumeration spans ordinals 0 to count-1, while a
 * subrange keeps all of the base's names and only narrows the range that NameOf and ValueOf
 * accept.
 */
#include "platform/classes/EnumInfo.h"

namespace kv {

TEnumInfo::TEnumInfo(String typeName, std::vector<String> names)
    : FTypeName(std::move(typeName)), FNames(std::move(names)), FMin(0), FMax(static_cast<int>(FNames.size()) - 1) {}

TEnumInfo::TEnumInfo(String typeName, const TEnumInfo& base, int minValue, int maxValue)
    : FTypeName(std::move(typeName)), FNames(base.FNames), FMin(minValue), FMax(maxValue) {}

const String& TEnumInfo::NameOf(int64_t value) const {
  static const String empty;
  return InRange(value) ? FNames[static_cast<size_t>(value)] : empty;
}

int TEnumInfo::ValueOf(StringView name) const {
  // Searches only ordinals in range, so a subrange never matches base names outside it; a miss
  // answers -1.
  for (int i = FMin; i <= FMax; ++i)
    if (SameText(FNames[i], name)) return i;
  return -1;
}

std::vector<String> SplitEnumNames(const char16_t* list) {
  std::vector<String> names;
  for (const String& part : SplitString(list, u',')) {
    String name = Trim(part);
    if (name.empty() || name.find(u'=') != String::npos) return {};
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace kv
