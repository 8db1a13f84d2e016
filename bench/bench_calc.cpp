// TKVCalcExpress beside muparser on the same expressions: parse and evaluate, and evaluate only.
#include "BenchRatios.h"

#include "text/verdicts/CalcExpress.h"
#include "text/verdicts/ValueParse.h"

#include <muParser.h>

#include <memory>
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

void BM_Calc_Evaluate(benchmark::State& state) {
  std::vector<std::unique_ptr<kv::TKVCalcExpress>> calcs;
  for (const auto& e : Expressions()) {
    calcs.push_back(std::make_unique<kv::TKVCalcExpress>());
    calcs.back()->SetExpression(kv::Utf8ToString(e));
  }
  double sum = 0;
  for (auto _ : state) {
    for (const auto& c : calcs) sum += c->Evaluate();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(calcs.size()));
}

void BM_Muparser_Evaluate(benchmark::State& state) {
  std::vector<std::unique_ptr<mu::Parser>> parsers;
  for (const auto& e : Expressions()) {
    parsers.push_back(std::make_unique<mu::Parser>());
    parsers.back()->SetExpr(ToMu(e));
    parsers.back()->Eval();  // muparser parses on the first evaluation
  }
  double sum = 0;
  for (auto _ : state) {
    for (const auto& p : parsers) sum += p->Eval();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(parsers.size()));
}

BENCHMARK(BM_Calc_ParseEvaluate);
BENCHMARK(BM_Muparser_ParseEvaluate);
BENCHMARK(BM_Calc_Evaluate);
BENCHMARK(BM_Muparser_Evaluate);

}  // namespace

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv, {{"BM_Calc_ParseEvaluate", "BM_Muparser_ParseEvaluate", 2.0},
                                           {"BM_Calc_Evaluate", "BM_Muparser_Evaluate", 1.0}});
}
