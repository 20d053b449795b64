/*
 * Runs one Send on a worker thread; the release store to done_ publishes result_ to a reader that
 * sees IsDone true.
 */
#include "engine/web/web_request.h"

#include <utility>

namespace Engine {

WebRequest::WebRequest(HttpsRequest request) {
  worker_ = std::thread([this, request = std::move(request)] {
    result_ = client_.Send(request, [this] { return abandon_.load(); });
    done_.store(true, std::memory_order_release);
  });
}

WebRequest::~WebRequest() {
  // Set before the wake, so the woken worker finds it true.
  abandon_.store(true);
  client_.Wake();
  worker_.join();
}

}  // namespace Engine
