#include "engine/web/https_transfer.h"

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
  const std::size_t room = body.cap - body.text.size();
  body.text.append(data, std::min(bytes, room));
  if (bytes <= room) return bytes;
  body.truncated = true;
  return 0;
}

// A socket that becomes ready between steps is noticed at the next one: this bounds the delay
// each exchange with the server adds, a few of them a request.
constexpr std::chrono::milliseconds kLongestStepGap{5};

// libcurl, and OpenSSL below it, are set up as the program starts, before any world makes the
// worker pool. OpenSSL frees the state it keeps for each thread when that thread ends, but only
// until its own exit handler has run; exit handlers run in the reverse order of their setting up,
// so the pool, made later, ends its workers first.
[[maybe_unused]] const bool kCurlSetUp = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

}  // namespace

struct HttpsTransfer::Curl {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string agent;
  std::string body;  // the POST's, which curl reads from here as it sends
  Body answer;
  std::optional<std::string> refused;  // set up failed: the result, without sending anything
};

// curl_global_init counts its callers since libcurl 7.84, so each transfer may hold a reference.
HttpsTransfer::HttpsTransfer(const HttpsRequest& request) : curl_(std::make_unique<Curl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  Curl& c = *curl_;
  c.multi = curl_multi_init();
  c.easy = curl_easy_init();
  c.agent = std::string(Application::ProductName()) + "/" + std::string(Application::Version());
  c.answer.cap = request.maxBody;
  CURL* easy = c.easy;
  if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK ||
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") != CURLE_OK) {
    c.refused = "libcurl cannot restrict the protocols to https";
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
  if (request.body) {
    c.headers = curl_slist_append(c.headers, "Content-Type: application/json");
    // The body is small and always wanted: no round trip for a 100 Continue.
    c.headers = curl_slist_append(c.headers, "Expect:");
    c.body = *request.body;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, c.headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, c.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(c.body.size()));
  }
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Keep);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &c.answer);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, c.agent.c_str());
  curl_multi_add_handle(c.multi, easy);
}

HttpsTransfer::~HttpsTransfer() {
  Curl& c = *curl_;
  if (!c.refused) curl_multi_remove_handle(c.multi, c.easy);
  curl_slist_free_all(c.headers);
  curl_easy_cleanup(c.easy);
  curl_multi_cleanup(c.multi);
  curl_.reset();
  curl_global_cleanup();
}

std::optional<HttpsResult> HttpsTransfer::Step() {
  Curl& c = *curl_;
  HttpsResult result;
  if (c.refused) {
    result.failure = *c.refused;
    return result;
  }
  int running = 0;
  if (curl_multi_perform(c.multi, &running) != CURLM_OK) {
    result.failure = "libcurl could not go on with the transfer";
    return result;
  }
  if (running > 0) return std::nullopt;
  CURLcode code = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(c.multi, &left))
    if (message->msg == CURLMSG_DONE && message->easy_handle == c.easy) code = message->data.result;
  // A body cut at the cap is an answer too: what was kept is what was asked for.
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && c.answer.truncated)) {
    result.outcome = HttpsResult::Outcome::Answered;
    curl_easy_getinfo(c.easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(c.answer.text);
    result.truncated = c.answer.truncated;
  } else {
    result.failure = curl_easy_strerror(code);
  }
  return result;
}

std::chrono::milliseconds HttpsTransfer::NextStepIn() const {
  long wanted = -1;
  curl_multi_timeout(curl_->multi, &wanted);
  if (wanted < 0) return kLongestStepGap;
  return std::min(std::chrono::milliseconds(wanted), kLongestStepGap);
}

}  // namespace Engine
