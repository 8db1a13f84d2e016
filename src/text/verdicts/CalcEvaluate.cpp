// TKVCalcExpress: evaluation of the tree. The nodes are stored children first, so one pass over
// the array with a value stack computes the tree without recursion, however deep it is.
#include "text/verdicts/CalcExpress.h"

#include <cmath>
#include <numbers>

namespace kv {
namespace {

constexpr int kNotANumber = 2771;
constexpr int kDivisionByZero = 2775;
constexpr int kNegativeBase = 2776;
constexpr int kTooLong = 2784;

double Function(int32_t kind, double x) {
  switch (kind) {
    case ckCos: return std::cos(x);
    case ckSin: return std::sin(x);
    case ckTg: return std::tan(x);
    case ckCtg: return 1 / std::tan(x);
    case ckAbs: return std::fabs(x);
    case ckSgn: return x > 0 ? 1 : x < 0 ? -1 : 0;
    case ckSqrt: return std::sqrt(x);
    case ckLn: return std::log(x);
    case ckExp: return std::exp(x);
    case ckArcSin: return std::asin(x);
    case ckArcCos: return std::acos(x);
    case ckArcTg: return std::atan(x);
    case ckArcCtg: return std::numbers::pi / 2 - std::atan(x);
    case ckSh: return std::sinh(x);
    case ckCh: return std::cosh(x);
    case ckTh: return std::tanh(x);
    case ckCth: return 1 / std::tanh(x);
    case ckHeaviside: return x >= 0 ? 1 : 0;
    default: return x;
  }
}

}  // namespace

// Domain errors and overflow (a square root of a negative number, a pole, exp(1000)) give a
// value that is not finite; they are reported as a value that is not a number, at the node where
// they happen so that a later function cannot hide them.
bool TKVCalcExpress::Run(double& result, TEvalError& error) {
  if (FStack.size() < FNodes.size()) FStack.resize(FNodes.size());
  double* stack = FStack.data();
  size_t top = 0;  // number of values on the stack
  for (const TCalcNode& node : FNodes) {
    double v;
    switch (node.Kind) {
      case ckNumber:
        if (node.BadNumber) {
          error = {kNotANumber, 0};
          return false;
        }
        stack[top++] = node.Value;
        continue;
      case ckVariable:
        stack[top++] = 0;  // nothing supplies variable values
        continue;
      case ckNegate:
        stack[top - 1] = -stack[top - 1];
        continue;
      case ckAdd: case ckSub: case ckMul: case ckDiv: case ckPower: {
        const double b = stack[--top];
        const double a = stack[top - 1];
        if (node.Kind == ckAdd) v = a + b;
        else if (node.Kind == ckSub) v = a - b;
        else if (node.Kind == ckMul) v = a * b;
        else if (node.Kind == ckDiv) {
          if (b == 0) {
            error = {kDivisionByZero, 0};
            return false;
          }
          v = a / b;
        } else {
          if (a < 0) {
            error = {kNegativeBase, a};
            return false;
          }
          v = std::pow(a, b);
        }
        break;
      }
      default:
        v = Function(node.Kind, stack[top - 1]);
        break;
    }
    if (!std::isfinite(v)) {
      error = {kNotANumber, 0};
      return false;
    }
    stack[top - 1] = v;
  }
  result = stack[0];
  return true;
}

double TKVCalcExpress::RaiseEvaluateError() {
  if (FParseFailed) {  // there is no tree to read
    if (FErrorId == kTooLong) FormulaError(kTooLong, FErrorArgs);
    FormulaError(kNotANumber, {QuotedExcerpt(FText)});
  }
  if (FRunError.Id == kNegativeBase) FormulaError(FRunError.Id, {FRunError.Param});
  if (FRunError.Id == kDivisionByZero) FormulaError(FRunError.Id, {});
  FormulaError(kNotANumber, {QuotedExcerpt(FText)});
}

}  // namespace kv
