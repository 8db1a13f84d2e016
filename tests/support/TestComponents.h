// Small component classes shaped like the framework's (records holding fields, fields with a
// font, lines, a source field, events, a lookup with list-valued items, a collection of columns),
// for the tests of the component model and of text resources.
#pragma once

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/EnumSet.h"
#include "platform/classes/Strings.h"
#include "platform/controls/DataModule.h"

#include <functional>
#include <memory>
#include <vector>

namespace kv {
class TStream;
class TWriter;
}  // namespace kv

namespace kv::test {

KV_ENUM(TTestAlign, taLeft, taRight, taCenter)
KV_ENUM(TTestStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TTestStyles = TEnumSet<TTestStyle>;

// Names of the components whose Loaded ran, in order; tests clear it.
std::vector<String>& LoadedLog();
// Keeps the test classes in the test program, so that resources can name them.
void RegisterTestClasses();

class TTestFont : public TPersistent {
  KV_CLASS(TTestFont, TPersistent)
 public:
  String Name = u"Tahoma";
  int32_t Size = 8;
  int32_t Color = 0;  // clBlack
  TTestStyles Style;
  void Assign(const TPersistent* source) override;
};

class TTestField;

class TTestColumn : public TCollectionItem {
  KV_CLASS(TTestColumn, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  String Caption;
  int32_t Width = 64;
  TComponentRef<TTestField> Field;
  void Assign(const TPersistent* source) override;
};

// Fields declared inside a record in a resource nest in it.
class TTestRecord : public TComponent {
  KV_CLASS(TTestRecord, TComponent)
 public:
  explicit TTestRecord(TComponent* owner) : TComponent(owner) {}
  String Caption;
  std::vector<TTestField*> Fields() const;
  void Loaded() override;
  bool AcceptsChild(const TComponent* child) const override;
};

class TTestLookUp : public TComponent {
  KV_CLASS(TTestLookUp, TComponent)
 public:
  struct TItem {
    String Caption;
    int32_t Id;
    bool Enabled;
  };
  explicit TTestLookUp(TComponent* owner) : TComponent(owner) {}
  std::vector<TItem> Items;
  // The "Items" list in resources: caption, id and enabled flag per item.
  void ReadItems(TReader& reader);
  void WriteItems(TWriter& writer) const;
  void Loaded() override;
};

class TTestField : public TComponent {
  KV_CLASS(TTestField, TComponent)
 public:
  explicit TTestField(TComponent* owner);

  String Caption;
  int32_t MaxLength = 0;
  bool Visible = true;
  TTestAlign Alignment = taLeft;
  TTestStyles Options;
  double Scale = 1.0;
  int64_t BigId = 0;
  std::vector<uint8_t> Data;  // a binary defined property
  std::function<void(TObject*)> OnChange;
  std::function<bool(TObject*, const String&)> OnValidate;

  TTestFont* Font() const { return FFont.get(); }
  TStringList* Lines() const { return FLines.get(); }
  TOwnedCollection* Columns() const { return FColumns.get(); }
  TTestField* SourceField() const { return FSourceField; }
  void SetSourceField(TTestField* value) { FSourceField = value; }
  TTestLookUp* LookUp() const { return FLookUp; }
  void SetLookUp(TTestLookUp* value) { FLookUp = value; }
  TTestRecord* ParentRecord() const { return dynamic_cast<TTestRecord*>(GetParentComponent()); }
  // The "Data" bytes in resources.
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;

  void Loaded() override;

 private:
  TComponentRef<TTestField> FSourceField{this};
  TComponentRef<TTestLookUp> FLookUp{this};
  std::unique_ptr<TTestFont> FFont;
  std::unique_ptr<TStringList> FLines;
  std::unique_ptr<TOwnedCollection> FColumns;
};

// A field class that publishes some of TTestField's names with other kinds, and some of its own.
class TTestOtherField : public TComponent {
  KV_CLASS(TTestOtherField, TComponent)
 public:
  explicit TTestOtherField(TComponent* owner) : TComponent(owner) {}
  String MaxLength;        // a string where TTestField has an integer
  int32_t Scale = 0;       // an integer where TTestField has a float
  String Alignment;        // a string where TTestField has an enumeration
  bool ReadOnly = false;   // TTestField has none
};

// A data module whose handlers the resources of the tests name.
class TTestModule : public TDataModule {
  KV_CLASS(TTestModule, TDataModule)
 public:
  explicit TTestModule(TComponent* owner = nullptr);
  void Loaded() override;
  std::vector<String> Calls;  // "<handler>:<sender name>" per handler call
};

}  // namespace kv::test
