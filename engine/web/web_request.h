#pragma once
// A request the main thread starts and reads back in a later frame: it runs on a worker thread of
// its own, so no frame waits on the network (a routine waits with WaitUntil(IsDone)). Destroying
// it abandons the transfer and waits the moment the worker needs to notice.

#include <atomic>
#include <memory>
#include <thread>

#include "engine/web/https_client.h"

namespace Engine {

class WebRequest {
 public:
  explicit WebRequest(HttpsRequest request);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  /// The answer, once IsDone.
  const HttpsResult& Result() const { return result_; }

 private:
  HttpsClient client_;
  HttpsResult result_;
  std::atomic<bool> done_{false};
  std::atomic<bool> abandon_{false};
  std::thread worker_;
};

}  // namespace Engine
