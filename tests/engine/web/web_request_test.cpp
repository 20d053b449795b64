#include "engine/web/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/support/https_test_server.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Testing::HttpsTestResponse;
using Testing::HttpsTestServer;

// Long enough for a TLS handshake under the sanitizers, short enough to fail a test quickly.
constexpr auto kPatience = 10s;

HttpsRequest Get(const HttpsTestServer& server) {
  return {.url = server.Url("/AmIOnline.txt"), .caFile = server.CaFile(), .maxBody = 16};
}

bool WaitUntilDone(const WebRequest& request) {
  for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
    if (request.IsDone()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

TEST(WebRequestTest, TheAnswerIsReadOnceDoneWithItsBodyKeptUpToTheCap) {
  HttpsTestServer server;
  struct Case {
    const char* name;
    HttpsTestResponse response;
    long status;
    const char* body;
    bool truncated;
  };
  for (const Case& c :
       {Case{"short", {.status = 200, .body = "yes"}, 200, "yes", false},
        Case{"past the cap", {.status = 200, .body = std::string(40, 'x')}, 200, "xxxxxxxxxxxxxxxx", true},
        Case{"an error status", {.status = 503, .body = "busy"}, 503, "busy", false}}) {
    SCOPED_TRACE(c.name);
    server.SetResponse(c.response);
    WebRequest request(Get(server));
    ASSERT_TRUE(WaitUntilDone(request));
    EXPECT_EQ(request.Result().outcome, HttpsResult::Outcome::Answered);
    EXPECT_EQ(request.Result().status, c.status);
    EXPECT_EQ(request.Result().body, c.body);
    EXPECT_EQ(request.Result().truncated, c.truncated);
  }
}

TEST(WebRequestTest, AConnectionClosedWithoutAnAnswerFails) {
  HttpsTestServer server;
  server.SetResponse({.kind = HttpsTestResponse::Kind::Close});
  WebRequest request(Get(server));
  ASSERT_TRUE(WaitUntilDone(request));
  EXPECT_EQ(request.Result().outcome, HttpsResult::Outcome::Failed);
  EXPECT_FALSE(request.Result().failure.empty());
}

// The server never answers: dropping the request returns at once (a step never waits on the
// network) and its job never writes into it again (the sanitizer build sees any such write).
TEST(WebRequestTest, DroppingAHangingRequestReturnsAtOnce) {
  HttpsTestServer server;
  server.SetResponse({.kind = HttpsTestResponse::Kind::Hang});
  std::optional<WebRequest> request(std::in_place, Get(server));
  ASSERT_TRUE(server.WaitForRequests(1, kPatience));
  EXPECT_FALSE(request->IsDone());
  const auto start = std::chrono::steady_clock::now();
  request.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
}

}  // namespace
}  // namespace Engine
