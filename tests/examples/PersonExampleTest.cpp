// The person example: its module and form bind in either load order and pass the resource
// checker; the shipped script plays without a failed expectation, its pictures look as stored,
// and the program writes the pictures, the record as text and an object stream kvstream reads.
#include "PersonDemo.h"
#include "ScriptPlayer.h"
#include "support/PictureCompare.h"
#include "support/TempDir.h"

#include "dbcontrols/KVDBControls.h"
#include "platform/resources/ResourceCheck.h"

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

const String kPersonDir = Utf8ToString(KV_PERSON_DIR);

// The boxes the shipped script's refusals show, and the record it leaves.
const std::vector<std::string> kRefusalBoxes = {
    "Each part of the name starts with a capital letter",
    "В поле задано число 200, которое не входит в допускаемый диапазон 0 .. 130 .",
    "В поле задано число 3, которое не входит в допускаемый диапазон 0.5 .. 2.5 ."};
const char* const kRecordText =
    "Person\n"
    "  Name (Name): Ann Smith\n"
    "  Married (Married): Истина\n"
    "  Colour (Favourite colour): Black\n"
    "  Country (Country): Hungary\n"
    "  Age (Age, years): 42\n"
    "  Height (Height, м): 1.8\n"
    "  Notes (Notes): Likes green tea\n";

class PersonLoad : public ::testing::TestWithParam<bool> {
 protected:
  THeadlessDriver UI;
};

TEST_P(PersonLoad, ControlsBindToTheModulesFieldsInEitherOrder) {
  TPersonDemo demo({kPersonDir, GetParam()});
  demo.Form().Show();
  UI.ProcessMessages();
  struct TCase {
    const char16_t* Control;
    const char16_t* Field;
  };
  for (const TCase& c : {TCase{u"NameEdit", u"Name"}, TCase{u"MarriedEdit", u"Married"}, TCase{u"ColourEdit", u"Colour"},
                         TCase{u"ColourBox", u"Colour"}, TCase{u"AgeEdit", u"Age"}, TCase{u"HeightEdit", u"Height"},
                         TCase{u"CountryList", u"Country"}, TCase{u"NotesMemo", u"Notes"}}) {
    auto* bound = dynamic_cast<TKVBoundControl*>(&demo.Control(c.Control));
    ASSERT_NE(bound, nullptr) << StringToUtf8(c.Control);
    EXPECT_TRUE(demo.Field(c.Field).LinkedControls().size() >= 1) << StringToUtf8(c.Field);
    EXPECT_TRUE(demo.Control(c.Control).Visible()) << StringToUtf8(c.Control);
  }
  // The defaults show before anything is typed: Green is the colour's, 1.7 the height's.
  auto* box = dynamic_cast<TKVDBLookUpComboBox*>(&demo.Control(u"ColourBox"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Text(), u"Green");
  EXPECT_EQ(TrimRight(demo.Field(u"Height").GetDisplayText()), u"1.7");
  EXPECT_EQ(demo.Field(u"Colour").LinkedControls().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Order, PersonLoad, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FormFirst" : "ModuleFirst"; });

TEST(PersonExample, TheResourceCheckerAcceptsTheModuleAndTheForm) {
  const auto problems =
      CheckResources({{u"Person.kvr", Utf8ToString(ReadText(KV_PERSON_DIR "/Person.kvr"))},
                      {u"PersonForm.kvr", Utf8ToString(ReadText(KV_PERSON_DIR "/PersonForm.kvr"))}});
  for (const auto& p : problems) ADD_FAILURE() << StringToUtf8(p.Text());
}

TEST(PersonExample, TheNameRuleWantsTwoCapitalisedWords) {
  struct TCase {
    const char16_t* Text;
    bool Taken;
  } cases[] = {{u"Ann Smith", true}, {u"Анна Петрова", true}, {u"Ann  de Smith", false}, {u"ann smith", false},
               {u"Ann", false},      {u"", true},              {u"  Ann   Smith ", true}};
  for (const TCase& c : cases) EXPECT_EQ(FullNameRefusal(c.Text).empty(), c.Taken) << StringToUtf8(c.Text);
}

TEST(PersonExample, ScriptErrorsNameTheLine) {
  struct TCase {
    const char16_t* Script;
    const char* Message;
  } cases[] = {{u"tab\njump NameEdit\n", "line 2: unknown step jump"},
               {u"# nothing\n\nclick\n", "line 3: click needs an argument"},
               {u"type\n", "line 1: type needs a text"}};
  for (const TCase& c : cases) {
    try {
      ParseScript(c.Script);
      ADD_FAILURE() << c.Message;
    } catch (const EScriptError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
  // A step that names what is not there fails when it is played.
  THeadlessDriver ui;
  TPersonDemo demo({kPersonDir});
  demo.Form().Show();
  TTempDir dir;
  EXPECT_THROW(PlayScript(ui, demo, ParseScript(u"click Nobody\n"), dir.Path()), EScriptError);
  EXPECT_THROW(PlayScript(ui, demo, ParseScript(u"key Hyper\n"), dir.Path()), EScriptError);
  EXPECT_THROW(PlayScript(ui, demo, ParseScript(u"pick Red\n"), dir.Path()), EScriptError);
}

// The shipped script: every expectation in it holds, the refusals say why, each snapshot looks as
// the picture kept for it, and the record ends as the script left it.
TEST(PersonExample, TheDemoScriptPlaysAndLooksAsStored) {
  THeadlessDriver ui;
  TCairoMetricsScope metrics;
  TPersonDemo demo({kPersonDir});
  demo.Form().Show();
  ui.ProcessMessages();
  TTempDir dir;
  std::vector<std::string> seen;
  const TScriptOutcome outcome = PlayScript(
      ui, demo, ParseScript(Utf8ToString(ReadText(KV_PERSON_DIR "/demo.script"))), dir.Path(),
      [&](const String& name, TCairoDevice& page) {
        seen.push_back(StringToUtf8(name));
        ExpectLooksAsStored(page, (KV_TEST_DATA_DIR "/examples/person-" + StringToUtf8(name) + ".png").c_str());
      });
  std::string log;
  for (const String& line : outcome.Log) log += StringToUtf8(line) + "\n";
  EXPECT_EQ(outcome.FailedExpectations, 0) << log;
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "name-refused", "colour-list", "colour-picked", "age-refused",
                                            "done"}));
  EXPECT_EQ(outcome.Pictures.size(), seen.size());
  std::vector<std::string> boxes;
  for (const TShownBox& box : ui.Boxes().Boxes()) boxes.push_back(StringToUtf8(box.Text));
  EXPECT_EQ(boxes, kRefusalBoxes) << log;
  EXPECT_EQ(StringToUtf8(demo.RecordText()), kRecordText);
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

TEST(PersonExample, TheProgramWritesPicturesTheRecordAndAStreamKvStreamReads) {
  TTempDir dir;
  const TRun run = RunCommand(dir, std::string("env -u DISPLAY ") + PERSON_EXE + " --form-first --out shots");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "shots/01-opened.png\nshots/02-name-refused.png\nshots/03-colour-list.png\nshots/04-colour-picked.png\n"
            "shots/05-age-refused.png\nshots/06-done.png\nshots/person.txt\nshots/person.kv\n");
  for (const char16_t* png : {u"shots/01-opened.png", u"shots/06-done.png"})
    EXPECT_EQ(TTempDir::ReadFile(dir / png).substr(1, 3), "PNG");
  EXPECT_EQ(TTempDir::ReadFile(dir / u"shots/person.txt"), kRecordText);
  const TRun list = RunCommand(dir, std::string(KVSTREAM_EXE) + " list shots/person.kv");
  ASSERT_EQ(list.Status, 0) << list.Err;
  // One value per field in the record's order: the name (a string of 9 ANSI bytes), true, the
  // lookups' positions 4 (Black) and 3 (Hungary), 42, the height 1.8 (a double) and the notes.
  std::vector<std::string> values;
  for (size_t at = list.Out.find("Value = "); at != std::string::npos; at = list.Out.find("Value = ", at + 1))
    values.push_back(list.Out.substr(at + 8, list.Out.find('\n', at) - at - 8));
  EXPECT_EQ(values, (std::vector<std::string>{"010900416E6E20536D697468", "0601", "0B04000000", "0B03000000",
                                              "032A000000", "07CDCCCCCCCCCCFC3F",
                                              "010F004C696B657320677265656E20746561"}))
      << list.Out;
}

}  // namespace
}  // namespace kv::test
