/*
 * Answers questions about the classes and properties a resource names from the class registry, the
 * property lists and scratch objects, caching every answer, misses and failures included.
 * Component creates one scratch instance per component class on first use, owned by FScratch.
 * Defined, SubObject and CollectionItem then look into that instance, while FindPublished falls
 * back to the view's class alone. Views pass from Component through SubObject and CollectionItem
 * down the object tree, so each answer depends on whether the view above it had an instance.
 */
#include "platform/resources/ResourceSchema.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

namespace {

// The lookups by class name go through the one class table, as the loader's do, so that the schema
// accepts exactly the classes a load would.
const TMetaClass* RegisteredClass(StringView name) { return ::kv::FindClass(name); }

// True only when the class registered as a component under this class's name is this very class.
bool RegisteredComponentClass(const TMetaClass& cls) { return FindComponentClass(cls.ClassName()) == &cls; }

// The filer handed to DefineProperties: it only writes down the names declared.
class TNameRecorder : public TFiler {
 public:
  TNameRecorder(TComponent* root, std::vector<TResDefinedProp>& out) : FRoot(root), FOut(out) {}
  void DefineProperty(StringView name, const TReaderProc&, const TWriterProc&, bool) override {
    FOut.push_back(TResDefinedProp{String(name), false});
  }
  void DefineBinaryProperty(StringView name, const TStreamProc&, const TStreamProc&, bool) override {
    FOut.push_back(TResDefinedProp{String(name), true});
  }
  TComponent* Root() const override { return FRoot; }

 private:
  TComponent* FRoot;
  std::vector<TResDefinedProp>& FOut;
};

}  // namespace

TResourceSchema::TResourceSchema() : FScratch(std::make_unique<TComponent>(nullptr)) {}

// The scratch owner frees the scratch components, which free their sub-objects and items.
TResourceSchema::~TResourceSchema() = default;

const TMetaClass* TResourceSchema::FindClass(StringView name) const {
  // The miss (nullptr) is cached too, so each spelling of a name reaches the registry once.
  auto [it, added] = FClasses.try_emplace(String(name), nullptr);
  if (added) it->second = RegisteredClass(name);
  return it->second;
}

bool TResourceSchema::CanCreate(const TMetaClass& cls) const {
  return FPrototypes.count(&cls) || RegisteredComponentClass(cls);
}

TResClassView TResourceSchema::Component(const TMetaClass& cls, String* error) {
  // Order of checks: a cached prototype, then a cached creation failure, then a class that makes
  // no components (error left empty), then one creation attempt.
  if (auto it = FPrototypes.find(&cls); it != FPrototypes.end()) return {&cls, it->second};
  if (error) error->clear();
  if (auto it = FCreateErrors.find(&cls); it != FCreateErrors.end()) {
    if (error) *error = it->second;
    return {&cls, nullptr};
  }
  if (!RegisteredComponentClass(cls)) return {&cls, nullptr};
  try {
    // Owned by FScratch, so the scratch component lives as long as the schema does.
    TComponent* instance = CreateComponent(cls, FScratch.get());
    FPrototypes[&cls] = instance;
    return {&cls, instance};
  } catch (const std::exception& e) {
    // Remembered so that every use of the class reports the same reason.
    const String message = Utf8ToString(e.what());
    FCreateErrors[&cls] = message;
    if (error) *error = message;
    return {&cls, nullptr};
  }
}

const TPropInfo* TResourceSchema::FindPublished(const TResClassView& view, StringView name,
                                                size_t* index) const {
  if (!view) return nullptr;
  // With an instance, its own class is asked, which may descend from view.Class and publish more.
  const TMetaClass& cls = view.Instance ? view.Instance->ClassType() : *view.Class;
  auto [it, added] = FPublished[&cls].try_emplace(String(name), TPublished{nullptr, 0});
  if (added) {
    const TPropList& list = GetPropList(cls);
    it->second.Info = list.Find(name);
    const auto& props = list.Properties();
    // Index stays 0 when the name is not published, so it means something only when Info is
    // non-null.
    for (size_t i = 0; i < props.size(); ++i)
      if (props[i] == it->second.Info) it->second.Index = i;
  }
  if (index) *index = it->second.Index;
  return it->second.Info;
}

const std::vector<TResDefinedProp>& TResourceSchema::Defined(const TResClassView& view) {
  static const std::vector<TResDefinedProp> none;
  if (!view.Instance) return none;
  // Keyed by instance, so DefineProperties runs once per scratch object and a failed run is not
  // repeated.
  auto [it, added] = FDefined.try_emplace(view.Instance);
  if (added) {
    TNameRecorder recorder(FScratch.get(), it->second);
    try {
      view.Instance->DefineProperties(recorder);
    } catch (const std::exception&) {
      // A class that cannot declare its data on a scratch instance: what it declared so far stands.
    }
  }
  return it->second;
}

const TResDefinedProp* TResourceSchema::FindDefined(const TResClassView& view, StringView name, size_t* index) {
  const std::vector<TResDefinedProp>& defined = Defined(view);
  for (size_t i = 0; i < defined.size(); ++i)
    if (SameText(defined[i].Name, name)) {
      if (index) *index = i;
      return &defined[i];
    }
  return nullptr;
}

TResClassView TResourceSchema::SubObject(const TResClassView& owner, const TPropInfo& info) const {
  if (!owner) return {};
  if (!owner.Instance) return {info.ObjectClass(), nullptr};
  TPersistent* object = nullptr;
  try {
    // A getter that throws counts as holding nothing.
    object = info.GetObject(*owner.Instance);
  } catch (const std::exception&) {
  }
  if (!object) return {info.ObjectClass(), nullptr};
  return {&object->ClassType(), object};
}

bool TResourceSchema::Unassigned(const TResClassView& owner, const TResClassView& sub, const TPropInfo& info) {
  // Needs an owner instance, since without one a missing sub-instance says nothing about the real
  // object.
  return owner.Instance && !sub.Instance && !info.CreatedOnDemand();
}

bool TResourceSchema::IsCollection(const TResClassView& view) {
  // Tested on the declared class, so it also holds for a view without an instance.
  return view && view.Class->InheritsFrom(TCollection::StaticClass());
}

TResClassView TResourceSchema::CollectionItem(const TResClassView& collection) {
  auto* c = dynamic_cast<TCollection*>(collection.Instance);
  if (!c) return {};
  if (auto it = FItems.find(c); it != FItems.end()) return {&it->second->ClassType(), it->second};
  try {
    // Adds one scratch item to the scratch collection; it is cached, so later calls reuse it
    // instead of adding more.
    TCollectionItem* item = c->Add();
    FItems[c] = item;
    return {&item->ClassType(), item};
  } catch (const std::exception&) {
    // Not cached, so the next call tries Add again.
    return {&c->ItemClass(), nullptr};
  }
}

}  // namespace kv
