/*
 * Tests the file helpers for temporary and backup names, moving a file over its backup, attribute
 * queries and checked deletion, together with the error boxes they show. The fixture builds on the
 * scripted-box base, whose recorder keeps each box instead of showing it, and switches messages on
 * with the error caption "E". ExpectFileBox checks the single recorded box and then clears the
 * list, so each check sees only the boxes shown since the one before.
 */
#include "platform/io/FileSystem.h"
#include "platform/rtl/StringTable.h"
#include "support/ScriptedBoxes.h"
#include "support/TempDir.h"
#include "text/boxes/FileTools.h"
#include "text/boxes/MessageBoxes.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::TTempDir;

namespace {

class FileToolsTest : public TScriptedBoxesTest {
 protected:
  void SetUp() override {
    TScriptedBoxesTest::SetUp();
    MessagesEnabled = true;
    ErrorCaption = u"E";
  }
  void TearDown() override {
    ErrorCaption.clear();
    TScriptedBoxesTest::TearDown();
  }
  void Touch(const String& name, const std::string& content = "x") { TTempDir::WriteFile(Dir / name, content); }
  // The one box shown since the last call must be string 3083 or 3084 about fileName.
  void ExpectFileBox(int stringId, const String& fileName) {
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    // The expected text is string stringId with its !B and !b codes dropped and %S replaced by the
    // file name, since the shown box carries no markup.
    const String expected = ReplaceAll(ReplaceAll(LoadStr(stringId), u"!B", u""), u"!b", u"");
    EXPECT_EQ(Boxes().LastBox().Text, ReplaceAll(expected, u"%S", fileName));
    EXPECT_EQ(Boxes().LastBox().Caption, u"E");
    EXPECT_EQ(Boxes().LastBox().Flags, MB_ICONERROR | MB_TASKMODAL);
    // Clearing lets the next ExpectFileBox or emptiness check start from nothing.
    Boxes().Clear();
  }

  TTempDir Dir;
};

}  // namespace

TEST_F(FileToolsTest, UniqueNamesCountOverTheEndOfTheName) {
  EXPECT_EQ(UniqueFileName(Dir / u"a.doc", u".TMP"), Dir / u"a.TMP");
  Touch(u"a.TMP");
  Touch(u"a.TM1");
  // The counter overwrites the end of the extension: a.TMP and a.TM1 exist, so the next free name
  // is a.TM2.
  EXPECT_EQ(UniqueFileName(Dir / u"a.doc", u".TMP"), Dir / u"a.TM2");
  // Here MakeTempFileName gives the same name as UniqueFileName with ".TMP".
  EXPECT_EQ(MakeTempFileName(Dir / u"a.doc"), Dir / u"a.TM2");

  Touch(u"report.TMP");
  for (int n = 1; n <= 9; ++n) Touch(u"report.TM" + IntToStr(n));
  // With .TMP and .TM1 to .TM9 taken, the two-digit counter 10 replaces the last two characters,
  // giving report.T10.
  EXPECT_EQ(MakeTempFileName(Dir / u"report"), Dir / u"report.T10");

  // A directory takes the name too; the counter never eats into the folder.
  ASSERT_TRUE(ForceDirectories(Dir / u"k"));
  for (int n = 1; n <= 9; ++n) Touch(IntToStr(n));
  // "k" is taken by the directory and "1" to "9" by files; the one-character name is replaced
  // whole by "10" while the directory part stays.
  EXPECT_EQ(UniqueFileName(Dir / u"k", u""), Dir / u"10");
}

TEST_F(FileToolsTest, BackupNames) {
  // The extension gets a leading "~" and is cut to three characters, so ".html" gives ".~htm"; no
  // or empty extension gives ".~"; dots in directory names and earlier extensions are left alone.
  const std::pair<String, String> cases[] = {
      {u"data.txt", u"data.~txt"},       {u"page.html", u"page.~htm"},   {u"notes", u"notes.~"},
      {u"x.c", u"x.~c"},                 {u"notes.", u"notes.~"},        {u"/d.x/notes", u"/d.x/notes.~"},
      {u"/d/a.txt.txt", u"/d/a.txt.~txt"}, {u"/txt.txt/a.txt", u"/txt.txt/a.~txt"},
  };
  for (const auto& [name, backup] : cases) EXPECT_EQ(BackupFileName(name), backup) << StringToUtf8(name);
}

TEST_F(FileToolsTest, MakeBackupMovesTheFileOverTheOldBackup) {
  Touch(u"notes", "new");
  Touch(u"notes.~", "old backup");
  // The file replaces the old backup, so only notes.~ remains, now holding "new".
  EXPECT_TRUE(MakeBackup(Dir / u"notes"));
  EXPECT_EQ(Dir.List(), std::vector<String>{u"notes.~"});
  EXPECT_EQ(TTempDir::ReadFile(Dir / u"notes.~"), "new");

  // Nothing to move: true, and the last backup stays.
  EXPECT_TRUE(MakeBackup(Dir / u"notes"));
  EXPECT_EQ(TTempDir::ReadFile(Dir / u"notes.~"), "new");
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(FileToolsTest, FailedBackupKeepsBothFilesAndSays3083) {
  Touch(u"data.txt", "original");
  Touch(u"data.~txt", "locked");
  ASSERT_TRUE(FileSetAttr(Dir / u"data.~txt", faReadOnly));
  // The read-only backup cannot be replaced: the result is false, box 3083 names the backup, and
  // both files keep their content.
  EXPECT_FALSE(MakeBackup(Dir / u"data.txt"));
  ExpectFileBox(3083, Dir / u"data.~txt");
  EXPECT_EQ(TTempDir::ReadFile(Dir / u"data.txt"), "original");
  EXPECT_EQ(TTempDir::ReadFile(Dir / u"data.~txt"), "locked");

  // The move itself fails: the backup name is a directory that is not empty.
  ASSERT_TRUE(ForceDirectories(Dir / u"busy/inner"));
  // MoveToBackup takes the backup name directly; a non-empty directory or a missing parent both
  // make it fail with box 3083 and leave the source in place.
  EXPECT_FALSE(MoveToBackup(Dir / u"data.txt", Dir / u"busy"));
  ExpectFileBox(3083, Dir / u"busy");
  EXPECT_EQ(TTempDir::ReadFile(Dir / u"data.txt"), "original");
  EXPECT_FALSE(MoveToBackup(Dir / u"data.txt", Dir / u"missing/data.bak"));
  ExpectFileBox(3083, Dir / u"missing/data.bak");
  EXPECT_EQ(TTempDir::ReadFile(Dir / u"data.txt"), "original");
}

TEST_F(FileToolsTest, ReadOnlyChecksAndDeletion) {
  Touch(u"rw");
  Touch(u"ro");
  ASSERT_TRUE(FileSetAttr(Dir / u"ro", faReadOnly));
  int attr = -1;
  EXPECT_TRUE(FindFileAttributes(Dir / u"ro", attr));
  // The read-only file reports exactly faReadOnly and nothing else.
  EXPECT_EQ(attr, faReadOnly);
  EXPECT_FALSE(FindFileAttributes(Dir / u"none", attr));
  // A failed lookup sets attr to 0 rather than leaving the old value.
  EXPECT_EQ(attr, 0);
  // The name may hold wildcards: "r?" matches both rw and ro.
  EXPECT_TRUE(FindFileAttributes(Dir / u"r?", attr));
  EXPECT_FALSE(IsReadOnlyFile(Dir / u"rw"));
  EXPECT_FALSE(IsReadOnlyFile(Dir / u"none"));

  // ReportReadOnlyFile returns true and shows box 3083 only when the file is read-only.
  EXPECT_FALSE(ReportReadOnlyFile(Dir / u"rw"));
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_TRUE(ReportReadOnlyFile(Dir / u"ro"));
  ExpectFileBox(3083, Dir / u"ro");

  // Deleting the read-only file fails with box 3084; deleting a file that is already gone fails
  // without a box.
  EXPECT_FALSE(DeleteFileChecked(Dir / u"ro"));
  ExpectFileBox(3084, Dir / u"ro");
  EXPECT_TRUE(DeleteFileChecked(Dir / u"rw"));
  EXPECT_FALSE(DeleteFileChecked(Dir / u"rw"));
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_EQ(Dir.List(), std::vector<String>{u"ro"});
}
