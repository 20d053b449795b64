/*
 * Carries the transfer in a polling job; result_ is written before done_ is released, so whoever
 * sees done_ can read it.
 */
#include "engine/web/web_request.h"

namespace Engine {

WebRequest::WebRequest(HttpsRequest request) : transfer_(request) {
  job_ = JobPool::Shared().Poll([this] {
    std::optional<HttpsResult> result = transfer_.Step();
    if (!result) return JobPoll::Again(transfer_.NextStepIn());
    result_ = std::move(*result);
    done_.store(true, std::memory_order_release);
    return JobPoll::Finished();
  });
}

}  // namespace Engine
