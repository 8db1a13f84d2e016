// The kvres tool as a user runs it: exit statuses, diagnostics on stderr, the normal form on stdout.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace kv::test {
namespace {

// One run's result: the exit code, or -1 if the process did not exit normally, plus the whole of
// stdout and stderr.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

class KvResTool : public ::testing::Test {
 protected:
  std::string Write(const char16_t* name, const std::string& text) {
    const String path = FDir / name;
    TTempDir::WriteFile(path, text);
    return StringToUtf8(path);
  }
  // Args reach the shell unquoted; stdout and stderr go to the same two files in the temp dir,
  // overwritten each run and read back after the process ends.
  TRun Run(const std::string& args) {
    const String out = FDir / u"stdout.txt";
    const String err = FDir / u"stderr.txt";
    const std::string command =
        std::string(KVRES_EXE) + " " + args + " >" + StringToUtf8(out) + " 2>" + StringToUtf8(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TTempDir::ReadFile(out), TTempDir::ReadFile(err)};
  }
  TTempDir FDir;
};

TEST_F(KvResTool, ChecksLikeACompiler) {
  const std::string good = Write(u"Good.kvr", "object Good: TDataModule\n  Tag = 3\nend\n");
  const std::string bad = Write(u"Bad.kvr",
                                "object Bad: TDataModule\n  Tag = 'x'\n  OnCreate = 5\n"
                                "  object A: TNoSuch\n  end\nend\n");
  TRun run = Run("check " + good);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  run = Run("check " + good + " " + bad);
  EXPECT_EQ(run.Status, 1);
  // Columns point at the offending value: "  Tag = " is 8 characters, so 'x' is at column 9, and
  // likewise 14 and 13; all three errors are reported, not just the first, and the good file adds
  // nothing.
  EXPECT_EQ(run.Err, bad + ":2:9: error: integer expected for Tag but string found\n" + bad +
                         ":3:14: error: handler name expected for OnCreate but integer found\n" + bad +
                         ":4:13: error: unknown class TNoSuch\n");
  // One unreadable file makes the status 1; find is used because the message begins with the full
  // temp path.
  run = Run("check " + good + " " + StringToUtf8(FDir / u"Missing.kvr"));
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("Missing.kvr: error: cannot read the file"), std::string::npos) << run.Err;
}

TEST_F(KvResTool, PrintsTheNormalForm) {
  const std::string file = Write(u"M.kvr", "object M: tdatamodule\n   tag = $10 end\n");
  TRun run = Run("print " + file);
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Class and property names take their declared case, $10 becomes 16, and the layout is rebuilt
  // with a two-space indent and end on its own line.
  EXPECT_EQ(run.Out, "object M: TDataModule\n  Tag = 16\nend\n");
  const std::string broken = Write(u"Broken.kvr", "object M: TDataModule\n  Tag =\n");
  run = Run("print " + broken);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err.rfind(broken + ":3:1: error: ", 0), 0u) << run.Err;
}

TEST_F(KvResTool, CommandLine) {
  const std::string file = Write(u"M.kvr", "object M: TDataModule\nend\n");
  TRun run = Run("--help");
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Out.find("kvres check FILE..."), std::string::npos);
  EXPECT_EQ(run.Err, "");
  // Misuse exits 2, unlike check errors which exit 1: no command, a command without files, print
  // with two files, an unknown command or an unknown option.
  const std::string wrong[] = {
      "", "check", "print", "print " + file + " " + file, "lint " + file, "check --strict " + file};
  for (const std::string& args : wrong) {
    SCOPED_TRACE(args);
    run = Run(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("usage: kvres"), std::string::npos);
  }
}

}  // namespace
}  // namespace kv::test
