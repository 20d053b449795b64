/*
 * Drives an AnalyticsChannel and compares what one event leaves behind: a line in the event file,
 * a line in the outbox while undelivered, and an entry in a request to a local HTTPS server.
 * Events go in through Record; because a worker uploads them, the tests wait on the server or on
 * captured log output before they compare names or ids. The helpers turn files and requests into
 * lists of Json or of names for those comparisons. Destroying a channel stands for the end of a
 * run, so the restart tests open a second one on the same folder. Channels are declared after the
 * folder, server and log capture they use, and so are destroyed before them.
 */
#include "engine/analytics/analytics_channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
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
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Eq;
using Testing::HttpsTestRequest;
using Testing::HttpsTestResponse;
using Testing::HttpsTestServer;

// Long enough for a TLS handshake under the sanitizers, short enough to fail a test quickly.
constexpr auto kPatience = 10s;

// With a batch size of 1 a new event travels in a request of its own, so a test can count requests
// as events unless it raises the size. The retry delays are short enough for many attempts to fit
// into kPatience.
AnalyticsChannel::Options ChannelOptions(const Testing::TempFolder& data, const HttpsTestServer& server) {
  // Designated initializers have to follow the order in which Options declares its members.
  // Members left out here, such as outboxMaxBytes and enabled, keep their defaults.
  return {.name = "engine",
          .dataFolder = data.Path(),
          .endpoint = server.Url("/collect"),
          .caFile = server.CaFile(),
          .batchSize = 1,
          .firstRetryDelay = 10ms,
          .maxRetryDelay = 100ms,
          .connectTimeout = 5s,
          .timeout = 10s,
          .settleTimeout = 500ms};
}

// The events a request uploaded, after checking the request's envelope.
std::vector<Json> Events(const HttpsTestRequest& request) {
  // These checks use EXPECT because a fatal ASSERT can't be used in a function that returns a
  // value; after a mismatch the test is marked failed and reading goes on.
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/collect");
  // The count comes first because at() throws for a missing header. A request without one then
  // fails as a plain comparison with an empty text.
  EXPECT_EQ(request.headers.count("content-type") ? request.headers.at("content-type") : "", "application/json");
  // Passing false turns parse exceptions off: a malformed body becomes a discarded value, which is
  // not an object, so the next check fails and prints the body.
  const Json body = Json::parse(request.body, nullptr, false);
  EXPECT_TRUE(body.is_object() && body.value("service", "") == "engine") << request.body;
  // A body without an events array counts as no events. The check has to come before the
  // subscript, which may not be used on a const object for a key it lacks.
  if (!body.is_object() || !body.contains("events") || !body["events"].is_array()) return {};
  return body["events"];
}

// Requests are flattened in order of arrival, whatever the server answered. A batch that was sent
// three times therefore contributes its events three times, which is how the tests see retries and
// duplicates.
std::vector<Json> AllEvents(const std::vector<HttpsTestRequest>& requests) {
  std::vector<Json> events;
  // The vector returned by Events lives until the inner loop ends, so its elements can be moved
  // out instead of copied.
  for (const HttpsTestRequest& request : requests)
    for (Json& event : Events(request)) events.push_back(std::move(event));
  return events;
}

// An event without a name is listed as "?", so the list keeps its length and a failed comparison
// shows where the gap is.
std::vector<std::string> Names(const std::vector<Json>& events) {
  std::vector<std::string> names;
  for (const Json& event : events) names.push_back(event.value("event", "?"));
  return names;
}

// Taken per request, the names show where the worker cut its batches; the flattened form below
// hides the cuts.
std::vector<std::string> EventNames(const HttpsTestRequest& request) { return Names(Events(request)); }
std::vector<std::string> AllEventNames(const std::vector<HttpsTestRequest>& requests) {
  return Names(AllEvents(requests));
}

// Every line of a file, parsed.
std::vector<Json> FileLines(const std::filesystem::path& file) {
  // Parsing is strict here: a cut or corrupt line throws and so fails the test. Use it on files
  // whose lines should all be whole.
  std::vector<Json> lines;
  std::istringstream text(ReadFile(file).value());
  for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
  return lines;
}

// Every line in the outbox's segments, oldest segment first.
std::vector<Json> OutboxLines(const std::filesystem::path& outbox) {
  // The files are listed first and read afterwards, so call this while no upload can complete and
  // remove a segment: with the server down or hanging, or after the channel is gone.
  std::vector<std::filesystem::path> files;
  // An outbox that was never created counts as empty; directory_iterator would throw for it.
  if (std::filesystem::exists(outbox))
    for (const auto& entry : std::filesystem::directory_iterator(outbox)) files.push_back(entry.path());
  // Segments are ordered by number, since as text "12" would come before "7". std::stoi throws for
  // a stem without a leading number, so the folder may hold nothing but segments.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return std::stoi(a.stem().string()) < std::stoi(b.stem().string()); });
  std::vector<Json> lines;
  for (const auto& file : files)
    for (Json& line : FileLines(file)) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> OutboxEventNames(const std::filesystem::path& outbox) { return Names(OutboxLines(outbox)); }

// An event's id, as the channel makes them: a random (version 4) UUID in lower case.
bool HasEventId(const Json& event) {
  // The 4 opening the third group is the version, and the 8, 9, a or b opening the fourth is the
  // variant. regex_match has to cover the whole string, so an id with extra characters fails.
  static const std::regex kUuid(R"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})");
  // The order of the checks matters: the subscript needs the key to exist, and get needs the value
  // to be a string.
  return event.contains("id") && event["id"].is_string() && std::regex_match(event["id"].get<std::string>(), kUuid);
}

// Counts from zero: Numbered("down_", 3) gives down_0, down_1 and down_2, and a count of zero
// gives an empty list.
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
  // The log is looked at before the first sleep, so a message that is already there returns at
  // once. The steady clock keeps the limit independent of changes to the wall clock.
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

  // The file is read straight after the last Record, with no wait and the channel still open, so a
  // line has to be readable by the time Record returns.
  std::ifstream file(channel.LogFile());
  std::vector<std::string> logged;
  for (std::string line; std::getline(file, line);) logged.push_back(Json::parse(line)["event"]);
  EXPECT_THAT(logged, ElementsAreArray(names));
  // Masking with perms::all leaves the read, write and execute bits along with the set-id and
  // sticky bits. The folder must come out as owner-only, with nothing for group or others.
  EXPECT_EQ(std::filesystem::status(data.Path() / "analytics").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // How the worker cuts the events into batches depends on when it wakes; what it sends may not.
  for (std::size_t sent = 0; sent < names.size();) {
    ASSERT_TRUE(server.WaitForRequests(server.Requests().size() + 1, kPatience))
        << AllEventNames(server.Requests()).size();
    sent = AllEventNames(server.Requests()).size();
  }
  // The worker may send less than a full batch but not more: the eight events may go as 3, 3 and
  // 2, or as 1, 3, 3 and 1.
  for (const HttpsTestRequest& request : server.Requests()) EXPECT_LE(EventNames(request).size(), 3u);
  // Comparing the whole list catches a lost event, a repeated one and a changed order alike.
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAreArray(names));
}

TEST(AnalyticsChannelTest, WhileTheServerIsDownEventsWaitInTheOutboxAndArriveWhenItComesUp) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  // Closing the server before the channel exists makes the very first upload attempt fail.
  server.Close();
  // The capture has to start before the channel does, or the worker could log its warning unseen.
  LogCapture capture;
  AnalyticsChannel channel(ChannelOptions(data, server));
  RecordAll(channel, Numbered("down_", 3));
  // Once this warning is logged an attempt has failed, so the outbox check below shows that events
  // survive a failed upload and not merely that they were stored before one.
  ASSERT_TRUE(WaitForLog(capture, LogLevel::Warning, "retried with backoff"));
  EXPECT_THAT(OutboxEventNames(channel.OutboxFolder()), ElementsAreArray(Numbered("down_", 3)));
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, "127.0.0.1")) << "the endpoint is a secret";

  // The channel is not told of any change, so the server must come back at the endpoint the
  // channel already holds; a later retry then finds it.
  server.Reopen();
  ASSERT_TRUE(server.WaitForRequests(3, kPatience));
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAreArray(Numbered("down_", 3)));
}

TEST(AnalyticsChannelTest, TheOutboxSurvivesARestartAndANewChannelSendsItFirst) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  AnalyticsChannel::Options options = ChannelOptions(data, server);
  {
    // A copy is changed, so that options still leads to the working server for the second channel.
    AnalyticsChannel::Options refused = options;
    // Nothing is expected to listen on this port. The connection is refused and all five events
    // are still in the outbox when the first channel ends.
    refused.endpoint = "https://127.0.0.1:1/collect";
    // The second channel keeps the batch size of 1, so it also has to take over an outbox that was
    // written under another size.
    refused.batchSize = 2;
    AnalyticsChannel first(refused);
    RecordAll(first, Numbered("first_run_", 5));
  }
  // The first channel is gone, so the path is spelled out: the data folder, then analytics, outbox
  // and the channel's name. This also pins the layout that a later run relies on.
  EXPECT_THAT(OutboxEventNames(data.Path() / "analytics" / "outbox" / "engine"),
              ElementsAreArray(Numbered("first_run_", 5)));
  AnalyticsChannel second(options);
  second.Record("second_run", Json::object());

  // The leftovers come before the new event, although "second_run" may be recorded before any of
  // them has been sent.
  std::vector<std::string> expected = Numbered("first_run_", 5);
  expected.push_back("second_run");
  while (AllEventNames(server.Requests()).size() < expected.size())
    ASSERT_TRUE(server.WaitForRequests(server.Requests().size() + 1, kPatience));
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAreArray(expected));

  // Five lines from the first run and one from the second make six; a channel that truncated the
  // file on opening would leave one.
  std::ifstream file(second.LogFile());
  std::size_t lines = 0;
  for (std::string line; std::getline(file, line);) ++lines;
  EXPECT_EQ(lines, expected.size()) << "both runs append to the same file";
}

TEST(AnalyticsChannelTest, AServerErrorIsRetriedWithADoublingDelayUntilItSucceeds) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  // The queued answers serve the first three requests. The fourth gets the server's normal answer
  // and ends the retries.
  server.QueueResponses({{.status = 500}, {.status = 500}, {.status = 500}});
  AnalyticsChannel::Options options = ChannelOptions(data, server);
  options.firstRetryDelay = 20ms;
  // The cap has to lie above the longest delay checked below, 80 ms, or it would flatten the
  // doubling.
  options.maxRetryDelay = 1s;
  AnalyticsChannel channel(options);
  channel.Record("once", Json::object());
  channel.Record("after", Json::object());

  ASSERT_TRUE(server.WaitForRequests(5, kPatience));
  // One copy is taken so that the names and the arrival times below come from the same list of
  // requests.
  const std::vector<HttpsTestRequest> requests = server.Requests();
  std::vector<std::string> batches;
  for (const HttpsTestRequest& request : requests) batches.push_back(EventNames(request).at(0));
  // One failed attempt and three retries make four uploads of "once". "after" comes last because a
  // failing batch holds back those behind it.
  EXPECT_THAT(batches, ElementsAre("once", "once", "once", "once", "after"));
  // The least gaps are 20 ms for i = 1, 40 ms for i = 2 and 80 ms for i = 3. Only lower bounds are
  // checked, since a busy machine can stretch a gap, and the loop stops before "after", which
  // isn't a retry.
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_GE(requests[i].received - requests[i - 1].received, 20ms * (1 << (i - 1))) << "retry " << i;
}

// One answer of the server to the first upload, and whether the channel has to send that batch
// again after it.
struct AnswerCase {
  std::string name;
  HttpsTestResponse first;
  bool retried;
  // GoogleTest finds PrintTo by argument-dependent lookup and prints the case's name instead of
  // the raw bytes of the struct.
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

class AnalyticsChannelAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnalyticsChannelAnswerTest, ABatchIsRetriedOrDroppedByTheAnswer) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  // Only the first request gets the answer under test; the later ones get the server's normal
  // answer, so a retried batch succeeds at its second attempt.
  server.QueueResponses({GetParam().first});
  LogCapture capture;
  AnalyticsChannel channel(ChannelOptions(data, server));
  channel.Record("first", Json::object());
  channel.Record("second", Json::object());

  // The second event shows that the channel moves on either way. A retry gives three requests,
  // with "first" in two of them, and a drop gives two.
  const std::vector<std::string> expected = GetParam().retried ? std::vector<std::string>{"first", "first", "second"}
                                                               : std::vector<std::string>{"first", "second"};
  ASSERT_TRUE(server.WaitForRequests(expected.size(), kPatience));
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAreArray(expected));
  // Batches go in order, so the arrival of "second" means that the answer to "first" has been
  // dealt with and the log can be checked without another wait.
  EXPECT_EQ(capture.Contains(LogLevel::Warning, "it is dropped"), !GetParam().retried);
}

// The status class alone doesn't decide: 400 and 404 drop the batch, while 408 and 429 from the
// same class keep it. A redirect doesn't count as delivery. The last argument turns the case names
// into test names, so they must be unique and made of letters, digits or underscores.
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
  // This is the folder that a channel named "engine" uses. It is filled before the channel is
  // built, as if an earlier run had left it.
  const std::filesystem::path outbox = data.Path() / "analytics" / "outbox" / "engine";
  std::filesystem::create_directories(outbox);
  const std::string good = R"({"time":"2026-12-26T04:40:00.123Z","event":"good","params":{}})";
  std::ofstream(outbox / "7.jsonl") << good << "\n"
                                    << "not json\n"
                                    << good << "\n"
                                    << R"({"time":"2026-12-26T04:4)";
  // This line is valid JSON but has no time, which makes it unusable. The segment holds nothing
  // else and so must not lead to a request.
  std::ofstream(outbox / "8.jsonl") << R"({"event":"no time","params":{}})"
                                    << "\n";
  // A NUL ends the parse of a line: what follows it must not reach the batch (a fuzzer found it).
  std::ofstream(outbox / "12.jsonl") << good << std::string("\0\0garbage\"", 10) << "\n";
  // A file that isn't a segment has to be left alone: neither sent nor deleted, as the last check
  // confirms.
  std::ofstream(outbox / "notes.txt") << "not a segment\n";

  LogCapture capture;
  AnalyticsChannel channel(options);
  ASSERT_TRUE(server.WaitForRequests(2, kPatience));
  // Both events arrive in one request although the batch size is 1, so a leftover segment is sent
  // as the batch it was. Segment 7 comes before segment 12, which shows that the order is numeric.
  EXPECT_THAT(EventNames(server.Requests()[0]), ElementsAre("good", "good"));
  // The event before the NUL bytes is kept and what follows them is cut off. Had the garbage been
  // sent, the body would not parse and Events would report it.
  EXPECT_THAT(EventNames(server.Requests()[1]), ElementsAre("good"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Line 2 of the analytics outbox"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Line 4 of the analytics outbox"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, (outbox / "8.jsonl").string()));
  EXPECT_TRUE(std::filesystem::exists(outbox / "notes.txt"));
}

// The names that the server's certificate is issued for, and whether the channel is given the CA
// to check it against.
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
  // Without this file the channel has no reason to accept the test server's CA, even though the
  // host name matches.
  if (!GetParam().giveCa) options.caFile.clear();
  {
    AnalyticsChannel channel(options);
    channel.Record("private", Json::object());
    // An aborted connection shows that the channel did try and gave up. Without this wait, the
    // empty request list below could merely mean that nothing had been attempted yet.
    ASSERT_TRUE(server.WaitForAbortedConnections(1, kPatience));
    EXPECT_THAT(OutboxEventNames(channel.OutboxFolder()), ElementsAre("private"));
  }
  // Checked after the block has destroyed the channel, so no later attempt can add a request.
  EXPECT_TRUE(server.Requests().empty());
}

// Each case breaks one condition alone: the first has matching names but no CA, the second has the
// CA but a certificate for another host.
INSTANTIATE_TEST_SUITE_P(Trust, AnalyticsChannelTrustTest,
                         testing::Values(TrustCase{"WithoutItsCa", {"localhost", "127.0.0.1"}, false},
                                         TrustCase{"ForAnotherHost", {"elsewhere.test"}, true}),
                         [](const auto& info) { return info.param.name; });

TEST(AnalyticsChannelTest, EachEventCarriesAnIdOfItsOwnThatItsRetriesKeep) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  // The first attempt gets an error status and the second a closed connection, so both kinds of
  // failure are covered before the third succeeds. "first" thus arrives three times, and "second"
  // makes four requests.
  server.QueueResponses({{.status = 500}, {.kind = HttpsTestResponse::Kind::Close}});
  AnalyticsChannel channel(ChannelOptions(data, server));
  channel.Record("first", Json::object());
  channel.Record("second", Json::object());

  ASSERT_TRUE(server.WaitForRequests(4, kPatience));
  const std::vector<Json> uploaded = AllEvents(server.Requests());
  // This has to be fatal, because the checks below index up to uploaded[3].
  ASSERT_THAT(Names(uploaded), ElementsAre("first", "first", "first", "second"));
  // Ids are checked for form before they are compared, since value() returns an empty text for a
  // missing id and two missing ids would look equal.
  for (const Json& event : uploaded) EXPECT_TRUE(HasEventId(event)) << event.dump();
  EXPECT_EQ(uploaded[1].value("id", ""), uploaded[0].value("id", ""));
  EXPECT_EQ(uploaded[2].value("id", ""), uploaded[0].value("id", ""));
  EXPECT_NE(uploaded[3].value("id", ""), uploaded[0].value("id", ""));
  const std::vector<Json> logged = FileLines(channel.LogFile());
  // Retries add no lines to the event file: four uploads stand against two lines. uploaded[0]
  // matches the first line and uploaded[3] the second.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].value("id", ""), uploaded[0].value("id", ""));
  EXPECT_EQ(logged[1].value("id", ""), uploaded[3].value("id", ""));
}

// Ten short runs, each ending while the server is still answering a batch of it: each exit waits
// for that answer, so every event arrives once, and each carries an id no other event has.
TEST(AnalyticsChannelTest, TenCleanExitsDuringAnUploadDeliverEveryEventOnce) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  // The 50 ms keep an answer outstanding when the channel is destroyed, yet stay well inside the
  // settle timeout of 500 ms, so the exit can wait for it.
  server.SetResponse({.status = 200, .delay = 50ms});
  std::vector<std::string> recorded;
  for (int run = 0; run < 10; ++run) {
    AnalyticsChannel channel(ChannelOptions(data, server));
    const std::size_t seen = server.Requests().size();
    for (int i = 0; i < 2; ++i) {
      recorded.push_back("run_" + std::to_string(run) + "_" + std::to_string(i));
      channel.Record(recorded.back(), Json::object());
    }
    // Waiting for a single new request ends the run with an upload in progress. The run's other
    // event may still be in the outbox, and a later channel then sends it.
    ASSERT_TRUE(server.WaitForRequests(seen + 1, kPatience));
  }
  {
    // This channel records nothing; it is there to send what the tenth run may have left in the
    // outbox.
    AnalyticsChannel last(ChannelOptions(data, server));
    // Counting distinct names keeps a repeated delivery from ending the wait early. The repeat
    // would then show in the full comparison below.
    const auto distinct = [&] {
      const std::vector<std::string> names = AllEventNames(server.Requests());
      return std::set<std::string>(names.begin(), names.end()).size();
    };
    for (auto end = std::chrono::steady_clock::now() + kPatience;
         distinct() < recorded.size() && std::chrono::steady_clock::now() < end;)
      server.WaitForRequests(server.Requests().size() + 1, 100ms);
  }

  // Read after the last channel is gone, so the list can no longer grow during the checks.
  const std::vector<Json> uploaded = AllEvents(server.Requests());
  EXPECT_THAT(Names(uploaded), ElementsAreArray(recorded));
  std::set<std::string> ids;
  for (const Json& event : uploaded) {
    EXPECT_TRUE(HasEventId(event)) << event.dump();
    ids.insert(event.value("id", ""));
  }
  // A set drops repeats, so equal sizes mean that no two of the uploaded events share an id.
  EXPECT_EQ(ids.size(), uploaded.size());
}

// The server reads the batch and never answers: the exit gives up after its bound and keeps the
// batch, which the next run sends again with the same id, so that the server can drop a copy.
TEST(AnalyticsChannelTest, AnExitWaitsABoundedTimeForAHangingUploadAndTheNextRunSendsItWithItsId) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  // Only the first request hangs; the one from the next run gets a normal answer.
  server.QueueResponses({{.kind = HttpsTestResponse::Kind::Hang}});
  const AnalyticsChannel::Options options = ChannelOptions(data, server);
  // The optional lets the test destroy the channel at a chosen point and time its destructor.
  std::optional<AnalyticsChannel> channel(std::in_place, options);
  channel->Record("pending", Json::object());
  // The server must have the request before the exit starts, or there would be no upload under way
  // to wait for.
  ASSERT_TRUE(server.WaitForRequests(1, kPatience));
  const std::filesystem::path outbox = channel->OutboxFolder();
  const auto start = std::chrono::steady_clock::now();
  channel.reset();
  const auto waited = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the exit really waits for the answer. The upper one leaves a second
  // of slack and still lies far below the 10 s upload timeout, so it is the settle timeout that
  // ends the wait.
  EXPECT_GE(waited, options.settleTimeout);
  EXPECT_LT(waited, options.settleTimeout + 1s);
  EXPECT_THAT(OutboxEventNames(outbox), ElementsAre("pending"));

  AnalyticsChannel next(options);
  ASSERT_TRUE(server.WaitForRequests(2, kPatience));
  const std::vector<Json> uploaded = AllEvents(server.Requests());
  ASSERT_THAT(Names(uploaded), ElementsAre("pending", "pending"));
  EXPECT_TRUE(HasEventId(uploaded[0]));
  EXPECT_EQ(uploaded[1].value("id", ""), uploaded[0].value("id", ""));
}

// An outbox that a failing server let grow in an earlier run (forty batches, written before
// events had ids), and a server that takes one batch and never answers: the outbox keeps to its
// limit by dropping the oldest batches but the one under way, and counts every event it drops in
// an "analytics_events_dropped" event, which the event file keeps too.
TEST(AnalyticsChannelTest, TheOutboxKeepsToItsLimitAndCountsTheEventsItDrops) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  // SetResponse applies to all requests, unlike a queued answer, so no batch is ever delivered and
  // nothing leaves the outbox except by being dropped.
  server.SetResponse({.kind = HttpsTestResponse::Kind::Hang});
  AnalyticsChannel::Options options = ChannelOptions(data, server);
  options.batchSize = 5;
  options.outboxMaxBytes = 4096;
  const std::filesystem::path outbox = data.Path() / "analytics" / "outbox" / "engine";
  std::filesystem::create_directories(outbox);
  // A line of segments 1 to 9 takes 64 bytes with its newline and a line of the others 65, so the
  // forty segments hold 9 * 320 + 31 * 325 = 12955 bytes, over three times the limit.
  for (int segment = 1; segment <= 40; ++segment) {
    std::ofstream file(outbox / (std::to_string(segment) + ".jsonl"));
    for (int i = 0; i < 5; ++i)
      file << R"({"time":"2026-12-26T04:40:00.123Z","event":"old_)" << segment << R"(","params":{}})"
           << "\n";
  }
  AnalyticsChannel channel(options);
  // The batch from segment 1 has to be under way before anything is recorded, since that is what
  // exempts it from being dropped.
  ASSERT_TRUE(server.WaitForRequests(1, kPatience));
  ASSERT_THAT(EventNames(server.Requests()[0]), Each(Eq("old_1")));
  const std::vector<std::string> recorded = Numbered("new_", 100);
  RecordAll(channel, recorded);

  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(outbox)) bytes += entry.file_size();
  // The limit, and the drop event recorded after the trim.
  EXPECT_LE(bytes, options.outboxMaxBytes + 200);
  const std::vector<std::string> kept = OutboxEventNames(outbox);
  // Guards the iterator arithmetic on the next line, which needs at least five elements.
  ASSERT_GE(kept.size(), 5u);
  EXPECT_THAT(std::vector(kept.begin(), kept.begin() + 5), Each(Eq("old_1"))) << "the batch under way stays";
  std::vector<std::string> keptRecorded;
  for (const std::string& name : kept)
    if (name.starts_with("new_")) keptRecorded.push_back(name);
  ASSERT_FALSE(keptRecorded.empty());
  // The recorded events that survive must be an unbroken tail: if twenty are left, they are new_80
  // to new_99. A gap or an older survivor fails.
  EXPECT_THAT(keptRecorded, ElementsAreArray(recorded.end() - keptRecorded.size(), recorded.end()));
  // Five is the batch under way alone; the other 39 old segments have to go before the newest
  // events do.
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const std::string& name) { return name.starts_with("old_"); }),
            5);

  // Whatever went into the outbox is either still there or counted.
  const std::vector<Json> logged = FileLines(channel.LogFile());
  // Several trims may each record a drop event, so their counts are added up.
  std::size_t counted = 0;
  for (const Json& line : logged)
    if (line.value("event", "") == "analytics_events_dropped") counted += line["params"].value("count", 0u);
  EXPECT_GT(counted, 0u);
  // The outbox took in the 200 seeded events and every logged line, drop events included. With 102
  // lines logged and 30 events kept, for instance, the counts must add up to 200 + 102 - 30 = 272.
  EXPECT_EQ(counted, 40 * 5 + logged.size() - kept.size());
}

// An opt-out gives up the upload under way at once, so the exit after it has nothing to wait for.
TEST(AnalyticsChannelTest, DisablingAbandonsAHangingUploadAtOnceAndKeepsItsBatch) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  server.SetResponse({.kind = HttpsTestResponse::Kind::Hang});
  const AnalyticsChannel::Options options = ChannelOptions(data, server);
  std::optional<AnalyticsChannel> channel(std::in_place, options);
  channel->Record("pending", Json::object());
  ASSERT_TRUE(server.WaitForRequests(1, kPatience));
  const std::filesystem::path outbox = channel->OutboxFolder();
  const auto start = std::chrono::steady_clock::now();
  // The time measured covers this call and the destructor together. If disabling left the upload
  // running, the exit would wait out the settle timeout, as the test with the hanging upload
  // shows.
  channel->SetEnabled(false);
  channel.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, options.settleTimeout);
  EXPECT_THAT(OutboxEventNames(outbox), ElementsAre("pending"));
}

TEST(AnalyticsChannelTest, WhileDisabledNothingIsWrittenOrSentAndTheOutboxWaits) {
  Testing::TempFolder data("analytics-channel");
  HttpsTestServer server;
  {
    // This earlier run can't deliver, so it leaves "kept" in the outbox and gives the disabled
    // channel something it could send.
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
  // That nothing is sent can only be shown by letting time pass; the wait is expected to run out.
  EXPECT_FALSE(server.WaitForRequests(1, 200ms));

  // Enabling the channel releases the waiting outbox, oldest event first. "unseen" must not turn
  // up now: it was discarded when recorded, not held back.
  channel.SetEnabled(true);
  channel.Record("seen", Json::object());
  ASSERT_TRUE(server.WaitForRequests(2, kPatience));
  EXPECT_THAT(AllEventNames(server.Requests()), ElementsAre("kept", "seen"));
  std::ifstream file(channel.LogFile());
  std::vector<std::string> logged;
  for (std::string line; std::getline(file, line);) logged.push_back(Json::parse(line)["event"]);
  // "kept" comes from the earlier run, which wrote to the same file.
  EXPECT_THAT(logged, ElementsAre("kept", "seen"));
}

TEST(AnalyticsChannelTest, AFileThatCannotBeWrittenIsReportedOnceAndRecordGoesOn) {
  Testing::TempFolder data("analytics-channel");
  // A regular file stands where the data folder should be, so no folder can be created beneath it.
  const std::filesystem::path notAFolder = data.Path() / "file";
  std::ofstream(notAFolder) << "x";
  LogCapture capture;
  AnalyticsChannel channel({.name = "engine", .dataFolder = notAFolder});
  for (int i = 0; i < 3; ++i) channel.Record("lost", Json::object());
  // Three failed writes give one error, so a full or read-only disk doesn't flood the log. The
  // message has to name the channel.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "engine"));
}

TEST(AnalyticsChannelTest, AnEndpointThatIsNotHttpsIsRefusedWithoutQuotingIt) {
  Testing::TempFolder data("analytics-channel");
  LogCapture capture;
  AnalyticsChannel channel({.name = "engine", .dataFolder = data.Path(), .endpoint = "http://collector.test/x"});
  channel.Record("local", Json::object());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "not an https:// address"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "collector.test"));
  // With the endpoint refused, events aren't stored for upload at all, while the local event file
  // is still written.
  EXPECT_FALSE(std::filesystem::exists(channel.OutboxFolder()));
  EXPECT_TRUE(std::filesystem::exists(channel.LogFile()));
}

// As the game log: a line that would take the file past 1 MiB starts a new one, and the full
// files move to engine.1.jsonl, engine.2.jsonl and engine.3.jsonl, the oldest going.
TEST(AnalyticsChannelTest, TheEventFileRotatesAt1MiBKeepingThreeFullOnes) {
  Testing::TempFolder data("analytics-channel");
  AnalyticsChannel channel({.name = "engine", .dataFolder = data.Path()});
  // Ten lines with this filler take a little over 1000 KiB and an eleventh would pass 1024 KiB.
  // Sixty events therefore fill six files, and the first twenty events go with the two oldest.
  const std::string filler(100 * 1024, 'x');
  const std::vector<std::string> names = Numbered("big_", 60);
  for (const std::string& name : names) channel.Record(name, {{"filler", filler}});

  const std::filesystem::path folder = data.Path() / "analytics";
  std::vector<std::string> kept;  // oldest first
  // The highest number is the oldest file, so reading in this order puts the names in the order
  // they were recorded.
  for (const char* name : {"engine.3.jsonl", "engine.2.jsonl", "engine.1.jsonl", "engine.jsonl"}) {
    const std::filesystem::path file = folder / name;
    ASSERT_TRUE(std::filesystem::exists(file)) << name;
    EXPECT_LE(std::filesystem::file_size(file), 1024u * 1024u) << name;
    // Owner read and write only; the rotated files have to keep this as well as the current one.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << name;
    for (const std::string& event : Names(FileLines(file))) kept.push_back(event);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "engine.4.jsonl"));
  // Ten lines of 100 KiB fill a file, so the four files hold the newest forty, in order.
  EXPECT_THAT(kept, ElementsAreArray(names.end() - 40, names.end()));
}

// A crash mid-write cuts the file's last line; the next event starts a line of its own, so that
// a reader skips the cut line alone.
TEST(AnalyticsChannelTest, AnEventAfterACutLineStartsALineOfItsOwn) {
  Testing::TempFolder data("analytics-channel");
  std::filesystem::create_directories(data.Path() / "analytics");
  // A whole line followed by one that breaks off without a newline, as the file would look after
  // such a crash.
  std::ofstream(data.Path() / "analytics" / "engine.jsonl")
      << R"({"time":"2026-12-26T04:40:00.123Z","event":"before","params":{}})"
      << "\n"
      << R"({"time":"2026-12-26T04:4)";
  LogCapture capture;
  AnalyticsChannel channel({.name = "engine", .dataFolder = data.Path()});
  channel.Record("after", Json::object());

  std::istringstream text(ReadFile(channel.LogFile()).value());
  std::vector<std::string> events;
  int cut = 0;
  for (std::string line; std::getline(text, line);) {
    // Parsing without exceptions lets the test count the cut line and read on, where FileLines
    // would throw.
    const Json event = Json::parse(line, nullptr, false);
    if (event.is_discarded())
      ++cut;
    else
      events.push_back(event.value("event", "?"));
  }
  // Had the new event been appended straight to the cut line, the two would form one unreadable
  // line and "after" would be missing.
  EXPECT_THAT(events, ElementsAre("before", "after"));
  EXPECT_EQ(cut, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, channel.LogFile().string()));
}

}  // namespace
}  // namespace Engine
