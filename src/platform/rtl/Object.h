// Class metadata: the root TObject and one metaclass per class that knows its name, its parent,
// how to make an instance and where its published properties are declared. Every class that
// resources, object streams or the property registry know is declared in one place:
//
//   class TGauge : public TComponent {        // in the header
//     KV_CLASS(TGauge, TComponent)
//     ...
//   };
//
//   KV_REGISTER(TGauge) {                     // in one source file, next to the class
//     P.Integer(u"Limit", &TGauge::Limit, &TGauge::SetLimit).Default(100);
//   }
//
// KV_REGISTER (platform/classes/PropertyRegistry.h) defines the metaclass and enters it in the one name-to-class table when the program
// starts. A unit names its classes once with KV_UNIT_CLASSES, which keeps the linker from dropping
// a class that only a resource names. docs/DECLARING.md shows a whole class.
#pragma once

#include "platform/rtl/KVString.h"

#include <type_traits>
#include <vector>

namespace kv {

class TObject;
class TPropList;

class TMetaClass {
 public:
  // Makes an instance; the owner goes to constructors that take one (components), else it is
  // ignored. nullptr for abstract classes and classes without a usable constructor.
  using TCreateProc = TObject* (*)(TObject* owner);
  // Adds the class's own published properties to a list that already holds its ancestors'.
  using TPublishProc = void (*)(TPropList& list);

  TMetaClass(const char16_t* name, const TMetaClass* parent, TCreateProc create = nullptr,
             TPublishProc publish = nullptr);
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;
  virtual ~TMetaClass() = default;

  const String& ClassName() const { return FName; }
  const TMetaClass* ClassParent() const { return FParent; }
  // True for the class itself and for every class it derives from.
  bool InheritsFrom(const TMetaClass& other) const;
  bool CanCreate() const { return FCreate != nullptr; }
  // A new instance owned by the caller (or by owner, for components); nullptr when the class
  // cannot make one.
  TObject* Create(TObject* owner = nullptr) const { return FCreate ? FCreate(owner) : nullptr; }
  TPublishProc PublishProc() const { return FPublish; }

 private:
  friend const TPropList& GetPropList(const TMetaClass& cls);
  String FName;
  const TMetaClass* FParent;
  TCreateProc FCreate;
  TPublishProc FPublish;
  mutable const TPropList* FProps = nullptr;  // built on first use by the property registry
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

// The one name-to-class table (names compared without case). KV_REGISTER enters its class at
// start-up; a second class under a taken name is refused and listed by ClassNameConflicts.
bool RegisterClass(const TMetaClass& cls);
void UnregisterClass(const TMetaClass& cls);
const TMetaClass* FindClass(StringView name);
// Every registered class, in name order.
std::vector<const TMetaClass*> RegisteredClasses();
// "Name" entries refused because another class had taken the name.
const std::vector<String>& ClassNameConflicts();

namespace detail {
template <class T>
concept ConstructedWithOwner =
    requires { typename T::TOwnerClass; } && std::is_constructible_v<T, typename T::TOwnerClass*>;

// The creation procedure for T: T(owner) for classes constructed with an owner of a class derived
// from TObject (components, owned by their owner), T() for default-constructible classes, none for
// abstract classes.
template <class T>
constexpr TMetaClass::TCreateProc CreateProcOf() {
  if constexpr (std::is_abstract_v<T>) {
    return nullptr;
  } else if constexpr (ConstructedWithOwner<T>) {
    return [](TObject* owner) -> TObject* {
      return new T(dynamic_cast<typename T::TOwnerClass*>(owner));
    };
  } else if constexpr (std::is_default_constructible_v<T>) {
    return [](TObject*) -> TObject* { return new T(); };
  } else {
    return nullptr;
  }
}
// Touches each class's metaclass so that the linker keeps the files that declare them.
template <class... T>
void KeepClasses() {
  (static_cast<void>(T::StaticClass()), ...);
}
}  // namespace detail

}  // namespace kv

// In the class body: the class's metaclass and `inherited`, its base. The declaration block
// (KV_REGISTER) is a friend, so that it may publish private members.
#define KV_CLASS(Cls, Base)                                    \
  friend struct KvDeclare_##Cls;                               \
                                                               \
 public:                                                       \
  using inherited = Base;                                      \
  static const ::kv::TMetaClass& StaticClass();                \
  const ::kv::TMetaClass& ClassType() const override {         \
    return Cls::StaticClass();                                 \
  }                                                            \
                                                               \
 private:

// Names the classes a unit declares, once, as a function the unit's start-up calls:
//   KV_UNIT_CLASSES(KeepObjectsClasses, TCompare, TIntHistory)
#define KV_UNIT_CLASSES(FunctionName, ...) \
  void FunctionName() { ::kv::detail::KeepClasses<__VA_ARGS__>(); }
