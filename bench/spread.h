#pragma once
// The lowest, middle and highest of a benchmark's figures: what every program prints of its runs
// or rounds, so that a single lucky or unlucky one is never quoted alone.

#include <algorithm>
#include <vector>

namespace Bench {

struct Spread {
  double lowest = 0, median = 0, highest = 0;
};

/// All 0 when there are no figures.
inline Spread SpreadOf(std::vector<double> figures) {
  if (figures.empty()) return {};
  std::sort(figures.begin(), figures.end());
  const size_t n = figures.size();
  const double median = n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
  return {figures.front(), median, figures.back()};
}

}  // namespace Bench
