#include "support/TestComponents.h"

#include "platform/classes/Filer.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/io/Stream.h"
#include "platform/resources/Reader.h"
#include "platform/resources/Writer.h"

#include <algorithm>

namespace kv::test {

KV_CLASS_IMPL(TTestFont, TPersistent)
KV_CLASS_IMPL(TTestColumn, TCollectionItem)
KV_CLASS_IMPL(TTestRecord, TComponent)
KV_CLASS_IMPL(TTestLookUp, TComponent)
KV_CLASS_IMPL(TTestField, TComponent)
KV_CLASS_IMPL(TTestOtherField, TComponent)
KV_CLASS_IMPL(TTestModule, TDataModule)

namespace {
const TEnumInfo AlignInfo(u"TTestAlign", {u"taLeft", u"taRight", u"taCenter"});
const TEnumInfo StyleInfo(u"TTestStyle", {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"});
const TIdentMap ColorIdents{{0, u"clBlack"}, {255, u"clRed"}, {0x1FFFFFFF, u"clDefault"}};
}  // namespace

std::vector<String>& LoadedLog() {
  static std::vector<String> log;
  return log;
}

void RegisterTestClasses() {
  RegisterComponentClass<TTestRecord>();
  RegisterComponentClass<TTestField>();
  RegisterComponentClass<TTestLookUp>();
  RegisterComponentClass<TTestOtherField>();
}

KV_PUBLISHED(TTestFont) {
  P.String(u"Name", &TTestFont::Name).Default(u"Tahoma");
  P.Integer(u"Size", &TTestFont::Size).Default(8);
  P.Integer(u"Color", &TTestFont::Color).Default(0).Idents(ColorIdents);
  P.Set(u"Style", StyleInfo, &TTestFont::Style).Default(TTestStyles{});
}

void TTestFont::Assign(const TPersistent* source) {
  if (auto* f = dynamic_cast<const TTestFont*>(source)) {
    Name = f->Name, Size = f->Size, Color = f->Color, Style = f->Style;
    return;
  }
  TPersistent::Assign(source);
}

KV_PUBLISHED(TTestColumn) {
  P.String(u"Caption", &TTestColumn::Caption).Default(u"");
  P.Integer(u"Width", &TTestColumn::Width).Default(64);
  P.Component(u"Field", &TTestColumn::Field);
}

void TTestColumn::Assign(const TPersistent* source) {
  if (auto* c = dynamic_cast<const TTestColumn*>(source)) {
    Caption = c->Caption, Width = c->Width, Field = c->Field;
    return;
  }
  TCollectionItem::Assign(source);
}

KV_PUBLISHED(TTestRecord) { P.String(u"Caption", &TTestRecord::Caption).Default(u""); }

TTestRecord::~TTestRecord() {
  while (!Fields.empty()) Fields.back()->SetParentRecord(nullptr);
}

void TTestRecord::Loaded() {
  TComponent::Loaded();
  LoadedLog().push_back(Name());
}

void TTestRecord::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  for (TTestField* f : Fields)
    if (f->Owner() == root) proc(f);
}

void TTestRecord::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove) std::erase(Fields, component);
}

void TTestLookUp::DefineProperties(TFiler& filer) {
  TComponent::DefineProperties(filer);
  filer.DefineProperty(
      u"Items",
      [this](TReader& r) {
        Items.clear();
        r.ReadListBegin();
        while (!r.EndOfList()) {
          TItem item;
          item.Caption = r.ReadString();
          item.Id = r.ReadInteger();
          item.Enabled = r.ReadBoolean();
          Items.push_back(item);
        }
        r.ReadListEnd();
      },
      [this](TWriter& w) {
        w.WriteListBegin();
        for (const TItem& item : Items) {
          w.WriteString(item.Caption);
          w.WriteInteger(item.Id);
          w.WriteBoolean(item.Enabled);
        }
        w.WriteListEnd();
      },
      !Items.empty());
}

void TTestLookUp::Loaded() {
  TComponent::Loaded();
  LoadedLog().push_back(Name());
}

KV_PUBLISHED(TTestField) {
  P.String(u"Caption", &TTestField::Caption).Default(u"");
  P.Integer(u"MaxLength", &TTestField::MaxLength).Default(0);
  P.Boolean(u"Visible", &TTestField::Visible).Default(true);
  P.Enum(u"Alignment", AlignInfo, &TTestField::Alignment).Default(taLeft);
  P.Set(u"Options", StyleInfo, &TTestField::Options).Default(TTestStyles{});
  P.Float(u"Scale", &TTestField::Scale).Default(1.0);
  P.Int64(u"BigId", &TTestField::BigId).Default(0);
  P.Object(u"Font", &TTestField::Font);
  P.Object(u"Lines", &TTestField::Lines);
  P.Object(u"Columns", &TTestField::Columns);
  P.Component(u"SourceField", &TTestField::SourceField, &TTestField::SetSourceField);
  P.Component(u"LookUp", &TTestField::LookUp, &TTestField::SetLookUp);
  P.Event(u"OnChange", &TTestField::OnChange);
  P.Event(u"OnValidate", &TTestField::OnValidate);
}

TTestField::TTestField(TComponent* owner)
    : TComponent(owner),
      FFont(std::make_unique<TTestFont>()),
      FLines(std::make_unique<TStringList>()),
      FColumns(std::make_unique<TOwnedCollection>(this, CollectionItemClassOf<TTestColumn>())) {}

TTestField::~TTestField() { SetParentRecord(nullptr); }

void TTestField::SetSourceField(TTestField* value) {
  if (FSourceField) FSourceField->RemoveFreeNotification(this);
  FSourceField = value;
  if (value) value->FreeNotification(this);
}

void TTestField::SetLookUp(TTestLookUp* value) {
  if (FLookUp) FLookUp->RemoveFreeNotification(this);
  FLookUp = value;
  if (value) value->FreeNotification(this);
}

void TTestField::SetParentRecord(TTestRecord* value) {
  if (value == FRecord) return;
  if (FRecord) {
    std::erase(FRecord->Fields, this);
    FRecord->RemoveFreeNotification(this);
  }
  FRecord = value;
  if (value) {
    value->Fields.push_back(this);
    value->FreeNotification(this);
  }
}

void TTestField::SetParentComponent(TComponent* value) {
  if (auto* record = dynamic_cast<TTestRecord*>(value)) SetParentRecord(record);
}

void TTestField::Loaded() {
  TComponent::Loaded();
  LoadedLog().push_back(Name());
}

void TTestField::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FSourceField) FSourceField = nullptr;
  if (component == FLookUp) FLookUp = nullptr;
  if (component == FRecord) FRecord = nullptr;
}

void TTestField::DefineProperties(TFiler& filer) {
  TComponent::DefineProperties(filer);
  filer.DefineBinaryProperty(
      u"Data",
      [this](TStream& s) {
        Data.resize(static_cast<size_t>(s.Size()));
        s.ReadBuffer(Data.data(), static_cast<int64_t>(Data.size()));
      },
      [this](TStream& s) { s.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size())); }, !Data.empty());
}

KV_PUBLISHED(TTestOtherField) {
  P.String(u"MaxLength", &TTestOtherField::MaxLength).Default(u"");
  P.Integer(u"Scale", &TTestOtherField::Scale).Default(0);
  P.String(u"Alignment", &TTestOtherField::Alignment).Default(u"");
  P.Boolean(u"ReadOnly", &TTestOtherField::ReadOnly).Default(false);
}

TTestModule::TTestModule(TComponent* owner) : TDataModule(owner) {
  RegisterHandler(u"FieldChange", std::function<void(TObject*)>([this](TObject* sender) {
                    Calls.push_back(u"FieldChange:" + static_cast<TComponent*>(sender)->Name());
                  }));
  RegisterHandler(u"FieldValidate", std::function<bool(TObject*, const String&)>([this](TObject*, const String& text) {
                    Calls.push_back(u"FieldValidate:" + text);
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
