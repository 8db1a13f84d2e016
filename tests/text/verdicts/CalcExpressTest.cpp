/*
 * Tests the expression calculator under both decimal separators: a table of expressions with their
 * values or error string ids, unbalanced parentheses, the shape of the parsed node tree, the
 * nesting limit against a long flat chain, and how ReportErrors records errors in the shared
 * CheckResult. A last test loads the calculator from a data module's text.
 */
#include "VerdictFixture.h"

#include "platform/controls/DataModule.h"
#include "text/verdicts/CalcExpress.h"
#include "text/verdicts/CheckResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kv;
using kv::test::VerdictTest;

namespace {

class CalcExpressTest : public VerdictTest {};
// Each TEST_P runs twice, with ',' and '.' as the separator, named by SeparatorName.
INSTANTIATE_TEST_SUITE_P(BothSeparators, CalcExpressTest, ::testing::Values(u',', u'.'), kv::test::SeparatorName);

// ParseError means SetExpression already fails; EvalError means it parses and only Evaluate
// throws.
enum TOutcome { Value, ParseError, EvalError };

// Expressions are written with "."; each run uses its own platform separator there.
TEST_P(CalcExpressTest, Table) {
  // An exponent must be a number or a bracketed signed number: 2^(3) and 2^(-1) parse, 2^(1+1) and
  // 2^-1 do not. abs(-3)+sgn(-2)+sign(0) is 3-1+0=2.
  struct Case {
    const char16_t* text;
    TOutcome outcome;
    double value;  // the value, or the error's string number
  } cases[] = {
      {u"2+3*4", Value, 14},
      {u"2^3^2", Value, 64},  // powers chain to the left
      {u"(1+2)*3", Value, 9},
      {u"10-4-3", Value, 3},
      {u"8/4/2", Value, 1},
      {u"-(2^2)", Value, -4},
      {u"-2*3", Value, -6},
      {u"+5", Value, 5},
      {u"sin(0)+cos(0)", Value, 1},
      {u"SQRT(16)", Value, 4},
      {u"h(0)", Value, 1},
      {u"h(-0.1)", Value, 0},
      {u"heaviside(2)", Value, 1},
      {u"abs(-3)+sgn(-2)+sign(0)", Value, 2},
      {u"2^(-1)", Value, 0.5},
      {u"2^(3)", Value, 8},
      {u"arcctg(1)", Value, std::numbers::pi / 4},
      {u"arctan(1)*4", Value, std::numbers::pi},
      {u"ln(exp(2))", Value, 2},
      {u"tg(0)+th(0)+sh(0)+ch(0)", Value, 1},
      {u"1.5e2", Value, 150},
      {u" 7 ", Value, 7},
      {u"-2^2", EvalError, 2776},   // "-2" is one number token, a negative base
      {u"1/0", EvalError, 2775},
      {u"1/(2-2)", EvalError, 2775},
      {u"sqrt(-1)", EvalError, 2771},
      {u"ln(0)", EvalError, 2771},
      {u"ctg(0)", EvalError, 2771},
      {u"cth(0)", EvalError, 2771},
      {u"arcsin(2)", EvalError, 2771},
      {u"exp(1000)", EvalError, 2771},
      {u"h(exp(1000))", EvalError, 2771},  // caught where it happens, not hidden by h
      {u"1e400", EvalError, 2771},
      {u"2*-3", ParseError, 2771},  // a minus after an operator is not a sign
      {u"x+1", ParseError, 2780},
      {u"2^(1+1)", ParseError, 2771},
      {u"2^-1", ParseError, 2771},
      {u"2 3", ParseError, 2771},
      {u"sin 1", ParseError, 2771},
      {u"", ParseError, 2771},
      {u"5.", ParseError, 2771},
      {u"2e", ParseError, 2771},
      {u"2e+", ParseError, 2771},
      {u"+", ParseError, 2771},
  };
  TKVCalcExpress calc;
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    // Local puts the run's separator in place of "." so each case is written once.
    calc.SetExpression(Local(c.text));
    // A failed parse leaves no tree, keeps its string id, and any later Evaluate throws.
    if (c.outcome == ParseError) {
      EXPECT_TRUE(calc.HasError());
      EXPECT_EQ(calc.Tree(), nullptr);
      EXPECT_EQ(calc.ErrorStringId(), static_cast<int>(c.value));
      EXPECT_THROW(calc.Evaluate(), EFormulaException);
      continue;
    }
    EXPECT_FALSE(calc.HasError());
    if (c.outcome == Value) {
      EXPECT_NEAR(calc.Evaluate(), c.value, 1e-12);
      continue;
    }
    // Evaluation errors carry only a StringId with an empty message, and HasError turns true
    // afterwards.
    try {
      calc.Evaluate();
      ADD_FAILURE() << "no exception";
    } catch (const EFormulaException& e) {
      EXPECT_EQ(e.StringId, static_cast<int>(c.value));
      EXPECT_TRUE(e.Message().empty());
      EXPECT_TRUE(calc.HasError());
    }
  }
}

TEST_P(CalcExpressTest, UnbalancedParenthesesAndPlainNumbers) {
  TKVCalcExpress calc;
  // A new calculator evaluates to 0 before any expression is set.
  EXPECT_EQ(calc.Evaluate(), 0);  // starts with "0"
  calc.SetExpression(u"(1+2");
  EXPECT_TRUE(calc.HasError());
  // An unclosed "(" still leaves a tree, but HasError keeps Evaluate from using it.
  EXPECT_NE(calc.Tree(), nullptr);
  EXPECT_THROW(calc.Evaluate(), EFormulaException);  // a failed parse is never evaluated
  calc.SetExpression(u"1+2)*5");  // the surplus ")" ends the expression, the depth flags it
  EXPECT_TRUE(calc.HasError());
  // A depth of -1 records one ")" more than "(".
  EXPECT_EQ(calc.ParenDepth(), -1);
  EXPECT_THROW(calc.Evaluate(), EFormulaException);

  calc.SetExpression(Local(u"12.5"));
  EXPECT_FALSE(calc.HasError());
  EXPECT_EQ(calc.Evaluate(), 12.5);
  EXPECT_EQ(calc.Evaluate(), 12.5);  // as often as asked
  // With ',' as the separator "1.5" fails, and with '.' "1,5" fails.
  calc.SetExpression(Sep() == u',' ? u"1.5" : u"1,5");  // the other separator is no number here
  EXPECT_TRUE(calc.HasError());
}

TEST_P(CalcExpressTest, TreeShape) {
  TKVCalcExpress calc;
  calc.SetExpression(u"-(2^2)+sin(1)");
  const TCalcNode* root = calc.Tree();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Kind, ckAdd);
  // Children are looked up through Node, from the First and Second fields of their parent.
  const TCalcNode* negate = calc.Node(root->First);
  const TCalcNode* sine = calc.Node(root->Second);
  ASSERT_TRUE(negate && sine);
  EXPECT_EQ(negate->Kind, ckNegate);
  EXPECT_EQ(calc.Node(negate->First)->Kind, ckPower);
  EXPECT_EQ(sine->Kind, ckSin);
  EXPECT_EQ(calc.NodeText(*calc.Node(sine->First)), u"1");
  calc.FreeTree();
  EXPECT_EQ(calc.Tree(), nullptr);
}

TEST_P(CalcExpressTest, NestingIsLimitedAndLongChainsNeedNoRecursion) {
  TKVCalcExpress calc;
  // nested(3, "(") gives "(((1)))"; with "-sin(" each level opens a negated function call instead.
  auto nested = [](int depth, StringView open) {
    String s;
    for (int i = 0; i < depth; ++i) s += open;
    return s + u"1" + String(static_cast<size_t>(depth), u')');
  };
  // MaxCalcNesting levels parse and one more fails, whether the levels are plain brackets or
  // function calls.
  calc.SetExpression(nested(MaxCalcNesting, u"("));
  EXPECT_FALSE(calc.HasError());
  EXPECT_EQ(calc.Evaluate(), 1);
  calc.SetExpression(nested(MaxCalcNesting + 1, u"("));
  EXPECT_TRUE(calc.HasError());
  calc.SetExpression(nested(MaxCalcNesting + 1, u"-sin("));
  EXPECT_TRUE(calc.HasError());

  // The longest chain the calculator takes (MaxValueTextLength) runs without recursion.
  String chain = u"1";
  while (chain.size() + 2 <= MaxValueTextLength) chain += u"+1";
  // n ones joined by "+" are 2n-1 characters long, so the sum is (size+1)/2: "1+1+1" has 5
  // characters and gives 3.
  calc.SetExpression(chain);
  EXPECT_FALSE(calc.HasError());
  EXPECT_EQ(calc.Evaluate(), double(chain.size() + 1) / 2);
}

TEST_P(CalcExpressTest, ReportErrorsRecordsTheFirstErrorOnce) {
  TKVCalcExpress calc;
  calc.ReportErrors = true;
  // With ReportErrors on, a parse error is recorded at once, with the text lower-cased to "x+1".
  calc.SetExpression(u"X+1");
  EXPECT_TRUE(calc.HasError());
  EXPECT_TRUE(calc.Reporting());
  // r refers to the shared CheckResult, so it shows what each later call records.
  const TCheckResult& r = CheckResult();
  EXPECT_EQ(r.Code(), 8);
  EXPECT_EQ(r.Message, u"В выражении задан несуществующий символ переменной 'x'.");
  EXPECT_EQ(r.Text, u"x+1");
  EXPECT_EQ(r.FieldKind, 7);
  CheckResult().Reset();
  EXPECT_THROW(calc.Evaluate(), EFormulaException);
  EXPECT_EQ(r.Code(), 0);  // already reported

  calc.SetExpression(u"1/0");
  // "1/0" parses, so nothing is recorded yet; Evaluate records the division error.
  EXPECT_FALSE(calc.Reporting());
  EXPECT_THROW(calc.Evaluate(), EFormulaException);
  EXPECT_EQ(r.Code(), 8);
  EXPECT_EQ(r.Message, u"Деление на нуль");

  calc.SetExpression(u"2^-1");
  EXPECT_EQ(r.Code(), 5);
  EXPECT_EQ(r.GetMessage(), u"Заданное выражение '2^-1' не является числом.");

  // Without ReportErrors nothing is recorded.
  CheckResult().Reset();
  calc.ReportErrors = false;
  calc.SetExpression(u"x");
  EXPECT_THROW(calc.Evaluate(), EFormulaException);
  EXPECT_EQ(r.Code(), 0);
}

}  // namespace

// The calculator is a component: a data module declares it with its published switch and owns it.
TEST(CalcExpressComponentTest, DeclaredInADataModule) {
  TDataModule module;
  // Loading creates Expr as a component owned by the module and sets ReportErrors from the
  // published property.
  module.LoadFromText(u"object Calc: TDataModule\n  object Expr: TKVCalcExpress\n    ReportErrors = True\n  end\nend\n");
  auto* calc = dynamic_cast<TKVCalcExpress*>(module.FindComponent(u"Expr"));
  ASSERT_NE(calc, nullptr);
  EXPECT_TRUE(calc->ReportErrors);
  calc->SetExpression(u"2+3*4");
  EXPECT_EQ(calc->Evaluate(), 14);
}
