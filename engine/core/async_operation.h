#pragma once
// An operation that completes in a later frame (scene loads and unloads, store reviews); routines
// can wait on it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/guarded_call.h"

namespace Engine {

class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }
  /// Empty on success.
  const std::string& GetError() const { return error_; }
  /// Calls `callback` once when the operation completes, in the frame stage that completes it (see
  /// Stage), or at once if it already has; always on the world's thread. A callback that throws is
  /// logged as a listener is, and the others are still called.
  void OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_)
      GuardedCall({}, [&] { callback(*this); });
    else
      callbacks_.push_back(std::move(callback));
  }
  void Complete(std::string error = {}) {
    done_ = true;
    error_ = std::move(error);
    auto callbacks = std::move(callbacks_);
    for (auto& callback : callbacks) GuardedCall({}, [&] { callback(*this); });
  }

 private:
  bool done_ = false;
  std::string error_;
  std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

}  // namespace Engine
