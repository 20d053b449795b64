// The internet connection tester against local HTTPS servers: only the exact answer over a
// verified connection counts as connected (a portal's page, an error status, a server that never
// answers, a certificate not trusted or for another host, a huge body do not), and failures are
// retried on the fixed schedule in real time, which the test's frames drive: the waits between
// tests are on the engine's unscaled clock, and only the transfers run on the wall clock.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/world.h"
#include "game/CommonTools/InternetConnectionTester.h"
#include "game/CommonTools/Managers.h"
#include "tests/support/https_test_server.h"
#include "tests/support/scene_test_context.h"
#include "tests/support/scoped_environment.h"

namespace Tarnwick::CommonTools::Testing {
namespace {

using Engine::Testing::HttpsTestResponse;
using Engine::Testing::HttpsTestServer;

/// Frames enough for a wait on a transfer: at least 15 s of the wall clock, with the yield of
/// AfterAYield in each.
constexpr int kTransferFrames = 15'000;

struct ConnectionTest : Engine::Testing::SceneTestContext {
  int connected = 0;

  InternetConnectionTester& Tester(const std::string& url, int timeout = 5) {
    Engine::Entity& entity = world().CreateEntity("Connection Tester");
    entity.SetActive(false);
    auto& tester = entity.AddComponent<InternetConnectionTester>();
    tester.url = url;
    tester.timeout = timeout;
    tester.Connected.AddListener([this] { ++connected; });
    entity.SetActive(true);
    return tester;
  }
  /// `done`, once the request's worker has had a millisecond to move the transfer on: the
  /// transfer runs on the wall clock, which no frame hurries.
  static std::function<bool()> AfterAYield(std::function<bool()> done) {
    return [done = std::move(done)] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return done();
    };
  }
  size_t Lines(const std::string& text) const {
    size_t count = 0;
    for (const Engine::LogEntry& entry : log_.Entries()) count += entry.message == text;
    return count;
  }
  size_t Results() const {
    size_t count = 0;
    for (const Engine::LogEntry& entry : log_.Entries())
      count += entry.message.starts_with("Internet connection failed") ||
               entry.message.starts_with("Internet connection success");
    return count;
  }
};

TEST_F(ConnectionTest, OnlyTheExactAnswerOverAVerifiedConnectionCountsAsConnected) {
  struct Case {
    const char* name;
    HttpsTestResponse response;
    bool trustServer;
    std::vector<std::string> certificateNames;
    bool connected;
  };
  const std::string megabytes(3 << 20, 'y');
  const std::vector<std::string> ours = {"localhost", "127.0.0.1"};
  const Case cases[] = {
      {"yes", {.body = "yes"}, true, ours, true},
      {"yes and a line break", {.body = "yes\n"}, true, ours, false},
      {"a captive portal's page", {.body = "<html><body>Sign in to the hotel wifi</body></html>"}, true, ours, false},
      {"404", {.status = 404, .body = "yes"}, true, ours, false},
      {"503", {.status = 503, .body = "yes"}, true, ours, false},
      {"a server that never answers", {.kind = HttpsTestResponse::Kind::Hang}, true, ours, false},
      {"a self-signed certificate not given as a CA", {.body = "yes"}, false, ours, false},
      {"a certificate for another host", {.body = "yes"}, true, {"captive.example"}, false},
      {"several megabytes", {.body = megabytes}, true, ours, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpsTestServer server({.certificateNames = c.certificateNames});
    server.SetResponse(c.response);
    Engine::Testing::ScopedEnvironment ca{"STILLRUN_CONNECTION_TEST_CA_FILE",
                                          c.trustServer ? std::optional(server.CaFile().string()) : std::nullopt};
    log_.Clear();
    connected = 0;
    InternetConnectionTester& tester = Tester(server.Url("/static/AmIOnline.txt"), 1);
    tester.TestConnection();
    ASSERT_GE(StepUntil(AfterAYield([&] { return Results() > 0; }), kTransferFrames), 0);
    EXPECT_EQ(connected, c.connected ? 1 : 0);
    EXPECT_EQ(Lines("Retry connection in 1s..."), c.connected ? 0u : 1u);
    for (const Engine::LogEntry& entry : log_.Entries())
      EXPECT_LT(entry.message.size(), 2 * InternetConnectionTester::kMaxBody) << "the body read is capped";
    if (std::string(c.name) == "yes and a line break") {
      EXPECT_EQ(Lines("Internet connection working. Received content: yes\\n"), 1u) << "escaped in the log";
    }
    world().DestroyImmediate(tester.GetEntity());
  }
}

TEST_F(ConnectionTest, FailuresAreRetriedOnTheScheduleAndATestDuringAWaitTestsAtOnce) {
  HttpsTestServer server;
  server.SetResponse({.status = 503});
  Engine::Testing::ScopedEnvironment ca{"STILLRUN_CONNECTION_TEST_CA_FILE", server.CaFile().string()};
  InternetConnectionTester& tester = Tester(server.Url("/static/AmIOnline.txt"));
  tester.TestConnection();
  ASSERT_GE(StepUntil(AfterAYield([&] { return Results() == 1; }), kTransferFrames), 0);
  // The first retry waits one second of real time: not before, and then at once. A retry's test
  // begins in the frame its wait ends, logging as it starts its request: with no second test
  // begun, no request but the first can reach the server, however long one waited for it.
  Step(1, 0.9);
  ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(1)));
  EXPECT_EQ(Lines("Testing connection to " + tester.url + ", timeout of 5..."), 1u) << "no retry before its second";
  EXPECT_EQ(server.Requests().size(), 1u) << "no retry before its second";
  ASSERT_GE(StepUntil(AfterAYield([&] { return Results() == 2; }), kTransferFrames, 0.2), 0);
  // Later waits grow along the sequence and stay at 300 s after it ends: frames of 400 s of real
  // time pass each wait in one frame.
  ASSERT_GE(StepUntil(AfterAYield([&] { return Results() == 16; }), kTransferFrames, 400), 0);
  for (int wait : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233})
    EXPECT_EQ(Lines("Retry connection in " + std::to_string(wait) + "s..."), 1u) << wait;
  EXPECT_EQ(Lines("Retry connection in 300s..."), 4u) << "the 13th to the 16th failure";
  EXPECT_EQ(Lines("Retry connection in 377s..."), 0u);
  EXPECT_EQ(tester.retryCount, 13);

  // A test asked for during a 300 s wait tests at once; a success does not reset the count.
  server.SetResponse({.body = "yes"});
  const size_t before = server.Requests().size();
  tester.TestConnection();
  ASSERT_GE(StepUntil(AfterAYield([&] { return connected == 1; }), kTransferFrames), 0);
  EXPECT_EQ(server.Requests().size(), before + 1);
  server.SetResponse({.status = 500});
  tester.TestConnection();
  ASSERT_GE(StepUntil(AfterAYield([&] { return Lines("Retry connection in 300s...") == 5u; }), kTransferFrames), 0)
      << "the waits go on from where they were";
}

TEST_F(ConnectionTest, TheAddressComesFromTheHostSettingAndOneTesterIsInCharge) {
  Engine::Testing::ScopedEnvironment host{"STILLRUN_CONNECTION_TEST_HOST", "status.tarnwick.example"};
  InternetConnectionTester& first = Tester("");
  EXPECT_EQ(first.url, "https://status.tarnwick.example/static/AmIOnline.txt");
  EXPECT_EQ(Managers::Of(world()).Get<InternetConnectionTester>(), &first);
  const Engine::Ref<Engine::Entity> second = Tester("").GetEntity();
  Step();
  EXPECT_EQ(Managers::Of(world()).Get<InternetConnectionTester>(), &first);
  EXPECT_TRUE(second.IsMissing()) << "a second tester destroys its own entity";
  world().DestroyImmediate(first.GetEntity());
  EXPECT_EQ(Managers::Of(world()).Get<InternetConnectionTester>(), nullptr);
}

}  // namespace
}  // namespace Tarnwick::CommonTools::Testing
