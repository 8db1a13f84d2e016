// The datamodule example: sets fields from name=text, prints refusals as plain messages, and writes
// files that kvstream lists and converts back to the same bytes.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace kv::test {
namespace {

// Outcome of one program run: the exit code and the full stdout and stderr text.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// Runs the command through the shell inside the temporary directory, so relative output names land
// there; stdout and stderr go to files in that directory and are read back afterwards.
TRun RunProgram(const TTempDir& dir, const std::string& program, const std::string& args) {
  const String out = dir / u"stdout.txt";
  const String err = dir / u"stderr.txt";
  const std::string command = "cd " + StringToUtf8(dir.Path()) + " && " + program + " " + args + " >" +
                              StringToUtf8(out) + " 2>" + StringToUtf8(err);
  const int status = std::system(command.c_str());
  // A run that did not end by a normal exit, such as one killed by a signal, reports status -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TTempDir::ReadFile(out), TTempDir::ReadFile(err)};
}

TEST(DataModuleExample, SetsValuesReportsRefusalsAndWritesFilesKvStreamReads) {
  TTempDir dir;
  // Items=500 is refused by the range check and Nope names no field, so the program exits with 1;
  // the earlier Items=7 stays in the record.
  TRun run = RunProgram(dir, DATAMODULE_EXE, "Items=7 Customer=Bob Items=500 Nope=1 --out=order.kv --xml=order.xml");
  EXPECT_EQ(run.Status, 1) << run.Err;  // a refusal and an unknown name
  // The weight's text follows the locale's decimal separator; the rest is fixed.
  EXPECT_EQ(run.Out.substr(0, run.Out.find("  Weight")),
            "Items = 7\n"
            "Customer = Bob\n"
            "Items: refused: В поле задано число 500, которое не входит в допускаемый диапазон 1 .. 100 .\n"
            "Nope: no such field in Order\n"
            "Order:\n"
            "  Customer = Bob\n"
            "  Items = 7\n")
      << run.Out;

  // Lists the binary stream the program wrote and looks for the two field values in stream order.
  TRun list = RunProgram(dir, KVSTREAM_EXE, "list order.kv");
  ASSERT_EQ(list.Status, 0) << list.Err;
  EXPECT_NE(list.Out.find("Object 1: TObjectCollection (code 150)\n"
                          "  Item 1: TKVFieldObjectValueViewFormat (code 163)\n"
                          "    Value = 010300426F62\n"  // type 1, length 3, "Bob"
                          "  Item 2: TKVFieldObjectValueViewFormat (code 163)\n"
                          "    Value = 0307000000\n"),  // type 3, 7
            std::string::npos)
      << list.Out;
  // Converts the XML file written in the same run back to binary; it must match order.kv byte for
  // byte.
  TRun back = RunProgram(dir, KVSTREAM_EXE, "to-binary order.xml back.kv");
  ASSERT_EQ(back.Status, 0) << back.Err;
  EXPECT_EQ(TTempDir::ReadFile(dir / u"back.kv"), TTempDir::ReadFile(dir / u"order.kv"));
}

TEST(DataModuleExample, ReadsModulesFromFilesWithReferencesBetweenThem) {
  TTempDir dir;
  const std::string fixtures = KV_TEST_DATA_DIR "/data/";
  // The second module supplies fields the first refers to; Items=abc is refused and the later
  // Items=9 is accepted.
  TRun run = RunProgram(dir, DATAMODULE_EXE,
                 "--module=" + fixtures + "OrderModule.kvr --module=" + fixtures +
                     "SharedFields.kvr --record=Order Items=abc Items=9");
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_NE(run.Out.find("Items: refused: "), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Items = 9\n"), std::string::npos) << run.Out;
  TRun list = RunProgram(dir, KVSTREAM_EXE, "list record.kv");
  EXPECT_EQ(list.Status, 0) << list.Err;
  // A module file that does not exist ends the program with status 2 and an error line starting
  // with "datamodule: ".
  TRun bad = RunProgram(dir, DATAMODULE_EXE, "--module=" + fixtures + "Missing.kvr");
  EXPECT_EQ(bad.Status, 2);
  EXPECT_NE(bad.Err.find("datamodule: "), std::string::npos);
}

}  // namespace
}  // namespace kv::test
