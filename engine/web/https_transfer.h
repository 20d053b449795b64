#pragma once
// HTTPS requests with libcurl (opened at the first transfer: curl_library.h), moved on a step at
// a time: https only (redirects too), peer and host verified, bounded by a connect and a total
// timeout, the answer's body kept up to a cap.
// A step does what the sockets allow at once and never waits (curl's multi interface), so that a
// polling job of the worker pool carries a transfer without holding a worker while the server
// thinks; dropping the transfer between steps abandons it.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

struct HttpsRequest {
  std::string url;
  /// A POST of this JSON body; none: a GET.
  std::optional<std::string> body;
  std::filesystem::path caFile;  // empty: the system's CAs
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds timeout{30'000};
  /// The most bytes of the answer's body kept; a longer body ends the transfer there.
  std::size_t maxBody = 0;
};

struct HttpsResult {
  enum class Outcome { Answered, Failed };
  Outcome outcome = Outcome::Failed;
  long status = 0;         // when Answered
  std::string body;        // when Answered: at most the request's maxBody bytes
  bool truncated = false;  // the body went on past maxBody
  std::string failure;     // when Failed: libcurl's description, which never names the address
};

/// One request under way. Its steps may run on any thread, one at a time.
class HttpsTransfer {
 public:
  /// Sets the request up; nothing is sent before the first Step.
  explicit HttpsTransfer(const HttpsRequest& request);
  ~HttpsTransfer();
  HttpsTransfer(const HttpsTransfer&) = delete;
  HttpsTransfer& operator=(const HttpsTransfer&) = delete;

  /// Moves the transfer on as far as it can go without waiting: the result once it has ended
  /// (answered or failed), none while it goes on.
  std::optional<HttpsResult> Step();
  /// How long the next Step may wait: what curl's own timers ask for, and at most a few
  /// milliseconds, since a socket that becomes ready wakes nobody.
  std::chrono::milliseconds NextStepIn() const;

 private:
  struct Curl;
  std::unique_ptr<Curl> curl_;
};

}  // namespace Engine
