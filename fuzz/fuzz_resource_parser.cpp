// Parses arbitrary text as a resource and loads it into a throwaway root whose components publish
// every kind of property. A text that loads must write, and what is written must load again and
// write the same text.
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/classes/Strings.h"
#include "platform/io/Stream.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/Reader.h"
#include "platform/resources/Writer.h"

#include <cstdint>
#include <memory>

namespace kv {
namespace {

// Both the enum property Kind and the set property Kinds read and write through these three names.
const TEnumInfo KindInfo(u"TFuzzKind", {u"fkA", u"fkB", u"fkC"});

class TFuzzSub : public TPersistent {
  KV_CLASS(TFuzzSub, TPersistent)
 public:
  String Name;
  int32_t Size = 0;
};
KV_REGISTER(TFuzzSub) {
  P.String(u"Name", &TFuzzSub::Name).Default(u"");
  P.Integer(u"Size", &TFuzzSub::Size);  // no default: always written
}

class TFuzzPart;

class TFuzzItem : public TCollectionItem {
  KV_CLASS(TFuzzItem, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  String Text;
  int32_t Number = 0;
  TFuzzPart* Ref = nullptr;
};
KV_REGISTER(TFuzzItem) {
  P.String(u"Text", &TFuzzItem::Text).Default(u"");
  P.Integer(u"Number", &TFuzzItem::Number).Default(0);
  P.Component(u"Ref", &TFuzzItem::Ref);
}

// Any value a defined property may hold, kept to be written back.
struct TAnyValue {
  TValueType Type = vaNull;
  int64_t Int = 0;
  double Float = 0;
  String Text;
  std::vector<uint8_t> Bytes;
  std::vector<TAnyValue> Items;
};

// Reads the value at the reader's position and appends it to out; a list recurses into its own
// Items, so nesting is kept. True, False and nil are read as identifiers into Text, so WriteAny's
// default branch writes them back the same way.
void ReadAny(TReader& r, std::vector<TAnyValue>& out) {
  TAnyValue v;
  v.Type = r.NextValue();
  switch (v.Type) {
    case vaList:
      r.ReadListBegin();
      while (!r.EndOfList()) ReadAny(r, v.Items);
      r.ReadListEnd();
      break;
    case vaInt32:
    case vaInt64:
      v.Int = r.ReadInt64();
      break;
    case vaDouble:
      v.Float = r.ReadFloat();
      break;
    case vaString:
      v.Text = r.ReadString();
      break;
    case vaIdent:
    case vaTrue:
    case vaFalse:
    case vaNil:
      v.Text = r.ReadIdent();
      break;
    case vaBinary:
      v.Bytes = r.ReadBinary();
      break;
    // Any other type is consumed so the reader stays in step with the text, but nothing is
    // appended, and out is left as it was.
    default:
      r.SkipValue();
      return;
  }
  out.push_back(std::move(v));
}

// Mirrors ReadAny. Both integer types go through one WriteInteger call with the 64-bit value, and
// every type not listed, including the identifier kinds, is written from Text.
void WriteAny(TWriter& w, const TAnyValue& v) {
  switch (v.Type) {
    case vaList:
      w.WriteListBegin();
      for (const TAnyValue& item : v.Items) WriteAny(w, item);
      w.WriteListEnd();
      break;
    case vaDouble:
      w.WriteFloat(v.Float);
      break;
    case vaString:
      w.WriteString(v.Text);
      break;
    case vaBinary:
      w.WriteBinary(v.Bytes.data(), v.Bytes.size());
      break;
    case vaInt32:
    case vaInt64:
      w.WriteInteger(v.Int);
      break;
    default:
      w.WriteIdent(v.Text);
      break;
  }
}

class TFuzzPart : public TComponent {
  KV_CLASS(TFuzzPart, TComponent)
 public:
  explicit TFuzzPart(TComponent* owner)
      : TComponent(owner),
        FSub(std::make_unique<TFuzzSub>()),
        FLines(std::make_unique<TStringList>()),
        FItems(std::make_unique<TOwnedCollection>(this, CollectionItemClassOf<TFuzzItem>())) {}
  // Detaches from its parent, then from each remaining child, last first. SetParentPart on a child
  // erases it from FChildren, which is what ends the loop, so no part keeps a pointer to this one.
  ~TFuzzPart() override {
    SetParentPart(nullptr);
    while (!FChildren.empty()) FChildren.back()->SetParentPart(nullptr);
  }

  String Caption;
  int32_t Count = 0;
  int64_t Big = 0;
  double Ratio = 0;
  bool On = false;
  int Kind = 0;
  uint32_t Kinds = 0;
  std::function<void(TObject*)> OnEvent;
  std::function<bool(int)> OnQuery;
  // Holds at most one value: the reader clears it before reading one, and the writer writes only
  // the front.
  std::vector<TAnyValue> List;
  std::vector<uint8_t> Blob;

  TFuzzSub* Sub() const { return FSub.get(); }
  TStringList* Lines() const { return FLines.get(); }
  TOwnedCollection* Items() const { return FItems.get(); }
  TFuzzPart* Ref() const { return FRef; }
  void SetRef(TFuzzPart* value) {
    if (FRef) FRef->RemoveFreeNotification(this);
    FRef = value;
    if (value) value->FreeNotification(this);
  }

  // A parent of any other class casts to nullptr, which detaches the part.
  void SetParentComponent(TComponent* value) override { SetParentPart(dynamic_cast<TFuzzPart*>(value)); }
  bool HasParent() const override { return FParent != nullptr; }
  TComponent* GetParentComponent() const override { return FParent; }
  // Reports only children owned by root, so each child is written once under its parent part.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override {
    for (TFuzzPart* c : FChildren)
      if (c->Owner() == root) proc(c);
  }
  // On removal clears every link to the component (Ref, the parent, and its entry among the
  // children), so a part freed first leaves no dangling pointer.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FRef) FRef = nullptr;
    if (component == FParent) FParent = nullptr;
    std::erase(FChildren, component);
  }
  // The last argument of each call tells the filer whether there is data: List only when it holds
  // a value, Blob only when it is non-empty.
  void DefineProperties(TFiler& filer) override {
    filer.DefineProperty(
        u"List", [this](TReader& r) { List.clear(), ReadAny(r, List); },
        [this](TWriter& w) { WriteAny(w, List.front()); }, !List.empty());
    filer.DefineBinaryProperty(
        u"Blob",
        [this](TStream& s) {
          // Sizes Blob to the whole stream before reading it in one call; an empty stream gives an
          // empty Blob.
          Blob.resize(static_cast<size_t>(s.Size()));
          s.ReadBuffer(Blob.data(), static_cast<int64_t>(Blob.size()));
        },
        [this](TStream& s) { s.WriteBuffer(Blob.data(), static_cast<int64_t>(Blob.size())); }, !Blob.empty());
  }

 private:
  // Keeps both sides in step. The old parent drops this part from its children and its free
  // notification, and the new parent gains both. Setting the same parent, or the part itself, does
  // nothing, so a part never becomes its own child.
  void SetParentPart(TFuzzPart* value) {
    if (value == FParent || value == this) return;
    if (FParent) {
      std::erase(FParent->FChildren, this);
      FParent->RemoveFreeNotification(this);
    }
    FParent = value;
    if (value) {
      value->FChildren.push_back(this);
      value->FreeNotification(this);
    }
  }

  std::unique_ptr<TFuzzSub> FSub;
  std::unique_ptr<TStringList> FLines;
  std::unique_ptr<TOwnedCollection> FItems;
  TFuzzPart* FRef = nullptr;
  // FParent and FChildren mirror each other across parts; only SetParentPart and Notification
  // change them.
  TFuzzPart* FParent = nullptr;
  std::vector<TFuzzPart*> FChildren;
};
KV_REGISTER(TFuzzPart) {
  P.String(u"Caption", &TFuzzPart::Caption).Default(u"");
  P.Integer(u"Count", &TFuzzPart::Count).Default(0);
  P.Int64(u"Big", &TFuzzPart::Big).Default(0);
  P.Float(u"Ratio", &TFuzzPart::Ratio).Default(0);
  P.Boolean(u"On", &TFuzzPart::On).Default(false);
  P.Enum(u"Kind", KindInfo, &TFuzzPart::Kind).Default(0);
  P.Set(u"Kinds", KindInfo, &TFuzzPart::Kinds).Default(0);
  P.Object(u"Sub", &TFuzzPart::Sub);
  P.Object(u"Lines", &TFuzzPart::Lines);
  P.Object(u"Items", &TFuzzPart::Items);
  P.Component(u"Ref", &TFuzzPart::Ref, &TFuzzPart::SetRef);
  P.Event(u"OnEvent", &TFuzzPart::OnEvent);
  P.Event(u"OnQuery", &TFuzzPart::OnQuery);
}

class TFuzzRoot : public TComponent {
  KV_CLASS(TFuzzRoot, TComponent)
 public:
  // Registers one handler for each event signature the parts publish: Changed has the type of
  // OnEvent, Query the type of OnQuery.
  TFuzzRoot() : TComponent(nullptr) {
    RegisterHandler(u"Changed", std::function<void(TObject*)>([](TObject*) {}));
    RegisterHandler(u"Query", std::function<bool(int)>([](int) { return true; }));
  }
};
KV_REGISTER(TFuzzRoot) {}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  String written;
  {
    // The first root lives in its own block, so it and its parts are destroyed before the second
    // load; only the written text crosses over.
    TFuzzRoot root;
    try {
      ReadComponentResourceUtf8(root, std::string_view(reinterpret_cast<const char*>(data), size), u"fuzz");
      written = WriteComponentResource(root);
    } catch (const Exception&) {
      return 0;  // a clear error is the expected answer to most inputs
    }
  }
  TFuzzRoot again;
  ReadComponentResource(again, written, u"written");  // what was written must load
  // The reloaded root must write the very same text, so one round of reading and writing reaches a
  // fixed point.
  if (WriteComponentResource(again) != written) __builtin_trap();
  return 0;
}
