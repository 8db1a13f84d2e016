// The kvstream tool on a fixture file: listing, header, and a lossless trip through XML.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace kv::test {
namespace {

const std::string kFixture = KV_TEST_DATA_DIR "/objects/sample.kv";

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

TRun RunTool(const TTempDir& dir, const std::string& args) {
  const String out = dir / u"stdout.txt";
  const String err = dir / u"stderr.txt";
  const std::string command =
      std::string(KVSTREAM_EXE) + " " + args + " >" + StringToUtf8(out) + " 2>" + StringToUtf8(err);
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TTempDir::ReadFile(out), TTempDir::ReadFile(err)};
}

TEST(KvStreamTool, ListsHeaderAndObjects) {
  TTempDir dir;
  TRun run = RunTool(dir, "list " + kFixture);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "Header: extended (KVFILEVERINF)\n"
            "Version id: 'STANDARD_4.0' (table position 0)\n"
            "Header version: 3\n"
            "Block length: 80\n"
            "Header flags: 7, 2\n"
            "Texts: 'KVTEST' 'RUS' 'ENG' '2.1' ''\n"
            "Object 1: TObjectCollection (code 150)\n"
            "3\n\n0\n\n\n\n251;1\n\n0\n\n\n\n\n\n155;\n\n"
            "Object 2: TCompareObjectSortedCollection (code 250)\n"
            "250;0\n\n\n");
  run = RunTool(dir, "header " + kFixture);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out.find("Object"), std::string::npos);
}

TEST(KvStreamTool, ConvertsThroughXmlWithoutLoss) {
  TTempDir dir;
  const std::string xml = StringToUtf8(dir / u"sample.xml");
  const std::string back = StringToUtf8(dir / u"back.kv");
  ASSERT_EQ(RunTool(dir, "to-xml " + kFixture + " " + xml).Status, 0);
  EXPECT_NE(TTempDir::ReadFile(Utf8ToString(xml)).find("<TTreeItemObjectLink RegCode=\"155\">"), std::string::npos);
  TRun run = RunTool(dir, "to-binary " + xml + " " + back);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(TTempDir::ReadFile(Utf8ToString(back)), TTempDir::ReadFile(Utf8ToString(kFixture)));

  // The short form of the same objects converts back too.
  const std::string shortFile = StringToUtf8(dir / u"short.kv");
  ASSERT_EQ(RunTool(dir, "--form=short to-binary " + xml + " " + shortFile).Status, 0);
  ASSERT_EQ(RunTool(dir, "--form=short to-xml " + shortFile + " " + xml).Status, 0);
  ASSERT_EQ(RunTool(dir, "to-binary " + xml + " " + back).Status, 0);
  EXPECT_EQ(TTempDir::ReadFile(Utf8ToString(back)), TTempDir::ReadFile(Utf8ToString(kFixture)));
}

TEST(KvStreamTool, ReportsDamageAndMisuse) {
  TTempDir dir;
  std::string bytes = TTempDir::ReadFile(Utf8ToString(kFixture));
  const String cut = dir / u"cut.kv";
  TTempDir::WriteFile(cut, bytes.substr(0, bytes.size() - 3));
  TRun run = RunTool(dir, "list " + StringToUtf8(cut));
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("kvstream: Stream read error"), std::string::npos) << run.Err;
  EXPECT_EQ(RunTool(dir, "convert").Status, 1);
  EXPECT_EQ(RunTool(dir, "list").Status, 1);
  // A failed conversion leaves no output file behind.
  EXPECT_EQ(RunTool(dir, "to-xml " + StringToUtf8(cut) + " " + StringToUtf8(dir / u"out.xml")).Status, 2);
  for (const String& name : dir.List()) EXPECT_NE(name, u"out.xml");
}

}  // namespace
}  // namespace kv::test
