// Resource values into published properties, and the value cursor of defined properties.
#include "platform/classes/Component.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/io/Stream.h"
#include "platform/resources/Reader.h"
#include "platform/resources/References.h"
#include "platform/resources/ResourceError.h"

#include <limits>

namespace kv {

namespace {


}  // namespace

// Each property kind accepts only certain resource value kinds. The value is converted and stored
// through the property's setter. Any mismatch raises through Fail at the value's own position.
// Because Fail never returns, the setter call after each check runs only for an accepted value.
void TResourceReader::ReadValue(TPersistent& instance, const TPropInfo& info, const TResValue& value) {
  auto wrong = [&](const String& expected) {
    Fail(value.Pos, expected + u" expected for " + info.Name() + u" but " + DescribeValue(value) + u" found");
  };
  switch (info.Kind()) {
    case TPropKind::Integer: {
      int32_t ident;
      if (value.Kind == TResValueKind::Integer) {
        // The tree holds integers as 64 bits, so a value such as 3000000000 is rejected here
        // rather than truncated by SetOrd.
        if (!FitsInt32(value.Int)) Fail(value.Pos, u"integer out of range for " + info.Name());
        info.SetOrd(instance, value.Int);
      } else if (value.Kind == TResValueKind::Ident && info.Idents() && info.Idents()->IdentToInt(value.Text, ident)) {
        info.SetOrd(instance, ident);
      } else {
        wrong(u"integer");
      }
      return;
    }
    case TPropKind::Int64:
      if (value.Kind != TResValueKind::Integer) wrong(u"integer");
      // Int64 properties take any integer the tree holds, with no range check.
      info.SetOrd(instance, value.Int);
      return;
    case TPropKind::Float:
      // A whole number is widened, so 3 stores 3.0; a float property needs no decimal point in the
      // resource.
      if (value.Kind == TResValueKind::Integer)
        info.SetFloat(instance, static_cast<double>(value.Int));
      else if (value.Kind == TResValueKind::Float)
        info.SetFloat(instance, value.Float);
      else
        wrong(u"number");
      return;
    case TPropKind::String:
      if (value.Kind != TResValueKind::String) wrong(u"string");
      info.SetStr(instance, value.Text);
      return;
    case TPropKind::Boolean:
      if (!IsIdent(value, u"True") && !IsIdent(value, u"False")) wrong(u"True or False");
      // Only the identifiers True and False pass the check above, so this stores 1 or 0.
      info.SetOrd(instance, IsIdent(value, u"True") ? 1 : 0);
      return;
    case TPropKind::Enumeration: {
      if (value.Kind != TResValueKind::Ident) wrong(info.EnumType()->TypeName() + u" value");
      const int v = info.EnumType()->ValueOf(value.Text);
      // ValueOf gives a negative result for a name that is not in the enumeration.
      if (v < 0) Fail(value.Pos, value.Text + u" is not a " + info.EnumType()->TypeName() + u" value");
      info.SetOrd(instance, v);
      return;
    }
    case TPropKind::Set: {
      if (value.Kind != TResValueKind::Set) wrong(u"set");
      uint64_t mask = 0;
      for (const TResValue& item : value.Items) {
        const int v = info.EnumType()->ValueOf(item.Text);
        // Each item sets the bit of its ordinal, so ordinals 0 and 3 give mask 9. A repeated item
        // sets the same bit again. Ordinals from 64 up cannot fit in the mask and are rejected.
        if (v < 0 || v >= 64) Fail(item.Pos, item.Text + u" is not a " + info.EnumType()->TypeName() + u" value");
        mask |= uint64_t(1) << v;
      }
      info.SetOrd(instance, static_cast<int64_t>(mask));
      return;
    }
    case TPropKind::Component:
      if (value.Kind != TResValueKind::Ident) wrong(u"component name");
      ReadReference(instance, info, value);
      return;
    case TPropKind::Event: {
      if (value.Kind != TResValueKind::Ident) wrong(u"handler name");
      // nil clears the event: an empty handler with an empty name.
      if (IsIdent(value, u"nil")) {
        info.SetEvent(instance, THandler(), String());
        return;
      }
      // Handlers are looked up on the root only, whichever component owns the event.
      const THandler* handler = FRoot->FindHandler(value.Text);
      if (!handler) Fail(value.Pos, FRoot->ClassName() + u" has no handler named " + value.Text);
      info.SetEvent(instance, *handler, value.Text);
      return;
    }
    case TPropKind::Object: {
      // An object property is never replaced from a resource. Its existing object, returned by
      // GetObject, is filled in, so it must already be assigned.
      if (value.Kind != TResValueKind::Collection)
        Fail(value.Pos, info.Name() + u" is an object: set its properties as " + info.Name() + u".Name");
      TPersistent* object = info.GetObject(instance);
      if (!object) Fail(value.Pos, info.Name() + u" is not assigned");
      ReadCollection(*object, info, value);
      return;
    }
  }
}

// Three outcomes: nil stores null, a name found now is set at once, and any other name is queued.
// A queued name is decided by ResolveLoadReferences for this FLoadId, or it waits for its module.
void TResourceReader::ReadReference(TPersistent& instance, const TPropInfo& info, const TResValue& value) {
  if (IsIdent(value, u"nil")) {
    info.SetComponent(instance, nullptr);
    return;
  }
  TComponent* found = nullptr;
  if (FindReference(FRoot, value.Text, found) == TReferenceLookup::Found) {
    info.SetComponent(instance, found);
    return;
  }
  // Declared further down, or in a module that is not loaded yet: decided at the end of the load.
  TPendingReference ref;
  ref.Instance = &instance;
  ref.Prop = &info;
  ref.LookupRoot = FRoot;
  ref.Path = value.Text;
  // One shared copy of the file name serves every waiting reference of this load. It is made on
  // first need, so a load with none allocates nothing.
  if (!FSharedFileName) FSharedFileName = std::make_shared<const String>(FFileName);
  ref.FileName = FSharedFileName;
  ref.Pos = value.Pos;
  ref.LoadId = FLoadId;
  AddPendingReference(std::move(ref));
}

// Only the first call whose name matches the property being read acts. It opens a base frame
// holding just that one value for readData to consume.
void TResourceReader::DefineProperty(StringView name, const TReaderProc& readData, const TWriterProc&, bool) {
  if (FDefinedFound || !FDefinedValue || !readData || !SameText(name, FDefinedName)) return;
  FDefinedFound = true;
  const TResValue& value = *FDefinedValue;
  FStack.assign(1, TFrame{&value, 1, 0, value.Pos});
  readData(*this);
  // readData must close every list it opened; a ReadListBegin without its ReadListEnd leaves two
  // frames and fails here.
  if (FStack.size() != 1) Fail(value.Pos, u"the list of " + String(FDefinedName) + u" was not read to its end");
  // The base frame's single value must have been taken, so a readData that reads nothing is an
  // error too.
  if (FStack.back().Index != 1) Fail(value.Pos, u"the value of " + String(FDefinedName) + u" was not read");
  FStack.clear();
}

// The binary variant checks only the value kind. It then hands readData a read-only stream over
// the stored bytes; how much of the stream is read is not checked.
void TResourceReader::DefineBinaryProperty(StringView name, const TStreamProc& readData, const TStreamProc&,
                                           bool) {
  if (FDefinedFound || !FDefinedValue || !readData || !SameText(name, FDefinedName)) return;
  FDefinedFound = true;
  const TResValue& value = *FDefinedValue;
  if (value.Kind != TResValueKind::Binary)
    Fail(value.Pos, u"binary data expected for " + String(FDefinedName) + u" but " + DescribeValue(value) + u" found");
  TReadOnlyMemoryStream stream(value.Bytes.data(), static_cast<int64_t>(value.Bytes.size()));
  readData(stream);
}

// Null both when no frame is open and when the innermost frame is used up; EndOfList and
// NextValue's vaNull rely on that.
const TResValue* TResourceReader::Current() const {
  if (FStack.empty()) return nullptr;
  const TFrame& f = FStack.back();
  return f.Index < f.Count ? f.Begin + f.Index : nullptr;
}

// An error points at the value about to be read. At the end of a list it points at where that list
// starts, and with no frame open at the resource itself.
void TResourceReader::Error(const String& detail) const {
  if (const TResValue* v = Current()) Fail(v->Pos, detail);
  Fail(FStack.empty() ? FResource.Pos : FStack.back().Pos, detail);
}

// An integer reports vaInt32 only when it fits in 32 bits. True, False and nil are reported as
// their own value types rather than as identifiers.
TValueType TResourceReader::NextValue() const {
  const TResValue* v = Current();
  if (!v) return vaNull;
  switch (v->Kind) {
    case TResValueKind::Integer:
      return FitsInt32(v->Int) ? vaInt32 : vaInt64;
    case TResValueKind::Float:
      return vaDouble;
    case TResValueKind::String:
      return vaString;
    case TResValueKind::Ident:
      if (IsIdent(*v, u"True")) return vaTrue;
      if (IsIdent(*v, u"False")) return vaFalse;
      if (IsIdent(*v, u"nil")) return vaNil;
      return vaIdent;
    case TResValueKind::Set:
      return vaSet;
    case TResValueKind::List:
      return vaList;
    case TResValueKind::Collection:
      return vaCollection;
    case TResValueKind::Binary:
      return vaBinary;
  }
  return vaNull;
}

// The kind is checked before the cursor moves, so the index advances only past a value of the
// requested kind.
const TResValue& TResourceReader::Take(TResValueKind kind, const char16_t* expected) {
  const TResValue* v = Current();
  if (!v) Error(String(expected) + u" expected but end of list found");
  if (v->Kind != kind) Error(String(expected) + u" expected but " + DescribeValue(*v) + u" found");
  ++FStack.back().Index;
  return *v;
}

int32_t TResourceReader::ReadInteger() {
  const TResValue* v = Current();
  // The range is checked before Take so that the error points at the offending value.
  if (v && v->Kind == TResValueKind::Integer && !FitsInt32(v->Int)) Error(u"integer out of range");
  return static_cast<int32_t>(Take(TResValueKind::Integer, u"integer").Int);
}

int64_t TResourceReader::ReadInt64() { return Take(TResValueKind::Integer, u"integer").Int; }

double TResourceReader::ReadFloat() {
  const TResValue* v = Current();
  // As in ReadValue, an integer is accepted where a number is expected.
  if (v && v->Kind == TResValueKind::Integer) return static_cast<double>(Take(TResValueKind::Integer, u"number").Int);
  return Take(TResValueKind::Float, u"number").Float;
}

String TResourceReader::ReadString() { return Take(TResValueKind::String, u"string").Text; }

bool TResourceReader::ReadBoolean() {
  const TResValue* v = Current();
  // Take alone would accept any identifier, so the two names are checked first.
  if (!v || !(IsIdent(*v, u"True") || IsIdent(*v, u"False"))) Error(u"True or False expected");
  return IsIdent(Take(TResValueKind::Ident, u"True or False"), u"True");
}

String TResourceReader::ReadIdent() { return Take(TResValueKind::Ident, u"identifier").Text; }

void TResourceReader::ReadListBegin() {
  // Take moves the outer frame past the whole list; the new frame then walks the list's items.
  const TResValue& list = Take(TResValueKind::List, u"list");
  FStack.push_back(TFrame{list.Items.data(), list.Items.size(), 0, list.Pos});
}

bool TResourceReader::EndOfList() const { return Current() == nullptr; }

void TResourceReader::ReadListEnd() {
  // The base frame is the property's value, not an opened list, so ReadListEnd needs at least one
  // frame above it.
  if (FStack.size() < 2) Error(u"no list is open");
  if (!EndOfList()) Error(u"end of list expected");
  FStack.pop_back();
}

std::vector<uint8_t> TResourceReader::ReadBinary() {
  return Take(TResValueKind::Binary, u"binary data").Bytes;
}

void TResourceReader::SkipValue() {
  if (!Current()) Error(u"value expected but end of list found");
  // A list is one entry in its frame, so this skips a whole list with all its items.
  ++FStack.back().Index;
}

}  // namespace kv
