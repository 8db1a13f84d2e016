/*
 * Registers the published properties of the test classes and implements what needs code:
 * assignment, the list and binary defined properties, child acceptance and logging in Loaded. Each
 * Loaded override here calls its base first and then appends the component's name to one shared
 * log, so tests can see the order in which loading finishes components. The module's constructor
 * registers named handlers that resources can name, and each handler records its call in Calls.
 */
#include "support/TestComponents.h"

#include "platform/classes/Filer.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/io/Stream.h"
#include "platform/resources/Reader.h"
#include "platform/resources/Writer.h"

#include <algorithm>

namespace kv::test {

// The module publishes no properties of its own.
KV_REGISTER(TTestModule) {}

namespace {
// Names for the Color values 0, 255 and 0x1FFFFFFF, given to the Color property below.
const TIdentMap ColorIdents{{0, u"clBlack"}, {255, u"clRed"}, {0x1FFFFFFF, u"clDefault"}};
}  // namespace

std::vector<String>& LoadedLog() {
  // One log shared by every Loaded override; it only grows until a test clears it.
  static std::vector<String> log;
  return log;
}

KV_UNIT_CLASSES(RegisterTestClasses, TTestFont, TTestColumn, TTestRecord, TTestLookUp, TTestField, TTestOtherField,
                TTestModule)

KV_REGISTER(TTestFont) {
  // These defaults equal the member initializers in the header, and they must stay that way.
  P.String(u"Name", &TTestFont::Name).Default(u"Tahoma");
  P.Integer(u"Size", &TTestFont::Size).Default(8);
  P.Integer(u"Color", &TTestFont::Color).Default(0).Idents(ColorIdents);
  P.Set(u"Style", &TTestFont::Style).Default(TTestStyles{});
}

void TTestFont::Assign(const TPersistent* source) {
  // Copies member by member only from another TTestFont; any other source goes to the base Assign.
  if (auto* f = dynamic_cast<const TTestFont*>(source)) {
    Name = f->Name, Size = f->Size, Color = f->Color, Style = f->Style;
    return;
  }
  TPersistent::Assign(source);
}

KV_REGISTER(TTestColumn) {
  P.String(u"Caption", &TTestColumn::Caption).Default(u"");
  P.Integer(u"Width", &TTestColumn::Width).Default(64);
  P.Component(u"Field", &TTestColumn::Field);
}

void TTestColumn::Assign(const TPersistent* source) {
  if (auto* c = dynamic_cast<const TTestColumn*>(source)) {
    // Field takes the component that the source column refers to, through Get().
    Caption = c->Caption, Width = c->Width, Field = c->Field.Get();
    return;
  }
  TCollectionItem::Assign(source);
}

KV_REGISTER(TTestRecord) { P.String(u"Caption", &TTestRecord::Caption).Default(u""); }

std::vector<TTestField*> TTestRecord::Fields() const {
  std::vector<TTestField*> fields;
  // The static_cast relies on AcceptsChild admitting only TTestField children.
  for (TComponent* c : ChildComponents()) fields.push_back(static_cast<TTestField*>(c));
  return fields;
}

bool TTestRecord::AcceptsChild(const TComponent* child) const { return child->Is<TTestField>(); }

void TTestRecord::Loaded() {
  TComponent::Loaded();
  LoadedLog().push_back(Name());
}

// Items is written only when it is not empty.
KV_REGISTER(TTestLookUp) { P.List(u"Items", &TTestLookUp::ReadItems, &TTestLookUp::WriteItems, [](const TTestLookUp& l) { return !l.Items.empty(); });
}

void TTestLookUp::ReadItems(TReader& r) {
  // Clears first, so a load replaces any items already present rather than adding to them.
  Items.clear();
  r.ReadListBegin();
  // Each item is read as caption, id and flag, in the same order that WriteItems writes them.
  while (!r.EndOfList()) {
    TItem item;
    item.Caption = r.ReadString();
    item.Id = r.ReadInteger();
    item.Enabled = r.ReadBoolean();
    Items.push_back(item);
  }
  r.ReadListEnd();
}

void TTestLookUp::WriteItems(TWriter& w) const {
  w.WriteListBegin();
  for (const TItem& item : Items) {
    w.WriteString(item.Caption);
    w.WriteInteger(item.Id);
    w.WriteBoolean(item.Enabled);
  }
  w.WriteListEnd();
}

void TTestLookUp::Loaded() {
  TComponent::Loaded();
  LoadedLog().push_back(Name());
}

KV_REGISTER(TTestField) {
  P.String(u"Caption", &TTestField::Caption).Default(u"");
  P.Integer(u"MaxLength", &TTestField::MaxLength).Default(0);
  P.Boolean(u"Visible", &TTestField::Visible).Default(true);
  P.Enum(u"Alignment", &TTestField::Alignment).Default(taLeft);
  P.Set(u"Options", &TTestField::Options).Default(TTestStyles{});
  P.Float(u"Scale", &TTestField::Scale).Default(1.0);
  P.Int64(u"BigId", &TTestField::BigId).Default(0);
  P.Object(u"Font", &TTestField::Font);
  P.Object(u"Lines", &TTestField::Lines);
  P.Object(u"Columns", &TTestField::Columns);
  // References are registered through the private TComponentRef members that the getters in the
  // header wrap.
  P.Component(u"SourceField", &TTestField::FSourceField);
  P.Component(u"LookUp", &TTestField::FLookUp);
  P.Event(u"OnChange", &TTestField::OnChange);
  P.Event(u"OnValidate", &TTestField::OnValidate);
  // Data is written only when it is not empty, and its bytes go through ReadData and WriteData.
  P.Binary(u"Data", &TTestField::ReadData, &TTestField::WriteData, [](const TTestField& f) { return !f.Data.empty(); });
}

// Font, lines and columns are created here and owned for the field's life; the columns collection
// gets this field as owner and makes TTestColumn items.
TTestField::TTestField(TComponent* owner)
    : TComponent(owner),
      FFont(std::make_unique<TTestFont>()),
      FLines(std::make_unique<TStringList>()),
      FColumns(std::make_unique<TOwnedCollection>(this, CollectionItemClassOf<TTestColumn>())) {}

void TTestField::Loaded() {
  TComponent::Loaded();
  LoadedLog().push_back(Name());
}

void TTestField::ReadData(TStream& s) {
  // Takes the whole stream as the property's bytes: a 5-byte stream sizes Data to 5, and 5 bytes
  // are read.
  Data.resize(static_cast<size_t>(s.Size()));
  s.ReadBuffer(Data.data(), static_cast<int64_t>(Data.size()));
}

void TTestField::WriteData(TStream& s) const { s.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size())); }

KV_REGISTER(TTestOtherField) {
  P.String(u"MaxLength", &TTestOtherField::MaxLength).Default(u"");
  P.Integer(u"Scale", &TTestOtherField::Scale).Default(0);
  P.String(u"Alignment", &TTestOtherField::Alignment).Default(u"");
  P.Boolean(u"ReadOnly", &TTestOtherField::ReadOnly).Default(false);
}

TTestModule::TTestModule(TComponent* owner) : TDataModule(owner) {
  // Each handler is registered with the signature of the event it serves: FieldChange and
  // ModuleCreate as void(TObject*), FieldValidate as bool(TObject*, const String&).
  RegisterHandler(u"FieldChange", std::function<void(TObject*)>([this](TObject* sender) {
                    // Treats sender as a component; a field named Edit1 records
                    // "FieldChange:Edit1".
                    Calls.push_back(u"FieldChange:" + static_cast<TComponent*>(sender)->Name());
                  }));
  RegisterHandler(u"FieldValidate", std::function<bool(TObject*, const String&)>([this](TObject*, const String& text) {
                    Calls.push_back(u"FieldValidate:" + text);
                    // Empty text fails validation, and the call is still recorded as
                    // "FieldValidate:".
                    return !text.empty();
                  }));
  RegisterHandler(u"ModuleCreate", std::function<void(TObject*)>([this](TObject* sender) {
                    Calls.push_back(u"ModuleCreate:" + static_cast<TComponent*>(sender)->Name());
                  }));
}

void TTestModule::Loaded() {
  TDataModule::Loaded();
  LoadedLog().push_back(Name());
}

}  // namespace kv::test
