/*
 * Runs one blocking HTTPS transfer per Send by driving an easy handle through the client's multi
 * handle. The loop alternates between moving data, sleeping in the poll and asking the caller
 * whether to give up, while Keep gathers the body. The multi handle is shared by all Sends of a
 * client, so they must not overlap; only Wake may be called from another thread meanwhile.
 */
#include "engine/web/https_client.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/base/application.h"

namespace Engine {
namespace {

// Keeps the body up to the cap; past it the transfer ends (a short count makes curl stop).
struct Body {
  std::string text;
  std::size_t cap = 0;
  bool truncated = false;
};

std::size_t Keep(char* data, std::size_t size, std::size_t count, void* user) {
  auto& body = *static_cast<Body*>(user);
  const std::size_t bytes = size * count;
  // Cannot underflow, since the text never grows past the cap. With cap 10 and 8 bytes kept, a
  // chunk of 5 adds 2 and ends the transfer; a chunk of 2 fits exactly and is not a truncation.
  const std::size_t room = body.cap - body.text.size();
  body.text.append(data, std::min(bytes, room));
  if (bytes <= room) return bytes;
  body.truncated = true;
  return 0;
}

// The longest wait between two abandon checks when neither the network nor Wake ends the poll
// sooner.
constexpr int kPollMilliseconds = 100;

}  // namespace

struct HttpsClient::Curl {
  Curl() : multi(curl_multi_init()) {}
  ~Curl() { curl_multi_cleanup(multi); }
  CURLM* multi;
};

// curl_global_init counts its callers since libcurl 7.84, so each client may hold a reference.
HttpsClient::HttpsClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  curl_ = std::make_unique<Curl>();
}

HttpsClient::~HttpsClient() {
  // The multi handle must go before the global cleanup that its library state depends on.
  curl_.reset();
  curl_global_cleanup();
}

// A wakeup sent while no poll is waiting makes the next poll return at once, so it is not lost.
void HttpsClient::Wake() { curl_multi_wakeup(curl_->multi); }

HttpsResult HttpsClient::Send(const HttpsRequest& request, const std::function<bool()>& abandon) {
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  if (request.body) {
    headers = curl_slist_append(headers, "Content-Type: application/json");
    // The body is small and always wanted: no round trip for a 100 Continue.
    headers = curl_slist_append(headers, "Expect:");
  }
  const std::string agent = std::string(Application::ProductName()) + "/" + std::string(Application::Version());

  HttpsResult result;
  Body body{.cap = request.maxBody};
  // Checked, unlike the options below: a libcurl without these options would otherwise go on with
  // other protocols allowed, so the request is refused before anything is sent.
  if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK ||
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") != CURLE_OK) {
    result.failure = "libcurl cannot restrict the protocols to https";
  } else {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    if (request.body) {
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
      // libcurl keeps only the pointer, so the request's body must stay alive and unchanged until
      // the transfer ends. Setting it also turns the request into a POST.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_multi_add_handle(curl_->multi, easy);

    int running = 1;
    while (running > 0) {
      if (curl_multi_perform(curl_->multi, &running) != CURLM_OK) break;
      if (running > 0) curl_multi_poll(curl_->multi, nullptr, 0, kPollMilliseconds, nullptr);
      // Asked only while the transfer is unfinished, so an answer completed by the last perform is
      // kept even if the owner has just given up.
      if (running > 0 && abandon()) {
        result.outcome = HttpsResult::Outcome::Abandoned;
        break;
      }
    }
    // Stands when the loop broke on a multi error and no completion message was queued, so that
    // case ends as Failed.
    CURLcode code = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(curl_->multi, &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) code = message->data.result;
    // The easy handle has to leave the multi handle before it is cleaned up below.
    curl_multi_remove_handle(curl_->multi, easy);
    if (result.outcome != HttpsResult::Outcome::Abandoned) {
      // A body cut at the cap is an answer too: what was kept is what was asked for.
      if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && body.truncated)) {
        result.outcome = HttpsResult::Outcome::Answered;
        // HTTP error statuses arrive here too: a 404 is Answered, with status 404.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(body.text);
        result.truncated = body.truncated;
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
