#pragma once
// The console reporter of our benchmark programs, keeping each run's real time per iteration so
// that main can print the ratio the benchmark backs after the table.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  /// Time of benchmark `a` over that of `b`; 0 when either did not run.
  double Ratio(const std::string& a, const std::string& b) {
    return seconds[a] > 0 && seconds[b] > 0 ? seconds[a] / seconds[b] : 0;
  }
  /// Real time per iteration by benchmark name, in the unit the benchmark reports.
  std::map<std::string, double> seconds;
};

}  // namespace Bench
