#include "platform/rtl/Object.h"

#include <map>

namespace kv {

bool TMetaClass::InheritsFrom(const TMetaClass& other) const {
  for (const TMetaClass* c = this; c; c = c->FParent)
    if (c == &other) return true;
  return false;
}

const TMetaClass& TObject::StaticClass() {
  static const TMetaClass meta(u"TObject", nullptr);
  return meta;
}

namespace {
struct NoCaseLess {
  bool operator()(const String& a, const String& b) const { return CompareText(a, b) < 0; }
};
std::map<String, const TMetaClass*, NoCaseLess>& Classes() {
  static std::map<String, const TMetaClass*, NoCaseLess> classes;
  return classes;
}
}  // namespace

void RegisterClass(const TMetaClass& cls) { Classes()[cls.ClassName()] = &cls; }

void UnregisterClass(const TMetaClass& cls) {
  auto it = Classes().find(cls.ClassName());
  if (it != Classes().end() && it->second == &cls) Classes().erase(it);
}

const TMetaClass* FindClass(StringView name) {
  auto it = Classes().find(String(name));
  return it == Classes().end() ? nullptr : it->second;
}

}  // namespace kv
