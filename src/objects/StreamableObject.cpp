/*
 * Implements the root streamable class and the class reference behind it. TStreamClass builds new
 * instances through New, which raises for abstract classes, and each Load constructor hands the
 * new object to its own reader. The root's own operations read and write nothing, report an empty
 * object, and delegate interface queries to OwnerInterface. CopyTo creates a destination when
 * needed, checks its class, copies the data, and only then hands the new object to the caller.
 */
#include "objects/StreamableObject.h"

#include "objects/ObjectErrors.h"
#include "objects/TextWriter.h"
#include "platform/rtl/Exception.h"

namespace kv {

TStreamClass::TStreamClass(const char16_t* name, const TMetaClass* parent, TCreateProc create, TPublishProc publish,
                           int32_t registrationCode, int32_t shortCode, bool forStreams)
    : TMetaClass(name, parent, create, publish),
      RegistrationCode(registrationCode),
      ShortCode(shortCode),
      ForStreams(forStreams) {}

// A function-local static, built on first call; the root has codes 0 and is not entered in the
// stream registry.
const TStreamClass& TStreamableObject::StaticStreamClass() {
  static const TStreamClass cls(u"TStreamableObject", &TPersistent::StaticClass(),
                                detail::CreateProcOf<TStreamableObject>(), nullptr, 0, 0, false);
  return cls;
}

const TMetaClass& TStreamableObject::StaticClass() { return StaticStreamClass(); }

[[maybe_unused]] static const bool kvRegistered_TStreamableObject = RegisterClass(TStreamableObject::StaticClass());

void TStreamClass::ThrowAbstract() const {
  throw EObjectStream(u"Class " + ClassName() + u" is abstract and cannot be created.");
}

// If the reader throws, the unique_ptr frees the partly read object.
std::unique_ptr<TStreamableObject> TStreamClass::LoadShort(TObjectStream& stream) const {
  auto obj = New();
  obj->LoadShort(stream);
  return obj;
}

std::unique_ptr<TStreamableObject> TStreamClass::LoadWide(TObjectStream& stream) const {
  auto obj = New();
  obj->LoadWide(stream);
  return obj;
}

std::unique_ptr<TStreamableObject> TStreamClass::LoadXml(TXmlDocument& reader) const {
  auto obj = New();
  obj->LoadXml(reader);
  return obj;
}

// Without an owner the answer is E_NOINTERFACE with obj nil.
int32_t TStreamableObject::QueryInterface(const TGUID& iid, void*& obj) {
  if (OwnerInterface) return OwnerInterface->QueryInterface(iid, obj);
  obj = nullptr;
  return E_NOINTERFACE;
}

int32_t TStreamableObject::GetCodeBase() { return INT32_MIN; }
void TStreamableObject::Load(TObjectStream&) {}
void TStreamableObject::LoadXml(TXmlDocument&) {}
void TStreamableObject::LoadShort(TObjectStream&) {}
void TStreamableObject::LoadWide(TObjectStream&) {}
void TStreamableObject::Store(TObjectStream&) {}
void TStreamableObject::StoreXml(TXmlDocument&) {}
void TStreamableObject::StoreShort(TObjectStream&) {}
void TStreamableObject::StoreWide(TObjectStream&) {}
void TStreamableObject::RemoveEmptyItems() {}
void TStreamableObject::TrimEmptyTail() {}
bool TStreamableObject::IsEmpty() { return true; }
TStreamableObject* TStreamableObject::UpdateAll() { return this; }
void TStreamableObject::Cleanup() {}
String TStreamableObject::GetStreamName() { return ClassName(); }
// Goes through the virtual StreamClass, so it gives the code of the object's actual class, unlike
// the static GetRegistrationCode.
int32_t TStreamableObject::GetRegCode() { return StreamClass().RegistrationCode; }

void TStreamableObject::WriteText(TTextWriter& writer) {
  const int32_t code = StreamClass().RegistrationCode;
  // Checked before the cast to unsigned, which would write -1 as 4294967295.
  if (code < 0) throw ERangeError(u"Negative registration code " + IntToStr(code) + u" of " + ClassName());
  if (code == 150) return;  // plain collections are listed without their code
  writer.WriteUInt(static_cast<uint32_t>(code));
  writer.WriteChar(u';');
}

void ThrowCopyClassMismatch() { throw EObjectStream(u"Class mismatch."); }

void TStreamableObject::CopyTo(TStreamableObject*& dest) {
  if (dest == this) return;
  std::unique_ptr<TStreamableObject> created;
  // A nil CreateCopy means the class adds no data: dest stays nil.
  if (!dest) {
    created = CreateCopy();
    if (!created) return;
  }
  TStreamableObject& target = created ? *created : *dest;
  if (!target.InheritsFrom(ClassType())) ThrowCopyClassMismatch();
  CopyDataTo(target);
  // Reached only after CopyDataTo succeeds; if it throws, the new object is freed and dest stays
  // nil.
  if (created) dest = created.release();
}

std::unique_ptr<TStreamableObject> TStreamableObject::CreateCopy() { return nullptr; }
void TStreamableObject::CopyDataTo(TStreamableObject&) {}

}  // namespace kv
