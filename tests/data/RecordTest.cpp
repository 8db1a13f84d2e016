// Records: finding fields, column fitting, linking with its events and linked records, the per-
// device tables, and what a record leaves behind when it or something it refers to goes.
#include "RecordTestSupport.h"

#include "objects/TextCrc.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::test {
namespace {

// ---- Finding fields ------------------------------------------------------------------------------

TEST_F(RecordTest, FieldsAreFoundByNameCodeShortCodeOwnerCodeAndPath) {
  TKVDBRecord* record = MakeRecord(u"Order");
  TDataStringField* customer = AddField(record, u"Customer");
  TDataStringField* city = AddField(record, u"City");
  // Names must match whole but ignore case. The code lookups take TextCrc32 or TextCrc16 of the
  // name, and the owner code hashes "TDataModule" joined straight to the field name. A path needs
  // a part before a backslash and also ignores case. A bare name, or a dot in place of the
  // backslash, finds nothing.
  struct Case {
    const char* what;
    TCustomKVField* found;
    TCustomKVField* expected;
  } cases[] = {
      {"name, other case", record->FieldByName(u"cUSTOMER"), customer},
      {"second name, other case", record->FieldByName(u"CITY"), city},
      {"linear search", record->FindField(u"city"), city},
      {"missing name", record->FieldByName(u"Custome"), nullptr},
      {"longer name", record->FieldByName(u"Customers"), nullptr},
      {"name code", record->FindFieldByNameCode(TextCrc32(u"City")), city},
      {"name code of nothing", record->FindFieldByNameCode(TextCrc32(u"Nobody")), nullptr},
      {"short code", record->FindFieldByShortCode(TextCrc16(u"Customer")), customer},
      {"owner name code", record->FindFieldByOwnerNameCode(TextCrc32(u"TDataModuleCustomer")), customer},
      {"path", record->FindFieldByPath(u"Form1\\Customer"), customer},
      {"path in other case", record->FindFieldByPath(u"FORM1\\cUSTOMER"), customer},
      {"path of a longer name", record->FindFieldByPath(u"FORM1\\cityA"), nullptr},
      {"path, second field", record->FindFieldByPath(u"form1\\cItY"), city},
      {"path without owner", record->FindFieldByPath(u"Customer"), nullptr},
      {"path with a dot", record->FindFieldByPath(u"Form1.Customer"), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
}

TEST_F(RecordTest, TheNameIndexFollowsAddingRemovingAndRenaming) {
  TKVDBRecord* record = MakeRecord(u"Order");
  TDataStringField* a = AddField(record, u"A");
  // This first lookup builds the index, and every later add, rename and remove must keep it
  // current.
  EXPECT_EQ(record->FieldByName(u"a"), a);  // builds the index
  TDataStringField* b = AddField(record, u"B");
  EXPECT_EQ(record->FieldByName(u"b"), b);
  b->SetName(u"C");
  EXPECT_EQ(record->FieldByName(u"b"), nullptr);
  EXPECT_EQ(record->FieldByName(u"c"), b);
  // RemoveField only detaches the field and clears its parent. The test still has to free it.
  record->RemoveField(a);
  EXPECT_EQ(record->FieldByName(u"a"), nullptr);
  EXPECT_EQ(a->ParentRecord(), nullptr);
  delete a;
  delete b;  // leaves the record
  EXPECT_EQ(record->GetFieldCount(), 0);
  EXPECT_EQ(record->FieldByName(u"c"), nullptr);
}

// ---- Column fitting ------------------------------------------------------------------------------

struct FitCase {
  const char* what;
  std::vector<int> lengths;   // column display lengths of the visible fields
  std::vector<int> given;     // positions of the fields handed to FitColumns
  // Width to fill, which includes one separator between neighbouring columns.
  int total;
  std::vector<int> expected;  // tab display lengths afterwards
};

class FitColumnsTest : public RecordTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitColumnsTest, StretchesTheColumnsToTheWidth) {
  const FitCase& c = GetParam();
  TKVDBRecord* record = MakeRecord(u"Table");
  std::vector<TCustomKVField*> fields, given;
  for (size_t i = 0; i < c.lengths.size(); ++i)
    fields.push_back(AddField(record, u"F" + IntToStr(int64_t(i)), c.lengths[i]));
  // An empty list here asks FitColumns to fit every visible field.
  for (int i : c.given) given.push_back(fields[size_t(i)]);
  record->FitColumns(c.total, given);
  std::vector<int> got;
  for (TCustomKVField* f : fields) got.push_back(f->TabDisplayLength());
  EXPECT_EQ(got, c.expected) << c.what;
}

// Worked case: lengths 10+20+30 with two separators take 62, so 122 leaves 120 to share in the
// ratio 1:2:3, giving 20, 40, 60. When only the first two are given, the third keeps 30 and the
// two separators take 2, leaving 90 for a 1:2 split of 30 and 60.
INSTANTIATE_TEST_SUITE_P(
    Records, FitColumnsTest,
    ::testing::Values(FitCase{"by proportion, the last the rest", {10, 20, 30}, {}, 122, {20, 40, 60}},
                      FitCase{"already that wide", {10, 20, 30}, {}, 62, {10, 20, 30}},
                      FitCase{"narrower", {10, 20, 30}, {}, 8, {1, 2, 3}},
                      FitCase{"never narrower than 1", {10, 20, 30}, {}, 3, {1, 1, 1}},
                      FitCase{"halves to even", {1, 1}, {}, 4, {1, 2}},
                      FitCase{"only the given fields", {10, 20, 30}, {0, 1}, 122, {30, 60, 30}},
                      FitCase{"no weight", {0, 0}, {}, 40, {0, 0}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RecordTest, WidthsOfARecordWithoutFieldsAreZeroAndFittingDropsTheInheritedLength) {
  TKVDBRecord* empty = MakeRecord(u"Empty");
  EXPECT_EQ(empty->GetTabWidth(), 0);
  EXPECT_EQ(empty->GetColumnsWidth(), 0);
  // Fitting a record with no fields must simply return.
  empty->FitColumns(100);

  TKVDBRecord* record = MakeRecord(u"Table");
  TDataStringField* source = AddField(record, u"Source", 10);
  TDataStringField* copy = AddField(record, u"Copy", 10);
  // The copy takes its tab length from Source. Fitting sets the length directly, so that inherit
  // flag is dropped, and 40 of the 41 split between the two columns with 1 for the separator.
  copy->SetInherOptions(TInherOptions{io_TabDisplayLength});
  copy->SetSourceField(source);
  record->FitColumns(41);
  EXPECT_FALSE(copy->InherOptions().Contains(io_TabDisplayLength));
  EXPECT_EQ(source->TabDisplayLength() + copy->TabDisplayLength() + 1, 41);
}

// ---- Linking -------------------------------------------------------------------------------------

TEST_F(RecordTest, LinkingFiresItsEventsOnceAndRefreshesOnlyForAnObject) {
  TKVDBRecord* record = MakeRecord(u"Order");
  TDataStringField* field = AddField(record, u"Name");
  // The control logs "value" each time the bound field is refreshed, which lets the test count
  // refreshes.
  TLoggingControl control;
  control.Bind(field);
  std::vector<std::string> events;
  record->OnLinkObject = [&](TCustomKVDBRecord* r) { events.push_back(r->GetLinkObject() ? "link" : "link nil"); };
  record->OnFLinkObject = [&](TCustomKVDBRecord*) { events.push_back("flink"); };
  TLinked a, b;

  record->LinkObject(&a);
  record->LinkObject(&a);  // the same object: nothing
  EXPECT_EQ(events, (std::vector<std::string>{"link"}));
  EXPECT_EQ(control.Log, (std::vector<std::string>{"value"}));
  EXPECT_EQ(field->GetLinkObject(), &a);

  record->LinkObject(nullptr);  // the event, no refresh
  EXPECT_EQ(events.back(), "link nil");
  EXPECT_EQ(control.Log.size(), 1u);

  record->FLinkObject(&b);  // only OnFLinkObject, no refresh
  EXPECT_EQ(events.back(), "flink");
  EXPECT_EQ(control.Log.size(), 1u);

  record->SetLinkObjectSilent(&a);  // no event
  // Only three events so far, "link", "link nil" and "flink": the silent call adds none.
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(record->GetLinkObject(), &a);
}

TEST_F(RecordTest, LinkedRecordsFollowAndAReentrantLinkChangesNothing) {
  TKVDBRecord* head = MakeRecord(u"Head");
  TKVDBRecord* lines = MakeRecord(u"Lines");
  head->AddLinkedRecord(lines);
  lines->AddLinkedRecord(head);  // a cycle: the guard stops it
  TLinked a, b;
  int fired = 0;
  lines->OnFLinkObject = [&](TCustomKVDBRecord* r) {
    ++fired;
    r->LinkObject(&b);  // re-entrant: ignored
  };
  // Linking Head reaches Lines, where it fires OnFLinkObject once, so links pass to linked records
  // the way FLinkObject does. The handler's own call to link b is ignored because a link is
  // already under way, and Lines ends up with a.
  head->LinkObject(&a);
  EXPECT_EQ(lines->GetLinkObject(), &a);
  EXPECT_EQ(fired, 1);
  // A silent link still passes to linked records but fires no handler.
  head->SetLinkObjectSilent(&b);
  EXPECT_EQ(lines->GetLinkObject(), &b);
  EXPECT_EQ(fired, 1);
  // FLinkObject passes to linked records too and fires Lines' handler a second time.
  head->FLinkObject(nullptr);
  EXPECT_EQ(lines->GetLinkObject(), nullptr);
  EXPECT_EQ(fired, 2);
}

TEST_F(RecordTest, AnExceptionInALinkEventLeavesTheGuardCleared) {
  TKVDBRecord* record = MakeRecord(u"Order");
  record->OnLinkObject = [](TCustomKVDBRecord*) { throw std::runtime_error("handler failed"); };
  TLinked a, b;
  // The handler's exception reaches the caller. The in-progress flag must still be cleared
  // afterwards, or every later link would be ignored as re-entrant.
  EXPECT_THROW(record->LinkObject(&a), std::runtime_error);
  EXPECT_FALSE(record->Linking());
  record->OnLinkObject = nullptr;
  record->LinkObject(&b);
  EXPECT_EQ(record->GetLinkObject(), &b);
}

TEST_F(RecordTest, PushAndPopRestoreTheLinkObjectsAndStopAtACycle) {
  TKVDBRecord* head = MakeRecord(u"Head");
  TKVDBRecord* lines = MakeRecord(u"Lines");
  head->AddLinkedRecord(lines);
  lines->AddLinkedRecord(head);
  TLinked a, b;
  head->LinkObject(&a);
  // Push saves a on Head. The quiet link to b reaches Lines, and Pop restores a on both records,
  // although the two link to each other.
  head->PushLinkObject();
  head->SetLinkObjectQuiet(&b);
  EXPECT_EQ(lines->GetLinkObject(), &b);
  head->PopLinkObject();
  EXPECT_EQ(head->GetLinkObject(), &a);
  EXPECT_EQ(lines->GetLinkObject(), &a);
  head->PopLinkObject();  // nothing saved: none
  EXPECT_EQ(head->GetLinkObject(), nullptr);
  EXPECT_EQ(lines->GetLinkObject(), nullptr);
}

// Freeing a linked component clears the current link and also the pushed entry. Pop therefore
// restores null, and a freed linked record leaves the list.
TEST_F(RecordTest, AComponentLinkedOrSavedThatGoesIsForgotten) {
  TKVDBRecord* record = MakeRecord(u"Order");
  auto* object = new TComponent(nullptr);
  record->LinkObject(object);
  record->PushLinkObject();
  delete object;
  EXPECT_EQ(record->GetLinkObject(), nullptr);
  TLinked other;
  record->SetLinkObjectQuiet(&other);
  record->PopLinkObject();  // the saved one went: none comes back, not a dangling pointer
  EXPECT_EQ(record->GetLinkObject(), nullptr);

  TKVDBRecord* lines = MakeRecord(u"Lines");
  record->AddLinkedRecord(lines);
  delete lines;
  EXPECT_TRUE(record->LinkedRecords().empty());
}

// ---- Per-device tables ---------------------------------------------------------------------------

TEST_F(RecordTest, TablesHoldTheShownFieldsAndAHiddenRecordHasNone) {
  TKVDBRecord* record = MakeRecord(u"Order");
  TDataStringField* a = AddField(record, u"A", 5);
  TDataStringField* hidden = AddField(record, u"Hidden", 5);
  TDataStringField* noColumn = AddField(record, u"NoColumn", 5);
  TDataStringField* b = AddField(record, u"B", 5);
  hidden->SetVisible(false);
  noColumn->SetColumnVisible(false);
  // Hidden and NoColumn drop out of the tables of every device, iv_All and iv_No included, and
  // asking past the end gives null.
  for (TDisplayDevice device : {iv_Screen, iv_Printer, iv_File, iv_Excel, iv_All, iv_No}) {
    ASSERT_EQ(record->VisibleFieldCount(device), 2) << device;
    EXPECT_EQ(record->VisibleField(device, 0), a);
    EXPECT_EQ(record->VisibleField(device, 1), b);
    EXPECT_EQ(record->VisibleField(device, 2), nullptr);
  }
  EXPECT_TRUE(a->HasViewFormat());  // building gives every shown field a format
  // Two shown fields of 5 plus one separator make 11.
  EXPECT_EQ(record->GetTabWidth(), 11);
  // Adding a field clears the tables; they are built again on the next question.
  AddField(record, u"C", 5);
  EXPECT_EQ(record->CurrentVisibleFieldCount(), 3);
  // Once the record is hidden, rebuilt tables hold nothing, its width is 0, and its fields report
  // themselves not visible.
  record->SetVisible(false);
  record->ClearVisibleFields();
  EXPECT_EQ(record->CurrentVisibleFieldCount(), 0);
  EXPECT_EQ(record->GetTabWidth(), 0);
  EXPECT_FALSE(a->GetVisible());
}

TEST_F(RecordTest, AFieldHiddenOnTheCurrentDeviceLeavesEveryTable) {
  TKVDBRecord* record = MakeRecord(u"Order");
  TDataStringField* a = AddField(record, u"A", 5);
  TDataStringField* b = AddField(record, u"B", 5);
  b->SetHasViewFormat(true);
  // B is visible only on the printer, so it is not shown now and is missing from the screen table.
  // The printer table is built from each field's own device, which is not the printer either, so
  // it leaves B out as well.
  b->ViewFormat()->SetVisibility(TVisibility{iv_Printer});
  EXPECT_FALSE(b->IsShown());
  EXPECT_EQ(record->VisibleFieldCount(iv_Screen), 1);
  EXPECT_EQ(record->VisibleField(iv_Printer, 0), a);  // judged on the field's own device
  EXPECT_EQ(record->ColumnFieldCount(iv_Screen), 1);
}

// ---- Properties and what goes --------------------------------------------------------------------

TEST_F(RecordTest, HintLinesAndVisibleRecordFollowTheirRules) {
  TKVDBRecord* record = MakeRecord(u"Order");
  record->SetCaption(u"Order");
  record->SetHint(u"Order");
  // A hint equal to the caption, or "@$12", is not stored. Any other text is stored and returned.
  EXPECT_EQ(record->StoredHint(), u"");
  EXPECT_EQ(record->GetHint(), u"Order");
  record->SetHint(u"@$12");
  EXPECT_EQ(record->StoredHint(), u"");
  record->SetHint(u"The order");
  EXPECT_EQ(record->GetHint(), u"The order");

  EXPECT_EQ(record->GetLinesCount(), 1);
  // The handler adds 2 to the count the record works out itself, which is 1.
  record->OnGetLinesCount = [](TObject*, int32_t& count) { count += 2; };
  EXPECT_EQ(record->GetLinesCount(), 3);
  int32_t index = 1;
  TCustomKVDBRecord* found = nullptr;
  // FindVisibleRecord counts the index down for each visible line: index 1 fails and becomes 0,
  // and the next call with 0 succeeds on this record. A hidden record has no lines and leaves the
  // index alone.
  EXPECT_FALSE(record->FindVisibleRecord(index, found));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(record->FindVisibleRecord(index, found));
  EXPECT_EQ(found, record);
  record->SetVisible(false);
  EXPECT_EQ(record->GetLinesCount(), 0);
  index = 0;
  EXPECT_FALSE(record->FindVisibleRecord(index, found));
  EXPECT_EQ(index, 0);
}

TEST_F(RecordTest, CommitAllHoldsRefreshesBackWhileTheFieldsCommit) {
  TKVDBRecord* record = MakeRecord(u"Order");
  TLoggingControl one, two;
  one.Bind(AddField(record, u"A"));
  two.Bind(AddField(record, u"B"));
  // Each bound control is committed while refreshes are held back, and the hold must be released
  // after the last field.
  record->CommitAll();
  EXPECT_EQ(one.Log, (std::vector<std::string>{"commit(held)"}));
  EXPECT_EQ(two.Log, (std::vector<std::string>{"commit(held)"}));
  EXPECT_FALSE(FieldsUpdating());
}

TEST_F(RecordTest, AFreedRecordClearsTheControlsBoundToItAndFreesItsFieldsFirst) {
  TKVDBRecord* record = MakeRecord(u"Order");
  TDataStringField* field = AddField(record, u"A");
  field->SetHasViewFormat(true);
  record->SetHasViewFormat(true);
  // The field's view format sits as the only child of the record's view format.
  ASSERT_EQ(record->ViewFormat()->Children().Count(), 1);
  TLoggingControl control, fieldControl;
  control.BindRecord(record);
  fieldControl.Bind(field);
  // Freeing the record clears the control bound to the record and logs it, clears the control
  // bound to the field, and frees the field, so the module no longer finds A.
  delete record;
  EXPECT_EQ(control.Record, nullptr);
  EXPECT_EQ(control.Log, (std::vector<std::string>{"record cleared"}));
  EXPECT_EQ(fieldControl.Field, nullptr);
  EXPECT_EQ(Module.FindComponent(u"A"), nullptr);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The index folds four units at a time where it can: names of every length around that block, in
// Latin and in Cyrillic, next to the letters' ASCII neighbours.
TEST(FieldNameIndex, FindsNamesWithoutCaseWhateverTheirLengthAndScript) {
  TFieldNameIndex index;
  // These addresses only serve as distinct values to compare and are never dereferenced.
  auto* a = reinterpret_cast<TCustomKVField*>(uintptr_t(0x10));
  auto* b = reinterpret_cast<TCustomKVField*>(uintptr_t(0x20));
  auto* c = reinterpret_cast<TCustomKVField*>(uintptr_t(0x30));
  auto* d = reinterpret_cast<TCustomKVField*>(uintptr_t(0x40));
  index.Add(u"Abc", a);
  index.Add(u"Field1234", b);
  index.Add(u"ДлинноеИмя", c);
  // The punctuation sits next to the letters in ASCII ("`" before "a", "{" after "z", "@" before
  // "A"), so folding must not join "{" with "[" or "`" with "@". Only the letters may fold, and
  // "A{Z}`@_z" matches while "a[z]`@_Z" does not.
  index.Add(u"a{z}`@_Z", d);
  // The same name in other case is not added again, so "field1234" still finds b and Count stays
  // 4.
  index.Add(u"FIELD1234", a);  // the same name again: the first stays
  struct Case {
    const char16_t* name;
    TCustomKVField* expected;
  } cases[] = {
      {u"abc", a},        {u"ABC", a},       {u"abcd", nullptr},      {u"field1234", b},   {u"fIELD1234", b},
      {u"field1235", nullptr}, {u"длинноеимя", c}, {u"ДЛИННОЕИМЯ", c}, {u"ДлинноеИмЯ", c}, {u"A{Z}`@_z", d},
      {u"a[z]`@_Z", nullptr},  {u"A{Z}@@_Z", nullptr}, {u"", nullptr},
  };
  for (const Case& k : cases) EXPECT_EQ(index.Find(k.name), k.expected) << StringToUtf8(k.name);
  EXPECT_EQ(index.Count(), 4u);
}

}  // namespace
}  // namespace kv::test
