// Error items, the error writers and errors files.
#include "TestItems.h"

#include "objects/Errors.h"
#include "platform/io/FileSystem.h"
#include "platform/rtl/StringTable.h"
#include "support/ScriptedBoxes.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;

// A writer that keeps what it is given.
class TKeepingWriter : public TCustomErrorsWriter {
 public:
  // Every item the writer produces lands here in call order, because WriteItem moves it out with
  // TakeItem; the tests index it by the order of their Add calls, so Items[1] is the second call's
  // item.
  std::vector<std::unique_ptr<TErrorItem>> Items;
  void WriteItem() override { Items.push_back(TakeItem()); }
};

// Copies the string parameters from index 0 to StringCount() - 1 so a whole list can be compared
// with ElementsAre.
std::vector<String> Strings(const TParamsObject& p) {
  std::vector<String> out;
  for (int i = 0; i < p.StringCount(); ++i) out.push_back(p.GetString(i));
  return out;
}

// Same as Strings, for the float parameters.
std::vector<double> Floats(const TParamsObject& p) {
  std::vector<double> out;
  for (int i = 0; i < p.FloatCount(); ++i) out.push_back(p.GetFloat(i));
  return out;
}

// Resets the check result and the shared writer's settings around each test.
class ErrorsTest : public TScriptedBoxesTest {
 protected:
  void SetUp() override {
    TScriptedBoxesTest::SetUp();
    CheckResult().SetCode(0);
  }
  // ErrorsVerInfo is pointed at tables that live on a test's stack, so it must be cleared here or
  // later tests would see a dangling pointer; ErrorOutputMode is process-wide too.
  void TearDown() override {
    CheckResult().SetCode(0);
    ErrorOutputMode = 0;
    ErrorsVerInfo = nullptr;
    TScriptedBoxesTest::TearDown();
  }
};

// With Level 0 the level comes from the upper part of the message id: 0x1xxxx gives 1, 0x2xxxx 2,
// 0x3xxxx 4, 0x4xxxx 5, 0x5xxxx 6, 0x6xxxx 7, 0x7xxxx 8 and 0x8xxxx 3. Ids below 0x10000, 0x9xxxx
// and negative ids give 0. A Level set on the item (2) wins over the id.
TEST_F(ErrorsTest, ItemLevels) {
  struct Case {
    uint8_t level;
    int32_t messageId;
    uint8_t expected;
  } cases[] = {{0, 0x30A3F, 4}, {0, 100, 0},     {0, 0x10000, 1}, {0, 0x20001, 2}, {0, 0x4FFFF, 5},
               {0, 0x50000, 6}, {0, 0x60000, 7}, {0, 0x70000, 8}, {0, 0x80000, 3}, {0, 0x90000, 0},
               {0, -5, 0},      {2, 0x30A3F, 2}};
  for (const Case& c : cases) {
    TErrorItem item(0, 0, 0, 0, c.messageId);
    item.Level = c.level;
    EXPECT_EQ(item.GetLevel(), c.expected) << c.messageId;
  }
}

TEST_F(ErrorsTest, RecordLayoutAndCopy) {
  TErrorItem item(3, 11, 12, 77, 0x30A3F);
  item.Group = 2;
  item.SecondMessageId = 2731;
  item.AddErrorString(u"~~");
  item.AddErrorString(u"loc");
  item.AddInteger(-4);
  item.AddFloat(1.5);
  item.AddItemRef({9, -2, 8});
  auto bytes = WriteBytes([&](TObjectStream& s) { item.StoreError(s); });
  TBytes expected;
  // Group comes first, then the two message ids. The string list holds only "loc", since the "~~"
  // string added first is not stored. The double 1.5 is written as its low and high 32-bit halves
  // (0, 0x3FF80000), and the item reference as 32-, 16- and 32-bit fields.
  expected.I16(2).I32(0x30A3F).I32(2731).I32(11).I16(3).I32(12).I32(77).I32(0).I16(13).U8(0).I32(-1);
  expected.I32(1).I16(3).Text("loc").I32(1).I32(-4).I32(1).I32(0).I32(0x3FF80000).I32(1).I32(9).I16(-2).I32(8);
  EXPECT_EQ(bytes, expected.Data);

  // Loads the record back and copies it with AssignTo; storing the copy must give the very same
  // bytes.
  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream in(memory);
  TErrorItem back;
  back.LoadError(in);
  std::unique_ptr<TParamsObject> copy;
  back.AssignTo(copy);
  auto& copied = static_cast<TErrorItem&>(*copy);
  EXPECT_EQ(copied.FieldCode, 77);
  EXPECT_EQ(copied.Data2, 12);
  EXPECT_EQ(copied.Data3, -1);
  EXPECT_EQ(copied.SecondMessageId, 2731);
  EXPECT_THAT(Strings(copied), ElementsAre(u"loc"));
  TItemRef ref;
  ASSERT_TRUE(copied.GetItemRef(0, ref));
  EXPECT_EQ(ref.Number, -2);
  EXPECT_EQ(WriteBytes([&](TObjectStream& s) { copied.StoreError(s); }), bytes);

  // A record whose counts exceed the data.
  TBytes damaged;
  // All fields are zero except a string count of 0x10000000 with no data after it, so LoadError
  // must throw rather than try to read that many strings.
  damaged.I16(0).I32(0).I32(0).I32(0).I16(0).I32(0).I32(0).I32(0).I16(0).U8(0).I32(0).I32(0x10000000);
  TReadOnlyMemoryStream bad(damaged.Data.data(), static_cast<int64_t>(damaged.Data.size()));
  TObjectStream badIn(bad);
  EXPECT_THROW(back.LoadError(badIn), EObjectStream);
}

TEST_F(ErrorsTest, WriterBuildsItems) {
  TKeepingWriter writer;
  writer.Group = 5;
  writer.FlagB = false;
  // The "~~" location is not kept; only the caption becomes a string.
  writer.AddError(1, 0, 0, 42, 100, u"~~", u"Caption");
  ASSERT_EQ(writer.Items.size(), 1u);
  EXPECT_THAT(Strings(*writer.Items[0]), ElementsAre(u"Caption"));
  EXPECT_EQ(writer.Items[0]->Group, 5);
  EXPECT_EQ(writer.Items[0]->Flags, 5);  // 13 with bit value 8 cleared

  TCheckResult& check = CheckResult();
  check.SetCode(6);
  check.Value = 12;
  check.MinValue = 0;
  check.MaxValue = 10;
  check.Units = u"kg";
  check.MessageLevel = 3;
  // With check code 6 the writer adds the value, minimum and maximum as floats and the units after
  // the two texts, takes the level from MessageLevel, and clears UseCheckResult afterwards.
  writer.AddCheckError(1, 0, 0, 42, 100, u"loc", u"cap");
  TErrorItem& ranged = *writer.Items[1];
  EXPECT_EQ(ranged.SecondMessageId, 2731);
  EXPECT_THAT(Floats(ranged), ElementsAre(12, 0, 10));
  EXPECT_THAT(Strings(ranged), ElementsAre(u"loc", u"cap", u"kg"));
  EXPECT_EQ(ranged.Level, 3);
  EXPECT_FALSE(writer.UseCheckResult);

  check.SetCode(0);  // the argument forms read the check result too
  // Arguments are sorted by type. The int 7 becomes the one integer, the 64-bit value is kept as a
  // float next to 2.5, and the char and both string kinds become strings before the trailing
  // "end".
  writer.AddErrorArgsRef2(2, 0, 0, 42, 100, {1, 1, 1}, {2, 2, 2},
                          {7, 1234567890123LL, 2.5, u'x', "ascii", String(u"wide")}, u"end");
  TErrorItem& args = *writer.Items[2];
  TItemRef first, second;
  ASSERT_TRUE(args.GetItemRef(0, first));
  ASSERT_TRUE(args.GetItemRef(1, second));
  EXPECT_EQ(first.ItemId, 1);
  EXPECT_EQ(second.ItemId, 2);
  EXPECT_EQ(args.IntegerCount(), 1);
  EXPECT_THAT(Floats(args), ElementsAre(1234567890123.0, 2.5));
  EXPECT_THAT(Strings(args), ElementsAre(u"x", u"ascii", u"wide", u"end"));

  // Without references the item has no item refs at all.
  writer.AddErrorArgs(2, 0, 0, 42, 100, {}, u"only");
  EXPECT_EQ(writer.Items[3]->ItemRefCount(), 0);
}

TEST_F(ErrorsTest, SecondMessageByCodeAndKind) {
  struct Case {
    int32_t code;
    uint8_t kind;
    int32_t second;
    std::vector<String> strings;
  } cases[] = {
      {1, 0, 2737, {}},       {1, 6, 2735, {}},        {1, 9, 2719, {}},        {1, 11, 2737, {}},
      {1, 3, 2733, {}},       {4, 0, 2727, {u"txt"}},  {5, 1, 2739, {u"txt"}},  {5, 6, 2723, {u"txt"}},
      {5, 8, 2727, {u"txt"}}, {5, 11, 2741, {u"txt"}}, {5, 4, 2721, {u"txt"}},  {7, 0, 2780, {u"sym"}},
      {8, 0, 3053, {u"msg"}}, {9, 0, 2782, {u"sym"}},  {10, 0, 2741, {u"txt"}}, {11, 0, 3053, {u"custom"}},
      {13, 0, 0, {}},
  };
  for (const Case& c : cases) {
    TCheckResult& check = CheckResult();
    check.SetCode(0);
    check.SetCode(c.code);
    check.FieldKind = c.kind;
    check.Text = u"txt";
    check.Symbol = u"sym";
    check.Message = u"msg";
    check.CustomText = u"custom";
    TKeepingWriter writer;
    writer.AddCheckError(0, 0, 0, 0, 100, u"~~", u"~~");
    EXPECT_EQ(writer.Items[0]->SecondMessageId, c.second) << c.code << "/" << int(c.kind);
    EXPECT_EQ(Strings(*writer.Items[0]), c.strings) << c.code;
  }
  // Codes from 128 are string-table numbers: the check result's parameters come along.
  CheckResult().SetCode(0);
  CheckResult().SetCode(3000);
  CheckResult().AddString(u"p");
  CheckResult().AddInteger(5);
  TKeepingWriter writer;
  // The caption comes first and the check result's own string "p" and integer 5 follow it; the
  // "~~" location is again dropped.
  writer.AddCheckError(0, 0, 0, 0, 100, u"~~", u"c");
  EXPECT_EQ(writer.Items[0]->SecondMessageId, 3000);
  EXPECT_THAT(Strings(*writer.Items[0]), ElementsAre(u"c", u"p"));
  EXPECT_EQ(writer.Items[0]->GetInteger(0), 5);
}

TEST_F(ErrorsTest, SharedWriterShowsBoxesAndTracksLevels) {
  TCalcErrorsWriter& writer = *CalcErrorsWriter();
  writer.Reset();
  EXPECT_EQ(writer.GetMaxLevel(), 0);
  EXPECT_FALSE(writer.Written);
  // GetMaxLevel keeps the highest level seen, and each enabled AddError shows one box.
  writer.AddError(0, 0, 0, 0, 0x30000 + 2737, u"~~", u"~~");  // level 4
  writer.AddError(0, 0, 0, 0, 0x20000 + 2737, u"~~", u"~~");  // level 2
  EXPECT_EQ(writer.GetMaxLevel(), 4);
  EXPECT_TRUE(writer.Written);
  EXPECT_EQ(Boxes().Boxes().size(), 2u);

  writer.Reset();
  // While disabled, nothing is marked written and no box appears.
  writer.Enabled = false;
  writer.AddError(0, 0, 0, 0, 2737, u"~~", u"~~");
  EXPECT_FALSE(writer.Written);
  EXPECT_EQ(Boxes().Boxes().size(), 2u);
  writer.Enabled = true;

  // The unknown id 99999 is shown with the text of string 2737 instead.
  writer.OverrideMessageId = 2737;
  writer.AddError(0, 0, 0, 0, 99999, u"~~", u"~~");
  EXPECT_EQ(Boxes().LastBox().Text, LoadStr(2737));
  writer.Reset();
}

TEST_F(ErrorsTest, ErrorsFiles) {
  TTempDir dir;
  const String name = dir / u"errors.err";
  // Open throws until ErrorsVerInfo names a version table.
  EXPECT_THROW(CalcErrorsWriter()->Open(name), EObjectStream);  // no version table yet

  TFileVerInfo table({u"ERRORS_1"}, false);
  table.WriteIndex = 3;  // Open writes position 0
  ErrorsVerInfo = &table;
  ErrorOutputMode = 1;
  TTempDir::WriteFile(name, "previous");
  TCalcErrorsWriter& writer = *CalcErrorsWriter();
  writer.Open(name);
  ASSERT_TRUE(writer.IsOpen());
  EXPECT_EQ(TTempDir::ReadFile(name), "previous");  // nothing replaced while writing
  writer.Group = 1;
  writer.AddError(4, 0, 0, 7, 0x30A3F, u"~~", u"c");
  // A successful Close(true) returns true and resets Group to 0.
  EXPECT_TRUE(writer.Close(true));
  EXPECT_EQ(writer.Group, 0);
  TBytes expected;
  // The file starts with the table's name padded with spaces to 12 bytes. After it comes a record
  // laid out as in RecordLayoutAndCopy, with zero counts for integers, floats and item refs.
  expected.Text("ERRORS_1    ");
  expected.I16(1).I32(0x30A3F).I32(0).I32(0).I16(4).I32(0).I32(7).I32(0).I16(13).U8(0).I32(-1);
  expected.I32(1).I16(1).Text("c").I32(0).I32(0).I32(0);
  const std::string written = TTempDir::ReadFile(name);
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected.Data);
  // The previous contents move to the .~err backup, and only these two files remain in the folder.
  EXPECT_EQ(TTempDir::ReadFile(dir / u"errors.~err"), "previous");
  EXPECT_THAT(dir.List(), ElementsAre(u"errors.err", u"errors.~err"));
  EXPECT_TRUE(Boxes().Boxes().empty());

  // Without keeping the old file it is simply replaced.
  writer.Open(name);
  EXPECT_TRUE(writer.Close(false));
  EXPECT_EQ(TTempDir::ReadFile(name), "ERRORS_1    ");
  EXPECT_EQ(TTempDir::ReadFile(dir / u"errors.~err"), "previous");
}

TEST_F(ErrorsTest, FailuresKeepThePreviousFile) {
  TTempDir dir;
  TFileVerInfo table({u"ERRORS_1"}, false);
  ErrorsVerInfo = &table;
  ErrorOutputMode = 1;
  TCalcErrorsWriter& writer = *CalcErrorsWriter();

  // A read-only target: reported, nothing opened.
  const String locked = dir / u"locked.err";
  TTempDir::WriteFile(locked, "old");
  ASSERT_TRUE(FileSetAttr(locked, faReadOnly));
  // Opening a read-only file shows one box naming the file and leaves the writer closed, so Close
  // reports false.
  writer.Open(locked);
  EXPECT_FALSE(writer.IsOpen());
  ASSERT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_NE(Boxes().LastBox().Text.find(u"locked.err"), String::npos);
  EXPECT_FALSE(writer.Close(true));
  EXPECT_EQ(TTempDir::ReadFile(locked), "old");

  // The target turns read-only while the file is written.
  const String target = dir / u"late.err";
  TTempDir::WriteFile(target, "old");
  writer.Open(target);
  ASSERT_TRUE(writer.IsOpen());
  writer.AddError(0, 0, 0, 0, 1, u"~~", u"~~");
  // The write goes elsewhere until Close, so a target that turned read-only makes Close fail with
  // the old contents intact.
  ASSERT_TRUE(FileSetAttr(target, faReadOnly));
  EXPECT_FALSE(writer.Close(true));
  EXPECT_EQ(TTempDir::ReadFile(target), "old");

  // The backup cannot be made (its name is taken by a folder): the old file stays in place.
  const String other = dir / u"other.err";
  TTempDir::WriteFile(other, "old");
  ASSERT_TRUE(ForceDirectories(dir / u"other.~err"));
  writer.Open(other);
  EXPECT_FALSE(writer.Close(true));
  EXPECT_EQ(TTempDir::ReadFile(other), "old");
  // Across the three failures, three boxes are shown in all.
  EXPECT_EQ(Boxes().Boxes().size(), 3u);
  // No temporary .TMP file is left behind by any failure.
  for (const String& file : dir.List()) EXPECT_EQ(file.find(u".TMP"), String::npos) << StringToUtf8(file);
}

}  // namespace
}  // namespace kv::test
