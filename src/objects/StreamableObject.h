// The root of every object the framework can persist. A streamable class carries a class reference
// (TStreamClass) with its registration code, its short code and a factory, so that the object
// stream can recreate an object from the code it finds in a file; each object then reads its own
// data with the Load operation of the stream form, base class first.
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/Object.h"

#include <cstdint>
#include <memory>

namespace kv {

class TObjectStream;
class TXmlDocument;
class TTextWriter;
class TStreamableObject;

// Class reference of a streamable class: its metaclass (the same object StaticClass answers) with
// the codes under which the object stream writes and finds it.
class TStreamClass : public TMetaClass {
 public:
  TStreamClass(const char16_t* name, const TMetaClass* parent, TCreateProc create, TPublishProc publish,
               int32_t registrationCode, int32_t shortCode, bool forStreams);

  int32_t RegistrationCode;  // code under which the object stream finds the class; 0: not registered
  int32_t ShortCode;         // code of the short binary form
  // Entered in the object stream's class registry at start-up (a class declared with its own code).
  bool ForStreams;

  // The Load constructors of the four stream forms: a new instance filled from the stream.
  // An abstract class raises EObjectStream.
  std::unique_ptr<TStreamableObject> Load(TObjectStream& stream) const;
  std::unique_ptr<TStreamableObject> LoadShort(TObjectStream& stream) const;
  std::unique_ptr<TStreamableObject> LoadWide(TObjectStream& stream) const;
  std::unique_ptr<TStreamableObject> LoadXml(TXmlDocument& reader) const;
  std::unique_ptr<TStreamableObject> New() const;

 private:
  [[noreturn]] void ThrowAbstract() const;
};

// Minimal COM-style interface identity and query, for objects that hand out interfaces.
struct TGUID {
  uint32_t D1 = 0;
  uint16_t D2 = 0, D3 = 0;
  uint8_t D4[8] = {};
  friend bool operator==(const TGUID&, const TGUID&) = default;
};
constexpr int32_t S_OK = 0;
constexpr int32_t E_NOINTERFACE = static_cast<int32_t>(0x80004002u);

class IInterface {
 public:
  virtual ~IInterface() = default;
  virtual int32_t QueryInterface(const TGUID& iid, void*& obj) = 0;
};

// Root of persisted objects (a persistent of the platform, so that Assign and DefineProperties
// reach it too). Load operations are called on a fresh instance by the object stream
// (TStreamClass::Load and friends) and must read exactly what the matching Store wrote; an override
// calls the inherited operation first.
class TStreamableObject : public TPersistent {
 public:
  using inherited = TPersistent;
  static const TMetaClass& StaticClass();
  const TMetaClass& ClassType() const override { return StaticClass(); }
  static const TStreamClass& StaticStreamClass();
  virtual const TStreamClass& StreamClass() const { return StaticStreamClass(); }

  TStreamableObject() = default;

  // When set, interface queries are delegated to it; not owned.
  IInterface* OwnerInterface = nullptr;

  virtual int32_t QueryInterface(const TGUID& iid, void*& obj);
  // Base added to the class code by the wide form.
  virtual int32_t GetCodeBase();
  virtual void Load(TObjectStream& stream);
  virtual void LoadXml(TXmlDocument& reader);
  virtual void LoadShort(TObjectStream& stream);
  virtual void LoadWide(TObjectStream& stream);
  virtual void Store(TObjectStream& stream);
  virtual void StoreXml(TXmlDocument& writer);
  virtual void StoreShort(TObjectStream& stream);
  // Readable listing: the class code and ";" (plain collections write no code); raises ERangeError
  // for a negative code.
  virtual void WriteText(TTextWriter& writer);
  virtual void StoreWide(TObjectStream& stream);
  virtual void RemoveEmptyItems();
  virtual void TrimEmptyTail();
  virtual bool IsEmpty();
  virtual TStreamableObject* UpdateAll();
  virtual void Cleanup();
  // Copies this object into dest. A nil dest becomes a new object of this class (owned by the
  // caller) when the class adds data (CreateCopy), and stays nil otherwise. A dest that is not of
  // this class or a descendant raises EObjectStream "Class mismatch." and is left unchanged.
  void CopyTo(TStreamableObject*& dest);
  virtual String GetStreamName();
  static int32_t GetRegistrationCode() { return StaticStreamClass().RegistrationCode; }
  virtual int32_t GetRegCode();
  int32_t GetShortCode() const { return StreamClass().ShortCode; }

 protected:
  // A new object of the same class and construction parameters, for CopyTo with a nil
  // destination; nullptr for classes that add no data.
  virtual std::unique_ptr<TStreamableObject> CreateCopy();
  // Copies the class's own data into dest (already checked to be of this class); an override
  // calls the inherited one first.
  virtual void CopyDataTo(TStreamableObject& dest);
};

// Every streamed object goes through these: inline.
inline std::unique_ptr<TStreamableObject> TStreamClass::New() const {
  if (!CanCreate()) ThrowAbstract();
  return std::unique_ptr<TStreamableObject>(static_cast<TStreamableObject*>(Create()));
}

inline std::unique_ptr<TStreamableObject> TStreamClass::Load(TObjectStream& stream) const {
  auto obj = New();
  obj->Load(stream);
  return obj;
}

// The object as a T when it is one (by its metaclass: cheaper than dynamic_cast on the hot paths
// of collections), else nil. T must declare its own metaclass (KV_CLASS or KV_STREAMABLE).
template <class T>
T* ObjectAs(TObject* object) {
  return object && object->InheritsFrom(T::StaticClass()) ? static_cast<T*>(object) : nullptr;
}

[[noreturn]] void ThrowCopyClassMismatch();

// Copy of an object as a new object of its class (nullptr for classes that add no data). A class
// that does not create copies of its own class makes the copy fail with EObjectStream.
template <class T>
std::unique_ptr<T> CloneObject(T& source) {
  TStreamableObject* dest = nullptr;
  source.CopyTo(dest);
  std::unique_ptr<TStreamableObject> copy(dest);
  if (copy && !dynamic_cast<T*>(copy.get())) ThrowCopyClassMismatch();
  return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

}  // namespace kv

// Declares a streamable class in its body: its metaclass and its class reference.
#define KV_STREAMABLE(Cls, Base)                                               \
  KV_CLASS(Cls, Base)                                                          \
 public:                                                                       \
  static const ::kv::TStreamClass& StaticStreamClass();                        \
  const ::kv::TStreamClass& StreamClass() const override { return Cls::StaticStreamClass(); } \
  static int32_t GetRegistrationCode() { return StaticStreamClass().RegistrationCode; } \
                                                                               \
 private:

// In one source file: the class reference with explicit codes, registered by name and, when
// forStreams, in the object stream's class registry at start-up; opens the published block.
#define KV_REGISTER_STREAMABLE_EX(Cls, Code, ShortCode, ForStreams)                              \
  KV_DECLARATION_BLOCK(Cls)                                                                       \
  const ::kv::TStreamClass& Cls::StaticStreamClass() {                                            \
    static const ::kv::TStreamClass cls(u"" #Cls, &Cls::inherited::StaticClass(),               \
                                        ::kv::detail::CreateProcOf<Cls>(), KV_PUBLISH_PROC(Cls),  \
                                        Code, ShortCode, ForStreams);                             \
    return cls;                                                                                   \
  }                                                                                               \
  const ::kv::TMetaClass& Cls::StaticClass() { return Cls::StaticStreamClass(); }                 \
  KV_ENTER_CLASS(Cls)                                                                             \
  KV_OPEN_BLOCK(Cls)

// A streamable class with its own registration code (its short code is the same), found by the
// object stream under that code.
#define KV_REGISTER_STREAMABLE_CODE(Cls, Code) KV_REGISTER_STREAMABLE_EX(Cls, Code, Code, true)

// A streamable class that writes itself under the codes of its base.
#define KV_REGISTER_STREAMABLE(Cls)                                                               \
  KV_REGISTER_STREAMABLE_EX(Cls, Cls::inherited::StaticStreamClass().RegistrationCode,           \
                            Cls::inherited::StaticStreamClass().ShortCode, false)
