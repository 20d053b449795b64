#pragma once
// HTTPS POSTs of JSON bodies with libcurl, for a worker thread: https only, peer and host
// verified, bounded by a connect and a total timeout, and abandoned promptly when the owner asks
// (the multi interface waits in curl_multi_poll, which Wake interrupts from any thread).

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

struct HttpsPostRequest {
  std::string url;
  std::string body;
  std::filesystem::path caFile;  // empty: the system's CAs
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds timeout{30'000};
};

struct HttpsPostResult {
  enum class Outcome { Answered, Failed, Abandoned };
  Outcome outcome = Outcome::Failed;
  long status = 0;      // when Answered
  std::string failure;  // when Failed: libcurl's description, which never names the address
};

class HttpsPoster {
 public:
  HttpsPoster();
  ~HttpsPoster();
  HttpsPoster(const HttpsPoster&) = delete;
  HttpsPoster& operator=(const HttpsPoster&) = delete;

  /// Sends `request` and waits for its answer. `abandon` is asked at least every 100 ms and after
  /// each Wake; once it says true the transfer is dropped and the result is Abandoned.
  HttpsPostResult Post(const HttpsPostRequest& request, const std::function<bool()>& abandon);
  /// Makes a running Post ask `abandon` now. Safe from any thread.
  void Wake();

 private:
  struct Curl;
  std::unique_ptr<Curl> curl_;
};

}  // namespace Engine
