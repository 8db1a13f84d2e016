// Benchmark main support: a console reporter that keeps each benchmark's time per iteration, so
// that a program can print the ratio of ours to the peer measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kv::bench {

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration) FTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "ratio <ours> / <peer> = x.xx" and, for an aim above 0, whether it is met; nothing when
  // either was not run.
  void PrintRatio(const std::string& ours, const std::string& peer, double aim = 0) const {
    const auto a = FTimes.find(ours), b = FTimes.find(peer);
    if (a == FTimes.end() || b == FTimes.end() || b->second <= 0) return;
    const double ratio = a->second / b->second;
    std::printf("ratio %-24s / %-26s = %5.2f", ours.c_str(), peer.c_str(), ratio);
    if (aim > 0) std::printf("  (aim <= %.1f: %s)", aim, ratio <= aim ? "met" : "NOT met");
    std::printf("\n");
  }

 private:
  std::map<std::string, double> FTimes;
};

// Runs the registered benchmarks with the ratio reporter; answers the reporter for the ratios.
inline bool RunBenchmarks(int argc, char** argv, TRatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace kv::bench
