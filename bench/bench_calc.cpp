// TKVCalcExpress beside muparser on the same expressions, parsed and evaluated. There is no
// evaluate-only figure: the calculator has no variables, so SetExpression already computes the
// value and Evaluate only hands it back; timing that would time a stored answer.
#include "BenchRatios.h"

#include "text/verdicts/CalcExpress.h"
#include "text/verdicts/ValueParse.h"

#include <muParser.h>

#include <string>
#include <vector>

namespace {

// Expressions both calculators read alike (no chained powers: they group them differently).
const std::vector<std::string>& Expressions() {
  static const std::vector<std::string> expressions = {
      "2*sin(0.5)+sqrt(16)",
      "(1+2)*3-4/5",
      "2^3+abs(-3)*ln(10)",
      "1+2+3+4+5+6+7+8+9+10",
      "((1.5+2.25)*(3-0.5))/7",
      "exp(1)*cos(0.25)-tanh(0.5)",
  };
  return expressions;
}

mu::string_type ToMu(const std::string& s) { return mu::string_type(s.begin(), s.end()); }

void BM_Calc_ParseEvaluate(benchmark::State& state) {
  kv::TKVCalcExpress calc;
  std::vector<kv::String> texts;
  for (const auto& e : Expressions()) texts.push_back(kv::Utf8ToString(e));
  double sum = 0;
  for (auto _ : state) {
    for (const auto& t : texts) {
      calc.SetExpression(t);
      sum += calc.Evaluate();
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void BM_Muparser_ParseEvaluate(benchmark::State& state) {
  mu::Parser parser;
  std::vector<mu::string_type> texts;
  for (const auto& e : Expressions()) texts.push_back(ToMu(e));
  double sum = 0;
  for (auto _ : state) {
    for (const auto& t : texts) {
      parser.SetExpr(t);
      sum += parser.Eval();
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

BENCHMARK(BM_Calc_ParseEvaluate);
BENCHMARK(BM_Muparser_ParseEvaluate);

}  // namespace

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv, {{"BM_Calc_ParseEvaluate", "BM_Muparser_ParseEvaluate", 2.0}});
}
