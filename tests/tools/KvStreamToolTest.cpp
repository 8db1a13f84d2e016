// The kvstream tool on a fixture file: listing, header, and a lossless trip through XML.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace kv::test {
namespace {

// Built by joining adjacent literals, so KV_TEST_DATA_DIR must expand to a string literal.
const std::string kFixture = KV_TEST_DATA_DIR "/objects/sample.kv";

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// Same redirection scheme as a fixture method, but the dir is passed in since these tests use
// plain TEST; each call overwrites the capture files.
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
  // Compared whole, so any change in wording, indent or order of the listing fails this; items
  // nest two spaces per level and sorted collections add their Duplicates and NotSorted flags.
  EXPECT_EQ(run.Out,
            "Header: extended (KVFILEVERINF)\n"
            "Version id: 'STANDARD_4.0' (table position 0)\n"
            "Header version: 3\n"
            "Block length: 80\n"
            "Header flags: 7, 2\n"
            "Texts: 'KVTEST' 'RUS' 'ENG' '2.1' ''\n"
            "Object 1: TObjectCollection (code 150)\n"
            "  Item 1: TObjectCollection (code 150)\n"
            "  Item 2: TCompareEventSortedCollection (code 251)\n"
            "    Duplicates = False\n"
            "    NotSorted = True\n"
            "    Item 1: TObjectCollection (code 150)\n"
            "  Item 3: TTreeItemObjectLink (code 155)\n"
            "    Item 1: TObjectCollection (code 150)\n"
            "Object 2: TCompareObjectSortedCollection (code 250)\n"
            "  Duplicates = True\n");
  run = RunTool(dir, "header " + kFixture);
  EXPECT_EQ(run.Status, 0);
  // The header command prints the header part only, with no object lines.
  EXPECT_EQ(run.Out.find("Object"), std::string::npos);
}

TEST(KvStreamTool, HelpIsUsageOnStandardOutput) {
  TTempDir dir;
  // Help may come before or after the command; each form prints usage to stdout, exits 0 and
  // leaves stderr empty.
  for (const char* flag : {"--help", "-h", "list --help"}) {
    TRun run = RunTool(dir, flag);
    EXPECT_EQ(run.Status, 0) << flag;
    EXPECT_EQ(run.Out.rfind("usage: kvstream", 0), 0u) << flag;
    EXPECT_NE(run.Out.find("--version=ID"), std::string::npos) << flag;
    EXPECT_EQ(run.Err, "") << flag;
  }
}

// A file that is not an object stream gets a plain message naming what was found and what was
// expected, never the library's markup codes or a blank version.
TEST(KvStreamTool, ExplainsAFileThatIsNotAnObjectStream) {
  TTempDir dir;
  const String text = dir / u"notes.kv";
  // Two long lines fill a whole header block, so the complaint is about the version text rather
  // than length; tiny.kv, "hello\n", is 6 bytes and ends inside the header.
  TTempDir::WriteFile(text, "These are notes, not objects; long enough for a whole header block.\n"
                            "These are notes, not objects; long enough for a whole header block.\n");
  const String tiny = dir / u"tiny.kv";
  TTempDir::WriteFile(tiny, "hello\n");
  struct TCase {
    const char* Args;
    String File;
    std::string Says;
  };
  // The expected list is the --version value, then STANDARD_4.0, then a blank; naming STANDARD_4.0
  // itself does not list it twice. The found text is the file's first 12 characters.
  for (const TCase& c : {TCase{"list", text, "it starts with 'These are no', expected 'STANDARD_4.0' or a blank"},
                         TCase{"--version=MYAPP_1 header", text, "expected 'MYAPP_1', 'STANDARD_4.0' or a blank"},
                         TCase{"--version=STANDARD_4.0 list", text, "expected 'STANDARD_4.0' or a blank"},
                         TCase{"list", tiny, "is not an object stream: its 6 bytes end inside the header"}}) {
    TRun run = RunTool(dir, std::string(c.Args) + " " + StringToUtf8(c.File));
    EXPECT_EQ(run.Status, 2) << c.Args;
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
    // No '!' in stderr means no markup codes reach the message.
    EXPECT_EQ(run.Err.find('!'), std::string::npos) << run.Err;
  }
}

TEST(KvStreamTool, ConvertsThroughXmlWithoutLoss) {
  TTempDir dir;
  const std::string xml = StringToUtf8(dir / u"sample.xml");
  const std::string back = StringToUtf8(dir / u"back.kv");
  // Binary to XML and back must give bytes identical to the fixture.
  ASSERT_EQ(RunTool(dir, "to-xml " + kFixture + " " + xml).Status, 0);
  // Each object becomes an element named by its class, its RegCode equal to the code 155 shown in
  // the listing.
  EXPECT_NE(TTempDir::ReadFile(Utf8ToString(xml)).find("<TTreeItemObjectLink RegCode=\"155\">"), std::string::npos);
  TRun run = RunTool(dir, "to-binary " + xml + " " + back);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(TTempDir::ReadFile(Utf8ToString(back)), TTempDir::ReadFile(Utf8ToString(kFixture)));

  // The short form of the same objects converts back too.
  const std::string shortFile = StringToUtf8(dir / u"short.kv");
  // --form=short writes the short binary form and reading it back needs the same option; the
  // default to-binary then reproduces the original bytes, with sample.xml overwritten in between.
  ASSERT_EQ(RunTool(dir, "--form=short to-binary " + xml + " " + shortFile).Status, 0);
  ASSERT_EQ(RunTool(dir, "--form=short to-xml " + shortFile + " " + xml).Status, 0);
  ASSERT_EQ(RunTool(dir, "to-binary " + xml + " " + back).Status, 0);
  EXPECT_EQ(TTempDir::ReadFile(Utf8ToString(back)), TTempDir::ReadFile(Utf8ToString(kFixture)));
}

TEST(KvStreamTool, ReportsDamageAndMisuse) {
  TTempDir dir;
  std::string bytes = TTempDir::ReadFile(Utf8ToString(kFixture));
  const String cut = dir / u"cut.kv";
  // Dropping the last 3 bytes cuts an object short, reported as a stream read error with status 2.
  TTempDir::WriteFile(cut, bytes.substr(0, bytes.size() - 3));
  TRun run = RunTool(dir, "list " + StringToUtf8(cut));
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("kvstream: Stream read error"), std::string::npos) << run.Err;
  // Command-line misuse exits 1 and bad data exits 2, the reverse of kvres.
  EXPECT_EQ(RunTool(dir, "convert").Status, 1);
  EXPECT_EQ(RunTool(dir, "list").Status, 1);
  EXPECT_EQ(RunTool(dir, "--bogus list " + kFixture).Status, 1);
  // A failed conversion leaves no output file behind.
  EXPECT_EQ(RunTool(dir, "to-xml " + StringToUtf8(cut) + " " + StringToUtf8(dir / u"out.xml")).Status, 2);
  // The temp dir's listing must not contain out.xml after the failed run.
  for (const String& name : dir.List()) EXPECT_NE(name, u"out.xml");
}

}  // namespace
}  // namespace kv::test
