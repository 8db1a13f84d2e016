/*
 * Checks the file name helpers, attribute mapping and search, the delete and move rules, and the
 * environment and command-line accessors. Only "/" separates name parts, so a backslash path is
 * one file name. The extension runs from the last dot of the file name, and a leading dot counts.
 * Attributes report dot files as hidden and directories as faDirectory, faReadOnly can be set and
 * read back, and FindFirst filters by them. Each test works in its own temporary directory and
 * restores any environment or command line it changes.
 */
#include "platform/io/Environment.h"
#include "platform/io/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using namespace kv;
using kv::test::TTempDir;

TEST(FileSystemTest, NameParts) {
  struct Case {
    String name, path, dir, file, ext, changed;  // changed: ChangeFileExt(name, ".bak")
  } cases[] = {
      {u"/a/b/c.txt", u"/a/b/", u"/a/b", u"c.txt", u".txt", u"/a/b/c.bak"},
      {u"c.tar.gz", u"", u"", u"c.tar.gz", u".gz", u"c.tar.bak"},
      {u"/dir.x/noext", u"/dir.x/", u"/dir.x", u"noext", u"", u"/dir.x/noext.bak"},
      {u"/top", u"/", u"/", u"top", u"", u"/top.bak"},
      {u"/h/.bashrc", u"/h/", u"/h", u".bashrc", u".bashrc", u"/h/.bak"},
      {u"trailing.", u"", u"", u"trailing.", u".", u"trailing.bak"},
      {u"C:\\t\\a.doc", u"", u"", u"C:\\t\\a.doc", u".doc", u"C:\\t\\a.bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.name));
    EXPECT_EQ(ExtractFilePath(c.name), c.path);
    EXPECT_EQ(ExtractFileDir(c.name), c.dir);
    EXPECT_EQ(ExtractFileName(c.name), c.file);
    EXPECT_EQ(ExtractFileExt(c.name), c.ext);
    EXPECT_EQ(ChangeFileExt(c.name, u".bak"), c.changed);
  }
  // A delimiter is added only when one is missing.
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/x"), u"/x/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/x/"), u"/x/");
}

TEST(FileSystemTest, AttributesAndSearch) {
  TTempDir dir;
  TTempDir::WriteFile(dir / u"b.txt", "bb");
  TTempDir::WriteFile(dir / u"a.txt", "a");
  TTempDir::WriteFile(dir / u".hidden.txt", "h");
  ASSERT_TRUE(ForceDirectories(dir / u"d.txt/inner"));

  // A plain file has no flags (0), while a missing one gives -1.
  EXPECT_EQ(FileGetAttr(dir / u"a.txt"), 0);
  EXPECT_EQ(FileGetAttr(dir / u".hidden.txt"), faHidden);
  EXPECT_EQ(FileGetAttr(dir / u"d.txt"), faDirectory);
  EXPECT_EQ(FileGetAttr(dir / u"none"), -1);
  ASSERT_TRUE(FileSetAttr(dir / u"a.txt", faReadOnly));
  EXPECT_EQ(FileGetAttr(dir / u"a.txt"), faReadOnly);

  TSearchRec rec;
  // Matches come back in name order and faAnyFile includes hidden files, so the dot file comes
  // first.
  ASSERT_TRUE(FindFirst(dir / u"*.txt", faAnyFile, rec));  // first by name order
  EXPECT_EQ(rec.Name, u".hidden.txt");
  ASSERT_TRUE(FindFirst(dir / u"?.txt", faReadOnly, rec));  // neither hidden nor directory allowed
  EXPECT_EQ(rec.Name, u"a.txt");
  EXPECT_EQ(rec.Attr, faReadOnly);
  ASSERT_TRUE(FindFirst(dir / u"b.txt", 0, rec));
  EXPECT_EQ(rec.Size, 2);
  // A directory is found only when faDirectory is in the mask.
  EXPECT_FALSE(FindFirst(dir / u"d.txt", 0, rec));
  EXPECT_TRUE(FindFirst(dir / u"d.txt", faDirectory, rec));
  EXPECT_FALSE(FindFirst(dir / u"*.doc", faAnyFile, rec));
  // A failed search clears rec instead of leaving the previous match in it.
  EXPECT_FALSE(FindFirst(dir / u"missing/*.*", faAnyFile, rec));
  EXPECT_EQ(rec.Name, u"");
}

TEST(FileSystemTest, DeleteAndMoveRespectReadOnlyAndExistingTargets) {
  TTempDir dir;
  const String a = dir / u"a", b = dir / u"b", ro = dir / u"ro";
  TTempDir::WriteFile(a, "A");
  TTempDir::WriteFile(b, "B");
  TTempDir::WriteFile(ro, "R");
  ASSERT_TRUE(FileSetAttr(ro, faReadOnly));

  // DeleteFile refuses a read-only file and reports false for a missing one.
  EXPECT_FALSE(DeleteFile(ro));
  EXPECT_FALSE(DeleteFile(dir / u"missing"));
  EXPECT_FALSE(RenameFile(a, b));  // never replaces
  EXPECT_EQ(TTempDir::ReadFile(b), "B");
  // Moving onto a read-only target is refused and both files stay as they were.
  EXPECT_FALSE(MoveFileReplacing(a, ro));
  EXPECT_EQ(TTempDir::ReadFile(ro), "R");
  EXPECT_TRUE(FileExists(a));

  // Replacing a writable target succeeds and the source disappears.
  EXPECT_TRUE(MoveFileReplacing(a, b));
  EXPECT_EQ(TTempDir::ReadFile(b), "A");
  EXPECT_FALSE(FileExists(a));
  EXPECT_TRUE(RenameFile(b, a));
  EXPECT_TRUE(DeleteFile(a));
  EXPECT_EQ(dir.List(), std::vector<String>{u"ro"});
}

TEST(FileSystemTest, MoveAcrossFileSystemsCopiesThenRemoves) {
  // /dev/shm is a separate file system on most machines; without it there is nothing to show.
  struct stat shm {}, tmp {};
  TTempDir dir;
  // The copy-then-remove path shows only when the source and the target directory have different
  // device numbers.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(StringToUtf8(dir.Path()).c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
    GTEST_SKIP() << "no second file system";
  const String source = u"/dev/shm/kv-move-" + IntToStr(::getpid());
  TTempDir::WriteFile(source, "payload");
  TTempDir::WriteFile(dir / u"exists", "old");
  // Even across file systems, RenameFile will not replace an existing target.
  EXPECT_FALSE(RenameFile(source, dir / u"exists"));
  EXPECT_TRUE(RenameFile(source, dir / u"moved"));
  EXPECT_FALSE(FileExists(source));
  EXPECT_EQ(TTempDir::ReadFile(dir / u"moved"), "payload");
  EXPECT_EQ(dir.List(), (std::vector<String>{u"exists", u"moved"}));
}

TEST(EnvironmentTest, VariablesAndCommandLine) {
  ::setenv("KV_ENV_TEST", "значение", 1);
  // The non-ASCII value shows the environment text is converted from UTF-8 to the program's string
  // type.
  EXPECT_EQ(GetEnvironmentVariable(u"KV_ENV_TEST"), u"значение");
  ::unsetenv("KV_ENV_TEST");
  String v = u"kept";
  // A failed lookup leaves the output argument unchanged.
  EXPECT_FALSE(FindEnvironmentVariable(u"KV_ENV_TEST", v));
  EXPECT_EQ(v, u"kept");
  // A name containing "=" cannot be a variable and gives empty text.
  EXPECT_EQ(GetEnvironmentVariable(u"A=B"), u"");

  // Read from the system: the program is this test binary.
  EXPECT_EQ(ExtractFileName(ParamStr(0)), u"test_platform_io");
  // Index 0 is the program, so three entries give a count of 2; indexes out of range on either
  // side give empty text, and ResetCommandLine brings back the real arguments.
  SetCommandLine({u"/opt/app", u"/s:x", u"тест"});
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(2), u"тест");
  EXPECT_EQ(ParamStr(3), u"");
  EXPECT_EQ(ParamStr(-1), u"");
  ResetCommandLine();
  EXPECT_EQ(ExtractFileName(ParamStr(0)), u"test_platform_io");
}
