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

uint64_t gLastLoadId = 0;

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
  if (!ClassOrAncestorNamed(root.ClassType(), FResource.ClassName))
    Fail(FResource.ClassPos, u"the resource declares a " + FResource.ClassName + u", the root is a " + root.ClassName());
  FRoot = &root;
  FLoadId = ++gLastLoadId;
  const bool wasRegistered = root.IsGlobalRoot();
  FRootName = root.Name();
  try {
    if (!FResource.Name.empty()) {
      try {
        root.SetName(FResource.Name);
      } catch (const Exception& e) {
        Fail(FResource.Pos, e.Message());
      }
    }
    root.FComponentState.Include(csLoading);
    FLoaded.push_back(&root);
    root.FComponentState.Include(csReading);
    FNode = &FResource;
    try {
      root.ReadState(*this);
    } catch (const EResourceError&) {
      throw;
    } catch (const Exception& e) {
      Fail(FResource.Pos, e.Message());
    }
    root.FComponentState.Exclude(csReading);
    ResolveLoadReferences(FLoadId);
    RegisterGlobalRoot(&root);
    ResolveReferencesTo(&root);
    for (TComponent* c : FLoaded) {
      c->Loaded();
      c->FComponentState.Exclude(csLoading);
    }
  } catch (...) {
    Rollback(root, wasRegistered);
    throw;
  }
}

void TResourceReader::Rollback(TComponent& root, bool wasRegistered) noexcept {
  ForgetLoadReferences(FLoadId);
  // Free what this load created, last first. A component may free others while it goes, so each
  // step looks the next one up among root's components instead of trusting the list.
  std::unordered_set<TComponent*> created(FLoaded.begin() + (FLoaded.empty() ? 0 : 1), FLoaded.end());
  while (!created.empty()) {
    TComponent* victim = nullptr;
    for (int i = root.ComponentCount() - 1; i >= 0 && !victim; --i)
      if (created.count(root.Components(i))) victim = root.Components(i);
    if (!victim) break;
    created.erase(victim);
    delete victim;
  }
  root.FComponentState.Exclude(csLoading);
  root.FComponentState.Exclude(csReading);
  root.FName = FRootName;
  if (!wasRegistered) UnregisterGlobalRoot(&root);
}

void TResourceReader::ReadData(TComponent& instance) {
  const TResObject& node = *FNode;
  for (const TResProperty& prop : node.Properties) ReadProperty(instance, prop);
  TComponent* savedParent = FParent;
  FParent = &instance;
  for (const TResObject& child : node.Children) ReadComponent(child);
  FParent = savedParent;
  FNode = &node;
}

void TResourceReader::ReadComponent(const TResObject& node) {
  const TMetaClass* cls = FindComponentClass(node.ClassName);
  if (!cls) Fail(node.ClassPos, u"class " + node.ClassName + u" is not registered");
  TComponent* c = nullptr;
  try {
    c = CreateComponent(*cls, FRoot);
  } catch (const Exception& e) {
    Fail(node.Pos, u"cannot create a " + node.ClassName + u": " + e.Message());
  }
  FLoaded.push_back(c);
  c->FComponentState.Include(csLoading);
  try {
    c->SetName(node.Name);
  } catch (const Exception& e) {
    Fail(node.Pos, e.Message());
  }
  c->FComponentState.Include(csReading);
  const TResObject* savedNode = FNode;
  FNode = &node;
  try {
    c->ReadState(*this);
  } catch (const EResourceError&) {
    throw;
  } catch (const Exception& e) {
    Fail(node.Pos, e.Message());
  }
  FNode = savedNode;
  c->FComponentState.Exclude(csReading);
}

void TResourceReader::ReadProperty(TPersistent& instance, const TResProperty& prop) {
  try {
    TPersistent* target = &instance;
    StringView path = prop.Name;
    for (size_t dot; (dot = path.find(u'.')) != StringView::npos; path = path.substr(dot + 1)) {
      const StringView part = path.substr(0, dot);
      const TPropInfo* info = GetPropList(*target).Find(part);
      if (!info || info->Kind() != TPropKind::Object)
        Fail(prop.Pos, String(part) + u" is not an object property of " + target->ClassName());
      TPersistent* sub = info->GetObject(*target);
      if (!sub) Fail(prop.Pos, String(part) + u" of " + target->ClassName() + u" is not assigned");
      target = sub;
    }
    const String name(path);
    if (const TPropInfo* info = GetPropList(*target).Find(name)) {
      ReadValue(*target, *info, prop.Value);
    } else if (!ReadDefinedProperty(*target, name, prop.Value)) {
      Fail(prop.Pos, u"unknown property " + name + u" of " + target->ClassName());
    }
  } catch (const EResourceError&) {
    throw;
  } catch (const Exception& e) {
    Fail(prop.Pos, u"cannot set " + prop.Name + u": " + e.Message());
  }
}

bool TResourceReader::ReadDefinedProperty(TPersistent& instance, const String& name, const TResValue& value) {
  FDefinedName = name;
  FDefinedValue = &value;
  FDefinedFound = false;
  instance.DefineProperties(*this);
  FDefinedName.clear();
  FDefinedValue = nullptr;
  return FDefinedFound;
}

void TResourceReader::ReadCollection(TPersistent& object, const TPropInfo& info, const TResValue& value) {
  auto* collection = dynamic_cast<TCollection*>(&object);
  if (!collection) Fail(value.Pos, info.Name() + u" is not a collection");
  TUpdateGuard guard(*collection);
  collection->Clear();
  for (const TResCollectionItem& item : value.CollectionItems) {
    TCollectionItem* added = collection->Add();
    for (const TResProperty& prop : item.Properties) ReadProperty(*added, prop);
  }
}

}  // namespace kv
