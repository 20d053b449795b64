#pragma once
// The body of every benchmark program's main: the log kept off the console (the measured scenes'
// log lines would break up the table), the benchmarks named on the command line run with one
// RatioReporter, then the figures the program backs printed from the times it kept.

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/ratio_reporter.h"
#include "engine/base/log.h"

namespace Bench {

/// Runs `prepare` first when given: checks and measurements made before any benchmark, while the
/// process is still small; a false from it ends the program with 1 before anything is timed. Then
/// runs the benchmarks and calls `report`. Returns the program's exit code.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(RatioReporter&)>& report,
                         const std::function<bool()>& prepare = {}) {
  Engine::Log::SetConsoleEnabled(false);
  if (prepare && !prepare()) return 1;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  report(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace Bench
