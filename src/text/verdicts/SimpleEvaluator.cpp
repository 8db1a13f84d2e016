// The simple evaluator: the fallback for texts the calculator does not parse (such as "2*-3").
// Standard precedence: "^" (right to left) before "*" and "/" before "+" and "-", each level
// left to right; a sign belongs to the operand it precedes.
#include "platform/rtl/FloatText.h"
#include "text/verdicts/ValueParse.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace kv {
namespace {

// Texts longer than this are refused by EvaluateSimpleText rather than evaluated.
constexpr size_t kMaxLength = 1024;
// This is the deepest bracket nesting that Operand recurses into before failing.
constexpr int kMaxNesting = 256;

constexpr int kMoreOpening = 2769;
constexpr int kMoreClosing = 2770;
constexpr int kNotANumber = 2771;
constexpr int kSignCombination = 2772;
constexpr int kMissingArgument = 2773;
constexpr int kWrongOperator = 2774;
constexpr int kDivisionByZero = 2775;
constexpr int kNegativeBase = 2776;

// Thrown after a failure has been reported; never leaves this file.
struct TFailed {};

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }
bool IsOperator(Char c) { return c == u'(' || c == u'*' || c == u'+' || c == u'-' || c == u'/' || c == u'^'; }

bool IsPlain(StringView text, double& value) { return TextToFloat(text, value, u'.'); }

class TSimpleEvaluator {
 public:
  explicit TSimpleEvaluator(StringView input) : FInput(input) {}

  // Each failure is reported through ReportParseError and then unwinds to the catch in
  // EvaluateSimpleText, which turns it into a true result.
  [[noreturn]] void Fail(int stringId, const TFormatArgs& args = {}) {
    ReportParseError(stringId, args, FInput);
    throw TFailed();
  }

  // Every arithmetic result passes through here, so an overflow to infinity fails at the step that
  // produced it.
  double Checked(double v) {
    if (!std::isfinite(v)) Fail(kNotANumber, {QuotedExcerpt(FInput)});
    return v;
  }

  // Evaluates the whole of e.
  double Evaluate(StringView e, int depth) {
    // Evaluate handles sums. It calls Term for products, Term calls Power for exponents, and Power
    // calls Operand for numbers and brackets, which recurse back into Evaluate.
    size_t i = 0;
    double v = Term(e, i, depth);
    while (i < e.size()) {
      const Char op = e[i++];
      // After a term only '+' or '-' may follow. For "2(3)", the operand stops at '(' and that
      // character fails here as a wrong operator.
      if (op != u'+' && op != u'-') Fail(kWrongOperator, {String(1, op)});
      if (i >= e.size()) Fail(kMissingArgument);
      const double w = Term(e, i, depth);
      v = Checked(op == u'+' ? v + w : v - w);
    }
    return v;
  }

 private:
  double Term(StringView e, size_t& i, int depth) {
    double v = Power(e, i, depth);
    while (i < e.size() && (e[i] == u'*' || e[i] == u'/')) {
      const Char op = e[i++];
      if (i >= e.size()) Fail(kMissingArgument);
      const double w = Power(e, i, depth);
      // A zero divisor is reported as its own error before the division is done.
      if (op == u'/' && w == 0) Fail(kDivisionByZero);
      v = Checked(op == u'*' ? v * w : v / w);
    }
    return v;
  }

  // a ^ b ^ c is a ^ (b ^ c); a negative base is refused.
  double Power(StringView e, size_t& i, int depth) {
    // Operands are collected first and folded from the right: "2^3^2" gives {2,3,2}, then 3^2 = 9,
    // then 2^9 = 512.
    std::vector<double> chain{Operand(e, i, depth)};
    while (i < e.size() && e[i] == u'^') {
      if (++i >= e.size()) Fail(kMissingArgument);
      chain.push_back(Operand(e, i, depth));
    }
    double v = chain.back();
    for (size_t k = chain.size() - 1; k-- > 0;) {
      // Only bases are checked, never the last element. "2^-1" gives 0.5, while "(-2)^2" fails.
      if (chain[k] < 0) Fail(kNegativeBase, {chain[k]});
      v = Checked(std::pow(chain[k], v));
    }
    return v;
  }

  double Operand(StringView e, size_t& i, int depth) {
    const StringView rest = e.substr(i);
    if (rest.empty()) Fail(kMissingArgument);
    double v;
    // When all the rest is one plain number, it is taken at once and scanning ends.
    if (IsPlain(rest, v)) {
      i = e.size();
      return v;
    }
    const Char first = rest[0];
    if (!(first == u'(' || first == u'+' || first == u',' || first == u'-' || first == u'.' || IsDigit(first)))
      Fail(kNotANumber, {QuotedExcerpt(rest)});
    bool negate = false;
    // Only one sign is taken; adjacent sign pairs were refused earlier. "-(2)" negates the
    // bracket's value.
    if (first == u'+' || first == u'-') {
      negate = first == u'-';
      if (++i >= e.size()) Fail(kMissingArgument);
    }
    if (e[i] == u'(') {
      const size_t close = MatchingParen(e, i);
      if (close == StringView::npos) Fail(kNotANumber, {QuotedExcerpt(rest)});
      const StringView inside = e.substr(i + 1, close - i - 1);
      if (inside.empty()) Fail(kMissingArgument);
      if (depth >= kMaxNesting) Fail(kNotANumber, {QuotedExcerpt(FInput)});
      // A bracket holding a plain number skips the recursion.
      if (!IsPlain(inside, v)) v = Evaluate(inside, depth + 1);
      i = close + 1;
    } else {
      // Up to the next operator; the sign of an exponent ("1e-5") belongs to the number.
      size_t j = i + 1;
      while (j < e.size() && !(IsOperator(e[j]) && !IsExponentSign(e, j))) ++j;
      // In "1e-5*2", the '-' follows "1e" and stays in the token, which ends at '*'.
      const StringView token = e.substr(i, j - i);
      if (!IsPlain(token, v)) Fail(kNotANumber, {QuotedExcerpt(token)});
      i = j;
    }
    return negate ? -v : v;
  }

  // A sign belongs to an exponent only when it follows 'e' or 'E' that comes after a digit or '.'.
  static bool IsExponentSign(StringView e, size_t j) {
    return (e[j] == u'+' || e[j] == u'-') && j >= 2 && (e[j - 1] == u'e' || e[j - 1] == u'E') &&
           (IsDigit(e[j - 2]) || e[j - 2] == u'.');
  }

  // Counting starts at the opening bracket; the result is the ')' that brings the level back to
  // zero, or npos.
  static size_t MatchingParen(StringView e, size_t open) {
    int level = 0;
    for (size_t k = open; k < e.size(); ++k) {
      if (e[k] == u'(') ++level;
      else if (e[k] == u')' && --level == 0) return k;
    }
    return StringView::npos;
  }

  // FInput is the whole original text, which the error reports quote and keep.
  StringView FInput;
};

}  // namespace

// The result is true on a reported failure. It is false on success, and also for a blank text,
// which leaves value at UNDEFINED_FLOAT.
bool EvaluateSimpleText(StringView text, double& value) {
  value = UNDEFINED_FLOAT;
  if (RefuseTooLongText(text)) return true;
  if (IsBlank(text)) return false;
  TSimpleEvaluator evaluator(text);
  try {
    // A longer text is refused rather than cut: a cut expression would give another number.
    if (text.size() > kMaxLength) evaluator.Fail(kNotANumber, {QuotedExcerpt(text)});
    String e;
    e.reserve(text.size());
    bool first = true;
    // Spaces are dropped and every ',' becomes '.'. Only an '=' that is the first non-space
    // character is removed.
    for (Char c : text) {
      if (c == u' ') continue;
      const bool formulaMark = first && c == u'=';  // a leading "=" marks a formula
      first = false;
      if (!formulaMark) e.push_back(c == u',' ? u'.' : c);
    }
    // Two adjacent signs, as in "2--3", are refused before evaluating. "2*-3" passes because '*'
    // is not a sign.
    for (size_t k = 0; k + 1 < e.size(); ++k) {
      if ((e[k] == u'+' || e[k] == u'-') && (e[k + 1] == u'+' || e[k + 1] == u'-'))
        evaluator.Fail(kSignCombination, {e.substr(k, 2)});
    }
    // Only the bracket counts are compared here; their nesting order is checked by MatchingParen
    // during evaluation.
    std::ptrdiff_t balance = 0;
    for (Char c : e) balance += c == u'(' ? 1 : c == u')' ? -1 : 0;
    if (balance > 0) evaluator.Fail(kMoreOpening);
    if (balance < 0) evaluator.Fail(kMoreClosing);
    const double v = evaluator.Evaluate(e, 0);
    // A result equal to the no-value marker fails, so a valid result is never mistaken for no
    // value.
    if (v == UNDEFINED_FLOAT) evaluator.Fail(kNotANumber, {QuotedExcerpt(text)});
    value = v;
    return false;
  } catch (const TFailed&) {
    value = UNDEFINED_FLOAT;
    return true;
  }
}

}  // namespace kv
