/*
 * Implements the parent chain of metaclasses and the one case-insensitive name-to-class table. The
 * first metaclass registered under a name keeps it. A different metaclass under the same name, in
 * any letter case, is refused and its name goes to the conflict list. Registering the same
 * metaclass again succeeds. Lookup, removal and listing all share the one table, built on first
 * use.
 */
#include "platform/rtl/Object.h"

#include <map>

namespace kv {

TMetaClass::TMetaClass(const char16_t* name, const TMetaClass* parent, TCreateProc create, TPublishProc publish)
    : FName(name), FParent(parent), FCreate(create), FPublish(publish) {}

bool TMetaClass::InheritsFrom(const TMetaClass& other) const {
  // Walks the parent chain starting at the class itself and compares addresses, so a class counts
  // as inheriting from itself. The null parent of the root ends the walk.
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
  using is_transparent = void;
  // is_transparent lets find take a StringView without building a String. CompareText makes
  // "tgauge" and "TGauge" the same key.
  bool operator()(StringView a, StringView b) const { return CompareText(a, b) < 0; }
};
struct ClassTable {
  std::map<String, const TMetaClass*, NoCaseLess> Classes;
  std::vector<String> Conflicts;
};
ClassTable& Table() {
  static ClassTable table;
  return table;
}
}  // namespace

bool RegisterClass(const TMetaClass& cls) {
  ClassTable& t = Table();
  auto [it, added] = t.Classes.emplace(cls.ClassName(), &cls);
  // emplace leaves a taken entry untouched. The same metaclass entered twice counts as success and
  // is not listed as a conflict.
  if (added || it->second == &cls) return true;
  t.Conflicts.push_back(cls.ClassName());
  return false;
}

void UnregisterClass(const TMetaClass& cls) {
  auto& classes = Table().Classes;
  auto it = classes.find(cls.ClassName());
  // Erases only when the entry points at this very metaclass, so removing a refused duplicate
  // leaves the class that holds the name registered.
  if (it != classes.end() && it->second == &cls) classes.erase(it);
}

const TMetaClass* FindClass(StringView name) {
  auto& classes = Table().Classes;
  auto it = classes.find(name);
  return it == classes.end() ? nullptr : it->second;
}

std::vector<const TMetaClass*> RegisteredClasses() {
  std::vector<const TMetaClass*> result;
  for (const auto& [name, cls] : Table().Classes) result.push_back(cls);
  return result;
}

const std::vector<String>& ClassNameConflicts() { return Table().Conflicts; }

}  // namespace kv
