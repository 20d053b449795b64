#pragma once
// How long a failed upload waits before its next try: doubling, so that a server that is down
// is not hammered, and capped, so that it is tried again soon enough once it is back.

#include <chrono>

namespace Engine {

/// The wait after `failures` (1 or more) failures in a row: `first`, doubled for each failure
/// after the first, never more than `max`.
std::chrono::milliseconds UploadRetryDelay(std::chrono::milliseconds first, std::chrono::milliseconds max,
                                           int failures);

}  // namespace Engine
