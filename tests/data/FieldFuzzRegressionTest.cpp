// The inputs kept for the field-values fuzz harness (tests/fixtures/fuzz/fuzz_field_values), run
// through the same check: a clear refusal, or values that write and read back to the same bytes.
#include "FieldTestSupport.h"

#include "objects/ObjectStream.h"
#include "platform/io/Stream.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kv::test {
namespace {

// One field of each of four classes, made by class name with Module as owner; this struct never
// deletes them. Write, Read, Export and Import all walk Fields in the same order, so a stream or
// XML text made by one TFields lines up field by field with another built with the same switch.
struct TFields {
  TDataModule Module;
  std::vector<TCustomKVField*> Fields;
  // Every field gets the same storeDefault, so the second instance in the test expects the same
  // layout the first one wrote. The counter n names the fields F0 to F3, and those names are what
  // each field exports under.
  explicit TFields(bool storeDefault) {
    int n = 0;
    for (const char16_t* name : {u"TDataStringField", u"TDataBooleanField", u"TKVIntegerField0", u"TKVFloatField0"}) {
      auto* f = static_cast<TCustomKVField*>(FindClass(name)->Create(&Module));
      f->SetName(u"F" + IntToStr(n++));
      f->SetStoreDefaultValue(storeDefault);
      Fields.push_back(f);
    }
  }
  std::vector<uint8_t> Write() {
    TMemoryStream memory;
    {
      // The inner block ends the object stream after Flush and before memory.Bytes() is taken.
      TObjectStream s(&memory, false);
      for (auto* f : Fields) f->WriteValue(s);
      s.Flush();
    }
    return memory.Bytes();
  }
  // Gives false as soon as any field's ReadValue throws an Exception. Fields before that one may
  // already hold read values, so the caller drops the whole instance on false.
  bool Read(const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
    TObjectStream s(&memory, false);
    try {
      for (auto* f : Fields) f->ReadValue(s);
    } catch (const Exception&) {
      return false;
    }
    return true;
  }
  std::string Export() {
    TXmlDocument doc(u"Record");
    // Current is set to the root so that each ExportValue adds its element under Record.
    doc.Current = doc.Root();
    for (auto* f : Fields) f->ExportValue(doc);
    return doc.SaveToString();
  }
  // Only the parse is guarded. ImportValue results are ignored, so a field that finds nothing
  // under its name keeps its value.
  bool Import(const std::string& text) {
    TXmlDocument doc;
    try {
      doc.LoadFromString(text);
    } catch (const Exception&) {
      return false;
    }
    doc.Current = doc.Root();
    for (auto* f : Fields) f->ImportValue(doc);
    return true;
  }
};

class FieldFuzzRegression : public TScriptedBoxesTest {};

TEST_F(FieldFuzzRegression, KeptInputsReadAndWriteBackTheSame) {
  TMessagesEnabledScope silent(false);
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KV_TEST_DATA_DIR "/fuzz/fuzz_field_values")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Empty files are skipped and not counted toward the minimum at the end.
    if (input.empty()) continue;
    // The first byte is a switch byte and the rest is the payload. Bit 1 turns on storing
    // defaults, and bit 0 picks XML over the stream. For example, 3 takes the XML route with
    // defaults stored, and 0 takes the stream route without them.
    const bool storeDefault = (input[0] & 2) != 0;
    const std::vector<uint8_t> rest(input.begin() + 1, input.end());
    ++checked;
    if ((input[0] & 1) == 0) {
      TFields fields(storeDefault);
      // An input the fields refuse passes as a clear refusal. Only accepted input must come out
      // the same. The check compares the second write with the first write, not with the raw
      // input.
      if (!fields.Read(rest)) continue;
      const auto first = fields.Write();
      TFields again(storeDefault);
      ASSERT_TRUE(again.Read(first)) << entry.path();
      EXPECT_EQ(again.Write(), first) << entry.path();
    } else {
      TFields fields(storeDefault);
      if (!fields.Import(std::string(rest.begin(), rest.end()))) continue;
      const std::string first = fields.Export();
      TFields again(storeDefault);
      ASSERT_TRUE(again.Import(first)) << entry.path();
      EXPECT_EQ(again.Export(), first) << entry.path();
    }
  }
  // At least four kept inputs must be non-empty for the run to count.
  EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace kv::test
