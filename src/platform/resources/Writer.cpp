/*
 * Builds a TResObject tree from a component. WriteComponent fills a node's name, class and
 * properties, then recurses into the children GetChildren hands out. WriteProperties walks the
 * published properties and turns plain values into TResValues through PropertyValue. It flattens
 * owned objects into dotted paths, writes collections item by item, then runs the instance's
 * DefineProperties against this writer. FPrefix and FOut tell DefineProperty and
 * DefineBinaryProperty where their values go, and FStack gathers what a property's writer proc
 * emits.
 */
#include "platform/resources/Writer.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/io/Stream.h"
#include "platform/resources/ResourceParser.h"

#include <cmath>

namespace kv {

namespace {

TResValue MakeValue(TResValueKind kind) {
  TResValue v;
  v.Kind = kind;
  return v;
}
TResValue Ident(StringView text) {
  TResValue v = MakeValue(TResValueKind::Ident);
  v.Text = String(text);
  return v;
}
TResValue Integer(int64_t value) {
  TResValue v = MakeValue(TResValueKind::Integer);
  v.Int = value;
  return v;
}

}  // namespace

TResourceWriter::TResourceWriter(TComponent& root) : FRoot(root) {}

TResObject TResourceWriter::WriteRootComponent() {
  TResObject node;
  WriteComponent(FRoot, node, 1);
  return node;
}

void TResourceWriter::WriteComponent(TComponent& component, TResObject& node, int depth) {
  if (depth > MaxResourceDepth) throw EWriteError(u"Components nest deeper than " + IntToStr(MaxResourceDepth) + u" levels");
  // csWriting is removed afterwards, on an exception too, but only when this call set it.
  const bool wasWriting = component.FComponentState.Contains(csWriting);
  component.FComponentState.Include(csWriting);
  try {
    node.Name = component.Name();
    node.ClassName = component.ClassName();
    WriteProperties(component, String(), node.Properties, depth);
    component.GetChildren(
        [&](TComponent* child) {
          node.Children.emplace_back();
          // Each child gets its own node and one more level of depth, so the depth check stops
          // runaway nesting.
          WriteComponent(*child, node.Children.back(), depth + 1);
        },
        &FRoot);
  } catch (...) {
    if (!wasWriting) component.FComponentState.Exclude(csWriting);
    throw;
  }
  if (!wasWriting) component.FComponentState.Exclude(csWriting);
}

void TResourceWriter::WriteProperties(TPersistent& instance, const String& prefix,
                                      std::vector<TResProperty>& out, int depth) {
  if (depth > MaxResourceDepth) throw EWriteError(u"Objects nest too deep at " + prefix);
  for (const TPropInfo* info : GetPropList(instance).Properties()) {
    // Order follows the property list; properties whose stored rule refuses them are left out
    // before anything is read.
    if (!info->IsStored(instance)) continue;
    const String path = prefix + info->Name();
    // Object properties are never compared with a default: an empty one or an empty collection is
    // skipped, and any other is written through its own properties.
    if (info->Kind() == TPropKind::Object) {
      TPersistent* object = info->GetObject(instance);
      if (!object) continue;
      if (auto* collection = dynamic_cast<TCollection*>(object)) {
        if (collection->Count() == 0) continue;
        TResValue value = MakeValue(TResValueKind::Collection);
        for (int i = 0; i < collection->Count(); ++i) {
          value.CollectionItems.emplace_back();
          // Item properties start a new, unprefixed path, since they sit inside the collection
          // value.
          WriteProperties(*collection->Items(i), String(), value.CollectionItems.back().Properties, depth + 1);
        }
        out.push_back(TResProperty{path, {}, std::move(value)});
      } else {
        // Owned objects flatten into the parent's list: prefix Font. and property Style give
        // Font.Style.
        WriteProperties(*object, path + u".", out, depth + 1);
      }
      continue;
    }
    if (info->IsDefault(instance)) continue;
    out.push_back(TResProperty{path, {}, PropertyValue(instance, *info, path)});
  }
  // Saved and restored, on an exception too, so this instance's defined properties go to out under
  // prefix and the caller's target is back afterwards.
  const String savedPrefix = FPrefix;
  std::vector<TResProperty>* savedOut = FOut;
  FPrefix = prefix;
  FOut = &out;
  try {
    instance.DefineProperties(*this);
  } catch (...) {
    FPrefix = savedPrefix, FOut = savedOut;
    throw;
  }
  FPrefix = savedPrefix, FOut = savedOut;
}

TResValue TResourceWriter::PropertyValue(const TPersistent& instance, const TPropInfo& info,
                                         const String& path) {
  switch (info.Kind()) {
    case TPropKind::Integer: {
      const int64_t v = info.GetOrd(instance);
      // With an identifier map, a value that has a name is written by name, otherwise as a number.
      if (info.Idents())
        if (const String* name = info.Idents()->IntToIdent(static_cast<int32_t>(v))) return Ident(*name);
      return Integer(v);
    }
    case TPropKind::Int64:
      return Integer(info.GetOrd(instance));
    case TPropKind::Float: {
      const double v = info.GetFloat(instance);
      if (!std::isfinite(v)) throw EWriteError(u"Property " + path + u" holds a value that has no text form");
      TResValue value = MakeValue(TResValueKind::Float);
      value.Float = v;
      return value;
    }
    case TPropKind::String: {
      TResValue value = MakeValue(TResValueKind::String);
      value.Text = info.GetStr(instance);
      return value;
    }
    case TPropKind::Boolean:
      return Ident(info.GetOrd(instance) ? u"True" : u"False");
    case TPropKind::Enumeration: {
      const String& name = info.EnumType()->NameOf(info.GetOrd(instance));
      if (name.empty()) throw EWriteError(u"Property " + path + u" holds a value outside its enumeration");
      return Ident(name);
    }
    case TPropKind::Set: {
      TResValue value = MakeValue(TResValueKind::Set);
      const uint64_t mask = static_cast<uint64_t>(info.GetOrd(instance));
      const TEnumInfo& e = *info.EnumType();
      // Only ordinals from MinValue up to 63 can be set bits; a mask of 5 over an enumeration
      // starting at 0 gives the names of ordinals 0 and 2.
      for (int i = e.MinValue(); i <= e.MaxValue() && i < 64; ++i)
        if (mask & (uint64_t(1) << i)) value.Items.push_back(Ident(e.NameOf(i)));
      return value;
    }
    case TPropKind::Component: {
      // The reference text is formed relative to FRoot, and an empty text is refused.
      const String name = ReferenceText(*info.GetComponent(instance), &FRoot);
      if (name.empty()) throw EWriteError(u"Property " + path + u" refers to a component that has no name");
      return Ident(name);
    }
    case TPropKind::Event:
      return Ident(info.GetEventName(instance));
    case TPropKind::Object:
      break;
  }
  // Reached by the Object kind, which WriteProperties handles before calling here.
  throw EWriteError(u"Property " + path + u" cannot be written");
}

void TResourceWriter::DefineProperty(StringView name, const TReaderProc&, const TWriterProc& writeData,
                                     bool hasData) {
  // Nothing is written when the class reports no data, gives no writer proc, or no property list
  // is being written.
  if (!hasData || !writeData || !FOut) return;
  const String path = FPrefix + String(name);
  // FStack starts with one hidden list that collects the proc's top-level values. The proc must
  // close every list it opens and emit exactly one value, so several values need a list:
  // WriteListBegin, WriteInteger(1), WriteInteger(2), WriteListEnd stores one List of two
  // integers.
  FStack.assign(1, MakeValue(TResValueKind::List));
  writeData(*this);
  if (FStack.size() != 1) throw EWriteError(u"Property " + path + u" left a list open");
  if (FStack[0].Items.size() != 1) throw EWriteError(u"Property " + path + u" must write exactly one value");
  FOut->push_back(TResProperty{path, {}, std::move(FStack[0].Items[0])});
  FStack.clear();
}

void TResourceWriter::DefineBinaryProperty(StringView name, const TStreamProc&, const TStreamProc& writeData,
                                           bool hasData) {
  if (!hasData || !writeData || !FOut) return;
  // The proc writes into a memory stream whose bytes become the Binary value.
  TMemoryStream stream;
  writeData(stream);
  TResValue value = MakeValue(TResValueKind::Binary);
  value.Bytes = stream.Bytes();
  FOut->push_back(TResProperty{FPrefix + String(name), {}, std::move(value)});
}

void TResourceWriter::Append(TResValue value) {
  // An empty stack means no DefineProperty call is running.
  if (FStack.empty()) throw EWriteError(u"Values can be written only inside a defined property");
  FStack.back().Items.push_back(std::move(value));
}

void TResourceWriter::WriteInteger(int64_t value) { Append(Integer(value)); }

void TResourceWriter::WriteFloat(double value) {
  if (!std::isfinite(value)) throw EWriteError(u"A float that has no text form cannot be written");
  TResValue v = MakeValue(TResValueKind::Float);
  v.Float = value;
  Append(std::move(v));
}

void TResourceWriter::WriteString(StringView value) {
  TResValue v = MakeValue(TResValueKind::String);
  v.Text = String(value);
  Append(std::move(v));
}

void TResourceWriter::WriteBoolean(bool value) { Append(Ident(value ? u"True" : u"False")); }

void TResourceWriter::WriteIdent(StringView value) {
  if (!IsValidIdent(value)) throw EWriteError(u"'" + String(value) + u"' is not an identifier");
  Append(Ident(value));
}

void TResourceWriter::WriteListBegin() {
  if (FStack.empty()) throw EWriteError(u"Values can be written only inside a defined property");
  // The hidden list counts in FStack, so at most MaxResourceDepth lists nest inside it.
  if (static_cast<int>(FStack.size()) > MaxResourceDepth) throw EWriteError(u"Lists nest too deep");
  FStack.push_back(MakeValue(TResValueKind::List));
}

void TResourceWriter::WriteListEnd() {
  // Fewer than two entries means only the hidden list is open, and WriteListEnd may not close it.
  if (FStack.size() < 2) throw EWriteError(u"No list is open");
  TResValue list = std::move(FStack.back());
  FStack.pop_back();
  Append(std::move(list));
}

void TResourceWriter::WriteBinary(const void* data, size_t size) {
  TResValue v = MakeValue(TResValueKind::Binary);
  const auto* bytes = static_cast<const uint8_t*>(data);
  v.Bytes.assign(bytes, bytes + size);
  Append(std::move(v));
}

}  // namespace kv
