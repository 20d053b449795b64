/*
 * Sends one JSON body at a time over HTTPS and reports whether it was answered, failed or was
 * abandoned. Post drives a single easy handle through the poster's multi handle on the calling
 * thread, alternating transfer work with short waits and asking `abandon` between them. Wake cuts
 * such a wait short from another thread.
 */
#include "engine/analytics/https_poster.h"

#include <curl/curl.h>

#include "engine/base/application.h"

namespace Engine {
namespace {

// Returning fewer bytes than were given would make libcurl fail the transfer; with no callback at
// all it would write the answer to stdout.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

constexpr int kPollMilliseconds = 100;

}  // namespace

struct HttpsPoster::Curl {
  Curl() : multi(curl_multi_init()) {}
  ~Curl() { curl_multi_cleanup(multi); }
  CURLM* multi;
};

// curl_global_init counts its callers since libcurl 7.84, so each poster may hold a reference.
HttpsPoster::HttpsPoster() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  curl_ = std::make_unique<Curl>();
}

HttpsPoster::~HttpsPoster() {
  // The multi handle must be gone before the global cleanup.
  curl_.reset();
  curl_global_cleanup();
}

void HttpsPoster::Wake() { curl_multi_wakeup(curl_->multi); }

HttpsPostResult HttpsPoster::Post(const HttpsPostRequest& request, const std::function<bool()>& abandon) {
  CURL* easy = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  // The body is small and always wanted: no round trip for a 100 Continue.
  headers = curl_slist_append(headers, "Expect:");
  const std::string agent = std::string(Application::ProductName()) + "/" + std::string(Application::Version());

  HttpsPostResult result;
  // If https cannot be enforced nothing is sent, and the outcome keeps its default, Failed.
  if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK ||
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") != CURLE_OK) {
    result.failure = "libcurl cannot restrict the protocols to https";
  } else {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy the body, so `request` must stay alive and unchanged until Post
    // returns.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // Keeps libcurl from using signals for its timeouts, which is needed off the main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_multi_add_handle(curl_->multi, easy);

    int running = 1;
    while (running > 0) {
      if (curl_multi_perform(curl_->multi, &running) != CURLM_OK) break;
      if (running > 0) curl_multi_poll(curl_->multi, nullptr, 0, kPollMilliseconds, nullptr);
      // `abandon` is not asked once the transfer has ended, so an answer that has already arrived
      // is kept.
      if (running > 0 && abandon()) {
        result.outcome = HttpsPostResult::Outcome::Abandoned;
        break;
      }
    }
    // Stays in place when the loop breaks before any completion message, so that case is reported
    // as Failed.
    CURLcode code = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(curl_->multi, &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) code = message->data.result;
    curl_multi_remove_handle(curl_->multi, easy);
    if (result.outcome != HttpsPostResult::Outcome::Abandoned) {
      // Any HTTP status counts as Answered: a 503 gives CURLE_OK with status 503, and the caller
      // decides whether to retry.
      if (code == CURLE_OK) {
        result.outcome = HttpsPostResult::Outcome::Answered;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
      } else {
        result.failure = curl_easy_strerror(code);
      }
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  return result;
}

}  // namespace Engine
