// Damaged object-stream files: every one gives a clear stream error, nothing leaks, nothing huge
// is allocated.
#include "TestItems.h"

#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <set>

namespace kv::test {
namespace {

// Reads a header and then objects until the data ends; any failure propagates.
void ReadAll(const std::vector<uint8_t>& bytes, std::unique_ptr<TStreamableObject> (TObjectStream::*get)()) {
  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream s(memory);
  uint8_t flag = 0;
  s.ReadHeader(*StandardVerInfo(), flag, u"damaged.kv");
  while (s.Remaining() > 0) (s.*get)();
}

// A small valid file; boundaries receives the positions where a complete object ends.
std::vector<uint8_t> ValidFile(void (TObjectStream::*put)(TStreamableObject&), std::set<size_t>& boundaries) {
  RegisterTestClasses();
  FileHeaderVersion = 3;
  auto bytes = WriteBytes([&](TObjectStream& s) {
    s.WriteHeader(*StandardVerInfo(), 1);
    boundaries.insert(static_cast<size_t>(s.GetPosition()));
    TObjectCollection outer;
    auto* inner = new TObjectCollection;
    inner->Insert(new TTestItem(12, u"abc"));
    outer.Insert(inner);
    auto* sorted = new TCompareObjectSortedCollection;
    sorted->Insert(new TTestItem(-1, u"z"));
    sorted->Insert(new TTestItem(2, u""));
    outer.Insert(sorted);
    TTestItem linked(8, u"linked");
    auto* link = new TTreeItemObjectLink;
    link->SetLinkedObject(&linked);
    outer.Insert(link);
    (s.*put)(outer);
    boundaries.insert(static_cast<size_t>(s.GetPosition()));
    TTestItem single(3, u"single");
    (s.*put)(single);
  });
  FileHeaderVersion = 0;
  return bytes;
}

TEST(DamagedStream, EveryCutFailsCleanly) {
  struct Form {
    void (TObjectStream::*put)(TStreamableObject&);
    std::unique_ptr<TStreamableObject> (TObjectStream::*get)();
  } forms[] = {{&TObjectStream::PutObject, &TObjectStream::GetObject},
               {&TObjectStream::PutItemShort, &TObjectStream::GetItemShort},
               {&TObjectStream::PutItemWide, &TObjectStream::GetItemWide}};
  for (const Form& form : forms) {
    std::set<size_t> boundaries;
    const std::vector<uint8_t> bytes = ValidFile(form.put, boundaries);
    ASSERT_NO_THROW(ReadAll(bytes, form.get));
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut));
      // Cuts between two top-level objects are complete files; all others must fail.
      bool failed = false;
      try {
        ReadAll(part, form.get);
      } catch (const EStreamError&) {
        failed = true;
      }
      EXPECT_EQ(failed, !boundaries.contains(cut)) << cut;
    }
  }
}

TEST(DamagedStream, CountsAndCodesAreChecked) {
  RegisterTestClasses();
  auto expectDataError = [](TBytes bytes, std::unique_ptr<TStreamableObject> (TObjectStream::*get)()) {
    TReadOnlyMemoryStream memory(bytes.Data.data(), static_cast<int64_t>(bytes.Data.size()));
    TObjectStream s(memory);
    try {
      (s.*get)();
      ADD_FAILURE() << "no error";
    } catch (const EObjectStream& e) {
      EXPECT_EQ(e.Code, osDataError) << e.what();
    }
  };
  // Counts far beyond the data are refused before anything is allocated.
  expectDataError(TBytes().I32(150).I32(0x7FFFFFF).I32(0).I32(10), &TObjectStream::GetObject);
  expectDataError(TBytes().I32(150).I32(-1).I32(0).I32(10), &TObjectStream::GetObject);
  expectDataError(TBytes().I16(150).I16(-32768).I16(0).I16(10), &TObjectStream::GetItemShort);
  expectDataError(TBytes().I16(-5), &TObjectStream::GetItemShort);
  // A text length beyond the data.
  expectDataError(TBytes().I32(TTestItem::Code).I32(1).I16(0xFFFF).Text("ab"), &TObjectStream::GetObject);

  // Nesting deeper than the limit.
  TBytes deep;
  for (int i = 0; i <= MaxObjectNesting; ++i) deep.I32(150).I32(1).I32(1).I32(10);
  deep.I32(150).I32(0).I32(0).I32(10);
  expectDataError(deep, &TObjectStream::GetObject);

  TBytes unknown = TBytes().I32(150).I32(1).I32(1).I32(10).I32(777);
  TReadOnlyMemoryStream memory(unknown.Data.data(), static_cast<int64_t>(unknown.Data.size()));
  TObjectStream s(memory);
  try {
    s.GetObject();
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_EQ(e.Code, osGetError);
  }
}

TEST(DamagedStream, BadXml) {
  RegisterTestClasses();
  const char* inputs[] = {
      "<root><TObjectCollection RegCode=\"150\"><TObjectCollection><TTestItem/></TObjectCollection></TObjectCollection></root>",
      "<root><TObjectCollection RegCode=\"15x0\"/></root>",
      "<root><TObjectCollection RegCode=\"150\"><TObjectCollection><TTestItem RegCode=\"99999\"/></TObjectCollection></TObjectCollection></root>",
  };
  for (const char* input : inputs) {
    TXmlDocument doc;
    doc.LoadFromString(input);
    doc.Current = doc.Root().FirstChild();
    EXPECT_THROW(GetItemXml(doc), EObjectStream) << input;
  }
  std::string deep = "<root>";
  for (int i = 0; i < 500; ++i) deep += "<TObjectCollection RegCode=\"150\">";
  for (int i = 0; i < 500; ++i) deep += "</TObjectCollection>";
  deep += "</root>";
  TXmlDocument doc;
  doc.LoadFromString(deep);
  doc.Current = doc.Root().FirstChild();
  EXPECT_THROW(GetItemXml(doc), EObjectStream);
  EXPECT_THROW(doc.LoadFromString("<root><a></root>"), EXmlError);
}

// Runs a test on a registry that has answered no lookup yet, and puts the process-wide one back after.
class FreshRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TObject* item : *StreamRecords()) FSaved.push_back(static_cast<TStreamRec*>(item)->StreamClass);
    FreeStreamRecords();
  }
  void TearDown() override {
    FreeStreamRecords();
    for (const TStreamClass* cls : FSaved) RegisterStreamClass(*cls);
  }

 private:
  std::vector<const TStreamClass*> FSaved;
};

// Reads one object whose class code is code, in one of the three forms.
enum class TCodeForm { Binary, Wide, Xml };

void ReadCode(TCodeForm form, int32_t code) {
  if (form == TCodeForm::Xml) {
    TXmlDocument doc;
    doc.LoadFromString("<root><TTestItem RegCode=\"" + std::to_string(code) + "\"/></root>");
    doc.Current = doc.Root().FirstChild();
    GetItemXml(doc);
    return;
  }
  TBytes bytes;
  // The wide form stores the code plus 0x80000000: -2 is FE FF FF 7F.
  bytes.I32(form == TCodeForm::Wide ? static_cast<int32_t>(static_cast<uint32_t>(code) + 0x80000000u) : code);
  bytes.I32(1).I16(0);  // a TTestItem's own data (value 1, empty text)
  TReadOnlyMemoryStream memory(bytes.Data.data(), static_cast<int64_t>(bytes.Data.size()));
  TObjectStream s(memory);
  if (form == TCodeForm::Wide)
    s.GetItemWide();
  else
    s.GetObject();
}

int32_t GetErrorCode(TCodeForm form, int32_t code) {
  try {
    ReadCode(form, code);
  } catch (const EObjectStream& e) {
    return e.Code;
  }
  return 0;
}

// The code -2 is what the registry remembers when it remembers nothing: it must never be answered
// from that memory, neither as the first lookup nor right after a failed one.
TEST_F(FreshRegistry, StoredCodeMinusTwoIsUnknown) {
  for (TCodeForm form : {TCodeForm::Binary, TCodeForm::Wide, TCodeForm::Xml}) {
    SCOPED_TRACE(static_cast<int>(form));
    FreeStreamRecords();
    RegisterTestClasses();
    EXPECT_EQ(GetErrorCode(form, -2), osGetError) << "first lookup";
    EXPECT_EQ(GetErrorCode(form, TTestItem::Code), 0);
    EXPECT_EQ(GetErrorCode(form, -2), osGetError) << "after a lookup that succeeded";
    EXPECT_EQ(GetErrorCode(form, TTestItem::Code), 0);
    EXPECT_EQ(GetErrorCode(form, 777), osGetError);
    EXPECT_EQ(GetErrorCode(form, -2), osGetError) << "after a failed lookup";
    EXPECT_EQ(GetErrorCode(form, TTestItem::Code), 0) << "the registry still answers";
  }
}

}  // namespace
}  // namespace kv::test
