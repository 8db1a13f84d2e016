// Values in the object stream (exact bytes, each field type, with and without the default), in
// XML and in the settings store.
#include "FieldTestSupport.h"

#include "objects/ObjectStream.h"
#include "platform/io/Stream.h"
#include "platform/xml/XmlDocument.h"
#include "text/boxes/Settings.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using FieldPersist = FieldTest;
using Bytes = std::vector<uint8_t>;

// Writes only this field's value into a fresh memory stream and returns the bytes. The object
// stream is closed before the bytes are read.
Bytes WriteValueBytes(TCustomKVField& field) {
  TMemoryStream memory;
  {
    TObjectStream stream(&memory, false);
    field.WriteValue(stream);
    stream.Flush();
  }
  return memory.Bytes();
}

// Any exception from ReadValue reaches the caller; the truncated-input test depends on that.
void ReadValueBytes(TCustomKVField& field, const Bytes& bytes) {
  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream stream(&memory, false);
  field.ReadValue(stream);
}

// Each case makes its field through a lambda, so every field is created inside the loop. Each
// case's bytes are checked exactly and then round-tripped through a copy.
TEST_F(FieldPersist, ExactBytesOfEachFieldType) {
  struct Case {
    const char* What;
    std::function<TCustomKVField*()> Make;
    Bytes Expected;
  } cases[] = {
      {"string", [&] { auto* f = Make<TDataStringField>(u"S1"); f->SetText(u"abc"); return f; },
       {1, 3, 0, 'a', 'b', 'c'}},
      {"string, Cyrillic in Windows-1251", [&] { auto* f = Make<TDataStringField>(u"S2"); f->SetText(u"Да"); return f; },
       {1, 2, 0, 0xC4, 0xE0}},
      {"string with its default stored",
       [&] {
         auto* f = Make<TDataStringField>(u"S3");
         f->SetText(u"v");
         f->SetDefaultValue(u"d");
         f->SetStoreDefaultValue(true);
         return f;
       },
       {1, 1, 0, 'v', 1, 0, 'd'}},
      {"string showing a handler's default",
       [&] {
         auto* f = Make<TDataStringField>(u"S4");
         f->OnGetDefaultValue = [](TCustomKVField*, String& t) { t = u"dflt"; };
         return f;
       },
       {1, 0, 0}},
      {"boolean", [&] { auto* f = Make<TDataBooleanField>(u"B1"); f->SetAsBoolean(true); return f; }, {6, 1}},
      {"boolean with StoreDefaultValue (no default to store)",
       [&] { auto* f = Make<TDataBooleanField>(u"B2"); f->SetStoreDefaultValue(true); return f; }, {6, 0}},
      {"integer", [&] { auto* f = Make<TKVIntegerField0>(u"I1"); f->SetAsInteger(42); return f; }, {3, 42, 0, 0, 0}},
      {"integer with its default stored",
       [&] {
         auto* f = Make<TKVIntegerField0>(u"I2");
         f->SetAsInteger(-2);
         f->SetDefaultValue(5);
         f->SetStoreDefaultValue(true);
         return f;
       },
       {3, 0xFE, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0}},
      {"integer showing its default",
       [&] { auto* f = Make<TKVIntegerField0>(u"I3"); f->SetDefaultValue(5); return f; }, {3, 1, 0, 0, 0x80}},
      {"float", [&] { auto* f = Make<TKVFloatField0>(u"F1"); f->SetAsFloat(2.5); return f; },
       {7, 0, 0, 0, 0, 0, 0, 4, 0x40}},
      {"float with its default stored",
       [&] {
         auto* f = Make<TKVFloatField0>(u"F2");
         f->SetAsFloat(-1);
         f->SetDefaultValue(0.5);
         f->SetStoreDefaultValue(true);
         return f;
       },
       {7, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
  };
  for (const Case& c : cases) {
    TCustomKVField* field = c.Make();
    const Bytes bytes = WriteValueBytes(*field);
    EXPECT_EQ(bytes, c.Expected) << c.What;
    // Read into a fresh field of the same class with the same switches: the same bytes again.
    auto* copy = static_cast<TCustomKVField*>(field->ClassType().Create(&Module));
    copy->SetStoreDefaultValue(field->StoreDefaultValue());
    // The handler is copied so that the string case that shows a handler's default writes the same
    // way from the copy.
    if (auto* s = dynamic_cast<TDataStringField*>(field))
      static_cast<TDataStringField*>(copy)->OnGetDefaultValue = s->OnGetDefaultValue;
    ReadValueBytes(*copy, bytes);
    EXPECT_EQ(WriteValueBytes(*copy), bytes) << c.What;
  }
}

// A value cut short must throw and leave the previous text in place. After each throw, neither the
// fields-updating flag nor the fsStreaming state may still be set.
TEST_F(FieldPersist, ReadingAValueThatIsNotAllThereIsAnError) {
  auto* f = Make<TDataStringField>(u"S");
  f->SetText(u"kept");
  EXPECT_ANY_THROW(ReadValueBytes(*f, {1, 5, 0, 'a'}));
  EXPECT_EQ(f->GetText(), u"kept");
  auto* n = Make<TKVIntegerField0>(u"N");
  EXPECT_ANY_THROW(ReadValueBytes(*n, {3, 1, 2}));
  // Empty input throws too.
  EXPECT_ANY_THROW(ReadValueBytes(*n, {}));
  n->SetStoreDefaultValue(true);
  EXPECT_ANY_THROW(ReadValueBytes(*n, {3, 1, 0, 0, 0}));  // the appended default is missing
  EXPECT_FALSE(FieldsUpdating());
  EXPECT_FALSE(n->State(fsStreaming));
}

// For each of these leading bytes, reading consumes only that byte, so the stream position stays
// at 1. The following three bytes are left unread and the text is unchanged.
TEST_F(FieldPersist, TypesWithoutAValueReadNothingAndChangeNothing) {
  auto* f = Make<TDataStringField>(u"S");
  f->SetText(u"kept");
  for (uint8_t type : {2, 10, 99}) {
    const Bytes bytes = {type, 1, 2, 3};
    TReadOnlyMemoryStream memory(bytes.data(), 4);
    TObjectStream stream(&memory, false);
    f->ReadValue(stream);
    EXPECT_EQ(stream.GetPosition(), 1) << int(type);
    EXPECT_EQ(f->GetText(), u"kept");
  }
}

// A read value is stored without calling OnChange and without any request to the bound control.
TEST_F(FieldPersist, ReadingDoesNotFireOnChangeNorRefreshControls) {
  auto* f = Make<TDataStringField>(u"S");
  int changes = 0;
  f->OnChange = [&](TCustomKVField*) { ++changes; };
  TRecordingControl control;
  control.Bind(f);
  ReadValueBytes(*f, {1, 1, 0, 'z'});
  EXPECT_EQ(f->GetText(), u"z");
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(control.Log.empty());
}

TEST_F(FieldPersist, XmlExportWritesTheValueUnderTheFieldsName) {
  auto* s = Make<TDataStringField>(u"Customer");
  // The ampersand checks escaping: the export must contain it as &amp; inside the element named
  // after the field.
  s->SetText(u"Acme & Co");
  auto* b = Make<TDataBooleanField>(u"Paid");
  b->SetAsBoolean(true);
  auto* n = Make<TKVIntegerField0>(u"Count");
  n->SetAsInteger(3);
  auto* x = Make<TKVFloatField0>(u"Load");
  x->SetAsFloat(0.25);
  TXmlDocument doc(u"Record");
  doc.Current = doc.Root();
  for (TCustomKVField* f : std::initializer_list<TCustomKVField*>{s, b, n, x}) f->ExportValue(doc);
  const std::string xml = doc.SaveToString();
  EXPECT_NE(xml.find("<Customer Typ=\"String\">Acme &amp; Co</Customer>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Count"), std::string::npos) << xml;
  // And back into fresh fields.
  TXmlDocument again;
  again.LoadFromString(xml);
  again.Current = again.Root();
  for (auto [from, to] : std::initializer_list<std::pair<TCustomKVField*, const char16_t*>>{
           {s, u"TDataStringField"}, {b, u"TDataBooleanField"}, {n, u"TKVIntegerField0"}, {x, u"TKVFloatField0"}}) {
    // Each fresh field is created with no owner, so it is deleted by hand at the end of each pass.
    // It takes the original's name so that ImportValue finds that field's element.
    auto* fresh = static_cast<TCustomKVField*>(FindClass(to)->Create(nullptr));
    fresh->SetName(from->Name());
    EXPECT_TRUE(fresh->ImportValue(again)) << U8(to);
    EXPECT_EQ(fresh->GetText(), from->GetText()) << U8(to);
    delete fresh;
  }
}

// Each field is saved under the path plus its own name. The string is stored under the key F, and
// the boolean and integer under V. Loading after the values were changed must restore the saved
// ones.
TEST_F(FieldPersist, SettingsKeepEachValueUnderThePathAndTheFieldsName) {
  auto* s = Make<TDataStringField>(u"Customer");
  s->SetText(u"Acme");
  auto* b = Make<TDataBooleanField>(u"Paid");
  b->SetAsBoolean(true);
  auto* n = Make<TKVIntegerField0>(u"Count");
  n->SetAsInteger(3);
  const String path = u"FieldTests\\Order";
  for (TCustomKVField* f : std::initializer_list<TCustomKVField*>{s, b, n}) f->SaveToSettings(path, ssUser);
  EXPECT_EQ(ReadSettingString(path + u"\\Customer", u"F", ssUser, u"?"), u"Acme");
  EXPECT_TRUE(ReadSettingBool(path + u"\\Paid", u"V", ssUser, false));
  EXPECT_EQ(ReadSettingInteger(path + u"\\Count", u"V", ssUser, 0), 3);
  s->SetText(u"changed");
  b->SetAsBoolean(false);
  n->SetAsInteger(9);
  for (TCustomKVField* f : std::initializer_list<TCustomKVField*>{s, b, n}) f->LoadFromSettings(path, ssUser);
  EXPECT_EQ(s->GetText(), u"Acme");
  EXPECT_TRUE(b->GetAsBoolean());
  EXPECT_EQ(n->GetAsInteger(), 3);
  // A missing key keeps the current value.
  s->LoadFromSettings(u"FieldTests\\Nowhere", ssUser);
  EXPECT_EQ(s->GetText(), u"Acme");
}

}  // namespace
}  // namespace kv::test
