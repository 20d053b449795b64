#pragma once
// The console reporter of our benchmark programs, keeping each benchmark's real time per iteration
// so that main can print the ratio the benchmark backs after the table. With repetitions the
// fastest one is kept: on a shared machine it is the one least disturbed by other work.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      const double time = run.GetAdjustedRealTime();
      if (!seconds.contains(name) || time < seconds[name]) seconds[name] = time;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  /// Time of benchmark `a` over that of `b`; 0 when either did not run.
  double Ratio(const std::string& a, const std::string& b) {
    return seconds[a] > 0 && seconds[b] > 0 ? seconds[a] / seconds[b] : 0;
  }
  /// Real time per iteration by name ("Function" or "Function/args"), in the benchmark's unit.
  std::map<std::string, double> seconds;
};

}  // namespace Bench
