#include "engine/web/web_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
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

bool LibcurlMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("/libcurl.so") != std::string::npos) return true;
  return false;
}

// A server that answers the TLS handshake with plain HTTP, so that the handshake fails after
// OpenSSL has worked on the pool's worker; with no OpenSSL of the test's own in the process.
// What went wrong, empty when nothing did.
std::string FirstRequestFailures() {
  std::string failures;
  if (LibcurlMapped()) failures += "libcurl was mapped before the first request; ";
  JobPool::Shared();  // the pool first, as in the game: the world makes it before any request
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return "no listening socket";
  std::thread server([listener] {
    const int client = accept(listener, nullptr, nullptr);
    constexpr std::string_view kPlain = "HTTP/1.0 200 OK\r\n\r\nyes";
    if (client >= 0 && write(client, kPlain.data(), kPlain.size()) > 0) shutdown(client, SHUT_RDWR);
    close(client);
  });
  {
    WebRequest request({.url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", .maxBody = 16});
    if (!WaitUntilDone(request)) failures += "the request did not end; ";
    if (request.Result().outcome != HttpsResult::Outcome::Failed) failures += "plain HTTP was taken for HTTPS; ";
  }
  server.join();
  close(listener);
  if (!LibcurlMapped()) failures += "libcurl is not mapped after the request; ";
  return failures;
}

// In a process of its own, so that libcurl is not there yet. Its exit is part of the test: under
// the sanitizers a leak found at exit (OpenSSL's state of the worker, were OpenSSL's exit
// handler to run before the pool ends its workers) fails it.
TEST(WebRequestTest, LibcurlIsLoadedAtTheFirstRequestAndTheRunEndsWithoutLeaks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string failures = FirstRequestFailures();
        std::fputs(failures.c_str(), stderr);
        std::exit(failures.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Engine
