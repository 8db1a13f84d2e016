// View formats: the set rules and the device test, the convenience Booleans, devices taken from
// parents, the links a record's format keeps to its fields' formats with their path hash, walking
// and mirroring a format tree, and the exact bytes of value formats.
#include "RecordTestSupport.h"

#include "objects/ObjectErrors.h"
#include "objects/ObjectStream.h"
#include "objects/StreamRegistry.h"
#include "objects/TextCrc.h"
#include "platform/io/Stream.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using V = TVisibility;

// SetText turns a visibility set into "[name,name]". It walks every value of the enum from
// MinValue to MaxValue and joins the names of the values the set contains. Comparing these strings
// instead of the sets makes a failing assertion print readable member names.
std::string SetText(TVisibility s) {
  std::string out;
  const TEnumInfo& info = EnumInfoOf<TItemVisibilityInFormatControl>();
  for (int i = info.MinValue(); i <= info.MaxValue(); ++i)
    if (s.Contains(TItemVisibilityInFormatControl(i))) out += (out.empty() ? "" : ",") + StringToUtf8(info.NameOf(i));
  return "[" + out + "]";
}

// Each case first stores a set and checks that it reads back as stored, so the assignment is
// judged from a known starting set. The expected column is the result of assigning the second set
// over the first. For example, {iv_All, iv_Screen} assigned over {iv_Screen} reads back as every
// device.
TEST(ViewFormatSets, AssignedSetsAreNormalised) {
  const V all = AllDevices;
  struct Case {
    const char* what;
    V stored, assigned, expected;
  } cases[] = {
      {"the four devices stay without iv_All", all, V{iv_Screen, iv_Printer, iv_File, iv_Excel},
       V{iv_Screen, iv_Printer, iv_File, iv_Excel}},
      {"iv_All alone brings every device", all, V{iv_All}, all},
      {"iv_All added to one device", V{iv_Screen}, V{iv_All, iv_Screen}, all},
      {"iv_No added alone keeps only iv_No", V{iv_Screen, iv_Printer}, V{iv_No, iv_Screen, iv_Printer}, V{iv_No}},
      {"iv_No added keeps the editor switches", V{iv_Screen, iv_ReadOnly}, V{iv_No, iv_Screen, iv_ReadOnly},
       V{iv_No, iv_ReadOnly}},
      {"iv_All and iv_No together: iv_No goes", V{iv_Screen}, V{iv_All, iv_No}, all},
      {"a device dropped loses iv_All", all, V{iv_All, iv_Screen, iv_Printer, iv_File}, all},
      {"a device beside iv_No: neither stays", V{iv_No}, V{iv_No, iv_Printer}, V{}},
      {"nothing", all, V{}, V{}},
      {"unchanged", V{iv_File}, V{iv_File}, V{iv_File}},
  };
  // A fresh format for each case keeps one case's result out of the next case's starting set.
  for (const Case& c : cases) {
    TKVFieldViewVisibilityFormat format;
    format.SetVisibility(c.stored);
    ASSERT_EQ(SetText(format.Visibility()), SetText(c.stored)) << c.what << " (setting up)";
    format.SetVisibility(c.assigned);
    EXPECT_EQ(SetText(format.Visibility()), SetText(c.expected)) << c.what;
  }
}

// IsDeviceIn cases. iv_No in the set hides every device, even beside iv_All or beside the device
// asked for. Asking for iv_No is never true. Asking for iv_All is true when the set holds some
// device such as iv_File, and false for an empty set or for one holding only iv_ReadOnly.
TEST(ViewFormatSets, DeviceTest) {
  struct Case {
    V set;
    TDisplayDevice device;
    bool expected;
  } cases[] = {
      {V{iv_Screen}, iv_Screen, true},          {V{iv_Screen}, iv_Printer, false},
      {V{iv_All}, iv_Excel, true},              {V{iv_All, iv_No}, iv_Screen, false},
      {V{iv_No, iv_Screen}, iv_Screen, false},  {V{iv_All}, iv_No, false},
      {AllDevices, iv_No, false},               {V{iv_File}, iv_All, true},
      {V{}, iv_All, false},                     {V{iv_ReadOnly}, iv_All, false},
  };
  // The message prints the set and the device number, so a failing row can be found among the ten
  // cases.
  for (const Case& c : cases)
    EXPECT_EQ(IsDeviceIn(c.set, c.device), c.expected) << SetText(c.set) << " device " << int(c.device);
}

// The Boolean setters go through the same normalisation as SetVisibility. Dropping a device also
// drops iv_All. Setting iv_No leaves only iv_No. Setting a device while iv_No is present leaves
// just that device.
TEST(ViewFormatSets, ConvenienceBooleansReadAndWriteTheSet) {
  TKVFieldViewVisibilityFormat f;
  f.SetVisibility(V{iv_All, iv_Printer});  // iv_All brings every device back
  EXPECT_EQ(SetText(f.Visibility()), SetText(AllDevices));
  EXPECT_TRUE(f.IVScreen());
  f.SetIVScreen(false);  // the screen and iv_All go
  EXPECT_EQ(SetText(f.Visibility()), SetText(V{iv_Printer, iv_File, iv_Excel}));
  EXPECT_FALSE(f.IVAll());
  f.SetIVNo(true);
  EXPECT_EQ(SetText(f.Visibility()), SetText(V{iv_No}));
  f.SetIVExcel(true);
  EXPECT_EQ(SetText(f.Visibility()), SetText(V{iv_Excel}));
  f.SetIVAll(true);
  EXPECT_EQ(SetText(f.Visibility()), SetText(AllDevices));
  f.SetVisibilityInFormatControl(AllDevices + V{iv_ReadOnly});
  f.SetIVAll(false);  // read-only in a format editor: the Booleans change nothing
  f.SetShownOnCurrentDevice(false);
  EXPECT_EQ(SetText(f.Visibility()), SetText(AllDevices));
  f.SetVisibilityInFormatControl(AllDevices);
  f.SetShownOnCurrentDevice(false);  // the screen and iv_All go
  EXPECT_EQ(SetText(f.Visibility()), SetText(V{iv_Printer, iv_File, iv_Excel}));
  EXPECT_FALSE(f.IsShownOnDevice(iv_Screen));
  EXPECT_TRUE(f.IsShownOnDevice(iv_File));
}

// ---- Formats of records and fields ---------------------------------------------------------------

class ViewFormatTest : public RecordTest {
 protected:
  // A record with a format and two fields with formats, linked under it.
  void SetUp() override {
    RecordTest::SetUp();
    Record = MakeRecord(u"Order");
    Count = AddField(Record, u"Count", 5);
    Paid = AddField(Record, u"Paid", 5);
    Record->SetHasViewFormat(true);
    Count->SetHasViewFormat(true);
    Paid->SetHasViewFormat(true);
  }
  // Casts each child of the record's format to a link and collects the format it points to, in
  // child order. The static_cast assumes every child is a TViewFormatObjectLink.
  std::vector<TCustomItemViewFormat*> LinkedFormats() {
    std::vector<TCustomItemViewFormat*> out;
    for (TObject* child : Record->ViewFormat()->Children())
      out.push_back(static_cast<TViewFormatObjectLink*>(child)->GetFormat());
    return out;
  }
  TKVDBRecord* Record = nullptr;
  TDataStringField* Count = nullptr;
  TDataStringField* Paid = nullptr;
};

TEST_F(ViewFormatTest, TheRecordFormatLinksEveryFieldFormatAndDropsTheLinkOfAFieldThatGoes) {
  using L = std::vector<TCustomItemViewFormat*>;
  EXPECT_EQ(LinkedFormats(), (L{Count->ViewFormat(), Paid->ViewFormat()}));
  Record->AfterFieldsChange();  // links again, without doubles
  EXPECT_EQ(LinkedFormats(), (L{Count->ViewFormat(), Paid->ViewFormat()}));
  // Switching a field's format off removes its link from the record's format right away.
  Paid->SetHasViewFormat(false);
  EXPECT_EQ(LinkedFormats(), (L{Count->ViewFormat()}));
  Record->RemoveField(Count);
  EXPECT_EQ(LinkedFormats(), L{});
  Record->AddField(Count);
  EXPECT_EQ(LinkedFormats(), (L{Count->ViewFormat()}));
  delete Count;  // its format goes with it, and the link to it before that
  EXPECT_EQ(LinkedFormats(), L{});
  // Switching the record's format off leaves ViewFormat null, not an empty format.
  Record->SetHasViewFormat(false);
  EXPECT_EQ(Record->ViewFormat(), nullptr);
}

// A format with no parent answers iv_Screen. A device set on the record's format reaches the field
// formats through the links.
TEST_F(ViewFormatTest, DevicesComeFromTheParentAndTheRecordJudgesItselfOnIts) {
  TKVFieldViewVisibilityFormat lone;
  EXPECT_EQ(lone.GetCurrentDevice(), iv_Screen);
  Record->ViewFormat()->SetDevice(iv_Printer);
  EXPECT_EQ(Count->ViewFormat()->Device(), iv_Printer);  // handed down through the links
  EXPECT_EQ(Record->CurrentDevice(), iv_Printer);
  // The record's format is visible only on the screen while the device is the printer. So the
  // record is not shown and reports zero lines, and switching the device back to the screen shows
  // it again.
  Record->ViewFormat()->SetVisibility(V{iv_Screen});
  EXPECT_FALSE(Record->IsShown());
  EXPECT_EQ(Record->GetLinesCount(), 0);
  Record->ViewFormat()->SetDevice(iv_Screen);
  EXPECT_TRUE(Record->IsShown());
  // SetVisible(false) on the record writes through to its format and hides the record whatever the
  // device.
  Record->SetVisible(false);
  EXPECT_FALSE(Record->ViewFormat()->GetVisible());
  EXPECT_FALSE(Record->IsShown());
}

// Count's format follows Paid: Count is shown only while Paid is shown on the current device.
// Paid's SetVisible(false) also shows up in Count's format's GetVisible.
TEST_F(ViewFormatTest, AFieldFormatFollowsItsParentFieldAndForgetsItWhenItGoes) {
  Count->ViewFormat()->SetVisiblityParentKVField(Paid);
  Paid->ViewFormat()->SetVisibility(V{iv_Printer});
  EXPECT_FALSE(Count->IsShown());
  Paid->ViewFormat()->SetVisibility(AllDevices);
  EXPECT_TRUE(Count->IsShown());
  Paid->SetVisible(false);
  EXPECT_FALSE(Count->ViewFormat()->GetVisible());
  // Two fields that follow each other: the question ends.
  Paid->SetVisible(true);
  // Paid now follows Count while Count follows Paid. IsShown must still return, and with both
  // visible it returns true.
  Paid->ViewFormat()->SetVisiblityParentKVField(Count);
  EXPECT_TRUE(Count->IsShown());
  // Deleting Paid clears Count's parent pointer, so it never points at a freed field.
  delete Paid;
  EXPECT_EQ(Count->ViewFormat()->VisiblityParentKVField(), nullptr);
}

TEST_F(ViewFormatTest, LinksHashTheirPathOnceAndStoreItBeforeTheFormat) {
  // The path is built from the module named Form1 in RecordTest and the field Count. Its hash is
  // TextCrc32 of that path.
  auto* link = static_cast<TViewFormatObjectLink*>(Record->ViewFormat()->Children().At(0));
  EXPECT_EQ(link->GetLinkPath(), u"Form1.Count0");
  EXPECT_EQ(link->GetNameHash(), TextCrc32(u"Form1.Count0"));
  // A link under a link: outer paths first.
  TViewFormatObjectLink* inner = AddFormatLinkTo(*link, Paid->ViewFormat());
  EXPECT_EQ(inner->GetLinkPath(), u"Form1.Count0.Form1.Paid0");
  Count->SetName(u"Renamed");
  EXPECT_EQ(link->GetNameHash(), TextCrc32(u"Form1.Count0"));  // computed once
  // The object stream is scoped so it is destroyed before the memory bytes are compared.
  TMemoryStream memory;
  {
    TObjectStream stream(&memory, false);
    link->Store(stream);
  }
  // The expected bytes are the 32-bit hash, low byte first: byte i is the hash shifted right 8*i
  // bits. The cast to uint32_t before shifting keeps a negative hash from sign-extending. The link
  // writes exactly these four bytes.
  const int32_t hash = TextCrc32(u"Form1.Count0");
  std::vector<uint8_t> expected(4);
  for (int i = 0; i < 4; ++i) expected[size_t(i)] = uint8_t(uint32_t(hash) >> (8 * i));
  EXPECT_EQ(memory.Bytes(), expected);
}

// Callback for IterateItems. data is the caller's vector of strings, and each visited item appends
// "level:name".
void Visit(void* data, int32_t level, TLinesItem* item) {
  static_cast<std::vector<std::string>*>(data)->push_back(std::to_string(level) + ":" + StringToUtf8(item->GetName()));
}

TEST_F(ViewFormatTest, IterateItemsAndBuildFormatTreeShowWhatIsShown) {
  Record->SetCaption(u"Order");
  std::vector<std::string> seen;
  // Starting at level 0, the record's own item comes first, then each field one level down.
  Record->ViewFormat()->IterateItems(0, 0, &seen, Visit, false);
  EXPECT_EQ(seen, (std::vector<std::string>{"0:Order", "1:Count", "1:Paid"}));
  seen.clear();
  // iv_DontAddSelf in the record's format-control set leaves the record out of the listing. Paid,
  // whose format-control set holds only the printer, is left out on the screen device.
  Record->ViewFormat()->SetVisibilityInFormatControl(AllDevices + V{iv_DontAddSelf});
  Paid->ViewFormat()->SetVisibilityInFormatControl(V{iv_Printer});  // not listed on the screen
  Record->ViewFormat()->IterateItems(0, 0, &seen, Visit, false);
  EXPECT_EQ(seen, (std::vector<std::string>{"1:Count"}));

  // Paid is listed again but visible only to file. So the mirror, built with these arguments,
  // keeps only Count under the record's link.
  Paid->ViewFormat()->SetVisibilityInFormatControl(AllDevices);
  Paid->ViewFormat()->SetVisibility(V{iv_File});
  TCustomItemViewFormat mirror;
  Record->ViewFormat()->BuildFormatTree(&mirror, true, false);
  ASSERT_EQ(mirror.Children().Count(), 1);  // the record's link, holding the shown field only
  auto* top = static_cast<TViewFormatObjectLink*>(mirror.Children().At(0));
  EXPECT_EQ(top->GetFormat(), Record->ViewFormat());
  ASSERT_EQ(top->Children().Count(), 1);
  EXPECT_EQ(static_cast<TViewFormatObjectLink*>(top->Children().At(0))->GetFormat(), Count->ViewFormat());
}

TEST_F(ViewFormatTest, ACopyKeepsSetsDeviceOwnerAndChildren) {
  Record->ViewFormat()->SetVisibility(V{iv_Excel});
  Record->ViewFormat()->SetDevice(iv_File);
  // The clone must keep the visibility set, the device, the owning record and both child links.
  auto copy = CloneObject(*Record->ViewFormat());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SetText(copy->Visibility()), SetText(V{iv_Excel}));
  EXPECT_EQ(copy->Device(), iv_File);
  EXPECT_EQ(copy->Owner(), Record);
  EXPECT_EQ(copy->Children().Count(), 2);
}

// ---- Value formats -------------------------------------------------------------------------------

std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
  // Turns int literals into bytes, so expected streams can mix numbers and character literals.
  std::vector<uint8_t> out;
  for (int b : list) out.push_back(uint8_t(b));
  return out;
}

TEST_F(RecordTest, AValueFormatWritesTheFieldValueForItsDataObjectAndSkipsItExactly) {
  TKVDBRecord* record = MakeRecord(u"Order");
  TDataStringField* name = AddField(record, u"Name");
  name->SetAsString(u"abc");
  name->SetDefaultValue(u"xy");
  name->SetStoreDefaultValue(true);
  TLinked data;  // the record is linked to it only while the value is written
  TPersistent* seen = nullptr;
  name->OnGetText = [&](TCustomKVField* f, String&, bool, bool& useDefault) {
    seen = f->GetLinkObject();
    useDefault = true;
  };
  TLinked before;
  record->LinkObject(&before);
  TKVFieldObjectValueViewFormat format(name);
  format.SetDescribedObject(name);
  format.SetDataObject(&data);

  TMemoryStream memory;
  {
    TObjectStream stream(&memory, false);
    format.Store(stream);
    // A marker byte after the format shows whether Load later reads exactly as many bytes as Store
    // wrote.
    stream.WriteByte(0x7F);  // what follows the format
  }
  EXPECT_EQ(memory.Bytes(), Bytes({0, 1, 3, 0, 'a', 'b', 'c', 2, 0, 'x', 'y', 0, 0x7F}));
  EXPECT_EQ(seen, &data);
  EXPECT_EQ(record->GetLinkObject(), &before);

  // A field that stores no values reads past the value and its appended default, and keeps its own.
  TDataStringField* other = AddField(record, u"Other");
  // Other stores no values. Loading must read past the value and default bytes without applying
  // them, leaving "keep" and putting the marker byte next.
  other->SetAsString(u"keep");
  other->SetStoreDefaultValue(true);
  other->SetStoreEnabled(false);
  TKVFieldObjectValueViewFormat reader(other);
  reader.SetDescribedObject(other);
  // The read-only stream reads over the same bytes Store wrote into memory.
  TReadOnlyMemoryStream in(memory.Bytes().data(), int64_t(memory.Bytes().size()));
  TObjectStream stream(&in, false);
  reader.Load(stream);
  EXPECT_EQ(other->GetText(), u"keep");
  EXPECT_EQ(stream.ReadByte(), 0x7F);
}

TEST_F(RecordTest, AValueFormatOfAFieldWithoutRecordOrWithoutFieldKeepsTheStreamInStep) {
  // This field belongs to no record.
  auto* loose = new TDataStringField(&Module);
  loose->SetName(u"Loose");
  loose->SetAsString(u"v");
  TKVFieldObjectValueViewFormat format(loose);
  format.SetDescribedObject(loose);
  TKVFieldObjectValueViewFormat empty;  // describes nothing
  TMemoryStream memory;
  {
    TObjectStream stream(&memory, false);
    format.Store(stream);
    empty.Store(stream);
    stream.WriteByte(0x7F);
  }
  // Both formats write their bytes, and the marker comes straight after them.
  EXPECT_EQ(memory.Bytes(), Bytes({0, 1, 1, 0, 'v', 0, 1, 0, 0x7F}));
  loose->SetAsString(u"changed");
  TReadOnlyMemoryStream in(memory.Bytes().data(), int64_t(memory.Bytes().size()));
  TObjectStream stream(&in, false);
  format.Load(stream);
  EXPECT_EQ(loose->GetText(), u"v");
  // The format with no field still reads its own bytes, so the marker is next.
  empty.Load(stream);
  EXPECT_EQ(stream.ReadByte(), 0x7F);
  // A format read without a field (a tool listing the file) keeps the value and writes it back.
  TReadOnlyMemoryStream again(memory.Bytes().data(), int64_t(memory.Bytes().size()));
  TObjectStream second(&again, false);
  empty.Load(second);
  EXPECT_EQ(empty.KeptValue(), Bytes({1, 1, 0, 'v'}));
  TMemoryStream back;
  {
    TObjectStream out(&back, false);
    empty.Store(out);
  }
  EXPECT_EQ(back.Bytes(), Bytes({0, 1, 1, 0, 'v', 0}));
  TXmlDocument doc;
  PutItemXml(doc, empty);
  EXPECT_NE(doc.SaveToString().find("<Value>01010076</Value>"), std::string::npos) << doc.SaveToString();
  doc.Current = doc.Root().FirstChild();
  auto fromXml = GetItemXml(doc);
  EXPECT_EQ(static_cast<TKVFieldObjectValueViewFormat&>(*fromXml).KeptValue(), Bytes({1, 1, 0, 'v'}));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Pairs each stream class with its registration code. The four Custom classes carry code 160 or
// 161 but must not be found registered. The three others must be found under their own codes.
TEST(ViewFormatClasses, ThreeAreRegisteredWithTheObjectStreamUnderTheirCodes) {
  struct Case {
    const TStreamClass& cls;
    int32_t code;
    bool registered;
  } cases[] = {
      {TCustomItemViewVisibilityFormat::StaticStreamClass(), 160, false},
      {TCustomKVFieldViewVisibilityFormat::StaticStreamClass(), 160, false},
      {TCustomObjectValueViewFormat::StaticStreamClass(), 161, false},
      {TCustomKVFieldObjectValueViewFormat::StaticStreamClass(), 161, false},
      {TKVFieldObjectValueViewFormat::StaticStreamClass(), 163, true},
      {TKVFieldViewVisibilityFormat::StaticStreamClass(), 167, true},
      {TDBRecordViewFormat::StaticStreamClass(), 168, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cls.RegistrationCode, c.code) << StringToUtf8(c.cls.ClassName());
    TStreamRec* rec = nullptr;
    // `found` needs both a record for the code and that record pointing at this very class. A code
    // held by another class therefore counts as not registered. The && keeps rec from being read
    // when the lookup fails.
    const bool found = FindStreamRec(c.code, rec) && rec->StreamClass == &c.cls;
    EXPECT_EQ(found, c.registered) << StringToUtf8(c.cls.ClassName());
  }
}

}  // namespace
}  // namespace kv::test
