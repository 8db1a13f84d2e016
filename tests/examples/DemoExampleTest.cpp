// The demo wizard (examples/demo): its module and pages pass the resource checker; the shipped
// script plays without a failed expectation, every page's picture looks as stored, the record ends
// as the script left it; the program writes the pictures, the record as text and an object stream
// that kvstream lists and carries through XML back to the same objects; Help shows the page's topic.
#include "DemoApp.h"
#include "DemoPages.h"
#include "ScriptPlayer.h"
#include "support/PictureCompare.h"
#include "support/TempDir.h"

#include "platform/app/Application.h"
#include "platform/resources/ResourceCheck.h"
#include "platform/stdctrls/BitBtn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace kv::test {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const String kDemoDir = Utf8ToString(KV_DEMO_DIR);

const char* const kRecordText =
    "Person\n"
    "  Name (Name): Ann Smith-Brown\n"
    "  City (City): Warsaw\n"
    "  Age (Age, years): 42\n"
    "  Height (Height, м): 1.7  [default]\n"
    "  Weight (Weight, кг): 72.5\n"
    "  Married (Married): Истина\n"
    "  Notes (Notes): Likes green tea\n"
    "  Colour (Favourite colour): Black\n"
    "  Country (Country): Hungary\n"
    "  Sex (Sex): Female\n"
    "  Interests (Interests): 9\n"
    "  ByPhone (By phone): \n"
    "  ByMail (By e-mail): Истина\n"
    "  ByPost (By post): \n"
    "  Rating (How it went, 0 to 10): 2\n"
    "  Section (Section): Work\n"
    "  Company (Company): Dravon\n"
    "  Employer (Works at): Dravon\n"
    "  Position (Position): Engineer\n"
    "Child 1\n"
    "  ChildName1 (Name): Tom\n"
    "  ChildAge1 (Age): 8\n"
    "  ChildSchool1 (At school): Истина\n"
    "  ChildColour1 (Colour): Blue\n"
    "Child 2\n"
    "  ChildName2 (Name): Eve\n"
    "  ChildAge2 (Age): 5\n"
    "  ChildSchool2 (At school): Истина\n"
    "  ChildColour2 (Colour): Yellow\n"
    "Child 3\n"
    "  ChildName3 (Name): Ada\n"
    "  ChildAge3 (Age): \n"
    "  ChildSchool3 (At school): \n"
    "  ChildColour3 (Colour): \n";

TEST(DemoExample, TheResourceCheckerAcceptsTheModuleAndThePages) {
  std::vector<TResSource> files;
  for (const char* name :
       {"Demo", "F_DemoPersonPage", "F_DemoChoicesPage", "F_DemoSectionsPage", "F_DemoRowsPage", "F_DemoSummaryPage"})
    files.push_back({Utf8ToString(name) + u".kvr", Utf8ToString(ReadText(KV_DEMO_DIR "/" + std::string(name) + ".kvr"))});
  for (const auto& p : CheckResources(files)) ADD_FAILURE() << StringToUtf8(p.Text());
}

TEST(DemoExample, TheInformationPanelAndTheButtonsFollowThePage) {
  THeadlessDriver ui;
  TDemoApp demo(kDemoDir);
  TF_Wizard& wizard = demo.Wizard();
  EXPECT_EQ(wizard.CurrentPage()->ClassName(), u"TF_DemoPersonPage");
  EXPECT_NE(demo.InfoSteps().find(u"!B1. Person  >!b"), String::npos);
  // Forward waits for the name.
  EXPECT_FALSE(wizard.Forward_BitBtn().Enabled());
  EXPECT_FALSE(wizard.Back_BitBtn().Enabled());
  demo.FindField(u"Name")->SetText(u"Ann Smith");
  EXPECT_TRUE(wizard.Forward_BitBtn().Enabled());
  wizard.Forward_BitBtnClick(&wizard.Forward_BitBtn());
  EXPECT_EQ(wizard.FormID(), 1);
  EXPECT_EQ(wizard.CurrentPage()->ClassName(), u"TF_DemoChoicesPage");
  EXPECT_NE(demo.InfoSteps().find(u"!B2. Choices  >!b"), String::npos);
  EXPECT_EQ(demo.InfoText(), DemoPageTable()[1].Info);
  EXPECT_TRUE(wizard.Back_BitBtn().Enabled());
  // The last page shows Finish in Cancel's place.
  wizard.GoToPage(int32_t(DemoPageTable().size()) - 1);
  EXPECT_TRUE(wizard.Finish_BitBtn().Visible());
  EXPECT_FALSE(wizard.Forward_BitBtn().Enabled());
}

TEST(DemoExample, HelpShowsTheTopicOfThePageShown) {
  THeadlessDriver ui;
  TDemoApp demo(kDemoDir);
  std::vector<intptr_t> asked;
  const auto previous = Application.OnHelp;
  Application.OnHelp = [&](uint16_t, intptr_t data, bool& callHelp) {
    asked.push_back(data);
    callHelp = false;
    return true;
  };
  TF_Wizard& wizard = demo.Wizard();
  wizard.Help_BitBtnClick(&wizard.Help_BitBtn());
  demo.FindField(u"Name")->SetText(u"Ann Smith");
  wizard.GoToPage(1);
  wizard.Help_BitBtnClick(&wizard.Help_BitBtn());
  Application.OnHelp = previous;
  EXPECT_EQ(asked, (std::vector<intptr_t>{10, 20}));
}

// The shipped script: every expectation in it holds, each snapshot looks as the picture kept for
// it, and the record ends as the script left it.
TEST(DemoExample, TheScriptPlaysEveryPageAndLooksAsStored) {
  THeadlessDriver ui;
  TCairoMetricsScope metrics;
  TTempDir dir;
  SetDemoPdfFile(dir / u"summary.pdf");
  TDemoApp demo(kDemoDir);
  demo.Wizard().Show();
  ui.ProcessMessages();
  std::vector<std::string> seen;
  const TScriptOutcome outcome = PlayScript(
      ui, demo, ParseScript(Utf8ToString(ReadText(KV_DEMO_DIR "/demo.script"))), dir.Path(),
      [&](const String& name, TCairoDevice& page) {
        seen.push_back(StringToUtf8(name));
        ExpectLooksAsStored(page, (KV_TEST_DATA_DIR "/examples/demo-" + StringToUtf8(name) + ".png").c_str());
      });
  std::string log;
  for (const String& line : outcome.Log) log += StringToUtf8(line) + "\n";
  EXPECT_EQ(outcome.FailedExpectations, 0) << log;
  EXPECT_EQ(seen, (std::vector<std::string>{"person-opened", "person-name-refused", "person-filled",
                                            "choices-colour-list", "choices-filled", "sections-home",
                                            "sections-work-empty", "sections-filled", "rows", "rows-edited",
                                            "summary"}));
  EXPECT_EQ(StringToUtf8(demo.RecordsText()), kRecordText);
  EXPECT_EQ(demo.Wizard().ModalResult(), mrOk);
  EXPECT_EQ(TTempDir::ReadFile(dir / u"summary.pdf").substr(0, 5), "%PDF-");
  SetDemoPdfFile(u"");
}

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

TRun RunCommand(const TTempDir& dir, const std::string& command) {
  const std::string full = "cd " + StringToUtf8(dir.Path()) + " && " + command + " >out.txt 2>err.txt";
  const int status = std::system(full.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(StringToUtf8(dir / u"out.txt")),
          ReadText(StringToUtf8(dir / u"err.txt"))};
}

TEST(DemoExample, TheProgramWritesPicturesAndARecordThatKvStreamReadsBackEqual) {
  TTempDir dir;
  const TRun run = RunCommand(dir, std::string("env -u DISPLAY ") + DEMO_EXE + " --out shots");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "shots/01-person-opened.png\nshots/02-person-name-refused.png\nshots/03-person-filled.png\n"
            "shots/04-choices-colour-list.png\nshots/05-choices-filled.png\nshots/06-sections-home.png\n"
            "shots/07-sections-work-empty.png\nshots/08-sections-filled.png\nshots/09-rows.png\n"
            "shots/10-rows-edited.png\nshots/11-summary.png\nshots/summary.pdf\nshots/record.txt\n"
            "shots/record.kv\n");
  // The summary printed: one A4 page of PDF.
  const std::string pdf = TTempDir::ReadFile(dir / u"shots/summary.pdf");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/Type /Page"), std::string::npos);
  EXPECT_EQ(TTempDir::ReadFile(dir / u"shots/11-summary.png").substr(1, 3), "PNG");
  EXPECT_EQ(TTempDir::ReadFile(dir / u"shots/record.txt"), kRecordText);
  const std::string kvstream = KVSTREAM_EXE;
  const TRun list = RunCommand(dir, kvstream + " list shots/record.kv");
  ASSERT_EQ(list.Status, 0) << list.Err;
  std::vector<std::string> values;
  for (size_t at = list.Out.find("Value = "); at != std::string::npos; at = list.Out.find("Value = ", at + 1))
    values.push_back(list.Out.substr(at + 8, list.Out.find('\n', at) - at - 8));
  // The person's 19 fields, then the three children's 4 each.
  ASSERT_EQ(values.size(), 31u) << list.Out;
  EXPECT_EQ(values[0], "010F00416E6E20536D6974682D42726F776E");  // the name, 15 ANSI bytes
  EXPECT_EQ(values[2], "032A000000");                            // 42
  EXPECT_EQ(values[7], "0B04000000");                            // Black, the fifth colour
  EXPECT_EQ(values[27], "010300416461");                         // the third child, typed in a cell
  // Through the XML form and back: the same header and the same objects with the same values.
  ASSERT_EQ(RunCommand(dir, kvstream + " to-xml shots/record.kv record.xml").Status, 0);
  ASSERT_EQ(RunCommand(dir, kvstream + " to-binary record.xml back.kv").Status, 0);
  const TRun again = RunCommand(dir, kvstream + " list back.kv");
  EXPECT_EQ(again.Out, list.Out);
}

}  // namespace
}  // namespace kv::test
