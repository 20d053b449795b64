/*
 * Runs a real AnalyticsChannel against a local HTTPS server and checks what reaches the server,
 * the local log file and the outbox folder. Record is called on the test's thread while a worker
 * uploads, so the tests wait for requests or captured log messages before they assert on uploads.
 * Helpers reduce request bodies and outbox files to lists of event names, which are compared with
 * the names recorded. A second channel on the same data folder plays the part of a restarted
 * program.
 */
#include "engine/analytics/analytics_channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "tests/support/https_test_server.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Testing::HttpsTestRequest;
using Testing::HttpsTestResponse;
using Testing::HttpsTestServer;

// Long enough for a TLS handshake under the sanitizers, short enough to fail a test quickly.
constexpr auto kPatience = 10s;

// A batch size of 1 makes the number of requests predictable: three recorded events are three
// uploads. The retry delays are milliseconds so that a test with failed uploads still ends well
// within kPatience.
AnalyticsChannel::Options ChannelOptions(const Testing::TempFolder& data, const HttpsTestServer& server) {
  return {.name = "engine",
          .dataFolder = data.path(),
          .endpoint = server.Url("/collect"),
          .caFile = server.CaFile(),
          .batchSize = 1,
          .firstRetryDelay = 10ms,
          .maxRetryDelay = 100ms,
          .connectTimeout = 5s,
          .timeout = 10s};
}

// The names of the events a request uploaded, after checking the request's envelope.
std::vector<std::string> EventNames(const HttpsTestRequest& request) {
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/collect");
  // The count comes first because at() throws on a missing key; a request without the header then
  // fails the comparison instead of ending the test with an exception.
  EXPECT_EQ(request.headers.count("content-type") ? request.headers.at("content-type") : "", "application/json");
  // With exceptions off, a malformed body parses to a discarded value that is not an object, so
  // the check below fails with the body printed and the returned list is empty.
  const Json body = Json::parse(request.body, nullptr, false);
  EXPECT_TRUE(body.is_object() && body.value("service", "") == "engine") << request.body;
  std::vector<std::string> names;
  if (body.is_object() && body.contains("events") && body["events"].is_array())
    for (const Json& event : body["events"]) names.push_back(event.value("event", "?"));
  return names;
}

// Names follow the order of the requests, and a batch uploaded twice appears twice, so comparing
// this list with the recorded names also catches duplicates.
std::vector<std::string> AllEventNames(const std::vector<HttpsTestRequest>& requests) {
  std::vector<std::string> names;
  for (const HttpsTestRequest& request : requests)
    for (std::string& name : EventNames(request)) names.push_back(std::move(name));
  return names;
}

// Every line in the outbox's segments, oldest segment first.
std::vector<std::string> OutboxEventNames(const std::filesystem::path& outbox) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(outbox))
    for (const auto& entry : std::filesystem::directory_iterator(outbox)) files.push_back(entry.path());
  // Segments are ordered by number, not by text: 12.jsonl comes after 8.jsonl, though as text it
  // would come first. std::stoi throws on a stem that does not start with a number, so use this
  // only on folders that hold nothing but segments.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return std::stoi(a.stem().string()) < std::stoi(b.stem().string()); });
  std::vector<std::string> names;
  for (const auto& file : files) {
    std::istringstream lines(ReadFile(file).value());
    // Unlike EventNames, this parse throws on a bad line, so a cut or corrupt segment fails the
    // test that reads it.
    for (std::string line; std::getline(lines, line);) names.push_back(Json::parse(line).value("event", "?"));
  }
  return names;
}

// Counts from 0: "down_" with 3 gives down_0, down_1 and down_2.
std::vector<std::string> Numbered(std::string_view prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(std::string(prefix) + std::to_string(i));
  return names;
}

void RecordAll(AnalyticsChannel& channel, const std::vector<std::string>& names) {
  for (const std::string& name : names) channel.Record(name, Json::object());
}

// Polls the log, for a failure that only the worker reports.
bool WaitForLog(const LogCapture& capture, LogLevel level, std::string_view text) {
  // The message may already be there or come later from the worker's thread, so the log is looked
  // at every 5 ms until kPatience runs out. False means that the text never came.
  for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
    if (capture.Contains(level, text)) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

TEST(AnalyticsChannelTest, EachEventIsALineAndEachBatchArrivesOnceInOrder) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  AnalyticsChannel::Options options = ChannelOptions(data, server);
  options.batchSize = 3;
  AnalyticsChannel channel(options);
  const std::vector<std::string> names = Numbered("event_", 8);
  RecordAll(channel, names);

  // Nothing is waited for here: the lines must be readable in the file as soon as Record has
  // returned, whatever the worker is doing.
  std::ifstream file(channel.LogFile());
  std::vector<std::string> logged;
  for (std::string line; std::getline(file, line);) logged.push_back(Json::parse(line)["event"]);
  EXPECT_THAT(logged, ElementsAreArray(names));
  // The mask leaves out the type bits and keeps the permissions: the owner may do everything, and
  // group and others nothing.
  EXPECT_EQ(std::filesystem::status(data.path() / "analytics").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // How the worker cuts the events into batches depends on when it wakes; what it sends may not.
  for (std::size_t sent = 0; sent < names.size();) {
    ASSERT_TRUE(server.WaitForRequests(server.Requests().size() + 1, kPatience))
        << AllEventNames(server.Requests()).size();
    sent = AllEventNames(server.Requests()).size();
  }
  // Three is an upper limit, not a fixed size: eight events may go as 3, 3, 2 or as 1, 3, 3, 1.
  for (const HttpsTestRequest& request : server.Requests()) EXPECT_LE(EventNames(request).size(), 3u);
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAreArray(names));
}

TEST(AnalyticsChannelTest, WhileTheServerIsDownEventsWaitInTheOutboxAndArriveWhenItComesUp) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  // The server is closed before the channel exists, so the first upload is bound to fail. Its URL
  // must stay the same for Reopen to be noticed by the channel.
  server.Close();
  LogCapture capture;
  AnalyticsChannel channel(ChannelOptions(data, server));
  RecordAll(channel, Numbered("down_", 3));
  // This warning shows that an upload was tried and failed; without the wait, the outbox check
  // could pass merely because the worker had not started yet.
  ASSERT_TRUE(WaitForLog(capture, LogLevel::Warning, "retried with backoff"));
  EXPECT_THAT(OutboxEventNames(channel.OutboxFolder()), ElementsAreArray(Numbered("down_", 3)));
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, "127.0.0.1")) << "the endpoint is a secret";

  server.Reopen();
  ASSERT_TRUE(server.WaitForRequests(3, kPatience));
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAreArray(Numbered("down_", 3)));
}

TEST(AnalyticsChannelTest, TheOutboxSurvivesARestartAndANewChannelSendsItFirst) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  AnalyticsChannel::Options options = ChannelOptions(data, server);
  {
    // The first channel's endpoint is a port where no server is expected to listen, so its events
    // can only end up in the outbox. The inner scope destroys it before the second channel opens
    // the same folder.
    AnalyticsChannel::Options refused = options;
    refused.endpoint = "https://127.0.0.1:1/collect";
    refused.batchSize = 2;
    AnalyticsChannel first(refused);
    RecordAll(first, Numbered("first_run_", 5));
  }
  // The path is spelled out because the channel is gone; its last part is the channel's name from
  // the options.
  EXPECT_THAT(OutboxEventNames(data.path() / "analytics" / "outbox" / "engine"),
              ElementsAreArray(Numbered("first_run_", 5)));
  AnalyticsChannel second(options);
  second.Record("second_run", Json::object());

  std::vector<std::string> expected = Numbered("first_run_", 5);
  expected.push_back("second_run");
  while (AllEventNames(server.Requests()).size() < expected.size())
    ASSERT_TRUE(server.WaitForRequests(server.Requests().size() + 1, kPatience));
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAreArray(expected));

  std::ifstream file(second.LogFile());
  std::size_t lines = 0;
  for (std::string line; std::getline(file, line);) ++lines;
  // Five lines from the first run and one from the second make six. Sending the old outbox again
  // must not log its events a second time.
  EXPECT_EQ(lines, expected.size()) << "both runs append to the same file";
}

TEST(AnalyticsChannelTest, AServerErrorIsRetriedWithADoublingDelayUntilItSucceeds) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  // Three failures are queued; once they are used up, the server gives its normal answer, so the
  // fourth attempt succeeds.
  server.QueueResponses({{.status = 500}, {.status = 500}, {.status = 500}});
  AnalyticsChannel::Options options = ChannelOptions(data, server);
  options.firstRetryDelay = 20ms;
  options.maxRetryDelay = 1s;
  AnalyticsChannel channel(options);
  channel.Record("once", Json::object());
  channel.Record("after", Json::object());

  // Five requests are four attempts at "once" and one at "after". The second batch must wait until
  // the first is accepted, which keeps the order of events.
  ASSERT_TRUE(server.WaitForRequests(5, kPatience));
  const std::vector<HttpsTestRequest> requests = server.Requests();
  std::vector<std::string> batches;
  for (const HttpsTestRequest& request : requests) batches.push_back(EventNames(request).at(0));
  EXPECT_THAT(batches, ElementsAre("once", "once", "once", "once", "after"));
  // The gaps must be at least 20, 40 and 80 ms, all below the 1 s limit. Only lower bounds are
  // checked, as a busy machine can stretch a gap. The fifth request follows a success, so no delay
  // is asked of it.
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_GE(requests[i].received - requests[i - 1].received, 20ms * (1 << (i - 1))) << "retry " << i;
}

struct AnswerCase {
  std::string name;
  HttpsTestResponse first;
  bool retried;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
  // struct's raw bytes.
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

class AnalyticsChannelAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnalyticsChannelAnswerTest, ABatchIsRetriedOrDroppedByTheAnswer) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  server.QueueResponses({GetParam().first});
  LogCapture capture;
  AnalyticsChannel channel(ChannelOptions(data, server));
  channel.Record("first", Json::object());
  channel.Record("second", Json::object());

  // Only the first answer is queued, so a retried batch succeeds the second time. Either way
  // "second" must still arrive, after "first" is settled.
  const std::vector<std::string> expected = GetParam().retried ? std::vector<std::string>{"first", "first", "second"}
                                                               : std::vector<std::string>{"first", "second"};
  ASSERT_TRUE(server.WaitForRequests(expected.size(), kPatience));
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAreArray(expected));
  // The warning must appear exactly when the batch is dropped, so a retried case fails if it is
  // logged.
  EXPECT_EQ(capture.Contains(LogLevel::Warning, "it is dropped"), !GetParam().retried);
}

// A 4xx answer is not enough to drop a batch: 408 and 429 tell of a passing state and are retried,
// while 400 and 404 would meet the same request again. The names become part of the test names, so
// they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnalyticsChannelAnswerTest,
    testing::Values(AnswerCase{"BadRequestIsDropped", {.status = 400}, false},
                    AnswerCase{"NotFoundIsDropped", {.status = 404}, false},
                    AnswerCase{"RequestTimeoutIsRetried", {.status = 408}, true},
                    AnswerCase{"TooManyRequestsIsRetried", {.status = 429}, true},
                    AnswerCase{"UnavailableIsRetried", {.status = 503}, true},
                    AnswerCase{"ARedirectIsRetried", {.status = 302}, true},
                    AnswerCase{"AClosedConnectionIsRetried", {.kind = HttpsTestResponse::Kind::Close}, true}),
    [](const auto& info) { return info.param.name; });

TEST(AnalyticsChannelTest, CutAndCorruptOutboxLinesAreReportedAndSkipped) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  AnalyticsChannel::Options options = ChannelOptions(data, server);
  const std::filesystem::path outbox = data.path() / "analytics" / "outbox" / "engine";
  std::filesystem::create_directories(outbox);
  const std::string good = R"({"time":"2026-12-26T04:40:00.123Z","event":"good","params":{}})";
  std::ofstream(outbox / "7.jsonl") << good << "\n"
                                    << "not json\n"
                                    << good << "\n"
                                    << R"({"time":"2026-12-26T04:4)";
  // This line is valid JSON but has no time, so the segment has nothing to send and must not cause
  // an empty upload.
  std::ofstream(outbox / "8.jsonl") << R"({"event":"no time","params":{}})"
                                    << "\n";
  // A NUL ends the parse of a line: what follows it must not reach the batch (a fuzzer found it).
  std::ofstream(outbox / "12.jsonl") << good << std::string("\0\0garbage\"", 10) << "\n";
  std::ofstream(outbox / "notes.txt") << "not a segment\n";

  LogCapture capture;
  AnalyticsChannel channel(options);
  // No event is recorded: starting the channel is enough to send what the outbox holds. Segments 7
  // and 12 make the two requests.
  ASSERT_TRUE(server.WaitForRequests(2, kPatience));
  // Both good lines come in one request although the batch size is 1: a segment found on disk is
  // sent as one batch.
  EXPECT_THAT(EventNames(server.Requests()[0]), ElementsAre("good", "good"));
  // If the bytes after the NUL had reached the body, it would not parse and the list would be
  // empty.
  EXPECT_THAT(EventNames(server.Requests()[1]), ElementsAre("good"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Line 2 of the analytics outbox"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Line 4 of the analytics outbox"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, (outbox / "8.jsonl").string()));
  EXPECT_TRUE(std::filesystem::exists(outbox / "notes.txt"));
}

struct TrustCase {
  std::string name;
  std::vector<std::string> certificateNames;
  bool giveCa;
  friend void PrintTo(const TrustCase& c, std::ostream* out) { *out << c.name; }
};

class AnalyticsChannelTrustTest : public testing::TestWithParam<TrustCase> {};

TEST_P(AnalyticsChannelTrustTest, AServerThatCannotBeVerifiedGetsNothingAndTheBatchIsKept) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server({.certificateNames = GetParam().certificateNames});
  AnalyticsChannel::Options options = ChannelOptions(data, server);
  if (!GetParam().giveCa) options.caFile.clear();
  {
    AnalyticsChannel channel(options);
    channel.Record("private", Json::object());
    // An aborted connection shows that the channel did try and gave up during the handshake, so
    // the empty request list below is not just a matter of too little time.
    ASSERT_TRUE(server.WaitForAbortedConnections(1, kPatience));
    EXPECT_THAT(OutboxEventNames(channel.OutboxFolder()), ElementsAre("private"));
  }
  // Checked after the channel is destroyed, when it can no longer make another attempt.
  EXPECT_TRUE(server.Requests().empty());
}

// Each case has one fault: in the first the names fit but the channel lacks the CA, in the second
// it has the CA but the certificate is for another host.
INSTANTIATE_TEST_SUITE_P(Trust, AnalyticsChannelTrustTest,
                         testing::Values(TrustCase{"WithoutItsCa", {"localhost", "127.0.0.1"}, false},
                                         TrustCase{"ForAnotherHost", {"elsewhere.test"}, true}),
                         [](const auto& info) { return info.param.name; });

TEST(AnalyticsChannelTest, ShuttingDownAbandonsAHangingUploadAtOnceAndKeepsItsBatch) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  server.SetResponse({.kind = HttpsTestResponse::Kind::Hang});
  // The optional lets the test destroy the channel at a chosen moment and time it.
  std::optional<AnalyticsChannel> channel(std::in_place, ChannelOptions(data, server));
  channel->Record("pending", Json::object());
  ASSERT_TRUE(server.WaitForRequests(1, kPatience));
  const std::filesystem::path outbox = channel->OutboxFolder();
  const auto start = std::chrono::steady_clock::now();
  channel.reset();
  // The upload's own timeout is 10 s, so a destructor that waited for it would go far past this
  // limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  // No answer came, so the channel cannot know that the batch arrived and must keep it.
  EXPECT_THAT(OutboxEventNames(outbox), ElementsAre("pending"));
}

TEST(AnalyticsChannelTest, WhileDisabledNothingIsWrittenOrSentAndTheOutboxWaits) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  {
    AnalyticsChannel::Options refused = ChannelOptions(data, server);
    refused.endpoint = "https://127.0.0.1:1/collect";
    AnalyticsChannel earlier(refused);
    earlier.Record("kept", Json::object());
  }
  AnalyticsChannel::Options options = ChannelOptions(data, server);
  options.enabled = false;
  AnalyticsChannel channel(options);
  EXPECT_FALSE(channel.Enabled());
  channel.Record("unseen", Json::object());
  // An event from the earlier channel is waiting, so a disabled channel that still sent its outbox
  // would be seen here. The wait is 20 times the first retry delay.
  EXPECT_FALSE(server.WaitForRequests(1, 200ms));

  channel.SetEnabled(true);
  channel.Record("seen", Json::object());
  ASSERT_TRUE(server.WaitForRequests(2, kPatience));
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAre("kept", "seen"));
  std::ifstream file(channel.LogFile());
  std::vector<std::string> logged;
  for (std::string line; std::getline(file, line);) logged.push_back(Json::parse(line)["event"]);
  // An event recorded while disabled is lost for good, not put off: "unseen" is in neither the
  // uploads nor the file. "kept" was logged by the earlier channel.
  EXPECT_THAT(logged, ElementsAre("kept", "seen"));
}

TEST(AnalyticsChannelTest, AFileThatCannotBeWrittenIsReportedOnceAndRecordGoesOn) {
  Testing::TempFolder data("analytics-channel");
  const std::filesystem::path notAFolder = data.path() / "file";
  // A plain file stands where the data folder should be, so no folder or log can be made under it.
  std::ofstream(notAFolder) << "x";
  LogCapture capture;
  AnalyticsChannel channel({.name = "engine", .dataFolder = notAFolder});
  for (int i = 0; i < 3; ++i) channel.Record("lost", Json::object());
  // Three records fail but one error is logged, so a lasting disk fault does not flood the log.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "engine"));
}

TEST(AnalyticsChannelTest, AnEndpointThatIsNotHttpsIsRefusedWithoutQuotingIt) {
  Testing::TempFolder data("analytics-channel");
  LogCapture capture;
  AnalyticsChannel channel({.name = "engine", .dataFolder = data.path(), .endpoint = "http://collector.test/x"});
  channel.Record("local", Json::object());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "not an https:// address"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "collector.test"));
  // With the endpoint refused there is nowhere to send events, so no outbox is started, while the
  // local log is still written.
  EXPECT_FALSE(std::filesystem::exists(channel.OutboxFolder()));
  EXPECT_TRUE(std::filesystem::exists(channel.LogFile()));
}

}  // namespace
}  // namespace Engine
