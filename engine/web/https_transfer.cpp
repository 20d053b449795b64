#include "engine/web/https_transfer.h"

#include <algorithm>

#include "engine/base/application.h"
#include "engine/web/curl_library.h"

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

}  // namespace

struct HttpsTransfer::Curl {
  const Libcurl::Functions* library = nullptr;  // null: nothing was set up
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string agent;
  std::string body;  // the POST's, which curl reads from here as it sends
  Body answer;
  std::optional<std::string> refused;  // set up failed: the result, without sending anything
};

HttpsTransfer::HttpsTransfer(const HttpsRequest& request) : curl_(std::make_unique<Curl>()) {
  Curl& c = *curl_;
  std::string problem;
  c.library = Libcurl::Load(&problem);
  if (!c.library) {
    c.refused = problem;
    return;
  }
  const Libcurl::Functions& l = *c.library;
  c.multi = l.multiInit();
  c.easy = l.easyInit();
  c.agent = std::string(Application::ProductName()) + "/" + std::string(Application::Version());
  c.answer.cap = request.maxBody;
  CURL* easy = c.easy;
  if (l.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK ||
      l.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") != CURLE_OK) {
    c.refused = "libcurl cannot restrict the protocols to https";
    return;
  }
  l.easySetopt(easy, CURLOPT_URL, request.url.c_str());
  l.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  l.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) l.easySetopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
  if (request.body) {
    c.headers = l.slistAppend(c.headers, "Content-Type: application/json");
    // The body is small and always wanted: no round trip for a 100 Continue.
    c.headers = l.slistAppend(c.headers, "Expect:");
    c.body = *request.body;
    l.easySetopt(easy, CURLOPT_HTTPHEADER, c.headers);
    l.easySetopt(easy, CURLOPT_POSTFIELDS, c.body.data());
    l.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(c.body.size()));
  }
  l.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
  l.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  l.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  l.easySetopt(easy, CURLOPT_WRITEFUNCTION, &Keep);
  l.easySetopt(easy, CURLOPT_WRITEDATA, &c.answer);
  l.easySetopt(easy, CURLOPT_USERAGENT, c.agent.c_str());
  l.multiAddHandle(c.multi, easy);
}

HttpsTransfer::~HttpsTransfer() {
  Curl& c = *curl_;
  if (!c.library) return;
  const Libcurl::Functions& l = *c.library;
  if (!c.refused) l.multiRemoveHandle(c.multi, c.easy);
  l.slistFreeAll(c.headers);
  l.easyCleanup(c.easy);
  l.multiCleanup(c.multi);
}

std::optional<HttpsResult> HttpsTransfer::Step() {
  Curl& c = *curl_;
  HttpsResult result;
  if (c.refused) {
    result.failure = *c.refused;
    return result;
  }
  const Libcurl::Functions& l = *c.library;
  int running = 0;
  if (l.multiPerform(c.multi, &running) != CURLM_OK) {
    result.failure = "libcurl could not go on with the transfer";
    return result;
  }
  if (running > 0) return std::nullopt;
  CURLcode code = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* message = l.multiInfoRead(c.multi, &left))
    if (message->msg == CURLMSG_DONE && message->easy_handle == c.easy) code = message->data.result;
  // A body cut at the cap is an answer too: what was kept is what was asked for.
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && c.answer.truncated)) {
    result.outcome = HttpsResult::Outcome::Answered;
    l.easyGetinfo(c.easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(c.answer.text);
    result.truncated = c.answer.truncated;
  } else {
    result.failure = l.easyStrerror(code);
  }
  return result;
}

std::chrono::milliseconds HttpsTransfer::NextStepIn() const {
  long wanted = -1;
  if (curl_->library && !curl_->refused) curl_->library->multiTimeout(curl_->multi, &wanted);
  if (wanted < 0) return kLongestStepGap;
  return std::min(std::chrono::milliseconds(wanted), kLongestStepGap);
}

}  // namespace Engine
