// Which boxes the verdicts show, with which caption, icon and text.
#include "VerdictFixture.h"

#include "support/ScriptedBoxes.h"
#include "text/boxes/MessageBoxes.h"
#include "text/verdicts/CalcExpress.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Fixture whose boxes are recorded by the scripted base rather than shown, so each test can read
// back caption, text and flags of every box.
class VerdictBoxesTest : public TScriptedBoxesTest {
 protected:
  void SetUp() override {
    TScriptedBoxesTest::SetUp();
    // Initialization runs before the captions are replaced, so the one-letter values below are the
    // ones in effect and expected strings such as "E: ..." can name the box kind.
    InitializeMessageBoxes();
    InfoCaption = u"I";
    HelpCaption = u"H";
    ErrorCaption = u"E";
    WarningCaption = u"W";
    SeriousWarningCaption = u"S";
    CheckResult().Reset();
  }
  void TearDown() override {
    InitializeMessageBoxes();
    CheckResult().Reset();
    TScriptedBoxesTest::TearDown();
  }

  // Texts and captions of the boxes shown so far, as "caption: text".
  std::vector<String> Shown() {
    std::vector<String> out;
    for (const auto& b : Boxes().Boxes()) out.push_back(b.Caption + u": " + b.Text);
    return out;
  }

  // Members are built before SetUp and destroyed after TearDown, so "." is the separator for the
  // whole test (numbers read "12.5") and messages stay on, which the verdict tests' shared fixture
  // leaves off.
  kv::test::TSeparatorScope FDot{u'.'};
  TMessagesEnabledScope FEnabled{true};
};

// Levels 1 and 5 use the info caption, 2 the help caption with the info icon, 3 and 6 the warning
// caption with OK/Cancel, 7 the serious caption with the same buttons, and 0, 4, 8 and 200 all
// fall to the error box.
TEST_F(VerdictBoxesTest, CheckResultBoxByLevel) {
  struct Case {
    uint8_t level;
    const char16_t* caption;
    uint32_t flags;
  } cases[] = {
      {1, u"I", MB_ICONINFORMATION}, {5, u"I", MB_ICONINFORMATION},
      {2, u"H", MB_ICONINFORMATION}, {3, u"W", MB_OKCANCEL | MB_ICONWARNING},
      {6, u"W", MB_OKCANCEL | MB_ICONWARNING}, {7, u"S", MB_OKCANCEL | MB_ICONWARNING},
      {0, u"E", MB_ICONERROR},       {4, u"E", MB_ICONERROR},
      {8, u"E", MB_ICONERROR},       {200, u"E", MB_ICONERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Boxes().Clear();
    TCheckResult& r = CheckResult();
    r.SetMessageId(8);
    r.Message = u"Готово на 50%s, !Bпочти!b";  // user text: shown as it is, markup removed
    r.MessageLevel = c.level;
    ShowCheckResult();
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    // The "%s" survives untouched while the "!B" and "!b" marks are dropped.
    EXPECT_EQ(Boxes().LastBox().Text, u"Готово на 50%s, почти");
    EXPECT_EQ(Boxes().LastBox().Caption, c.caption);
    // MB_TASKMODAL is masked out, so each case fixes only the icon and buttons.
    EXPECT_EQ(Boxes().LastBox().Flags & ~MB_TASKMODAL, c.flags);
  }
  Boxes().Clear();
  // With messages off, even the check result shows no box.
  MessagesEnabled = false;
  ShowCheckResult();
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(VerdictBoxesTest, ReadersShowTheirFailuresWhenEnabled) {
  double v;
  bool b;
  // ParseFloatText returns true when it fails: "1/0" and "abc%d" each add a box, while "7" returns
  // false and adds none.
  EXPECT_TRUE(ParseFloatText(u"1/0", v));
  EXPECT_TRUE(ParseFloatText(u"abc%d", v));
  EXPECT_FALSE(CheckRange(0, 12.5, 0, 10));
  EXPECT_FALSE(CheckRange(-1, 12.5, 0, 10));  // a negative number shows nothing
  EXPECT_FALSE(CheckRangeRequired(0, UNDEFINED_FLOAT, 0, 10));
  EXPECT_FALSE(TextToBool(u"x%s", {u"нет", u"да"}, b));
  EXPECT_FALSE(TextToBoolRequired(u"", {u"нет", u"да"}, b));
  EXPECT_FALSE(ParseFloatText(u"7", v));  // success shows nothing
  const std::vector<String> expected = {
      u"E: Деление на нуль",
      u"E: Введенная величина 'abc%d' не является числом или не входит в допускаемый диапазон.",
      u"E: Введенное значение 12.5 не входит в диапазон 0 .. 10.",
      u"E: В поле задано неправильное числовое значение.",
      u"E: Введенный текст 'x%s' не является логической величиной",
      u"E: В поле задано неправильное логическое значение.",
  };
  // Eight calls give six boxes, in call order; the CheckRange with a negative first argument and
  // the successful parse add nothing.
  EXPECT_EQ(Shown(), expected);
  for (const auto& box : Boxes().Boxes()) EXPECT_EQ(box.Flags & ~MB_TASKMODAL, MB_ICONERROR);

  Boxes().Clear();
  int32_t i;
  // Messages are still enabled here, yet this call with false shows no box, as the empty check
  // below proves.
  EXPECT_FALSE(TryTextToIntMsg(u"1/0", false, i));
  MessagesEnabled = false;
  EXPECT_FALSE(TryTextToFloat(u"1/0", v));
  EXPECT_FALSE(CheckRange(0, 12.5, 0, 10));
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(VerdictBoxesTest, CalculatorReportsItsFirstErrorOnce) {
  TKVCalcExpress calc;
  calc.ReportErrors = true;
  calc.SetExpression(u"2*y");
  EXPECT_THROW(calc.Evaluate(), EFormulaException);
  // Both expressions throw, but only the one evaluated with ReportErrors set leaves a box.
  calc.ReportErrors = false;
  calc.SetExpression(u"1/0");
  EXPECT_THROW(calc.Evaluate(), EFormulaException);
  const std::vector<String> expected = {u"E: В выражении задан несуществующий символ переменной 'y'."};
  EXPECT_EQ(Shown(), expected);
}

}  // namespace
