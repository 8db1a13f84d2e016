// ParseFloatText on plain numbers beside std::from_chars and strtod on the same texts.
#include "BenchRatios.h"

#include "text/verdicts/ValueParse.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Built once on the first call and shared by all three benchmarks, so each parses the same sixteen
// texts in the same order.
const std::vector<std::string>& Inputs() {
  static const std::vector<std::string> inputs = {
      "12.5", "-0.001", "123456.789", "3.14159265358979", "1e10", "42", "-7", "0.5",
      "65535", "2.718281828", "-1234.5678", "1.5e-3", "100", "99.99", "0", "6.02214076e23",
  };
  return inputs;
}

void BM_ParseFloatText(benchmark::State& state) {
  std::vector<kv::String> texts;
  // Converting to kv::String here keeps the conversion out of the timed loop.
  for (const auto& s : Inputs()) texts.push_back(kv::Utf8ToString(s));
  double sum = 0;
  for (auto _ : state) {
    for (const auto& t : texts) {
      double v;
      kv::ParseFloatText(t, v);
      // Summing every result, then passing the sum to DoNotOptimize after the loop, keeps the
      // compiler from dropping the parse calls.
      sum += v;
    }
  }
  benchmark::DoNotOptimize(sum);
  // Items are iterations times sixteen texts, so the reported rate is per parsed number.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void BM_FromChars(benchmark::State& state) {
  double sum = 0;
  for (auto _ : state) {
    for (const auto& s : Inputs()) {
      double v = 0;
      std::from_chars(s.data(), s.data() + s.size(), v);
      sum += v;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Inputs().size()));
}

void BM_Strtod(benchmark::State& state) {
  double sum = 0;
  for (auto _ : state) {
    // strtod needs a null-terminated string, hence c_str rather than data.
    for (const auto& s : Inputs()) sum += std::strtod(s.c_str(), nullptr);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Inputs().size()));
}

BENCHMARK(BM_ParseFloatText);
BENCHMARK(BM_FromChars);
BENCHMARK(BM_Strtod);

}  // namespace

int main(int argc, char** argv) {
  // Each pair is ours over the peer; only the strtod pair carries an aim (3.0).
  return kv::bench::BenchMain(argc, argv, {{"BM_ParseFloatText", "BM_Strtod", 3.0},
                                           {"BM_ParseFloatText", "BM_FromChars"}});
}
