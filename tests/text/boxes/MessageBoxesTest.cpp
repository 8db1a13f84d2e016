/*
 * Tests the message box calls: how each kind picks caption and flags, how text is split into lines
 * and formatted, how silent mode writes a log instead of showing a box, the switch that turns
 * messages off, and that focus goes back afterwards. Boxes are kept by the recorder of the
 * scripted-box base, which answers with a preset result. SetUp and TearDown both call
 * InitializeMessageBoxes, so settings changed by one test do not reach the next. Each test gets
 * its own log directory named after it.
 */
#include "text/boxes/MessageBoxes.h"

#include "platform/app/Focus.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringTable.h"
#include "support/ScriptedBoxes.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kv;
namespace fs = std::filesystem;

namespace {

class MessageBoxesTest : public TScriptedBoxesTest {
 protected:
  void SetUp() override {
    TScriptedBoxesTest::SetUp();
    InitializeMessageBoxes();
    MessagesEnabled = true;
    // The directory name includes the test name, so no two tests share a log, and anything left
    // from an earlier run is removed first.
    FDir = fs::path(::testing::TempDir()) /
           ("kv-messages-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override {
    InitializeMessageBoxes();
    MessagesEnabled = true;
    // Drops strings loaded by LoadStringTableText in a test.
    ResetStringTable();
    fs::remove_all(FDir);
    TScriptedBoxesTest::TearDown();
  }

  String LogPath(const char* name) { return Utf8ToString((FDir / name).string()); }
  // Gives an empty string when the file cannot be opened.
  static std::string ReadFile(const String& name) {
    std::ifstream in(StringToUtf8(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  fs::path FDir;
};

}  // namespace

TEST_F(MessageBoxesTest, SilentModeLogsLinesAndCreatesTheLog) {
  SilentMode = true;
  LogMessages = true;
  MessageLogFile = LogPath("messages.log");
  ErrorCaption = u"E";
  WarningCaption = u"!BW!b";

  EXPECT_EQ(ShowError(u"Bad !Bvalue!b"), 0);
  // Markup is dropped from both text and caption in the log, and each entry ends with "\r\n".
  EXPECT_EQ(ReadFile(MessageLogFile), "   G7105791!! E: Bad value\r\n");
  // Appending keeps what is there; a text ending in "!" or holding a hidden-section mark keeps its
  // characters, and "%" is not taken for a format.
  EXPECT_EQ(ShowWarning(u"Done!"), 0);
  // The "|" of the format becomes a line break in the log, while the "%" in the argument stays as
  // it is.
  EXPECT_EQ(ShowErrorFmt(u"%s|end¤", {u"100%"}), 0);
  EXPECT_EQ(ReadFile(MessageLogFile),
            "   G7105791!! E: Bad value\r\n"
            "   G7105791!! W: Done!\r\n"
            "   G7105791!! E: 100%\r\nend¤\r\n");
  // In silent mode nothing reaches the box recorder.
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(MessageBoxesTest, SilentModeWithoutLogAndSwitchedOff) {
  SilentMode = true;
  MessageLogFile = LogPath("messages.log");
  // LogMessages is still false, so nothing is written and no log file is created.
  EXPECT_EQ(ShowError(u"x"), 0);
  EXPECT_FALSE(fs::exists(FDir / "messages.log"));

  // Switched off: the string and text calls answer 1 and show nothing, not even in silent mode.
  LogMessages = true;
  MessagesEnabled = false;
  // With the switch off, both the string call and the text call return 1, and nothing is logged
  // even though LogMessages is now on.
  EXPECT_EQ(ShowErrorId(1), 1);
  EXPECT_EQ(ShowWarning(u"x"), 1);
  EXPECT_FALSE(fs::exists(FDir / "messages.log"));
  SilentMode = false;
  EXPECT_EQ(AskYesNoRes(1), 1);
  EXPECT_TRUE(Boxes().Boxes().empty());
  // ShowMessageBox itself does not look at the switch.
  EXPECT_EQ(ShowMessageBox(u"x", u"c", MB_OK), IDOK);
  EXPECT_EQ(Boxes().Boxes().size(), 1u);
}

TEST_F(MessageBoxesTest, LogThatCannotBeWrittenRaises) {
  SilentMode = true;
  LogMessages = true;
  MessageLogFile = LogPath("missing-dir/messages.log");
  // A missing directory and an empty log name both raise EInOutError.
  EXPECT_THROW(ShowError(u"x"), EInOutError);
  MessageLogFile.clear();
  EXPECT_THROW(ShowError(u"x"), EInOutError);
}

TEST_F(MessageBoxesTest, CallsByKindPickCaptionAndFlags) {
  // String 1 holds "Res !B%d!b"; the shown text has its markup removed.
  LoadStringTableText("1 Res !B%d!b\n");
  InfoCaption = u"Info";
  HelpCaption = u"Help";
  ConfirmCaption = u"Confirm";
  ErrorCaption = u"!IError!i";
  WarningCaption = u"Warning";
  SeriousWarningCaption = u"Serious";
  struct TKind {
    int (*Show)();
    const char16_t* Text;
    const char16_t* Caption;
    uint32_t Flags;
  };
  // 0x2000 is MB_TASKMODAL, added for every kind; 0x40 is the information icon, 0x10 the error
  // icon, 0x31 the warning icon with OK and Cancel, and 0x34 the warning icon with Yes and No.
  // ShowErrorId and ShowError show their text unformatted, and the caption "!IError!i" appears as
  // "Error".
  const TKind kinds[] = {
      {[] { return ShowInfoRes(1, {7}); }, u"Res 7", u"Info", 0x2040},
      {[] { return ShowInfo(u"i"); }, u"i", u"Info", 0x2040},
      {[] { return ShowHelpText(u"h"); }, u"h", u"Help", 0x2040},
      {[] { return ShowErrorRes(1, {8}); }, u"Res 8", u"Error", 0x2010},
      {[] { return ShowErrorId(1); }, u"Res %d", u"Error", 0x2010},
      {[] { return ShowErrorFmt(u"e%d", {9}); }, u"e9", u"Error", 0x2010},
      {[] { return ShowError(u"e%d"); }, u"e%d", u"Error", 0x2010},
      {[] { return ShowWarning(u"w"); }, u"w", u"Warning", 0x2031},
      {[] { return ShowSeriousWarning(u"s"); }, u"s", u"Serious", 0x2031},
      {[] { return AskYesNoRes(1, {1}); }, u"Res 1", u"Confirm", 0x2034},
  };
  for (const TKind& kind : kinds) {
    SCOPED_TRACE(StringToUtf8(kind.Text));
    // Every kind returns whatever the recorder answers, here IDNO.
    Boxes().Answer(IDNO);
    EXPECT_EQ(kind.Show(), IDNO);
    const TShownBox& box = Boxes().LastBox();
    EXPECT_EQ(box.Text, kind.Text);
    EXPECT_EQ(box.Caption, kind.Caption);
    EXPECT_EQ(box.Flags, kind.Flags);
  }
  // The serious marker becomes the warning icon whatever else the flags hold.
  EXPECT_EQ(ShowMessageBox(u"t", u"c", MB_SERIOUS | MB_YESNO), IDOK);
  // MB_SERIOUS is replaced by MB_ICONWARNING, and ShowMessageBox adds no task-modal flag.
  EXPECT_EQ(Boxes().LastBox().Flags, MB_YESNO | MB_ICONWARNING);
}

TEST_F(MessageBoxesTest, LineBreaksAndFormatting) {
  LoadStringTableText("1 a %s\n2 50%s|x\n");
  ShowTextMessage(u"c", u"a|b %s", 0, {u"c|d"});
  // A text message turns "|" into "\r\n" before formatting, so the "|" inside the argument stays.
  EXPECT_EQ(Boxes().LastBox().Text, u"a\r\nb c|d");
  ShowResMessage(u"c", 1, 0, {u"c|d"});
  // A table string is formatted first, so here the "|" from the argument does break the line.
  EXPECT_EQ(Boxes().LastBox().Text, u"a c\r\nd");
  // Without arguments the text is not formatted at all.
  ShowResMessage(u"c", 2, 0);
  EXPECT_EQ(Boxes().LastBox().Text, u"50%s\r\nx");
  ShowTextMessage(u"c", u"100% |done", 0);
  EXPECT_EQ(Boxes().LastBox().Text, u"100% \r\ndone");
  // An argument is shown as it is: its "%" is not read again, its markup is turned into plain text.
  ShowErrorFmt(u"Value %s", {u"5%d !Bx!b"});
  EXPECT_EQ(Boxes().LastBox().Text, u"Value 5%d x");
  // A task-modal flag already present is not added twice.
  ShowTextMessage(u"c", u"t", MB_TASKMODAL | MB_OKCANCEL);
  EXPECT_EQ(Boxes().LastBox().Flags, MB_TASKMODAL | MB_OKCANCEL);
}

TEST_F(MessageBoxesTest, FocusGoesBackToTheWindowThatHadIt) {
  TWindowHandle focused = 42;
  std::vector<TWindowHandle> given;
  // The hooks report window 42 as focused and record every window that focus is given to.
  TFocusHooksScope focus({[&] { return focused; }, [&](TWindowHandle w) { given.push_back(w); }});
  Boxes().Answer(IDCANCEL);
  EXPECT_EQ(ShowWarning(u"w"), IDCANCEL);
  EXPECT_EQ(given, std::vector<TWindowHandle>{42});

  // Also when the box fails.
  SilentMode = true;
  LogMessages = true;
  MessageLogFile = LogPath("missing-dir/messages.log");
  focused = 7;
  EXPECT_THROW(ShowError(u"x"), EInOutError);
  // The box raised EInOutError, yet focus still went back to window 7.
  EXPECT_EQ(given, (std::vector<TWindowHandle>{42, 7}));
}
