// Checks arbitrary text as a resource and holds the checker and the normal form to the loader:
//  - checking never fails, whatever the text;
//  - a text the loader takes into a TCheckRoot checks clean, except for references into modules
//    that are not there (the loader leaves those waiting for the module);
//  - the normal form of a text that parses is its own normal form, and when the text loads, its
//    normal form loads too and holds the same values.
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/classes/Strings.h"
#include "platform/io/Stream.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/Reader.h"
#include "platform/resources/ResourceCheck.h"
#include "platform/resources/ResourceError.h"
#include "platform/resources/Writer.h"

#include <cstdint>
#include <memory>

namespace kv {
namespace {

const TEnumInfo KindInfo(u"TCheckKind", {u"ckA", u"ckB", u"ckC"});
const TIdentMap ColorIdents{{0, u"clBlack"}, {255, u"clRed"}};

class TCheckSub : public TPersistent {
  KV_CLASS(TCheckSub, TPersistent)
 public:
  String Name;
  int32_t Color = 0;
};
KV_REGISTER(TCheckSub) {
  P.String(u"Name", &TCheckSub::Name).Default(u"");
  P.Integer(u"Color", &TCheckSub::Color).Default(0).Idents(ColorIdents);
}

class TCheckPart;

class TCheckItem : public TCollectionItem {
  KV_CLASS(TCheckItem, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  int32_t Number = 0;
  TCheckPart* Ref = nullptr;
};
KV_REGISTER(TCheckItem) {
  P.Integer(u"Number", &TCheckItem::Number).Default(0);
  P.Component(u"Ref", &TCheckItem::Ref);
}

class TCheckPart : public TComponent {
  KV_CLASS(TCheckPart, TComponent)
 public:
  explicit TCheckPart(TComponent* owner)
      : TComponent(owner),
        FSub(std::make_unique<TCheckSub>()),
        FLines(std::make_unique<TStringList>()),
        FItems(std::make_unique<TOwnedCollection>(this, CollectionItemClassOf<TCheckItem>())) {}

  String Caption;
  int64_t Big = 0;
  double Ratio = 0;
  bool On = false;
  int Kind = 0;
  uint32_t Kinds = 0;
  std::function<void(TObject*)> OnEvent;
  std::vector<uint8_t> Blob;
  int64_t Skipped = 0;  // values of List, counted and dropped

  TCheckSub* Sub() const { return FSub.get(); }
  TStringList* Lines() const { return FLines.get(); }
  TOwnedCollection* Items() const { return FItems.get(); }
  TCheckPart* Ref() const { return FRef; }
  void SetRef(TCheckPart* value) {
    if (FRef) FRef->RemoveFreeNotification(this);
    FRef = value;
    if (value) value->FreeNotification(this);
  }
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FRef) FRef = nullptr;
  }
  void DefineProperties(TFiler& filer) override {
    filer.DefineProperty(
        u"List", [this](TReader& r) { r.SkipValue(), ++Skipped; },
        [this](TWriter& w) { w.WriteInteger(Skipped); }, Skipped != 0);
    filer.DefineBinaryProperty(
        u"Blob",
        [this](TStream& s) {
          Blob.resize(static_cast<size_t>(s.Size()));
          s.ReadBuffer(Blob.data(), static_cast<int64_t>(Blob.size()));
        },
        [this](TStream& s) { s.WriteBuffer(Blob.data(), static_cast<int64_t>(Blob.size())); }, !Blob.empty());
  }

 private:
  std::unique_ptr<TCheckSub> FSub;
  std::unique_ptr<TStringList> FLines;
  std::unique_ptr<TOwnedCollection> FItems;
  TCheckPart* FRef = nullptr;
};
KV_REGISTER(TCheckPart) {
  P.String(u"Caption", &TCheckPart::Caption).Default(u"");
  P.Int64(u"Big", &TCheckPart::Big).Default(0);
  P.Float(u"Ratio", &TCheckPart::Ratio).Default(0);
  P.Boolean(u"On", &TCheckPart::On).Default(false);
  P.Enum(u"Kind", KindInfo, &TCheckPart::Kind).Default(0);
  P.Set(u"Kinds", KindInfo, &TCheckPart::Kinds).Default(0);
  P.Object(u"Sub", &TCheckPart::Sub);
  P.Object(u"Lines", &TCheckPart::Lines);
  P.Object(u"Items", &TCheckPart::Items);
  P.Component(u"Ref", &TCheckPart::Ref, &TCheckPart::SetRef);
  P.Event(u"OnEvent", &TCheckPart::OnEvent);
}

class TCheckRoot : public TComponent {
  KV_CLASS(TCheckRoot, TComponent)
 public:
  explicit TCheckRoot(TComponent* owner = nullptr) : TComponent(owner) {
    RegisterHandler(u"Changed", std::function<void(TObject*)>([](TObject*) {}));
  }
};
KV_REGISTER(TCheckRoot) {}

// The values a text loads to, as the writer gives them back; empty when it does not load.
String LoadAndWrite(const String& text) {
  TCheckRoot root;
  try {
    ReadComponentResource(root, text, u"fuzz");
    return WriteComponentResource(root);
  } catch (const Exception&) {
    return String();
  }
}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  const String text = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<TResDiagnostic> found = CheckResources({{u"fuzz", text}});
  String normal;
  try {
    normal = NormalResourceText(text, u"fuzz");
  } catch (const EResourceError&) {
    return 0;  // does not parse: the checker said so, and there is nothing more to hold it to
  }
  if (NormalResourceText(normal, u"normal") != normal) __builtin_trap();
  const String loaded = LoadAndWrite(text);
  // The loader takes a resource of an ancestor class too (object X: TComponent), which the checker,
  // knowing only classes registered by name, cannot; hold it to texts that name the root's class.
  if (loaded.empty() || !EndsWith(normal.substr(0, normal.find(u'\n')), u"TCheckRoot")) return 0;
  for (const TResDiagnostic& d : found)
    if (d.Message.find(u"among the resources checked") == String::npos) __builtin_trap();
  if (LoadAndWrite(normal) != loaded) __builtin_trap();
  return 0;
}
