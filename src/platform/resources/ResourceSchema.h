// What the class and property registries say about the classes a text resource names, asked
// without loading the resource. DefineProperties, owned sub-objects and the item class of a
// collection are known only to an instance, so the schema keeps one scratch instance per component
// class (owned by the schema, never named, never loaded) and one scratch item per collection.
// The resource checker and the normal-form printer stand on it.
#pragma once

#include "platform/rtl/KVString.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kv {

class TCollection;
class TCollectionItem;
class TComponent;
class TMetaClass;
class TPersistent;
class TPropInfo;

// A property a class declares through DefineProperties.
struct TResDefinedProp {
  String Name;          // as the class spells it
  bool Binary = false;  // declared by DefineBinaryProperty: its value is binary data
};

// An object met in a resource, seen through its class. Class null: nothing is known (the class is
// unknown, or a collection's item class could not be found); such an object is not looked into.
// Instance null: only the published properties of Class are known, so a name that is not published
// may still be a defined property, and sub-objects are known by their declared class only.
struct TResClassView {
  const TMetaClass* Class = nullptr;
  TPersistent* Instance = nullptr;
  explicit operator bool() const { return Class != nullptr; }
};

class TResourceSchema {
 public:
  TResourceSchema();
  ~TResourceSchema();
  TResourceSchema(const TResourceSchema&) = delete;
  TResourceSchema& operator=(const TResourceSchema&) = delete;

  // The class registered under this name (without case), or nullptr.
  const TMetaClass* FindClass(StringView name) const;
  // True when a loader can create components of this class by its name.
  bool CanCreate(const TMetaClass& cls) const;
  // A component class with its scratch instance. When the class cannot be created the view has no
  // instance, and error (when given) holds why: empty for a class that makes no instances, else the constructor's
  // message.
  TResClassView Component(const TMetaClass& cls, String* error = nullptr);

  // The published property of this name (without case), or nullptr; its position among the class's
  // published properties (the order a writer follows) in index.
  const TPropInfo* FindPublished(const TResClassView& view, StringView name, size_t* index = nullptr) const;
  // The properties the instance's DefineProperties declares, in its order; none without an instance.
  const std::vector<TResDefinedProp>& Defined(const TResClassView& view);
  // The defined property of this name (without case), or nullptr; its position in index.
  const TResDefinedProp* FindDefined(const TResClassView& view, StringView name, size_t* index = nullptr);

  // The object an Object property holds. Without an instance, its declared class alone; with an
  // instance whose property holds nothing, a view without instance (Unassigned tells that case).
  TResClassView SubObject(const TResClassView& owner, const TPropInfo& info) const;
  // An object property that holds nothing on the owner: an error in a resource, unless the object
  // is created on demand (its properties are then checked against its class).
  static bool Unassigned(const TResClassView& owner, const TResClassView& sub, const TPropInfo& info);
  static bool IsCollection(const TResClassView& view);
  // An item of a collection (its item class and a scratch item); an empty view when the item class
  // is not known (the collection has no instance).
  TResClassView CollectionItem(const TResClassView& collection);

 private:
  std::unique_ptr<TComponent> FScratch;  // owns every scratch component
  // Answers by name as written: a resource repeats a few class and property names many times.
  mutable std::unordered_map<String, const TMetaClass*> FClasses;
  struct TPublished {
    const TPropInfo* Info;
    size_t Index;
  };
  mutable std::map<const TMetaClass*, std::unordered_map<String, TPublished>> FPublished;
  std::map<const TMetaClass*, TComponent*> FPrototypes;
  std::map<const TMetaClass*, String> FCreateErrors;
  std::map<const TPersistent*, std::vector<TResDefinedProp>> FDefined;
  std::map<const TCollection*, TCollectionItem*> FItems;
};

}  // namespace kv
