// Fields attach to the record they are declared in, and a record finds them by name; what loading a
// declared data module must give before anything else about fields can be tested.
#include "data/KVDB.h"
#include "platform/controls/DataModule.h"
#include "platform/resources/ComponentResource.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class RecordLoading : public TScriptedBoxesTest {};

// Component resource text for one data module: the Order record holds three fields of three
// classes, and Count carries a MaxValue of 100.
const char16_t* const kModule = uR"(object Orders: TDataModule
  object Order: TKVDBRecord
    Caption = 'Order'
    object Customer: TDataStringField
      Caption = 'Customer'
      Text = 'Acme'
    end
    object Paid: TDataBooleanField
      Caption = 'Paid'
    end
    object Count: TKVIntegerField0
      Caption = 'Count'
      MaxValue = 100
    end
  end
end
)";

TEST_F(RecordLoading, FieldsAttachToTheRecordTheyAreDeclaredInAndAreFoundByName) {
  TDataModule module;
  module.LoadFromText(kModule, u"Orders.kvr");
  auto* record = dynamic_cast<TKVDBRecord*>(module.FindComponent(u"Order"));
  ASSERT_NE(record, nullptr);
  // The three fields nested under Order attach to it in the order they are declared.
  ASSERT_EQ(record->GetFieldCount(), 3);
  EXPECT_EQ(record->GetField(0)->Name(), u"Customer");
  // Name lookups ignore case, both through FieldByName ("PAID") and through FindField ("count").
  EXPECT_EQ(record->FieldByName(u"PAID"), record->GetField(1));
  EXPECT_EQ(record->FindField(u"count"), record->GetField(2));
  EXPECT_EQ(record->FieldByName(u"None"), nullptr);
  // Property values from the resource are applied, so Customer reads back "Acme".
  EXPECT_EQ(record->GetField(0)->GetText(), u"Acme");
  EXPECT_EQ(record->GetField(2)->ParentRecord(), record);
  // Written back, the fields nest in their record again.
  const String text = WriteComponentResource(module);
  // The written text indents two spaces per level and puts the record's Caption before its nested
  // fields.
  EXPECT_NE(text.find(u"  object Order: TKVDBRecord\n    Caption = 'Order'\n    object Customer: TDataStringField"),
            String::npos)
      << StringToUtf8(text);
}

TEST_F(RecordLoading, ASecondFieldOfTheSameNameIsRefusedAndStaysOutside) {
  TDataModule module;
  auto* record = new TKVDBRecord(&module);
  auto* first = new TDataStringField(&module);
  first->SetName(u"Name");
  record->AddField(first);
  // This field has no owner, and the record refuses it, so the test frees it at the end.
  auto* other = new TDataStringField(nullptr);
  other->SetName(u"name");
  // "name" equals "Name" apart from case, so it is refused: the record keeps one field, the
  // refused field gets no parent, and exactly one box appears, quoting ".name".
  record->AddField(other);
  EXPECT_EQ(record->GetFieldCount(), 1);
  EXPECT_EQ(other->ParentRecord(), nullptr);
  ASSERT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_EQ(Boxes().LastBox().Text, u"Поле '.name' уже присоединено.");
  delete other;
}

TEST_F(RecordLoading, RenamingAFieldKeepsTheNameIndexRight) {
  TDataModule module;
  auto* record = new TKVDBRecord(&module);
  auto* field = new TDataStringField(&module);
  field->SetName(u"Old");
  record->AddField(field);
  EXPECT_EQ(record->FieldByName(u"Old"), field);
  // Renaming must move the field in the record's name index, so the old name stops matching and
  // the new one matches.
  field->SetName(u"New");
  EXPECT_EQ(record->FieldByName(u"Old"), nullptr);
  EXPECT_EQ(record->FieldByName(u"New"), field);
}

TEST_F(RecordLoading, AFreedFieldLeavesItsRecordAndAFreedRecordFreesItsFields) {
  TDataModule module;
  auto* record = new TKVDBRecord(&module);
  auto* a = new TDataStringField(&module);
  a->SetName(u"A");
  auto* b = new TDataStringField(&module);
  b->SetName(u"B");
  record->AddField(a);
  record->AddField(b);
  // Freeing a field takes it out of its record's list and name index.
  delete a;
  ASSERT_EQ(record->GetFieldCount(), 1);
  EXPECT_EQ(record->FieldByName(u"A"), nullptr);
  // Freeing the record frees B as well, even though the module owns B, so the module can no longer
  // find it.
  delete record;
  EXPECT_EQ(module.FindComponent(u"B"), nullptr);
}

}  // namespace
}  // namespace kv
