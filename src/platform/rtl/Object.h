// Class metadata: the root TObject and a metaclass per class that knows its name and its parent,
// so that code can ask an object for its class name and whether it inherits from another class,
// and can find a class by name (the resource loader and the object stream do).
//
// A class takes part by putting KV_CLASS(TName, TBase) in its body and KV_CLASS_IMPL(TName, TBase)
// in one source file. Factories that need constructor arguments (components, streamable objects)
// live in registries of those base classes, keyed by metaclass.
#pragma once

#include "platform/rtl/KVString.h"

namespace kv {

class TObject;

class TMetaClass {
 public:
  TMetaClass(const char16_t* name, const TMetaClass* parent) : FName(name), FParent(parent) {}
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  const String& ClassName() const { return FName; }
  const TMetaClass* ClassParent() const { return FParent; }
  // True for the class itself and for every class it derives from.
  bool InheritsFrom(const TMetaClass& other) const;

 private:
  String FName;
  const TMetaClass* FParent;
};

class TObject {
 public:
  virtual ~TObject() = default;
  static const TMetaClass& StaticClass();
  virtual const TMetaClass& ClassType() const { return StaticClass(); }
  const String& ClassName() const { return ClassType().ClassName(); }
  bool InheritsFrom(const TMetaClass& cls) const { return ClassType().InheritsFrom(cls); }
  template <class T>
  bool Is() const {
    return InheritsFrom(T::StaticClass());
  }
};

// Global registry of classes by name (case-insensitive), for loaders that create objects by name.
void RegisterClass(const TMetaClass& cls);
void UnregisterClass(const TMetaClass& cls);
const TMetaClass* FindClass(StringView name);

}  // namespace kv

#define KV_CLASS(Cls, Base)                                    \
 public:                                                       \
  static const ::kv::TMetaClass& StaticClass();                \
  const ::kv::TMetaClass& ClassType() const override {         \
    return Cls::StaticClass();                                 \
  }                                                            \
                                                               \
 private:

#define KV_CLASS_IMPL(Cls, Base)                               \
  const ::kv::TMetaClass& Cls::StaticClass() {                 \
    static const ::kv::TMetaClass meta(u"" #Cls, &Base::StaticClass()); \
    return meta;                                               \
  }
