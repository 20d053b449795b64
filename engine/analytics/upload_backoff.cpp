#include "engine/analytics/upload_backoff.h"

#include <algorithm>

namespace Engine {

std::chrono::milliseconds UploadRetryDelay(std::chrono::milliseconds first, std::chrono::milliseconds max,
                                           int failures) {
  std::chrono::milliseconds delay = first;
  // Stopping at the cap keeps a long outage from overflowing the doubling.
  for (int i = 1; i < failures && delay < max; ++i) delay *= 2;
  return std::min(delay, max);
}

}  // namespace Engine
