// Every declared class, checked the same way: a fresh instance reads back its declared defaults,
// a component survives being written as a resource and loaded again (fresh, and with every
// scalar property moved off its default), and a streamable class registered for streams survives
// a round trip in each stream form. New classes are covered as soon as they are declared.
#include "objects/ObjectErrors.h"
#include "objects/ObjectStream.h"
#include "objects/StreamRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/io/Stream.h"
#include "platform/resources/ComponentResource.h"
#include "platform/xml/XmlDocument.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace kv {
namespace {

// Converts framework text to UTF-8 so gtest can print it in failure messages.
std::string U8(StringView s) { return StringToUtf8(s); }


// Makes an instance with no owner; the returned pointer owns it and destroys it at scope end.
std::unique_ptr<TObject> NewInstance(const TMetaClass& cls) { return std::unique_ptr<TObject>(cls.Create(nullptr)); }

// The classes a fresh instance can be made of (owners given as none).
std::vector<const TMetaClass*> CreatableClasses() {
  // Runs before RegisteredClasses is read, so whatever it registers is in the list too.
  test::RegisterTestClasses();
  std::vector<const TMetaClass*> result;
  for (const TMetaClass* cls : RegisteredClasses())
    if (cls->CanCreate()) result.push_back(cls);
  return result;
}

// "Name=value" of every scalar published property, owned objects' properties by dotted path.
void Describe(const TPersistent& object, const String& prefix, const TComponent* root, String& out, int depth = 0) {
  // Nesting deeper than four owned objects is not described, which also stops a chain of objects
  // that refer back to each other from recursing without end.
  if (depth > 4) return;
  for (const TPropInfo* p : GetPropList(object).Properties()) {
    if (p->Kind() == TPropKind::Object) {
      // An object property that holds no object adds no line; one that does adds its own
      // properties under "Name.".
      if (const TPersistent* sub = p->GetObject(object)) Describe(*sub, prefix + p->Name() + u".", root, out, depth + 1);
      continue;
    }
    // The root is passed so that references to other components are written relative to it.
    out += prefix + p->Name() + u"=" + PropValueToText(*p, object, root) + u"\n";
  }
}

// The component is its own root, so every reference is described against it.
String DescribeComponent(TComponent& c) {
  String out;
  Describe(c, u"", &c, out);
  return out;
}

// Sets a value other than the current one; false when the property refuses it.
bool MoveOffDefault(const TPropInfo& p, TPersistent& object) {
  // A read-only property counts as a refusal, like the default case and a thrown exception.
  if (p.IsReadOnly()) return false;
  try {
    switch (p.Kind()) {
      case TPropKind::Integer:
      case TPropKind::Int64:
        // 7 unless the value is already 7, then 8, so the value always changes: 0 becomes 7, 7
        // becomes 8.
        p.SetOrd(object, p.GetOrd(object) == 7 ? 8 : 7);
        return true;
      case TPropKind::Boolean:
        p.SetOrd(object, p.GetOrd(object) ? 0 : 1);
        return true;
      case TPropKind::Enumeration: {
        const TEnumInfo& e = *p.EnumType();
        // An enumeration with a single value has nothing else to move to.
        if (e.MinValue() == e.MaxValue()) return false;
        // The lowest value unless it is already set, then the next one: with 0..3, a current 2
        // becomes 0 and a current 0 becomes 1.
        p.SetOrd(object, p.GetOrd(object) == e.MinValue() ? e.MinValue() + 1 : e.MinValue());
        return true;
      }
      case TPropKind::Set:
        // Toggles the bit of the lowest element of the set, so it is added when absent and removed
        // when present.
        p.SetOrd(object, p.GetOrd(object) ^ (int64_t(1) << p.EnumType()->MinValue()));
        return true;
      case TPropKind::Float:
        p.SetFloat(object, p.GetFloat(object) + 0.5);
        return true;
      case TPropKind::String:
        p.SetStr(object, p.GetStr(object) + u"x");
        return true;
      default:
        return false;
    }
  } catch (const Exception&) {
    return false;
  }
}

// The message after << is built only when the check fails, so front() is reached only when the
// list of conflicts is not empty.
TEST(Conformance, ClassNamesAreUnique) { EXPECT_TRUE(ClassNameConflicts().empty()) << U8(ClassNameConflicts().front()); }

TEST(Conformance, FreshInstancesReadBackTheirDeclaredDefaults) {
  int checked = 0;
  for (const TMetaClass* cls : CreatableClasses()) {
    auto object = NewInstance(*cls);
    // Instances that are not TPersistent have no published properties to check.
    auto* persistent = dynamic_cast<TPersistent*>(object.get());
    if (!persistent) continue;
    for (const TPropInfo* p : GetPropList(*persistent).Properties()) {
      if (!p->HasDefault()) continue;
      ++checked;
      EXPECT_TRUE(p->IsDefault(*persistent))
          << U8(cls->ClassName()) << "." << U8(p->Name()) << " declares a default the constructor does not give; it is "
          << U8(PropValueToText(*p, *persistent, nullptr));
    }
  }
  // Guards against a pass that checks nothing because no class or no default was found.
  EXPECT_GT(checked, 10);
}

TEST(Conformance, ComponentsSurviveAResourceRoundTrip) {
  int checked = 0;
  for (const TMetaClass* cls : CreatableClasses()) {
    if (!cls->InheritsFrom(TComponent::StaticClass())) continue;
    // Each component is written twice: first as constructed, then with every property that takes a
    // new value moved off its default.
    for (bool moved : {false, true}) {
      std::unique_ptr<TComponent> original(CreateComponent(*cls, nullptr));
      // The root gets a name before it is written.
      original->SetName(u"Root");
      if (moved)
        for (const TPropInfo* p : GetPropList(*original).Properties()) MoveOffDefault(*p, *original);
      const String text = WriteComponentResource(*original);
      std::unique_ptr<TComponent> loaded(CreateComponent(*cls, nullptr));
      try {
        ReadComponentResource(*loaded, text, u"conformance");
      } catch (const Exception& e) {
        ADD_FAILURE() << U8(cls->ClassName()) << ": " << U8(e.Message()) << "\n" << U8(text);
        // A failed load is reported once, with the resource text, and is neither compared nor
        // counted.
        continue;
      }
      // The loaded copy must describe itself exactly as the original does, owned objects included.
      EXPECT_EQ(DescribeComponent(*loaded), DescribeComponent(*original)) << U8(cls->ClassName()) << "\n" << U8(text);
      // Writing the loaded copy again must give the very same text, so nothing changes across
      // repeated round trips.
      EXPECT_EQ(WriteComponentResource(*loaded), text) << U8(cls->ClassName());
      ++checked;
    }
  }
  EXPECT_GT(checked, 4);
}

using TWriteForm = std::function<void(TObjectStream&, TStreamableObject&)>;
using TReadForm = std::function<std::unique_ptr<TStreamableObject>(TObjectStream&)>;

std::vector<uint8_t> Write(const TWriteForm& put, TStreamableObject& object) {
  TMemoryStream memory;
  {
    TObjectStream s(&memory, false);
    put(s, object);
    s.Flush();
  }
  return memory.Bytes();
}

std::unique_ptr<TStreamableObject> Read(const TReadForm& get, const std::vector<uint8_t>& bytes) {
  // The read-only stream reads the caller's vector directly, so bytes must outlive it.
  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream s(&memory, false);
  return get(s);
}

TEST(Conformance, StreamableClassesSurviveEachStreamForm) {
  struct Form {
    const char* Name;
    TWriteForm Put;
    TReadForm Get;
  } forms[] = {
      {"binary", [](TObjectStream& s, TStreamableObject& o) { s.PutObject(o); }, [](TObjectStream& s) { return s.GetObject(); }},
      {"short", [](TObjectStream& s, TStreamableObject& o) { s.PutItemShort(o); },
       [](TObjectStream& s) { return s.GetItemShort(); }},
      {"wide", [](TObjectStream& s, TStreamableObject& o) { s.PutItemWide(o); },
       [](TObjectStream& s) { return s.GetItemWide(); }},
  };
  int checked = 0;
  for (const TMetaClass* cls : CreatableClasses()) {
    auto* sc = dynamic_cast<const TStreamClass*>(cls);
    TStreamRec* rec = nullptr;
    // Skipped: classes that are not stream classes, are not marked for streams, are not found
    // under their registration code, or whose code is registered to another class.
    if (!sc || !sc->ForStreams || !FindStreamRec(sc->RegistrationCode, rec) || rec->StreamClass != sc) continue;
    auto original = sc->New();
    // A class may refuse to store an instance that lacks what it links to (an object link
    // without its object); it says so with EObjectStream, and there is nothing to read back.
    try {
      // A trial write in the binary form; a class that refuses its fresh instance is printed and
      // skipped rather than failed.
      Write(forms[0].Put, *original);
    } catch (const EObjectStream& e) {
      std::printf("%s: a fresh instance is not stored (%s)\n", U8(cls->ClassName()).c_str(), U8(e.Message()).c_str());
      continue;
    }
    for (const Form& f : forms) {
      const auto bytes = Write(f.Put, *original);
      auto back = Read(f.Get, bytes);
      ASSERT_NE(back, nullptr) << U8(cls->ClassName()) << " " << f.Name;
      // The object read back must be of exactly the class written, not a base or a derived class.
      EXPECT_EQ(&back->ClassType(), cls) << f.Name;
      // Re-writing what was read must reproduce the bytes exactly, in each of the three forms.
      EXPECT_EQ(Write(f.Put, *back), bytes) << U8(cls->ClassName()) << " " << f.Name;
    }
    TXmlDocument doc;
    PutItemXml(doc, *original);
    TXmlDocument again;
    again.LoadFromString(doc.SaveToString());
    // GetItemXml reads from Current, here pointed at the first element under the root.
    again.Current = again.Root().FirstChild();
    auto back = GetItemXml(again);
    ASSERT_NE(back, nullptr) << U8(cls->ClassName()) << " xml";
    TXmlDocument rewritten;
    PutItemXml(rewritten, *back);
    // The XML text of the rewritten copy is compared with the first text.
    EXPECT_EQ(rewritten.SaveToString(), doc.SaveToString()) << U8(cls->ClassName()) << " xml";
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace kv
