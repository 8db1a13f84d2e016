// The object stream: primitives, headers and version tables, the four object forms.
#include "TestItems.h"

#include "platform/rtl/NoValue.h"
#include "platform/rtl/StringTable.h"
#include "platform/xml/XmlDocument.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using ::testing::ElementsAreArray;

// Keeps the process-wide header settings of a test from leaking into the next.
class ObjectStreamTest : public ::testing::Test {
 protected:
  // Registration comes first so every stream in a test can resolve class codes. The five header
  // texts are process-wide state that extended headers are written from, in the order
  // StandardHeader expects.
  void SetUp() override {
    RegisterTestClasses();
    FileHeaderTexts = {u"PRG", u"RUS", u"ENG", u"1.0", u""};
  }
  // Both globals are reset here because several tests change FileHeaderVersion or a header text,
  // and a leftover value would alter the bytes the next test expects.
  void TearDown() override {
    FileHeaderTexts = {};
    FileHeaderVersion = 0;
  }
};

// Structure and values of an object graph, for comparing round trips.
String Describe(TObject* object) {
  // Items print as their value and quoted text, and sorted collections append +d or -d for their
  // Duplicates flag. Collections list their children, each followed by a comma, so a collection
  // holding item 1 "a" prints as TObjectCollection[1'a',].
  if (!object) return u"nil";
  if (auto* item = dynamic_cast<TTestItem*>(object)) return IntToStr(item->Value) + u"'" + item->Text + u"'";
  String text = object->ClassName();
  if (auto* sorted = dynamic_cast<TCustomSortedCollection*>(object))
    text += sorted->Duplicates() ? u"+d" : u"-d";
  // This check follows the sorted check and does not replace it, so a sorted collection prints
  // both its flag and its children, as in TCompareEventSortedCollection-d[7's',].
  if (auto* list = dynamic_cast<TObjectCollection*>(object)) {
    text += u"[";
    for (TObject* item : *list) text += Describe(item) + u",";
    text += u"]";
  }
  return text;
}

// A collection of collections with 0, 1 and several items, and a sorted one with duplicates off.
std::unique_ptr<TObjectCollection> SampleGraph() {
  // The outer collection owns the four inner ones, and each of those owns its items. The fourth
  // has duplicates off, which exercises the flag that Describe prints as -d.
  auto outer = std::make_unique<TObjectCollection>();
  outer->Insert(new TObjectCollection);
  auto* one = new TObjectCollection;
  one->Insert(new TTestItem(1, u"один"));
  outer->Insert(one);
  auto* many = new TObjectCollection;
  // Item i has value -i and a text of i x characters, so the list runs from 0 with an empty text
  // to -4 with xxxx.
  for (int i = 0; i < 5; ++i) many->Insert(new TTestItem(-i, String(static_cast<size_t>(i), u'x')));
  outer->Insert(many);
  auto* sorted = new TCompareEventSortedCollection;
  sorted->SetDuplicates(false);
  sorted->Insert(new TTestItem(7, u"s"));
  outer->Insert(sorted);
  return outer;
}

TEST_F(ObjectStreamTest, PrimitivesAreLittleEndianAndAnsi) {
  // Each value is written in call order with no padding. The word 0x1234 lands as 0x34 then 0x12,
  // and each boolean takes one byte. A string is a 16-bit length followed by one byte per
  // character, so the empty string is two zero bytes and "Ab" is 2, 0, 'A', 'b'.
  auto bytes = WriteBytes([](TObjectStream& s) {
    s.WriteInt32(-2);
    s.WriteWord(0x1234);
    s.WriteByte(7);
    s.WriteBoolean(true);
    s.WriteFalse();
    s.WriteDouble(1.5);
    s.WriteShortInt(UNDEFINED_INT);
    s.WriteShortInt(-5);
    s.WriteString(u"");
    s.WriteString(u"Ab");
    s.WriteString(u"Я");
  });
  const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 7,    1,    0,    0,    0,
                                         0,    0,    0,    0,    0xF8, 0x3F, 0x00, 0x80, 0xFB, 0xFF, 0,
                                         0,    2,    0,    'A',  'b',  1,    0,    0xDF};
  EXPECT_THAT(bytes, ElementsAreArray(expected));

  // Reading the same bytes back with matching calls must consume them exactly, and one more byte
  // read past the end raises EReadError instead of returning a value.
  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream s(memory);
  EXPECT_EQ(s.ReadInt32(), -2);
  EXPECT_EQ(s.ReadWord(), 0x1234);
  EXPECT_EQ(s.ReadByte(), 7);
  EXPECT_TRUE(s.ReadBoolean());
  EXPECT_FALSE(s.ReadBoolean());
  EXPECT_EQ(s.ReadDouble(), 1.5);
  EXPECT_EQ(s.ReadShortInt(), UNDEFINED_INT);
  EXPECT_EQ(s.ReadShortInt(), -5);
  EXPECT_EQ(s.ReadString(), u"");
  EXPECT_EQ(s.ReadString(), u"Ab");
  EXPECT_EQ(s.ReadString(), u"Я");
  EXPECT_EQ(s.Remaining(), 0);
  EXPECT_THROW(s.ReadByte(), EReadError);
}

TEST_F(ObjectStreamTest, ShortIntAndStringLimits) {
  struct Case {
    int32_t value;
    bool fits;
  } cases[] = {{32767, true}, {-32767, true}, {0, true},       {UNDEFINED_INT, true}, {-32768, false},
               {32768, false}, {40000, false}, {65536, false}, {-65537, false}};
  // The values from -32767 to 32767 and UNDEFINED_INT fit the 16-bit form. The listed values
  // outside that range, -32768 included, raise ERangeError.
  for (const Case& c : cases) {
    TMemoryStream memory;
    TObjectStream s(memory);
    if (c.fits)
      EXPECT_NO_THROW(s.WriteShortInt(c.value)) << c.value;
    else
      EXPECT_THROW(s.WriteShortInt(c.value), ERangeError) << c.value;
  }
  // The string length prefix is 16 bits, so 65535 characters is the longest string. It writes 2 +
  // 65535 bytes behind a prefix of 0xFF 0xFF, while 65536 characters raise ERangeError.
  TMemoryStream memory;
  TObjectStream s(memory);
  EXPECT_THROW(s.WriteString(String(65536, u'a')), ERangeError);
  s.WriteString(String(65535, u'a'));
  s.Flush();
  ASSERT_EQ(memory.Size(), 2 + 65535);
  EXPECT_EQ(memory.Bytes()[0], 0xFF);
  EXPECT_EQ(memory.Bytes()[1], 0xFF);
}

// Expected bytes of an extended header of the standard table.
std::vector<uint8_t> StandardHeader(uint16_t version, int32_t blockLength = 80) {
  // The header is the signature, the table entry STANDARD_4.0, the 16-bit version and the 32-bit
  // block length. A flag byte follows from version 2 on and a zero byte from version 3 on, then
  // each header text padded with zeros to 16 bytes. For version 0 that is 12 + 12 + 2 + 4 + 5 × 16
  // = 110 bytes.
  TBytes b;
  b.Text("KVFILEVERINF").Text("STANDARD_4.0").I16(version).I32(blockLength);
  if (version > 1) b.U8(0x5A);
  if (version > 2) b.U8(0);
  for (std::string_view text : {"PRG", "RUS", "ENG", "1.0", ""}) b.Text(text).Zeros(16 - text.size());
  return b.Data;
}

TEST_F(ObjectStreamTest, ExtendedHeaderOfEachVersion) {
  // The version is a global read at write time, so it is set before each write. Versions 0 and 1
  // carry no flag byte and read back a flag of 0, while versions 2 and 3 return the 0x5A given to
  // WriteHeader.
  for (uint16_t version = 0; version <= 3; ++version) {
    FileHeaderVersion = version;
    auto bytes = WriteBytes([](TObjectStream& s) {
      s.WriteHeader(*StandardVerInfo(), 0x5A);
      EXPECT_TRUE(s.VersionMatched);
      s.WriteInt32(42);
    });
    std::vector<uint8_t> expected = StandardHeader(version);
    TBytes tail;
    tail.I32(42);
    expected.insert(expected.end(), tail.Data.begin(), tail.Data.end());
    EXPECT_THAT(bytes, ElementsAreArray(expected)) << version;

    TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
    TObjectStream s(memory);
    // The flag starts at 0x77 so that each version shows ReadHeader replacing it.
    uint8_t flag = 0x77;
    s.ReadHeader(*StandardVerInfo(), flag, u"f");
    EXPECT_TRUE(s.VersionMatched);
    EXPECT_EQ(s.FormatIndex, 0);
    EXPECT_EQ(flag, version >= 2 ? 0x5A : 0);
    EXPECT_EQ(s.HeaderVersion, version);
    EXPECT_EQ(s.HeaderTexts[3], u"1.0");
    EXPECT_EQ(s.ReadInt32(), 42);
  }
}

TEST_F(ObjectStreamTest, PlainVersionIdentifier) {
  // This table, built with false, writes a bare identifier without the extended block. A write
  // index of -2 selects the third entry, cut to its first 12 characters. Reading it back reports
  // FormatIndex -2 and ReadIndex 2.
  TFileVerInfo table({u"FIRST", u"SECOND", u"THIRD_VERSION_LONG"}, false);
  table.SetWriteIndex(-2);
  auto bytes = WriteBytes([&](TObjectStream& s) { s.WriteHeader(table, 0); });
  EXPECT_THAT(bytes, ElementsAreArray(TBytes().Text("THIRD_VERSIO").Data));

  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream s(memory);
  uint8_t flag = 9;
  s.ReadHeader(table, flag, u"f");
  EXPECT_EQ(s.FormatIndex, -2);
  EXPECT_EQ(table.ReadIndex, 2);
  EXPECT_EQ(flag, 9);  // no extended header: the caller's flag stays
  EXPECT_FALSE(s.HasExtendedHeader);
  EXPECT_EQ(s.HeaderTexts[0], u"");
}

TEST_F(ObjectStreamTest, LongerHeaderBlockIsSkipped) {
  // With version 1, the 80 bytes of texts are followed by 16 extra zero bytes to fill a 96-byte
  // block. The reader has to skip those 16 bytes to land on the empty collection that follows.
  std::vector<uint8_t> bytes = StandardHeader(1, 96);
  TBytes rest;
  // This is an empty collection record: class code 150 followed by the same field layout that
  // BinaryObjectLayout checks, here for zero items.
  rest.Zeros(16).I32(150).I32(0).I32(0).I32(10);
  bytes.insert(bytes.end(), rest.Data.begin(), rest.Data.end());
  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream s(memory);
  uint8_t flag = 0;
  s.ReadHeader(*StandardVerInfo(), flag, u"f");
  auto object = s.GetObject();
  EXPECT_EQ(Describe(object.get()), u"TObjectCollection[]");
}

TEST_F(ObjectStreamTest, BadHeaders) {
  // Reads the header of the given bytes under the name data.kv, which version errors quote. The
  // bytes live in the lambda's parameter for the whole read.
  auto read = [](std::vector<uint8_t> bytes, TFileVerInfo& table) {
    TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
    TObjectStream s(memory);
    uint8_t flag = 0;
    s.ReadHeader(table, flag, u"data.kv");
    return s.VersionMatched;
  };
  // A block length below 80 would seek backwards.
  try {
    read(StandardHeader(0, 79), *StandardVerInfo());
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_EQ(e.Code, osDataError);
  }
  // A block longer than the file.
  EXPECT_THROW(read(StandardHeader(0, 100000), *StandardVerInfo()), EObjectStream);

  // Unknown version: the error names the file and the version the file was written for.
  TFileVerInfo other({u"OTHER"}, true);
  try {
    read(StandardHeader(0), other);
    FAIL();
  } catch (const EFVersionError& e) {
    EXPECT_EQ(e.Message(), u"Неверная версия файла !B'data.kv'!b. Файл предназначен только для версии !B'1.0 PRG'!b.");
  }
  // A file whose version text is blank stays open, unmatched.
  FileHeaderTexts[3] = String(15, u' ');
  auto blankVersion = WriteBytes([](TObjectStream& s) { s.WriteHeader(*StandardVerInfo(), 0); });
  EXPECT_FALSE(read(blankVersion, other));

  // Chains: the next table is tried; a loop is tried once per table.
  TFileVerInfo second({u"X", u"STANDARD_4.0"}, true);
  // The table other fails on its own entry and passes the header on to second, whose entry 1 is
  // STANDARD_4.0.
  other.NextVerInfo = &second;
  EXPECT_TRUE(read(StandardHeader(0), other));
  EXPECT_EQ(second.ReadIndex, 1);
  TFileVerInfo third({u"Y"}, true);
  other.NextVerInfo = &third;
  // The tables other and third now point at each other. The read must stop once both have been
  // tried and raise EFVersionError rather than cycle.
  third.NextVerInfo = &other;
  EXPECT_THROW(read(StandardHeader(0), other), EFVersionError);
}

TEST_F(ObjectStreamTest, FilesWithHeaders) {
  TTempDir dir;
  const String name = dir / u"objects.kv";
  FileHeaderVersion = 2;
  {
    uint8_t flag = 3;
    auto s = TObjectStream::Create(0, name, StandardVerInfo(), fmCreate, flag);
    auto graph = SampleGraph();
    s->PutObject(*graph);
    s->Flush(true);
  }
  uint8_t flag = 0;
  auto s = TObjectStream::Create(0, name, StandardVerInfo(), fmOpenRead, flag);
  EXPECT_EQ(flag, 3);
  EXPECT_EQ(Describe(s->GetObject().get()), Describe(SampleGraph().get()));

  // CreatePlain does no header processing, so the stream starts at the signature bytes and
  // VersionMatched is true.
  auto plain = TObjectStream::CreatePlain(name, fmOpenRead);
  EXPECT_TRUE(plain->VersionMatched);
  char signature[12];
  plain->ReadBuffer(signature, 12);
  EXPECT_EQ(std::string_view(signature, 12), "KVFILEVERINF");
  EXPECT_THROW(TObjectStream::CreatePlain(dir / u"missing.kv", fmOpenRead), EFOpenError);
}

TEST_F(ObjectStreamTest, BinaryObjectLayout) {
  TObjectCollection list;
  list.Insert(new TTestItem(1, u"a"));
  list.Insert(new TTestItem(2, u""));
  // The layout is class code 150 and three 32-bit fields the test fixes by value. Each item
  // follows as its class code, its 32-bit Value and its text with a 16-bit length, so the empty
  // text of item 2 is just the zero length.
  auto bytes = WriteBytes([&](TObjectStream& s) { s.PutObject(list); });
  TBytes expected;
  expected.I32(150).I32(2).I32(2).I32(10);
  expected.I32(TTestItem::Code).I32(1).I16(1).Text("a");
  expected.I32(TTestItem::Code).I32(2).I16(0);
  EXPECT_THAT(bytes, ElementsAreArray(expected.Data));

  // Nested collections and the sorted flags.
  TObjectCollection outer;
  auto* inner = new TObjectCollection;
  inner->Insert(new TTestItem(5, u"x"));
  outer.Insert(inner);
  auto* sorted = new TCompareEventSortedCollection;
  sorted->SetDuplicates(false);
  outer.Insert(sorted);
  // Collections nest inline: the inner collection's whole record sits where an item would. The
  // empty sorted collection ends with two flag bytes, which are zero here for a sorted collection
  // with Duplicates off.
  bytes = WriteBytes([&](TObjectStream& s) { s.PutObject(outer); });
  TBytes nested;
  nested.I32(150).I32(2).I32(2).I32(10);
  nested.I32(150).I32(1).I32(1).I32(10).I32(TTestItem::Code).I32(5).I16(1).Text("x");
  nested.I32(251).I32(0).I32(0).I32(10).U8(0).U8(0);
  EXPECT_THAT(bytes, ElementsAreArray(nested.Data));
}

TEST_F(ObjectStreamTest, ShortAndWideLayouts) {
  TObjectCollection list;
  list.Insert(new TTestItem(-3, u"b"));
  // The short form writes every integer as 16 bits, class codes included, so -3 takes two bytes.
  // The string format is unchanged.
  auto shortBytes = WriteBytes([&](TObjectStream& s) { s.PutItemShort(list); });
  TBytes expected;
  expected.I16(150).I16(1).I16(1).I16(10).I16(TTestItem::Code).I16(-3).I16(1).Text("b");
  EXPECT_THAT(shortBytes, ElementsAreArray(expected.Data));

  // The wide form keeps 32-bit integers and marks each class code by adding 0x80000000, which sets
  // its top bit.
  auto wideBytes = WriteBytes([&](TObjectStream& s) { s.PutItemWide(list); });
  TBytes wide;
  wide.I32(static_cast<int32_t>(0x80000000u + 150)).I32(1).I32(1).I32(10);
  wide.I32(static_cast<int32_t>(0x80000000u + TTestItem::Code)).I32(-3).I16(1).Text("b");
  EXPECT_THAT(wideBytes, ElementsAreArray(wide.Data));
}

TEST_F(ObjectStreamTest, RoundTripsInAllForms) {
  auto graph = SampleGraph();
  const String expected = Describe(graph.get());
  EXPECT_EQ(expected,
            u"TObjectCollection[TObjectCollection[],TObjectCollection[1'один',],TObjectCollection[0'',-1'x',-2'xx',-3'xxx',"
            u"-4'xxxx',],TCompareEventSortedCollection-d[7's',],]");

  // The reader is passed as a member-function pointer so the same check runs for all three binary
  // forms. A Remaining of 0 shows that each reader consumes exactly what its writer produced.
  auto read = [](const std::vector<uint8_t>& bytes, auto get) {
    TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
    TObjectStream s(memory);
    auto object = (s.*get)();
    EXPECT_EQ(s.Remaining(), 0);
    return object;
  };
  EXPECT_EQ(Describe(read(WriteBytes([&](TObjectStream& s) { s.PutObject(*graph); }), &TObjectStream::GetObject).get()),
            expected);
  EXPECT_EQ(Describe(read(WriteBytes([&](TObjectStream& s) { s.PutItemShort(*graph); }), &TObjectStream::GetItemShort).get()),
            expected);
  EXPECT_EQ(Describe(read(WriteBytes([&](TObjectStream& s) { s.PutItemWide(*graph); }), &TObjectStream::GetItemWide).get()),
            expected);

  // The XML round trip goes through a memory stream, which is rewound to 0 before loading because
  // writing leaves the position at the end.
  TMemoryStream xml;
  StoreXmlDocument(xml, *graph);
  xml.SetPosition(0);
  EXPECT_EQ(Describe(LoadXmlDocument(xml).get()), expected);

  // A collection written on its own (no class code) reads back into a collection.
  TXmlDocument own;
  // Loading into an existing object must rebuild the same graph without marking the object
  // modified, unlike Insert.
  graph->StoreXml(own);
  TObjectCollection loaded;
  loaded.LoadXml(own);
  EXPECT_EQ(Describe(&loaded), expected);
  EXPECT_FALSE(loaded.Modified);
}

TEST_F(ObjectStreamTest, XmlShape) {
  TCompareEventSortedCollection sorted;
  sorted.Insert(new TTestItem(3, u"a<b"));
  TXmlDocument doc;
  // PutItemXml wraps the collection twice. The outer element carries the registration code, and
  // the inner element of the same name carries the collection's own fields, such as Duplicates.
  // Each item follows with typed child elements and escaped text.
  PutItemXml(doc, sorted);
  EXPECT_EQ(doc.SaveToString(),
            "<?xml version=\"1.0\"?>\n"
            "<root>\n"
            "  <TCompareEventSortedCollection RegCode=\"251\">\n"
            "    <TCompareEventSortedCollection Duplicates=\"True\">\n"
            "      <TTestItem RegCode=\"9001\">\n"
            "        <Value Typ=\"Integer\">3</Value>\n"
            "        <Text Typ=\"String\">a&lt;b</Text>\n"
            "      </TTestItem>\n"
            "    </TCompareEventSortedCollection>\n"
            "  </TCompareEventSortedCollection>\n"
            "</root>\n");
  int32_t value = 0;
  String text;
  bool flag = false;
  // Current must point at the item element before the typed reads. Value is stored with Typ
  // Integer, so reading it as a boolean fails, while a Flag written as a boolean reads back.
  doc.Current = doc.Root().FirstChild().FirstChild().FirstChild();
  EXPECT_TRUE(ReadXmlInteger(doc, u"Value", value));
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(ReadXmlString(doc, u"Text", text));
  EXPECT_EQ(text, u"a<b");
  EXPECT_FALSE(ReadXmlBoolean(doc, u"Value", flag));
  WriteXmlBoolean(doc, u"Flag", true);
  EXPECT_TRUE(ReadXmlBoolean(doc, u"Flag", flag));
  EXPECT_TRUE(flag);
}

TEST_F(ObjectStreamTest, UnregisteredClasses) {
  // Reads one object from hand-made bytes. A class code of 0 is not registered, so the read raises
  // osGetError.
  auto read = [](TBytes bytes) {
    TReadOnlyMemoryStream memory(bytes.Data.data(), static_cast<int64_t>(bytes.Data.size()));
    TObjectStream s(memory);
    s.GetObject();
  };
  try {
    read(TBytes().I32(0));
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_EQ(e.Code, osGetError);
    EXPECT_NE(e.Message().find(u"559"), String::npos);  // code 0 is read as 559
  }
  // This local class has a code of its own that RegisterTestClasses never registers, so PutObject
  // refuses it with osPutError.
  class TUnregistered : public TLinesItem {
   public:
    int32_t GetRegCode() override { return 4242; }
  } unregistered;
  TMemoryStream memory;
  TObjectStream s(memory);
  try {
    s.PutObject(unregistered);
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_EQ(e.Code, osPutError);
  }
  // A nil entry cannot be written, because there is no class code to write for it.
  TObjectCollection withNil;
  withNil.Insert(nullptr);
  EXPECT_THROW(s.PutObject(withNil), EObjectStream);
  // An unregistered item after registered ones of another class is still refused.
  TObjectCollection mixed;
  // Two registered items come first, so the refusal has to come from checking each item, not only
  // the first one.
  mixed.Insert(new TTestItem(1));
  mixed.Insert(new TTestItem(2));
  auto* stranger = new TUnregistered;
  mixed.Insert(stranger);
  try {
    s.PutObject(mixed);
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_EQ(e.Code, osPutError);
  }
}

TEST_F(ObjectStreamTest, ExceptionMessagesFromTheStringTable) {
  EXPECT_EQ(EObjectStream(-20, {}).Message(), u"Неизвестная ошибка -20 в объекте TObjectStream.");
  EXPECT_EQ(LoadStr(2629), u"-");
  // This table has no text for -6: the message says what happened instead of "-".
  EXPECT_EQ(EObjectStream(osGetError, {77}).Message(), u"Unknown class code 77 in the object stream.");
}

// Codes and arguments of any integer type mean one thing; a literal 0 code is a code, not a text.
TEST_F(ObjectStreamTest, ExceptionArgumentsOfEveryIntegerType) {
  // Unsigned, long, 64-bit and 16-bit arguments must all format as 77, and a code passed as long
  // still compares equal to osGetError.
  const String unknown77 = u"Unknown class code 77 in the object stream.";
  const unsigned u = 77;
  const long l = 77;
  const uint64_t big = 77;
  EXPECT_EQ(EObjectStream(osGetError, u).Message(), unknown77);
  EXPECT_EQ(EObjectStream(osGetError, l).Message(), unknown77);
  EXPECT_EQ(EObjectStream(osGetError, {big}).Message(), unknown77);
  EXPECT_EQ(EObjectStream(static_cast<long>(osGetError), int16_t{77}).Message(), unknown77);
  EXPECT_EQ(EObjectStream(osGetError, u).Code, osGetError);
  // A literal 0 is taken as an error code and gives the unknown-error message, not a message text.
  // Only a string argument sets Code to 0 with its own text.
  EXPECT_EQ(EObjectStream(0, {1}).Message(), u"Неизвестная ошибка 0 в объекте TObjectStream.");
  EXPECT_EQ(EObjectStream(0u).Code, 0);
  // osRegisterError fills its message from the new class name, the code and the class that already
  // holds that code.
  const EObjectStream registered(osRegisterError, u"TNew", String(u"TOld"), 150u);
  EXPECT_EQ(registered.Message(), u"Class TNew cannot be registered under code 150, which class TOld already uses.");
  const EObjectStream text(u"Class mismatch.");
  EXPECT_EQ(text.Code, 0);
  EXPECT_EQ(text.Message(), u"Class mismatch.");
  EXPECT_EQ(ECollectionError(-1, u"TList").Code, -1);
  // What must not compile: a text made from a null pointer or an integer.
  static_assert(!std::is_constructible_v<EObjectStream, std::nullptr_t>);
  static_assert(!std::is_constructible_v<Exception, int>);
  static_assert(!std::is_constructible_v<EListError, int>);
  static_assert(!std::is_constructible_v<ECollectionError, int, std::nullptr_t>);
}

// The header is read from and written to any stream, not only a file opened by name.
TEST_F(ObjectStreamTest, HeaderOfAnyStream) {
  FileHeaderVersion = 3;
  uint8_t flag = 7;
  // Create takes ownership of the memory stream and writes the version 3 header with flag 7. The
  // bytes are copied out before reset destroys the stream.
  auto out = TObjectStream::Create(0, std::make_unique<TMemoryStream>(), StandardVerInfo(), fmCreate, flag);
  TTestItem item(4, u"x");
  out->PutObject(item);
  const std::vector<uint8_t> bytes = static_cast<TMemoryStream&>(out->Stream()).Bytes();
  out.reset();

  // Each open resets the flag to 0 so the check shows the value came from the header. The
  // read-only stream points into bytes, which outlives every stream made here, and u"memory" is
  // the name that version errors quote.
  auto open = [&](TFileVerInfo& table) {
    flag = 0;
    return TObjectStream::Create(5, std::make_unique<TReadOnlyMemoryStream>(bytes.data(), int64_t(bytes.size())),
                                 &table, fmOpenRead, flag, u"memory");
  };
  auto in = open(*StandardVerInfo());
  EXPECT_TRUE(in->VersionMatched);
  EXPECT_EQ(in->Context, 5);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(in->HeaderTexts[3], u"1.0");
  EXPECT_EQ(static_cast<TTestItem&>(*in->GetObject()).Value, 4);
  EXPECT_EQ(in->Remaining(), 0);

  TFileVerInfo other({u"OTHER"}, true);
  try {
    open(other);
    FAIL();
  } catch (const EFVersionError& e) {
    EXPECT_NE(e.Message().find(u"'memory'"), String::npos) << e.what();
  }
}

// One function writes an object as a document, one reads it back; a document without an object
// is a damaged stream.
TEST_F(ObjectStreamTest, XmlDocumentPair) {
  TTestItem item(9, u"doc");
  TMemoryStream xml;
  // The document root is KVObjectStream with one object element under it, in the same element
  // shape PutItemXml uses for an item.
  StoreXmlDocument(xml, item);
  const std::vector<uint8_t> bytes = xml.Bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "<?xml version=\"1.0\"?>\n"
            "<KVObjectStream>\n"
            "  <TTestItem RegCode=\"9001\">\n"
            "    <Value Typ=\"Integer\">9</Value>\n"
            "    <Text Typ=\"String\">doc</Text>\n"
            "  </TTestItem>\n"
            "</KVObjectStream>\n");
  xml.SetPosition(0);
  auto back = LoadXmlDocument(xml);
  EXPECT_EQ(Describe(back.get()), u"9'doc'");

  // This document is well formed, but its only child is not an object element, so there is nothing
  // to load and LoadXmlDocument raises osDataError.
  const std::string empty = "<KVObjectStream><Note/></KVObjectStream>";
  TReadOnlyMemoryStream none(empty.data(), int64_t(empty.size()));
  try {
    LoadXmlDocument(none);
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_EQ(e.Code, osDataError);
  }
}

}  // namespace
}  // namespace kv::test
