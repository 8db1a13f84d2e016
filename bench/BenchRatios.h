// Benchmark main support: a console reporter that keeps each benchmark's time per iteration, so
// that a program can print the ratio of ours to the peer measured in the same run.
#pragma once

#include "Units.h"
#include "platform/rtl/Locale.h"
#include "text/verdicts/ValueParse.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kv::bench {

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  // With --benchmark_repetitions the median of the repetitions stands for the benchmark, so that
  // one disturbed repetition on a shared machine does not make the ratio.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration && !FMedians.contains(run.run_name.str()))
        FTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        FTimes[run.run_name.str()] = run.GetAdjustedRealTime();
        FMedians.insert(run.run_name.str());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "ratio <ours> / <peer> = x.xx" and, for an aim above 0, whether it is met; nothing when
  // either was not run.
  void PrintRatio(const std::string& ours, const std::string& peer, double aim = 0) const {
    const auto a = FTimes.find(ours), b = FTimes.find(peer);
    if (a == FTimes.end() || b == FTimes.end() || b->second <= 0) return;
    const double ratio = a->second / b->second;
    std::printf("ratio %-24s / %-26s = %5.2f", ours.c_str(), peer.c_str(), ratio);
    if (aim > 0) std::printf("  (aim <= %.3g: %s)", aim, ratio <= aim ? "met" : "NOT met");
    std::printf("\n");
  }

 private:
  std::map<std::string, double> FTimes;
  std::set<std::string> FMedians;
};

// One ratio line to print after the run: ours / peer, with an aim when it is above 0.
struct TRatio {
  std::string Ours;
  std::string Peer;
  double Aim = 0;
};

// The main of a benchmark program: starts the units (silent readers, "." as the separator), runs
// the registered benchmarks and prints the ratio lines.
inline int BenchMain(int argc, char** argv, const std::vector<TRatio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  InitializeUnits();
  MessagesEnabled = false;
  {
    TDecimalSeparatorScope dot(u'.');
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& r : ratios) reporter.PrintRatio(r.Ours, r.Peer, r.Aim);
  }
  benchmark::Shutdown();
  FinalizeUnits();
  return 0;
}

}  // namespace kv::bench
