// The expression calculator: turns a text such as '2*sin(0,5)+sqrt(16)' into a number. Parsing
// builds the expression tree once (SetExpression, never throws); Evaluate computes it and throws
// EFormulaException on an evaluation error. One shared instance serves the value readers.
#pragma once

#include "platform/classes/Component.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/KVString.h"
#include "text/verdicts/ValueParse.h"

#include <cstdint>
#include <vector>

namespace kv {

// Raised for every formula error. Its own message stays empty (a reported error has already been
// shown); StringId and Text tell what went wrong.
class EFormulaException : public Exception {
 public:
  EFormulaException(int stringId, String text) : StringId(stringId), Text(std::move(text)) {}
  int StringId;  // string-table number of the error
  String Text;   // the error's composed text
};

// Token and node kinds share one numbering.
enum TCalcKind : int32_t {
  ckEnd = 0,
  ckOpen = 1,
  ckClose = 2,
  ckAdd = 3,
  ckSub = 4,
  ckMul = 5,
  ckDiv = 6,
  ckNumber = 7,
  ckVariable = 8,
  ckNegate = 9,
  ckCos = 10,
  ckSin = 11,
  ckTg = 12,
  ckCtg = 13,
  ckAbs = 14,
  ckSgn = 15,
  ckSqrt = 16,
  ckLn = 17,
  ckExp = 18,
  ckArcSin = 19,
  ckArcCos = 20,
  ckArcTg = 21,
  ckArcCtg = 22,
  ckSh = 23,
  ckCh = 24,
  ckTh = 25,
  ckCth = 26,
  ckHeaviside = 27,
  ckPower = 31,
};

// A node of the expression tree. The nodes of a tree live in one array in post-order (children
// before their parent), so the array is also the program that Evaluate runs.
struct TCalcNode {
  int32_t Kind = ckEnd;
  int32_t First = -1;   // index of the first child, -1 for none
  int32_t Second = -1;  // index of the second child, -1 for none
  int32_t TextPos = 0;  // spelling of a number, variable or function name inside Text
  int32_t TextLen = 0;
  bool BadNumber = false;  // a number spelling that does not convert (out of range)
  double Value = 0;        // a number's value
};

// Deepest nesting of parentheses accepted; deeper input is a parse error.
constexpr int MaxCalcNesting = 256;

class TKVCalcExpress : public TComponent {
  KV_CLASS(TKVCalcExpress, TComponent)

 public:
  // A component that can sit on a form or data module; it starts with the expression "0".
  explicit TKVCalcExpress(TComponent* owner = nullptr);
  ~TKVCalcExpress() override;
  TKVCalcExpress(const TKVCalcExpress&) = delete;
  TKVCalcExpress& operator=(const TKVCalcExpress&) = delete;

  // When true, the first error of an expression is shown (if MessagesEnabled) and recorded in the
  // check result before EFormulaException is raised.
  bool ReportErrors = false;

  // Starts a new expression: frees the old tree, clears the error state, stores the text lower-cased
  // and parses it. Never throws; read HasError afterwards. A text longer than MaxValueTextLength is
  // not read at all: it is an error (string 2784), and Text() keeps only its excerpt.
  void SetExpression(StringView text);
  // The value: a plain number directly, otherwise the tree's value. Throws EFormulaException on an
  // evaluation error and after a failed parse.
  double Evaluate() { return FValueReady ? FValue : RaiseEvaluateError(); }

  bool HasError() const { return FHasError; }
  // True once an error of the current expression has been reported.
  bool Reporting() const { return FReporting; }
  int ParenDepth() const { return FParenDepth; }
  int PrevToken() const { return FPrevToken; }
  int Token() const { return FToken; }
  int Pos() const { return static_cast<int>(FPos) + 1; }  // 1-based
  const String& Text() const { return FText; }

  // Root of the tree, or nullptr when there is none (after a parse error).
  const TCalcNode* Tree() const { return FRoot < 0 ? nullptr : &FNodes[static_cast<size_t>(FRoot)]; }
  // A child of a node (its First or Second index), or nullptr for -1.
  const TCalcNode* Node(int32_t index) const;
  String NodeText(const TCalcNode& node) const { return FText.substr(node.TextPos, node.TextLen); }
  void FreeTree();

  // The last error met (also when it was not reported): its string number and parameters.
  int ErrorStringId() const { return FErrorId; }
  const TFormatArgs& ErrorArgs() const { return FErrorArgs; }

 private:
  struct TEvalError {
    int Id = 0;
    double Param = 0;  // the base of a negative power
  };

  // Tokenizer and parser (CalcExpress.cpp).
  void NextToken();
  void ReadNumber();
  void ReadIdentifier();
  int32_t ParseExpression();
  int32_t ParseTerm();
  int32_t ParseFactor();
  int32_t ParseExponent();
  void EnterParen();
  int32_t AddNode(int32_t kind, int32_t first, int32_t second);
  int32_t AddLeaf();
  [[noreturn]] void SyntaxError();

  // Evaluation (CalcEvaluate.cpp): runs the post-order program; false and the error on failure.
  // The calculator has no variable values, so the program runs once, right after parsing, and
  // Evaluate answers that outcome (the value, or the same error) as often as it is asked.
  bool Run(double& result, TEvalError& error);
  [[noreturn]] double RaiseEvaluateError();

  [[noreturn]] void FormulaError(int stringId, TFormatArgs args);

  bool FHasError = false;
  bool FReporting = false;
  bool FParseFailed = false;
  int FParenDepth = 0;
  int32_t FPrevToken = ckEnd;
  int32_t FToken = ckEnd;
  size_t FPos = 0;
  size_t FTokenStart = 0;
  size_t FTokenLen = 0;
  String FText;
  std::vector<TCalcNode> FNodes;
  int32_t FRoot = -1;
  std::vector<double> FStack;  // evaluation stack, kept between runs
  bool FValueReady = false;    // FValue is the expression's value; otherwise Evaluate raises
  double FValue = 0;
  TEvalError FRunError;        // why the tree has no value (when it parsed)
  int FErrorId = 0;
  TFormatArgs FErrorArgs;
};

// The shared calculator (created at start-up of the tools unit), used by ParseFloatText.
TKVCalcExpress& SharedCalcExpress();
void CreateSharedCalcExpress();
void FreeSharedCalcExpress();

}  // namespace kv
