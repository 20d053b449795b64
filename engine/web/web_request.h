#pragma once
// A request the main thread starts and reads back in a later frame: it is carried by a polling job
// of the worker pool, so no frame waits on the network and no thread is started for it (a routine
// waits with WaitUntil(IsDone)). Destroying it abandons the transfer: it waits at most for the
// step under way, which never waits on the network, and the job never touches it again.

#include <atomic>

#include "engine/base/job_pool.h"
#include "engine/web/https_transfer.h"

namespace Engine {

class WebRequest {
 public:
  explicit WebRequest(HttpsRequest request);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  /// The answer, once IsDone.
  const HttpsResult& Result() const { return result_; }

 private:
  HttpsTransfer transfer_;
  HttpsResult result_;
  std::atomic<bool> done_{false};
  Job job_;  // last: it goes first, so that the job never outlives what it writes
};

}  // namespace Engine
