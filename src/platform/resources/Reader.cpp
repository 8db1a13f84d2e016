// Component creation, property dispatch and the steps at the end of a load.
#include "platform/resources/Reader.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/UpdateGuard.h"
#include "platform/resources/References.h"
#include "platform/resources/ResourceError.h"

#include <algorithm>
#include <unordered_set>

namespace kv {

namespace {

// Shared by all readers; each ReadRootComponent takes the next value, so reference resolution,
// commit and rollback are scoped to that one load.
uint64_t gLastLoadId = 0;

// Matches case-insensitively up the class chain, so a resource declaring a base class can be read
// into a root of a derived class.
bool ClassOrAncestorNamed(const TMetaClass& cls, StringView name) {
  for (const TMetaClass* c = &cls; c; c = c->ClassParent())
    if (SameText(c->ClassName(), name)) return true;
  return false;
}

}  // namespace

TResourceReader::TResourceReader(const TResObject& resource, String fileName)
    : FResource(resource), FFileName(std::move(fileName)) {}

void TResourceReader::Fail(TResPos pos, const String& detail) const {
  throw EResourceError(FFileName, pos.Line, pos.Column, detail);
}

void TResourceReader::ReadRootComponent(TComponent& root) {
  // Order matters: name, csLoading, root recorded first in FLoaded, ReadState, reference
  // resolution, registration, then Loaded for each component. Any failure inside the try rolls
  // back and rethrows; CommitLoadReferences runs only once every Loaded succeeded.
  if (!ClassOrAncestorNamed(root.ClassType(), FResource.ClassName))
    Fail(FResource.ClassPos, u"the resource declares a " + FResource.ClassName + u", the root is a " + root.ClassName());
  FRoot = &root;
  FLoadId = ++gLastLoadId;
  // Remembered so Rollback unregisters the root only when this load registered it.
  const bool wasRegistered = root.IsGlobalRoot();
  FRootName = root.Name();
  try {
    if (!FResource.Name.empty()) {
      try {
        root.SetName(FResource.Name);
      } catch (...) {
        // Fail throws inside the outer try, so the failure carries the resource position and still
        // triggers Rollback.
        Fail(FResource.Pos, CurrentFailureMessage());
      }
    }
    root.FComponentState.Include(csLoading);
    FLoaded.push_back({&root, &FResource});
    root.FComponentState.Include(csReading);
    FNode = &FResource;
    try {
      root.ReadState(*this);
    } catch (...) {
      Fail(FResource.Pos, CurrentFailureMessage());
    }
    root.FComponentState.Exclude(csReading);
    // References inside this load are settled before the root is registered and other modules'
    // references to it are resolved.
    ResolveLoadReferences(FLoadId);
    RegisterGlobalRoot(&root);
    ResolveReferencesTo(&root, FLoadId);
    // FLoaded holds the root first and then components in creation order; Loaded runs in that
    // order and csLoading is cleared from each right after its own Loaded.
    for (const auto& [c, node] : FLoaded) {
      try {
        c->Loaded();
      } catch (...) {
        Fail(node->Pos, u"Loaded of " + (c->Name().empty() ? node->ClassName : c->Name()) + u" failed: " +
                            CurrentFailureMessage());
      }
      c->FComponentState.Exclude(csLoading);
    }
  } catch (...) {
    Rollback(root, wasRegistered);
    throw;
  }
  CommitLoadReferences(FLoadId);
}

void TResourceReader::Rollback(TComponent& root, bool wasRegistered) noexcept {
  // Other modules' references this load set go back to waiting while their targets still live.
  RollbackLoadReferences(FLoadId);
  // Free what this load created, last first. A component may free others while it goes, so each
  // step looks the next one up among root's components instead of trusting the list.
  std::unordered_set<TComponent*> created;
  // Index 0 is the root, which is never freed.
  for (size_t i = 1; i < FLoaded.size(); ++i) created.insert(FLoaded[i].first);
  int from = root.ComponentCount() - 1;
  while (!created.empty()) {
    TComponent* victim = nullptr;
    // The search resumes downward from the last victim's index; a component freed by another's
    // destructor is no longer among root's components, so it is never found and never deleted
    // twice, and the loop stops when none remain.
    for (int i = std::min(from, root.ComponentCount() - 1); i >= 0 && !victim; --i)
      if (created.count(root.Components(i))) {
        victim = root.Components(i);
        from = i;
      }
    if (!victim) break;
    created.erase(victim);
    delete victim;
  }
  root.FComponentState.Exclude(csLoading);
  root.FComponentState.Exclude(csReading);
  root.ChangeName(FRootName);
  if (!wasRegistered) UnregisterGlobalRoot(&root);
}

// Properties are read before children, and children see FParent as this instance; FParent and
// FNode are restored so the caller's context is as it was.
void TResourceReader::ReadData(TComponent& instance) {
  const TResObject& node = *FNode;
  for (const TResProperty& prop : node.Properties) ReadProperty(instance, prop);
  TComponent* savedParent = FParent;
  FParent = &instance;
  for (const TResObject& child : node.Children) ReadComponent(child);
  FParent = savedParent;
  FNode = &node;
}

// Misses are cached too (as nullptr), so an unregistered class name is looked up only once per
// reader.
const TMetaClass* TResourceReader::ClassOf(const String& className) {
  auto it = FClasses.find(className);
  if (it != FClasses.end()) return it->second;
  const TMetaClass* cls = FindComponentClass(className);
  FClasses.emplace(className, cls);
  return cls;
}

void TResourceReader::ReadComponent(const TResObject& node) {
  const TMetaClass* cls = ClassOf(node.ClassName);
  if (!cls) Fail(node.ClassPos, u"class " + node.ClassName + u" is not registered");
  TComponent* c = nullptr;
  try {
    // Every component is created with FRoot, whatever its depth in the resource.
    c = CreateComponent(*cls, FRoot);
  } catch (...) {
    Fail(node.Pos, u"cannot create a " + node.ClassName + u": " + CurrentFailureMessage());
  }
  // Recorded before naming and reading, so a failure in either still has Rollback free it.
  FLoaded.push_back({c, &node});
  c->FComponentState.Include(csLoading);
  try {
    c->SetName(node.Name);
  } catch (...) {
    Fail(node.Pos, CurrentFailureMessage());
  }
  c->FComponentState.Include(csReading);
  const TResObject* savedNode = FNode;
  FNode = &node;
  try {
    c->ReadState(*this);
  } catch (...) {
    Fail(node.Pos, CurrentFailureMessage());
  }
  FNode = savedNode;
  c->FComponentState.Exclude(csReading);
}

void TResourceReader::ReadProperty(TPersistent& instance, const TResProperty& prop) {
  try {
    TPersistent* target = &instance;
    StringView path = prop.Name;
    // A dotted name walks object properties: "Font.Size" fetches Font from instance and sets Size
    // on it. An unknown last part is offered to DefineProperties.
    for (size_t dot; (dot = path.find(u'.')) != StringView::npos; path = path.substr(dot + 1)) {
      const StringView part = path.substr(0, dot);
      const TPropInfo* info = FindProp(*target, part);
      if (!info || info->Kind() != TPropKind::Object)
        Fail(prop.Pos, String(part) + u" is not an object property of " + target->ClassName());
      TPersistent* sub = info->GetObject(*target);
      if (!sub) Fail(prop.Pos, String(part) + u" of " + target->ClassName() + u" is not assigned");
      target = sub;
    }
    if (const TPropInfo* info = FindProp(*target, path)) {
      ReadValue(*target, *info, prop.Value);
    } else if (!ReadDefinedProperty(*target, path, prop.Value)) {
      Fail(prop.Pos, u"unknown property " + String(path) + u" of " + target->ClassName());
    }
  } catch (...) {
    // Every failure, including a Fail raised above, is rethrown as one Fail naming the whole
    // property and its position.
    Fail(prop.Pos, u"cannot set " + prop.Name + u": " + CurrentFailureMessage());
  }
}

const TPropInfo* TResourceReader::FindProp(const TPersistent& instance, StringView name) {
  // A 256-slot direct-mapped cache keyed by class pointer and name; the hash mixes the pointer,
  // the length and the first and last characters, a colliding entry is simply overwritten, and
  // misses are cached with a null Info.
  constexpr size_t kSlots = 256;
  if (FPropSlots.empty()) FPropSlots.resize(kSlots);
  const TMetaClass* cls = &instance.ClassType();
  size_t h = reinterpret_cast<uintptr_t>(cls) >> 4;
  h = h * 31 + name.size();
  if (!name.empty()) h = (h * 31 + name.front()) * 31 + name.back();
  TPropSlot& slot = FPropSlots[(h ^ (h >> 8)) & (kSlots - 1)];
  if (slot.Class == cls && slot.Name == name) return slot.Info;
  const TPropInfo* info = GetPropList(instance).Find(name);
  slot = {cls, name, info};
  return info;
}

bool TResourceReader::ReadDefinedProperty(TPersistent& instance, StringView name, const TResValue& value) {
  // DefineProperties is handed this reader with the wanted name and value in FDefinedName and
  // FDefinedValue; the answer is what FDefinedFound holds afterwards, and both fields are cleared
  // again.
  FDefinedName = name;
  FDefinedValue = &value;
  FDefinedFound = false;
  instance.DefineProperties(*this);
  FDefinedName = StringView();
  FDefinedValue = nullptr;
  return FDefinedFound;
}

void TResourceReader::ReadCollection(TPersistent& object, const TPropInfo& info, const TResValue& value) {
  auto* collection = dynamic_cast<TCollection*>(&object);
  if (!collection) Fail(value.Pos, info.Name() + u" is not a collection");
  // The collection is cleared and refilled under an update guard; items are added in resource
  // order and their properties go through ReadProperty, so dotted names work inside items too.
  TUpdateGuard guard(*collection);
  collection->Clear();
  for (const TResCollectionItem& item : value.CollectionItems) {
    TCollectionItem* added = collection->Add();
    for (const TResProperty& prop : item.Properties) ReadProperty(*added, prop);
  }
}

}  // namespace kv
