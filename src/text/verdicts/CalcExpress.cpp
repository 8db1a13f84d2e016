// TKVCalcExpress: tokenizer, recursive-descent parser and error reporting.
#include "text/verdicts/CalcExpress.h"

#include "platform/classes/PropertyRegistry.h"

#include "platform/rtl/FloatText.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StringTable.h"
#include "text/verdicts/ValueParse.h"

#include <charconv>
#include <memory>

namespace kv {


KV_REGISTER(TKVCalcExpress) { P.Boolean(u"ReportErrors", &TKVCalcExpress::ReportErrors).Default(false); }

namespace {

// String-table numbers handed to FormulaError, which loads and formats their text.
constexpr int kNotANumber = 2771;
constexpr int kUnknownVariable = 2780;
constexpr int kTooLong = 2784;

std::unique_ptr<TKVCalcExpress> gShared;

struct TFunctionName {
  StringView Name;
  TCalcKind Kind;
};

// Names are compared exactly with the identifier cut from the lower-cased text, so "SIN(1)" finds
// sin; several names share one kind, such as sh and sinh.
constexpr TFunctionName kFunctions[] = {
    {u"cos", ckCos},        {u"sin", ckSin},         {u"tg", ckTg},           {u"ctg", ckCtg},
    {u"abs", ckAbs},        {u"sgn", ckSgn},         {u"sign", ckSgn},        {u"sqrt", ckSqrt},
    {u"ln", ckLn},          {u"exp", ckExp},         {u"arcsin", ckArcSin},   {u"arccos", ckArcCos},
    {u"arctg", ckArcTg},    {u"arctan", ckArcTg},    {u"arcctg", ckArcCtg},   {u"sh", ckSh},
    {u"sinh", ckSh},        {u"ch", ckCh},           {u"cosh", ckCh},         {u"th", ckTh},
    {u"tanh", ckTh},        {u"cth", ckCth},         {u"coth", ckCth},        {u"heaviside", ckHeaviside},
    {u"h", ckHeaviside},
};

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }

// Letters of any script the text functions know (the text is already lower-cased).
bool IsLetter(Char c) {
  if (c >= u'a' && c <= u'z') return true;
  if (c >= u'A' && c <= u'Z') return true;
  return c > 0x7F && (UpCase(c) != c || LowCase(c) != c);
}

// Relies on the function kinds being numbered without gaps from ckCos to ckHeaviside; ckPower (31)
// lies outside.
bool IsFunction(int32_t kind) { return kind >= ckCos && kind <= ckHeaviside; }

// The number spelling with the platform's separator; false when it does not convert.
bool ConvertNumber(StringView spelling, Char separator, double& value) {
  // Short spellings are copied char by char with the separator turned into '.', so "1,5" with a
  // comma separator becomes "1.5", and from_chars must consume the whole copy.
  char buf[64];
  if (spelling.size() < sizeof buf) {
    size_t n = 0;
    for (Char c : spelling) buf[n++] = c == separator ? '.' : static_cast<char>(c);
    const auto r = std::from_chars(buf, buf + n, value, std::chars_format::general);
    if (r.ec == std::errc() && r.ptr == buf + n) return true;
  }
  // Long spellings and results out of range: the platform's conversion decides (underflow is 0).
  return TextToFloat(spelling, value, separator);
}

}  // namespace

TKVCalcExpress::TKVCalcExpress(TComponent* owner) : TComponent(owner) { SetExpression(u"0"); }

TKVCalcExpress::~TKVCalcExpress() = default;

// Answers nullptr for -1 and for any index past the array, so a node's First and Second can be
// passed in unchecked.
const TCalcNode* TKVCalcExpress::Node(int32_t index) const {
  return index < 0 || static_cast<size_t>(index) >= FNodes.size() ? nullptr : &FNodes[static_cast<size_t>(index)];
}

void TKVCalcExpress::FreeTree() {
  FNodes.clear();
  FRoot = -1;
}

void TKVCalcExpress::SetExpression(StringView text) {
  // Every field of the previous expression is reset before the length check, so the refused case
  // also starts clean.
  FreeTree();
  FHasError = false;
  FReporting = false;
  FPrevToken = ckEnd;
  FToken = ckEnd;
  FParenDepth = 0;
  FPos = 0;
  FErrorId = 0;
  FErrorArgs.clear();
  FValueReady = false;
  FParseFailed = false;
  if (text.size() > MaxValueTextLength) {
    // Refused unread: nothing of a text of any length is copied beyond its excerpt.
    FText = LowerCase(QuotedExcerpt(text));
    FHasError = FParseFailed = true;
    FErrorId = kTooLong;
    FErrorArgs = {QuotedExcerpt(text), static_cast<int64_t>(MaxValueTextLength)};
    if (ReportErrors) {
      FReporting = true;
      ReportParseError(FErrorId, FErrorArgs, text);
    }
    return;
  }
  FText = LowerCase(text);
  // Parse errors arrive as EFormulaException from FormulaError, which has already set FHasError;
  // the partly built tree is dropped so Tree() answers nullptr.
  try {
    FRoot = ParseExpression();
  } catch (const EFormulaException&) {
    FreeTree();
  }
  // Unbalanced parentheses end the parse without an exception: "(1" stops at the end with depth 1
  // and "1)" returns at the stray ")" with depth -1, so both count as errors here.
  FHasError = FHasError || FParenDepth != 0;
  FParseFailed = FHasError;
  if (FParseFailed) return;
  // A plain number is its own value; otherwise the tree's.
  FValueReady = StrictTextToFloat(FText, FValue) || Run(FValue, FRunError);
}

// Reports at most once per expression, because only SetExpression clears FReporting, and always
// throws, so no caller continues after it.
void TKVCalcExpress::FormulaError(int stringId, TFormatArgs args) {
  FHasError = true;
  FErrorId = stringId;
  FErrorArgs = std::move(args);
  String text = Format(LoadStr(stringId), FErrorArgs);
  if (ReportErrors && !FReporting) {
    FReporting = true;
    ReportParseError(stringId, FErrorArgs, FText);
  }
  throw EFormulaException(stringId, std::move(text));
}

void TKVCalcExpress::SyntaxError() { FormulaError(kNotANumber, {QuotedExcerpt(FText)}); }

// FPos is left just past the token, and the old current token moves to FPrevToken; at the end of
// the text the token is ckEnd with length 0.
void TKVCalcExpress::NextToken() {
  const size_t n = FText.size();
  int32_t kind = ckEnd;
  for (;;) {
    while (FPos < n && FText[FPos] == u' ') ++FPos;
    FTokenStart = FPos;
    if (FPos >= n) break;
    const Char c = FText[FPos];
    if (c == u'(' || c == u')' || c == u'*' || c == u'+' || c == u'/' || c == u'^') {
      kind = c == u'(' ? ckOpen : c == u')' ? ckClose : c == u'*' ? ckMul : c == u'+' ? ckAdd : c == u'/' ? ckDiv : ckPower;
      ++FPos;
      break;
    }
    if (c == u'-') {
      // A minus at the start or after "(" belongs to the number right after it.
      const bool numberFollows = FPos + 1 < n && (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == u',' || FText[FPos + 1] == u'.');
      ++FPos;
      // FToken is still the previous token here: in "(-3)" the minus follows "(" and becomes part
      // of the number -3, while in "5-3" it follows a number and is ckSub.
      if (numberFollows && (FToken == ckEnd || FToken == ckOpen)) {
        ReadNumber();
        kind = ckNumber;
      } else {
        kind = ckSub;
      }
      break;
    }
    if (IsDigit(c) || c == u',' || c == u'.') {
      ReadNumber();
      kind = ckNumber;
      break;
    }
    if (IsLetter(c) || c == u'_') {
      ReadIdentifier();
      const StringView name = StringView(FText).substr(FTokenStart, FPos - FTokenStart);
      kind = ckVariable;
      for (const auto& f : kFunctions)
        if (f.Name == name) kind = f.Kind;
      // Any name missing from the function table raises an error at once.
      if (kind == ckVariable) FormulaError(kUnknownVariable, {QuotedExcerpt(name)});
      break;
    }
    ++FPos;  // any other character is skipped
  }
  FTokenLen = FPos - FTokenStart;
  FPrevToken = FToken;
  FToken = kind;
}

// Digits, the platform's separator followed by digits, an exponent "e[+|-]digits".
void TKVCalcExpress::ReadNumber() {
  const size_t n = FText.size();
  const Char separator = Locale().DecimalSeparator;
  bool digits = false;
  while (FPos < n && IsDigit(FText[FPos])) {
    ++FPos;
    digits = true;
  }
  // With separator ',' the spelling "1,5e-3" is read whole; "1," or "1e" with no digit after it
  // raises a syntax error.
  if (FPos < n && FText[FPos] == separator) {
    ++FPos;
    if (FPos >= n || !IsDigit(FText[FPos])) SyntaxError();
    while (FPos < n && IsDigit(FText[FPos])) ++FPos;
    digits = true;
  }
  if (!digits) SyntaxError();  // a separator that is not the platform's
  if (FPos < n && FText[FPos] == u'e') {
    ++FPos;
    if (FPos < n && (FText[FPos] == u'+' || FText[FPos] == u'-')) ++FPos;
    if (FPos >= n || !IsDigit(FText[FPos])) SyntaxError();
    while (FPos < n && IsDigit(FText[FPos])) ++FPos;
  }
}

void TKVCalcExpress::ReadIdentifier() {
  const size_t n = FText.size();
  while (FPos < n) {
    const Char c = FText[FPos];
    // Digits, commas and dots may follow the first letter, so "ln2,5" is read as one name and is
    // not found in the table.
    if (!(IsLetter(c) || IsDigit(c) || c == u'_' || c == u',' || c == u'.')) break;
    ++FPos;
  }
}

// Callers add a node only after its children, so children always precede their parent in the
// array.
int32_t TKVCalcExpress::AddNode(int32_t kind, int32_t first, int32_t second) {
  TCalcNode node;
  node.Kind = kind;
  node.First = first;
  node.Second = second;
  FNodes.push_back(node);
  return static_cast<int32_t>(FNodes.size() - 1);
}

// A leaf for the current number or variable token.
int32_t TKVCalcExpress::AddLeaf() {
  const int32_t index = AddNode(FToken, -1, -1);
  TCalcNode& node = FNodes.back();
  node.TextPos = static_cast<int32_t>(FTokenStart);
  node.TextLen = static_cast<int32_t>(FTokenLen);
  if (FToken == ckNumber) {
    const StringView spelling = StringView(FText).substr(FTokenStart, FTokenLen);
    // A spelling that does not convert is only marked; Run raises the error when it reaches this
    // leaf.
    node.BadNumber = !ConvertNumber(spelling, Locale().DecimalSeparator, node.Value);
  }
  return index;
}

void TKVCalcExpress::EnterParen() {
  // Every recursion of the parser passes an opening parenthesis here, so this cap also bounds the
  // recursion depth.
  if (++FParenDepth > MaxCalcNesting) SyntaxError();
}

// Expression := Term { ("+" | "-") Term }, ending at the end of the text or at ")".
int32_t TKVCalcExpress::ParseExpression() {
  int32_t node = ParseTerm();
  for (;;) {
    if (FToken == ckAdd || FToken == ckSub) {
      const int32_t op = FToken;
      const int32_t right = ParseTerm();
      // Operators bind to the left: "8-2-1" builds sub(sub(8,2),1) = 5.
      node = AddNode(op, node, right);
    } else if (FToken == ckEnd) {
      return node;
    } else if (FToken == ckClose) {
      // Only the depth drops here; ParseFactor's following NextToken moves past the ")".
      --FParenDepth;
      return node;
    } else {
      // A token that cannot follow a term, as in "2 3" or "2(3)", is an error.
      SyntaxError();
    }
  }
}

// Term := [sign at the start or after "("] Factor { ("*" | "/") Factor }; a minus negates the term.
int32_t TKVCalcExpress::ParseTerm() {
  NextToken();
  bool negate = false;
  // A sign counts only at the start or right after "(": "-sin(1)" becomes a ckNegate node over the
  // whole term, while "1+-2" fails because its minus follows "+".
  if ((FPrevToken == ckEnd || FPrevToken == ckOpen) && (FToken == ckSub || FToken == ckAdd)) {
    negate = FToken == ckSub;
    NextToken();
  }
  int32_t node = ParseFactor();
  while (FToken == ckMul || FToken == ckDiv) {
    const int32_t op = FToken;
    NextToken();
    const int32_t right = ParseFactor();
    node = AddNode(op, node, right);
  }
  return negate ? AddNode(ckNegate, node, -1) : node;
}

// Factor := "(" Expression | function "(" Expression | number | variable, then { "^" exponent }.
// Leaves the token after the factor current.
int32_t TKVCalcExpress::ParseFactor() {
  int32_t node;
  if (FToken == ckOpen) {
    EnterParen();
    node = ParseExpression();
  } else if (IsFunction(FToken)) {
    const int32_t function = FToken;
    NextToken();
    if (FToken != ckOpen) SyntaxError();
    EnterParen();
    node = AddNode(function, ParseExpression(), -1);
  } else if (FToken == ckNumber || FToken == ckVariable) {
    node = AddLeaf();
  } else {
    SyntaxError();
  }
  // Every branch leaves the factor's last token current, so this moves past it.
  NextToken();
  // Powers chain to the left: "2^3^2" is (2^3)^2 = 64.
  while (FToken == ckPower) {
    const int32_t exponent = ParseExponent();
    node = AddNode(ckPower, node, exponent);
    NextToken();
  }
  return node;
}

// An exponent is a single number or variable, bare or in parentheses; never an expression.
int32_t TKVCalcExpress::ParseExponent() {
  // "2^(-1)" works because the minus after "(" is read as part of the number, while "2^-1" is an
  // error since its minus follows "^".
  NextToken();
  if (FToken == ckNumber || FToken == ckVariable) return AddLeaf();
  if (FToken != ckOpen) SyntaxError();
  EnterParen();
  NextToken();
  if (FToken != ckNumber && FToken != ckVariable) SyntaxError();
  const int32_t leaf = AddLeaf();
  NextToken();
  if (FToken != ckClose) SyntaxError();
  // The ")" is checked here rather than in ParseExpression, so the depth is restored by hand.
  --FParenDepth;
  return leaf;
}

void CreateSharedCalcExpress() {
  // After FreeSharedCalcExpress, the next SharedCalcExpress call creates a fresh calculator
  // holding "0".
  if (!gShared) gShared = std::make_unique<TKVCalcExpress>();
}

void FreeSharedCalcExpress() { gShared.reset(); }

TKVCalcExpress& SharedCalcExpress() {
  CreateSharedCalcExpress();  // also serves code that runs before start-up
  return *gShared;
}

}  // namespace kv
