/*
 * Implements the runtime side of the property registry: kind-checked typed access to a property
 * through its getter and setter closures, per-class property lists with case-insensitive lookup,
 * and building those lists lazily. GetPropList builds a class's list on first request. It copies
 * its parent's entry pointers, name index and defined entries, then runs the class's publish
 * procedure, which adds entries or replaces inherited ones. Event handler names live on the
 * instance in FHandlerNames. SetEvent maintains them, and GetEventName and IsDefault read them.
 */
#include "platform/classes/PropertyRegistry.h"

#include "platform/classes/Component.h"

#include <limits>

namespace kv {

// Scans entries in order and compares names without case, so the first matching entry wins; on
// false, value is left untouched.
bool TIdentMap::IdentToInt(StringView ident, int32_t& value) const {
  for (const auto& [v, name] : FEntries)
    if (SameText(name, ident)) {
      value = v;
      return true;
    }
  return false;
}

// Returns the first entry holding this value; the pointer refers into FEntries and lives as long
// as the map.
const String* TIdentMap::IntToIdent(int32_t value) const {
  for (const auto& [v, name] : FEntries)
    if (v == value) return &name;
  return nullptr;
}

TPropInfo::TPropInfo(String name, TPropKind kind, TGetter getter, TSetter setter)
    : FName(std::move(name)), FKind(kind), FGetter(std::move(getter)), FSetter(std::move(setter)) {}

bool TPropInfo::IsOrdinal() const {
  switch (FKind) {
    case TPropKind::Integer:
    case TPropKind::Int64:
    case TPropKind::Boolean:
    case TPropKind::Enumeration:
    case TPropKind::Set:
      return true;
    default:
      return false;
  }
}

// Objects are never default, so writers descend into their own properties. A scalar without a
// declared default also answers false, so it is always written.
bool TPropInfo::IsDefault(const TPersistent& instance) const {
  switch (FKind) {
    case TPropKind::Component:
      return GetComponent(instance) == nullptr;
    case TPropKind::Event:
      return !GetEvent(instance) || GetEventName(instance).empty();
    case TPropKind::Object:
      return false;
    default:
      break;
  }
  if (!FDefault) return false;
  const TPropValue& def = *FDefault;
  // A float property accepts an integer default: Default(0) is stored as int64_t 0 and compared as
  // 0.0.
  if (FKind == TPropKind::Float) {
    const double value = GetFloat(instance);
    if (const double* d = std::get_if<double>(&def)) return value == *d;
    if (const int64_t* i = std::get_if<int64_t>(&def)) return value == static_cast<double>(*i);
    return false;
  }
  if (IsOrdinal()) {
    const int64_t* i = std::get_if<int64_t>(&def);
    return i && GetOrd(instance) == *i;
  }
  const String* s = std::get_if<String>(&def);
  return s && GetStr(instance) == *s;
}

void TPropInfo::KindError(const char16_t* wanted) const {
  throw EPropertyError(u"Property " + FName + u" is not " + wanted);
}

void TPropInfo::Set(TPersistent& instance, const TPropValue& value) const {
  if (!FSetter) throw EPropertyError(u"Property " + FName + u" is read-only");
  FSetter(instance, value);
}

int64_t TPropInfo::GetOrd(const TPersistent& instance) const {
  if (!IsOrdinal()) KindError(u"an ordinal property");
  return std::get<int64_t>(Get(instance));
}

// Validates before calling the setter, so an out-of-range value never reaches the instance.
void TPropInfo::SetOrd(TPersistent& instance, int64_t value) const {
  if (!IsOrdinal()) KindError(u"an ordinal property");
  bool valid = true;
  switch (FKind) {
    case TPropKind::Integer:
      valid = value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
      break;
    case TPropKind::Boolean:
      valid = value == 0 || value == 1;
      break;
    case TPropKind::Enumeration:
      valid = FEnum->InRange(value);
      break;
    // For an enumeration with MinValue 2 and MaxValue 4: bits = 5 gives allowed 0b11111, clearing
    // the bits below 2 leaves 0b11100; mask 0b00100 passes, 0b00010 throws.
    case TPropKind::Set: {
      const int bits = FEnum->MaxValue() + 1;
      // With 64 or more members the shift would be by the full width, so all bits are allowed
      // instead.
      uint64_t allowed = bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
      allowed &= ~((uint64_t(1) << FEnum->MinValue()) - 1);
      valid = (static_cast<uint64_t>(value) & ~allowed) == 0;
      break;
    }
    default:
      break;
  }
  if (!valid) throw EPropertyError(u"Value " + IntToStr(value) + u" is out of range for property " + FName);
  Set(instance, value);
}

double TPropInfo::GetFloat(const TPersistent& instance) const {
  if (FKind != TPropKind::Float) KindError(u"a float property");
  return std::get<double>(Get(instance));
}

void TPropInfo::SetFloat(TPersistent& instance, double value) const {
  if (FKind != TPropKind::Float) KindError(u"a float property");
  Set(instance, value);
}

String TPropInfo::GetStr(const TPersistent& instance) const {
  if (FKind != TPropKind::String) KindError(u"a string property");
  return std::get<String>(Get(instance));
}

void TPropInfo::SetStr(TPersistent& instance, const String& value) const {
  if (FKind != TPropKind::String) KindError(u"a string property");
  Set(instance, value);
}

TComponent* TPropInfo::GetComponent(const TPersistent& instance) const {
  if (FKind != TPropKind::Component) KindError(u"a component reference");
  return static_cast<TComponent*>(std::get<TPersistent*>(Get(instance)));
}

void TPropInfo::SetComponent(TPersistent& instance, TComponent* value) const {
  if (FKind != TPropKind::Component) KindError(u"a component reference");
  // A null reference is always accepted; a non-null one must inherit the declared class.
  if (value && !value->InheritsFrom(*FClass))
    throw EPropertyError(u"Property " + FName + u" needs a " + FClass->ClassName() + u", not a " +
                         value->ClassName());
  Set(instance, static_cast<TPersistent*>(value));
}

TPersistent* TPropInfo::GetObject(const TPersistent& instance) const {
  if (FKind != TPropKind::Object) KindError(u"an object property");
  return std::get<TPersistent*>(Get(instance));
}

THandler TPropInfo::GetEvent(const TPersistent& instance) const {
  if (FKind != TPropKind::Event) KindError(u"an event");
  return std::get<THandler>(Get(instance));
}

void TPropInfo::SetEvent(TPersistent& instance, const THandler& handler, const String& handlerName) const {
  if (FKind != TPropKind::Event) KindError(u"an event");
  // An empty handler skips the type check, so clearing an event always succeeds.
  if (handler && handler.Type() != FEventType)
    throw EPropertyError(u"Handler " + handlerName + u" does not fit event " + FName);
  Set(instance, handler);
  // Any earlier name for this property is dropped first, so unbinding or rebinding without a name
  // leaves no stale name behind. The list is created only when a name must be stored.
  auto& names = instance.FHandlerNames;
  if (names) std::erase_if(*names, [this](const auto& e) { return e.first == this; });
  if (handler && !handlerName.empty()) {
    if (!names) names = std::make_unique<std::vector<std::pair<const TPropInfo*, String>>>();
    names->emplace_back(this, handlerName);
  }
}

String TPropInfo::GetEventName(const TPersistent& instance) const {
  // When the getter reports no handler, this answers empty even if a name is still recorded.
  if (!GetEvent(instance) || !instance.FHandlerNames) return String();
  for (const auto& [prop, name] : *instance.FHandlerNames)
    if (prop == this) return name;
  return String();
}

const TPropInfo* TPropList::Find(StringView name) const {
  // Keys are upper-cased on both insert and lookup, which makes the search case-insensitive.
  auto it = FIndex.find(UpperCase(name));
  return it == FIndex.end() ? nullptr : FProps[it->second];
}

TPropInfo& TPropList::Add(std::unique_ptr<TPropInfo> info) {
  TPropInfo& added = *info;
  String key = UpperCase(info->Name());
  auto it = FIndex.find(key);
  // Replacing overwrites the pointer at the inherited position, so the property keeps its
  // ancestor's order. The ancestor's entry stays owned by the ancestor's list.
  if (it != FIndex.end()) {
    FProps[it->second] = info.get();
  } else {
    FIndex.emplace(std::move(key), FProps.size());
    FProps.push_back(info.get());
  }
  FOwn.push_back(std::move(info));
  return added;
}

// A same-named defined entry is replaced in place, keeping its inherited position.
void TPropList::AddDefined(std::unique_ptr<TDefinedProp> prop) {
  for (auto& d : FDefined)
    if (SameText(d->Name, prop->Name)) {
      d = prop.get();
      FOwnDefined.push_back(std::move(prop));
      return;
    }
  FDefined.push_back(prop.get());
  FOwnDefined.push_back(std::move(prop));
}

const TDefinedProp* TPropList::FindDefined(StringView name) const {
  for (const TDefinedProp* d : FDefined)
    if (SameText(d->Name, name)) return d;
  return nullptr;
}

namespace {
// The lists of every class asked for so far; a metaclass keeps a pointer to its own.
std::vector<std::unique_ptr<TPropList>>& PropLists() {
  static std::vector<std::unique_ptr<TPropList>> lists;
  return lists;
}
}  // namespace

const TPropList& GetPropList(const TMetaClass& cls) {
  if (cls.FProps) return *cls.FProps;
  auto list = std::make_unique<TPropList>();
  // The parent is built first by recursion. Only pointers are copied, so inherited entries stay
  // owned by the ancestor lists that PropLists keeps alive.
  if (cls.ClassParent()) {
    const TPropList& parent = GetPropList(*cls.ClassParent());
    list->FProps = parent.FProps;
    list->FIndex = parent.FIndex;
    list->FDefined = parent.FDefined;
  }
  if (cls.PublishProc()) cls.PublishProc()(*list);
  // The metaclass is given the raw pointer before ownership moves into the static store. Moving
  // the unique_ptr does not move the list, so the cached pointer stays valid and later calls
  // return at once.
  cls.FProps = list.get();
  PropLists().push_back(std::move(list));
  return *cls.FProps;
}

}  // namespace kv
