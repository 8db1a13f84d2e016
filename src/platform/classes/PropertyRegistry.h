// The published-property registry. Each class declares its published properties once, next to the
// class, in its KV_REGISTER block (defined at the end of this header); a class sees its ancestors'
// properties before its own, and a class that declares a name its ancestor declared replaces that
// entry in place (to change a default, say).
//
//   KV_REGISTER(TMyField) {
//     P.Integer(u"MaxLength", &TMyField::MaxLength, &TMyField::SetMaxLength).Default(0);
//     P.Enum(u"Alignment", &TMyField::Alignment, &TMyField::SetAlignment).Default(taLeftJustify);
//     P.Component(u"SourceField", &TMyField::FSourceField);   // a TComponentRef member
//     P.Object(u"Font", &TMyField::Font);
//     P.Event(u"OnChange", &TMyField::OnChange);
//   }
//
// Getters are const member functions, data members or callables taking const T&; setters are
// member functions, or callables taking (T&, value). A data member alone serves as both.
//
// Storing rule used by writers: a property is written when its stored rule allows and its value
// differs from the declared default. A scalar property without a declared default is always
// written (a value that equals a constructor's default could not be told apart otherwise); a
// component reference is written when set, an event when bound to a named handler, an owned
// object through its own properties.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/Handler.h"
#include "platform/classes/Persistent.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <variant>

namespace kv {

class TComponent;

KV_DECLARE_EXCEPTION(EPropertyError, Exception);  // unknown property, wrong value, read-only

enum class TPropKind {
  Integer,      // 32-bit integer, optionally with identifiers for some values (colours)
  Int64,
  Float,
  String,
  Boolean,
  Enumeration,  // ordinal with names
  Set,          // set of an enumeration, as a bit mask
  Component,    // reference to a component somebody else owns
  Object,       // owned sub-object (TPersistent), reached by dotted paths; a TCollection is a list of items
  Event,        // std::function member bound to a handler by name
};

// Identifiers for particular values of an integer property (colour names, for instance).
class TIdentMap {
 public:
  TIdentMap(std::initializer_list<std::pair<int32_t, String>> entries) : FEntries(entries) {}
  bool IdentToInt(StringView ident, int32_t& value) const;
  const String* IntToIdent(int32_t value) const;

 private:
  std::vector<std::pair<int32_t, String>> FEntries;
};

// A value as the registry moves it: ordinals (also Booleans and set masks) as int64_t, floats as
// double, strings, component or object pointers, event handlers.
using TPropValue = std::variant<int64_t, double, String, TPersistent*, THandler>;

class TPropInfo {
 public:
  using TGetter = std::function<TPropValue(const TPersistent&)>;
  using TSetter = std::function<void(TPersistent&, const TPropValue&)>;

  TPropInfo(String name, TPropKind kind, TGetter getter, TSetter setter);

  const String& Name() const { return FName; }
  TPropKind Kind() const { return FKind; }
  const TEnumInfo* EnumType() const { return FEnum; }
  const TIdentMap* Idents() const { return FIdents; }
  // Components: the class a referenced component must inherit; objects: the sub-object's class.
  const TMetaClass* ObjectClass() const { return FClass; }
  // Events: the std::function type a handler must have.
  std::type_index EventType() const { return FEventType; }
  bool IsReadOnly() const { return !FSetter; }
  bool IsOrdinal() const;
  // Objects: the owner creates the object only when another property asks for it (a switch set
  // earlier in the resource), so a fresh instance may hold none.
  bool CreatedOnDemand() const { return FOnDemand; }
  void SetCreatedOnDemand(bool value) { FOnDemand = value; }

  bool IsStored(const TPersistent& instance) const { return !FStored || FStored(instance); }
  // True when the declaration gave a default value.
  bool HasDefault() const { return FDefault.has_value(); }
  // True when the value equals the declared default (or, for references and events, is unset).
  bool IsDefault(const TPersistent& instance) const;

  // Typed access. Each checks the kind and, on setting, the value (range of integers, members of
  // enumerations and sets, class of components, type of handlers); failures raise EPropertyError.
  int64_t GetOrd(const TPersistent& instance) const;
  void SetOrd(TPersistent& instance, int64_t value) const;
  double GetFloat(const TPersistent& instance) const;
  void SetFloat(TPersistent& instance, double value) const;
  String GetStr(const TPersistent& instance) const;
  void SetStr(TPersistent& instance, const String& value) const;
  TComponent* GetComponent(const TPersistent& instance) const;
  void SetComponent(TPersistent& instance, TComponent* value) const;
  TPersistent* GetObject(const TPersistent& instance) const;
  THandler GetEvent(const TPersistent& instance) const;
  // Binds a handler and remembers the name it was bound under (empty: unnamed).
  void SetEvent(TPersistent& instance, const THandler& handler, const String& handlerName) const;
  // The name the current handler was bound under; empty when unbound or bound without a name.
  String GetEventName(const TPersistent& instance) const;

  // Declaration modifiers, used while registering.
  void SetDefault(TPropValue value) { FDefault = std::move(value); }
  void SetStoredRule(std::function<bool(const TPersistent&)> rule) { FStored = std::move(rule); }
  void SetEnum(const TEnumInfo* info) { FEnum = info; }
  void SetIdents(const TIdentMap* idents) { FIdents = idents; }
  void SetObjectClass(const TMetaClass* cls) { FClass = cls; }
  void SetEventType(std::type_index type) { FEventType = type; }

 private:
  [[noreturn]] void KindError(const char16_t* wanted) const;
  TPropValue Get(const TPersistent& instance) const { return FGetter(instance); }
  void Set(TPersistent& instance, const TPropValue& value) const;

  String FName;
  TPropKind FKind;
  TGetter FGetter;
  TSetter FSetter;
  std::optional<TPropValue> FDefault;
  std::function<bool(const TPersistent&)> FStored;
  const TEnumInfo* FEnum = nullptr;
  const TIdentMap* FIdents = nullptr;
  const TMetaClass* FClass = nullptr;
  bool FOnDemand = false;
  std::type_index FEventType = typeid(void);
};

// The published properties of one class, its ancestors' first.
class TReader;
class TWriter;
class TStream;

// Data of an object that is not a published property but travels in its resource: a list of values
// read and written through the reader's and writer's value operations, or binary bytes. Declared in
// the property block with P.List or P.Binary; TPersistent::DefineProperties hands them to the filer.
struct TDefinedProp {
  String Name;
  bool Binary = false;
  std::function<void(TPersistent&, TReader&)> ReadList;
  std::function<void(TPersistent&, TWriter&)> WriteList;
  std::function<void(TPersistent&, TStream&)> ReadBinary;
  std::function<void(TPersistent&, TStream&)> WriteBinary;
  std::function<bool(const TPersistent&)> HasData;  // empty: always written
};

// The published properties of one class, its ancestors' first.
class TPropList {
 public:
  const std::vector<const TPropInfo*>& Properties() const { return FProps; }
  // The property with this name (without case), or nullptr.
  const TPropInfo* Find(StringView name) const;
  // Adds a property, or replaces the inherited one of the same name in place.
  TPropInfo& Add(std::unique_ptr<TPropInfo> info);
  // List and binary data, ancestors' first.
  const std::vector<const TDefinedProp*>& DefinedProperties() const { return FDefined; }
  const TDefinedProp* FindDefined(StringView name) const;
  void AddDefined(std::unique_ptr<TDefinedProp> prop);

 private:
  friend const TPropList& GetPropList(const TMetaClass& cls);
  std::vector<const TPropInfo*> FProps;
  std::vector<std::unique_ptr<TPropInfo>> FOwn;
  std::map<String, size_t> FIndex;  // upper-cased name -> position in FProps
  std::vector<const TDefinedProp*> FDefined;
  std::vector<std::unique_ptr<TDefinedProp>> FOwnDefined;
};

// The list of a class, built on first use from its ancestors' and its own declaration block.
const TPropList& GetPropList(const TMetaClass& cls);
inline const TPropList& GetPropList(const TPersistent& instance) { return GetPropList(instance.ClassType()); }

// A property being declared, with modifiers typed on the declaring class.
template <class T>
class TPropDecl {
 public:
  explicit TPropDecl(TPropInfo& info) : FInfo(info) {}
  template <class V>
  TPropDecl& Default(V value) {
    if constexpr (std::is_convertible_v<V, StringView>)
      FInfo.SetDefault(String(StringView(value)));
    else if constexpr (std::is_floating_point_v<V>)
      FInfo.SetDefault(double(value));
    else if constexpr (requires { value.Mask(); })
      FInfo.SetDefault(int64_t(value.Mask()));
    else
      FInfo.SetDefault(static_cast<int64_t>(value));
    return *this;
  }
  // The property is written only while rule(instance) answers true.
  template <class R>
  TPropDecl& Stored(R rule) {
    FInfo.SetStoredRule([rule](const TPersistent& p) { return bool(std::invoke(rule, static_cast<const T&>(p))); });
    return *this;
  }
  TPropDecl& Stored(bool stored) {
    FInfo.SetStoredRule([stored](const TPersistent&) { return stored; });
    return *this;
  }
  // An object property whose object exists only after another property created it.
  TPropDecl& CreatedOnDemand() {
    FInfo.SetCreatedOnDemand(true);
    return *this;
  }
  TPropDecl& Idents(const TIdentMap& idents) {
    FInfo.SetIdents(&idents);
    return *this;
  }
  TPropInfo& Info() { return FInfo; }

 private:
  TPropInfo& FInfo;
};

template <class F>
struct TMemberClass;
template <class M, class B>
struct TMemberClass<M B::*> {
  using Class = B;
};

namespace detail {
template <class T, class G>
using GetResult = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;

template <class V>
int64_t SetToMask(const V& v) {
  if constexpr (requires { v.Mask(); })
    return static_cast<int64_t>(v.Mask());
  else
    return static_cast<int64_t>(v);
}
// Raw pointer of a getter's answer: a pointer or a smart pointer.
template <class P>
auto* RawPointer(const P& p) {
  if constexpr (std::is_pointer_v<P>)
    return p;
  else
    return p.get();
}
template <class V>
V MaskToSet(int64_t mask) {
  if constexpr (requires { V::FromMask(uint64_t()); })
    return V::FromMask(static_cast<uint64_t>(mask));
  else
    return static_cast<V>(mask);
}
}  // namespace detail

// The declaration interface handed to a class's KV_REGISTER block.
template <class T>
class TPublisher {
  // A data member of T or of one of its bases.
  template <class F>
  static constexpr bool IsField =
      std::is_member_object_pointer_v<F> && std::is_base_of_v<typename TMemberClass<F>::Class, T>;

 public:
  explicit TPublisher(TPropList& list) : FList(list) {}

  template <class G, class S>
  TPropDecl<T> Integer(StringView name, G get, S set) { return Ordinal(name, TPropKind::Integer, get, set); }
  template <class M, class B>
    requires IsField<M B::*>
  TPropDecl<T> Integer(StringView name, M B::*field) { return Integer(name, field, Assigner(field)); }
  template <class G, class S>
  TPropDecl<T> Int64(StringView name, G get, S set) { return Ordinal(name, TPropKind::Int64, get, set); }
  template <class M, class B>
    requires IsField<M B::*>
  TPropDecl<T> Int64(StringView name, M B::*field) { return Int64(name, field, Assigner(field)); }
  template <class G, class S>
  TPropDecl<T> Boolean(StringView name, G get, S set) { return Ordinal(name, TPropKind::Boolean, get, set); }
  template <class M, class B>
    requires IsField<M B::*>
  TPropDecl<T> Boolean(StringView name, M B::*field) { return Boolean(name, field, Assigner(field)); }
  template <class G, class S>
  TPropDecl<T> Enum(StringView name, const TEnumInfo& info, G get, S set) {
    TPropDecl<T> d = Ordinal(name, TPropKind::Enumeration, get, set);
    d.Info().SetEnum(&info);
    return d;
  }
  template <class M, class B>
    requires IsField<M B::*>
  TPropDecl<T> Enum(StringView name, const TEnumInfo& info, M B::*field) {
    return Enum(name, info, field, Assigner(field));
  }

  // An enumeration declared with KV_ENUM: its names come with its type.
  template <class G, class S>
    requires DeclaredEnum<detail::GetResult<T, G>>
  TPropDecl<T> Enum(StringView name, G get, S set) {
    return Enum(name, EnumInfoOf<detail::GetResult<T, G>>(), get, set);
  }
  template <class M, class B>
    requires IsField<M B::*> && DeclaredEnum<M>
  TPropDecl<T> Enum(StringView name, M B::*field) {
    return Enum(name, EnumInfoOf<M>(), field, Assigner(field));
  }

  template <class G, class S>
  TPropDecl<T> Set(StringView name, const TEnumInfo& info, G get, S set) {
    using V = detail::GetResult<T, G>;
    TPropDecl<T> d = Add(
        name, TPropKind::Set,
        [get](const TPersistent& p) -> TPropValue { return detail::SetToMask(std::invoke(get, Self(p))); },
        [set](TPersistent& p, const TPropValue& v) { std::invoke(set, Self(p), detail::MaskToSet<V>(std::get<int64_t>(v))); });
    d.Info().SetEnum(&info);
    return d;
  }
  template <class M, class B>
    requires IsField<M B::*>
  TPropDecl<T> Set(StringView name, const TEnumInfo& info, M B::*field) {
    return Set(name, info, field, Assigner(field));
  }

  // A set of an enumeration declared with KV_ENUM (a TEnumSet<E>).
  template <class G, class S>
    requires DeclaredEnum<typename detail::GetResult<T, G>::TMember>
  TPropDecl<T> Set(StringView name, G get, S set) {
    return Set(name, EnumInfoOf<typename detail::GetResult<T, G>::TMember>(), get, set);
  }
  template <class M, class B>
    requires IsField<M B::*> && DeclaredEnum<typename M::TMember>
  TPropDecl<T> Set(StringView name, M B::*field) {
    return Set(name, EnumInfoOf<typename M::TMember>(), field, Assigner(field));
  }

  template <class G, class S>
  TPropDecl<T> Float(StringView name, G get, S set) {
    using V = detail::GetResult<T, G>;
    return Add(
        name, TPropKind::Float,
        [get](const TPersistent& p) -> TPropValue { return double(std::invoke(get, Self(p))); },
        [set](TPersistent& p, const TPropValue& v) { std::invoke(set, Self(p), static_cast<V>(std::get<double>(v))); });
  }
  template <class M, class B>
    requires IsField<M B::*>
  TPropDecl<T> Float(StringView name, M B::*field) { return Float(name, field, Assigner(field)); }

  template <class G, class S>
  TPropDecl<T> String(StringView name, G get, S set) {
    return Add(
        name, TPropKind::String,
        [get](const TPersistent& p) -> TPropValue { return kv::String(std::invoke(get, Self(p))); },
        [set](TPersistent& p, const TPropValue& v) { std::invoke(set, Self(p), std::get<kv::String>(v)); });
  }
  template <class B>
    requires IsField<kv::String B::*>
  TPropDecl<T> String(StringView name, kv::String B::*field) { return String(name, field, Assigner(field)); }

  // A reference to a component; the class is taken from the getter's pointer type.
  template <class G, class S>
  TPropDecl<T> Component(StringView name, G get, S set) {
    using P = detail::GetResult<T, G>;
    using C = std::remove_pointer_t<P>;
    TPropDecl<T> d = Add(
        name, TPropKind::Component,
        [get](const TPersistent& p) -> TPropValue { return static_cast<TPersistent*>(std::invoke(get, Self(p))); },
        [set](TPersistent& p, const TPropValue& v) {
          std::invoke(set, Self(p), dynamic_cast<C*>(std::get<TPersistent*>(v)));
        });
    d.Info().SetObjectClass(&C::StaticClass());
    return d;
  }
  template <class C, class B>
    requires IsField<C* B::*>
  TPropDecl<T> Component(StringView name, C* B::*field) { return Component(name, field, Assigner(field)); }

  // A reference member (TComponentRef<C>): read, set and cleared through the member itself.
  template <class R, class B>
    requires IsField<R B::*> && requires { typename R::TTarget; }
  TPropDecl<T> Component(StringView name, R B::*field) {
    using C = typename R::TTarget;
    return Component(
        name, [field](const T& t) -> C* { return (t.*field).Get(); },
        [field](T& t, C* value) { (t.*field).Set(value); });
  }

  // An owned sub-object, changed in place (its own properties, or Assign when copied).
  template <class G>
  TPropDecl<T> Object(StringView name, G get) {
    using P = detail::GetResult<T, G>;
    using C = std::remove_cv_t<std::remove_pointer_t<decltype(detail::RawPointer(std::declval<const P&>()))>>;
    TPropDecl<T> d = Add(
        name, TPropKind::Object,
        [get](const TPersistent& p) -> TPropValue {
          return static_cast<TPersistent*>(const_cast<C*>(detail::RawPointer(std::invoke(get, Self(p)))));
        },
        nullptr);
    d.Info().SetObjectClass(&C::StaticClass());
    return d;
  }

  // Data kept as a list of values in the resource: read(T&, TReader&) reads the whole list
  // (ReadListBegin ... ReadListEnd), write(T&, TWriter&) writes it; hasData(const T&) decides whether
  // it is written at all (always, without one). Member functions serve as well.
  template <class R, class W>
  void List(StringView name, R read, W write) {
    AddDefined<false>(name, read, write, nullptr);
  }
  template <class R, class W, class H>
  void List(StringView name, R read, W write, H hasData) {
    AddDefined<false>(name, read, write, std::function<bool(const TPersistent&)>([hasData](const TPersistent& p) {
                 return bool(std::invoke(hasData, Self(p)));
               }));
  }
  // Data kept as binary bytes: read(T&, TStream&) takes the bytes as a stream, write(T&, TStream&)
  // writes them.
  template <class R, class W>
  void Binary(StringView name, R read, W write) {
    AddDefined<true>(name, read, write, nullptr);
  }
  // A member that reads and writes its own bytes (ReadData, WriteData) and knows when it has none
  // (IsEmpty): an empty member writes nothing.
  template <class M, class B>
    requires IsField<M B::*> && requires(M& m, const M& c, TStream& s) {
      m.ReadData(s);
      c.WriteData(s);
      { c.IsEmpty() } -> std::convertible_to<bool>;
    }
  void Binary(StringView name, M B::*field) {
    Binary(
        name, [field](T& t, TStream& s) { (t.*field).ReadData(s); },
        [field](T& t, TStream& s) { (t.*field).WriteData(s); }, [field](const T& t) { return !(t.*field).IsEmpty(); });
  }
  template <class R, class W, class H>
  void Binary(StringView name, R read, W write, H hasData) {
    AddDefined<true>(name, read, write, std::function<bool(const TPersistent&)>([hasData](const TPersistent& p) {
                 return bool(std::invoke(hasData, Self(p)));
               }));
  }

  template <class Sig, class B>
    requires std::is_base_of_v<B, T>
  TPropDecl<T> Event(StringView name, std::function<Sig> B::*member) {
    using F = std::function<Sig>;
    TPropDecl<T> d = Add(
        name, TPropKind::Event, [member](const TPersistent& p) -> TPropValue { return THandler(Self(p).*member); },
        [member](TPersistent& p, const TPropValue& v) {
          const F* f = std::get<THandler>(v).template As<F>();
          static_cast<T&>(p).*member = f ? *f : F();
        });
    d.Info().SetEventType(typeid(F));
    return d;
  }

 private:
  static const T& Self(const TPersistent& p) { return static_cast<const T&>(p); }
  static T& Self(TPersistent& p) { return static_cast<T&>(p); }
  template <class M, class B>
  static auto Assigner(M B::*field) {
    return [field](T& t, const M& v) { t.*field = v; };
  }
  template <class G, class S>
  TPropDecl<T> Ordinal(StringView name, TPropKind kind, G get, S set) {
    using V = detail::GetResult<T, G>;
    return Add(
        name, kind, [get](const TPersistent& p) -> TPropValue { return static_cast<int64_t>(std::invoke(get, Self(p))); },
        [set](TPersistent& p, const TPropValue& v) { std::invoke(set, Self(p), static_cast<V>(std::get<int64_t>(v))); });
  }
  template <bool binary, class R, class W>
  void AddDefined(StringView name, R read, W write, std::function<bool(const TPersistent&)> hasData) {
    auto d = std::make_unique<TDefinedProp>();
    d->Name = kv::String(name);
    d->Binary = binary;
    if constexpr (binary) {
      d->ReadBinary = [read](TPersistent& p, TStream& s) { std::invoke(read, Self(p), s); };
      d->WriteBinary = [write](TPersistent& p, TStream& s) { std::invoke(write, Self(p), s); };
    } else {
      d->ReadList = [read](TPersistent& p, TReader& r) { std::invoke(read, Self(p), r); };
      d->WriteList = [write](TPersistent& p, TWriter& w) { std::invoke(write, Self(p), w); };
    }
    d->HasData = std::move(hasData);
    FList.AddDefined(std::move(d));
  }
  TPropDecl<T> Add(StringView name, TPropKind kind, TPropInfo::TGetter get, TPropInfo::TSetter set) {
    return TPropDecl<T>(FList.Add(std::make_unique<TPropInfo>(kv::String(name), kind, std::move(get), std::move(set))));
  }

  TPropList& FList;
};

}  // namespace kv

// The pieces the declaration macros share: the block that declares Cls's published properties
// (a friend of Cls), the procedure that runs it, the entry in the class table at start-up.
#define KV_DECLARATION_BLOCK(Cls) \
  struct KvDeclare_##Cls {        \
    static void Publish(::kv::TPublisher<Cls>& P); \
  };
#define KV_PUBLISH_PROC(Cls)                       \
  [](::kv::TPropList& list) {                      \
    ::kv::TPublisher<Cls> publisher(list);         \
    KvDeclare_##Cls::Publish(publisher);           \
  }
#define KV_ENTER_CLASS(Cls) \
  [[maybe_unused]] static const bool kvRegistered_##Cls = ::kv::RegisterClass(Cls::StaticClass());
#define KV_OPEN_BLOCK(Cls) void KvDeclare_##Cls::Publish([[maybe_unused]] ::kv::TPublisher<Cls>& P)

// In one source file, in the class's namespace: defines the metaclass, registers the class by
// name, and opens the block that declares its published properties. The block receives `P`, a
// TPublisher<Cls>&; an empty block is fine.
#define KV_REGISTER(Cls)                                                                    \
  KV_DECLARATION_BLOCK(Cls)                                                                 \
  const ::kv::TMetaClass& Cls::StaticClass() {                                              \
    static const ::kv::TMetaClass meta(u"" #Cls, &Cls::inherited::StaticClass(),           \
                                       ::kv::detail::CreateProcOf<Cls>(), KV_PUBLISH_PROC(Cls)); \
    return meta;                                                                            \
  }                                                                                         \
  KV_ENTER_CLASS(Cls)                                                                       \
  KV_OPEN_BLOCK(Cls)
