#pragma once
// HTTPS requests with libcurl, for a worker thread: https only (redirects too), peer and host
// verified, bounded by a connect and a total timeout, the answer's body kept up to a cap, and
// abandoned promptly when the owner asks (the multi interface waits in curl_multi_poll, which
// Wake interrupts from any thread).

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
  enum class Outcome { Answered, Failed, Abandoned };
  Outcome outcome = Outcome::Failed;
  long status = 0;         // when Answered
  std::string body;        // when Answered: at most the request's maxBody bytes
  bool truncated = false;  // the body went on past maxBody
  std::string failure;     // when Failed: libcurl's description, which never names the address
};

class HttpsClient {
 public:
  HttpsClient();
  ~HttpsClient();
  HttpsClient(const HttpsClient&) = delete;
  HttpsClient& operator=(const HttpsClient&) = delete;

  /// Sends `request` and waits for its answer. `abandon` is asked at least every 100 ms and after
  /// each Wake; once it says true the transfer is dropped and the result is Abandoned.
  HttpsResult Send(const HttpsRequest& request, const std::function<bool()>& abandon);
  /// Makes a running Send ask `abandon` now. Safe from any thread.
  void Wake();

 private:
  struct Curl;
  std::unique_ptr<Curl> curl_;
};

}  // namespace Engine
