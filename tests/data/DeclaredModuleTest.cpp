// A data module declared in a resource with fields of every type: it loads with the values and
// properties declared, is written back and loads again equal, and the resource checker accepts it.
#include "FieldTestSupport.h"

#include "platform/io/FileSystem.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/ResourceCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kv::test {
namespace {

const String kFixture = Utf8ToString(KV_TEST_DATA_DIR "/data/Fields.kvr");

String ReadFixture() {
  std::ifstream in(KV_TEST_DATA_DIR "/data/Fields.kvr", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return Utf8ToString(s.str());
}

// Every field's name, edit text and display text, in record order.
String Values(TKVDBRecord& record) {
  String out;
  for (int i = 0; i < record.GetFieldCount(); ++i) {
    TCustomKVField* f = record.GetField(i);
    out += f->Name() + u"=" + f->GetText() + u"|" + f->GetDisplayText() + u"\n";
  }
  return out;
}

class DeclaredModule : public TScriptedBoxesTest {};

TEST_F(DeclaredModule, LoadsWithItsDeclaredValues) {
  TDataModule module;
  module.LoadFromFile(kFixture);
  auto* record = dynamic_cast<TKVDBRecord*>(module.FindComponent(u"Order"));
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->GetFieldCount(), 8);
  auto* note = dynamic_cast<TDataStringField*>(record->FieldByName(u"Note"));
  EXPECT_EQ(note->GetText(), u"kept though read-only");  // Text came before ReadOnly
  EXPECT_TRUE(note->ReadOnly());
  EXPECT_EQ(record->FieldByName(u"Remark")->GetText(), u"kept, ReadOnly first");
  auto* count = dynamic_cast<TKVIntegerField0*>(record->FieldByName(u"Count"));
  EXPECT_EQ(count->GetUnits(), u"шт.");
  EXPECT_EQ(count->GetCaption(), u"Count, шт.!=");
  EXPECT_EQ(count->GetDisplayText(), u"    3");
  auto* copy = dynamic_cast<TKVIntegerField0*>(record->FieldByName(u"CountCopy"));
  EXPECT_EQ(copy->SourceField(), count);
  EXPECT_EQ(copy->GetCaption(), u"Count, шт.!=");
  EXPECT_EQ(copy->GetAsInteger(), 7);
  auto* paid = dynamic_cast<TDataBooleanField*>(record->FieldByName(u"Paid"));
  EXPECT_EQ(paid->GetText(), u"yes");
  EXPECT_EQ(record->GetField(7), record->FieldByName(u"Load"));  // the container yields its field
  EXPECT_EQ(dynamic_cast<TKVFieldContainer*>(record->GetRawItem(7))->KVField(), record->GetField(7));
  // The record's colour overrides; the loaded colour is what the field falls back to.
  EXPECT_EQ(count->GetDisplayBackgroundColor(), 16777215);
  EXPECT_EQ(count->LoadedBackGroundColor(), 16777215);
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(DeclaredModule, WrittenBackItLoadsAgainEqual) {
  TDataModule first;
  first.LoadFromFile(kFixture);
  const String written = WriteComponentResource(first);
  TDataModule second;
  second.LoadFromText(written, u"written.kvr");
  EXPECT_EQ(WriteComponentResource(second), written);
  auto* a = dynamic_cast<TKVDBRecord*>(first.FindComponent(u"Order"));
  auto* b = dynamic_cast<TKVDBRecord*>(second.FindComponent(u"Order"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Values(*b), Values(*a));
  EXPECT_NE(Values(*a).find(u"Load=2" + LocaleDecimalText + u"5|2" + LocaleDecimalText + u"5"), String::npos)
      << StringToUtf8(Values(*a));
}

TEST_F(DeclaredModule, TheResourceCheckerAcceptsIt) {
  const auto problems = CheckResources({{u"Fields.kvr", ReadFixture()}});
  for (const auto& p : problems) ADD_FAILURE() << StringToUtf8(p.Text());
}

}  // namespace
}  // namespace kv::test
