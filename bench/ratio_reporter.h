#pragma once
// The console reporter of our benchmark programs, keeping each benchmark's real time per iteration
// so that main can print the ratio the benchmark backs after the table. With repetitions the
// fastest one is kept: on a shared machine it is the one least disturbed by other work.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/spread.h"

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using Spread = Bench::Spread;
  /// One run's times per iteration, in the benchmark's unit.
  struct Times {
    double real = 0;
    double cpu = 0;  // this process's, which leaves out the time other work on the machine took the core
  };
  using Clock = double Times::*;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      const double time = run.GetAdjustedRealTime();
      if (!seconds.contains(name) || time < seconds[name]) seconds[name] = time;
      runsOf[name].push_back({time, run.GetAdjustedCPUTime()});
    }
    ConsoleReporter::ReportRuns(runs);
  }
  /// Time of benchmark `a` over that of `b`; 0 when either did not run.
  double Ratio(const std::string& a, const std::string& b) {
    return seconds[a] > 0 && seconds[b] > 0 ? seconds[a] / seconds[b] : 0;
  }
  /// The spread of a benchmark's times on `clock` over its runs; all 0 when it did not run.
  Spread TimeSpread(const std::string& name, Clock clock) {
    std::vector<double> times;
    for (const Times& run : runsOf[name]) times.push_back(run.*clock);
    return SpreadOf(std::move(times));
  }
  /// The spread of the ratios of `a`'s n-th run to `b`'s n-th run on `clock`: for benchmarks
  /// registered to take turns, each compares two runs made one after the other. All 0 when either
  /// did not run.
  Spread RatioSpread(const std::string& a, const std::string& b, Clock clock) {
    const std::vector<Times>& as = runsOf[a];
    const std::vector<Times>& bs = runsOf[b];
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(as.size(), bs.size()); ++i)
      if (bs[i].*clock > 0) ratios.push_back(as[i].*clock / (bs[i].*clock));
    return SpreadOf(std::move(ratios));
  }

  /// Real time per iteration by name ("Function" or "Function/args"), in the benchmark's unit.
  std::map<std::string, double> seconds;
  /// Every run's times by name, in the order they ran.
  std::map<std::string, std::vector<Times>> runsOf;
};

}  // namespace Bench
