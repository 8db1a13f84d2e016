// Texts a user can make as long as they like: a formula "1+1+...+1" of n characters typed into a
// number field, read by ParseFloatText, beside muparser parsing and evaluating the same formula.
// Up to MaxValueTextLength (4096) characters the calculator reads the formula; a longer one is
// refused unread, so our cost stops growing there. muparser has a limit of its own (it raises
// "Expression too long" beyond 20,000 characters here); its refusal is measured the same way.
#include "BenchRatios.h"

#include "text/verdicts/ValueParse.h"

#include <muParser.h>

#include <string>

namespace {

std::string Formula(size_t length) {
  std::string s = "1";
  while (s.size() + 2 <= length) s += "+1";
  return s;
}

void BM_ParseFloatText_Formula(benchmark::State& state) {
  const kv::String text = kv::Utf8ToString(Formula(static_cast<size_t>(state.range(0))));
  double sum = 0;
  for (auto _ : state) {
    double v;
    kv::ParseFloatText(text, v);  // read, or refused with the check result filled
    sum += v;
  }
  benchmark::DoNotOptimize(sum);
}

void BM_Muparser_Formula(benchmark::State& state) {
  const std::string formula = Formula(static_cast<size_t>(state.range(0)));
  const mu::string_type text(formula.begin(), formula.end());
  mu::Parser parser;
  double sum = 0;
  for (auto _ : state) {
    try {
      parser.SetExpr(text);
      sum += parser.Eval();
    } catch (const mu::ParserError&) {
      sum -= 1;  // refused
    }
  }
  benchmark::DoNotOptimize(sum);
}

// 4096 is the longest formula we read: the most a text of any length can cost.
BENCHMARK(BM_ParseFloatText_Formula)->Arg(1000)->Arg(4096)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_Muparser_Formula)->Arg(1000)->Arg(4096)->Arg(10000)->Arg(100000)->Arg(1000000);

}  // namespace

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv,
                              {{"BM_ParseFloatText_Formula/1000", "BM_Muparser_Formula/1000"},
                               {"BM_ParseFloatText_Formula/4096", "BM_Muparser_Formula/4096"},
                               {"BM_ParseFloatText_Formula/10000", "BM_Muparser_Formula/10000"},
                               {"BM_ParseFloatText_Formula/100000", "BM_Muparser_Formula/100000"},
                               {"BM_ParseFloatText_Formula/1000000", "BM_Muparser_Formula/1000000"},
                               // A refused text costs no more than the longest one read.
                               {"BM_ParseFloatText_Formula/1000000", "BM_ParseFloatText_Formula/4096", 1.0}});
}
