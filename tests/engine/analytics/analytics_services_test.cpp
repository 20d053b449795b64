/*
 * Calls the two analytics services of a World and checks what comes out: a line in the service's
 * own file under the data root and, when the config names an endpoint, an event in an upload to a
 * test server. The fixture writes game.json and sets the data root before it builds the world,
 * because the services take their settings and paths from there; a derived fixture overrides
 * Config to change the settings. Further tests cover the opt-out and consent switches and the
 * parsing of the outbox limit. The opt-out for the whole run outlives any world, so it runs in a
 * child process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/analytics/analytics_channel.h"
#include "engine/analytics/analytics_config.h"
#include "engine/analytics/engine_analytics.h"
#include "engine/analytics/publisher_analytics.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "tests/support/https_test_server.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// A world over assets whose only file is the config, with the data folder in a temporary folder
// and no analytics setting taken from the environment.
class AnalyticsServicesTest : public testing::Test {
 protected:
  // The config file and the data root have to be in place before the world is built. Config is
  // virtual and is called here rather than in a constructor, so a derived fixture's override runs
  // with that fixture's members already built.
  void SetUp() override {
    std::filesystem::create_directories(folder_.Path() / "assets" / "config");
    std::ofstream(folder_.Path() / "assets" / "config" / "game.json") << Config().dump();
    Application::SetDataRoot(folder_.Path() / "root");
    world_.emplace(WorldOptions{.assetsRoot = folder_.Path() / "assets"});
  }
  void TearDown() override {
    // The world goes first, so that its services finish while the data root still points to the
    // temporary folder. Members of a derived fixture, such as a test server, are still alive at
    // this point.
    world_.reset();
    Application::SetDataRoot({});
  }
  // An empty object sets no endpoint, so by default the tests deal with files alone.
  virtual Json Config() const { return Json::object(); }

  // Every line of the file, parsed; the raw text of each is checked for the keys' order and for
  // an id that is a random (version 4) UUID.
  static std::vector<Json> Lines(const std::filesystem::path& file) {
    static const std::regex kStart(
        R"(\{"id":"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}","time":"[^"]*","event":.*)");
    std::vector<Json> lines;
    // A file that doesn't exist gives an empty list without a failure here, so callers have to
    // check the number of lines or the names.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      EXPECT_TRUE(std::regex_match(line, kStart)) << line;
      lines.push_back(Json::parse(line));
    }
    return lines;
  }

  static std::vector<std::string> Events(const std::filesystem::path& file) {
    std::vector<std::string> events;
    for (const Json& line : Lines(file)) events.push_back(line["event"]);
    return events;
  }

  EngineAnalytics& EngineService() { return world_->GetService<EngineAnalytics>(); }
  PublisherAnalytics& PublisherService() { return world_->GetService<PublisherAnalytics>(); }

  // Members are destroyed in reverse order, so the two variables and the folder, declared ahead of
  // world_, outlast it.
  Testing::ScopedEnvironment endpoint_{"STILLRUN_ANALYTICS_ENDPOINT", std::nullopt};
  Testing::ScopedEnvironment caFile_{"STILLRUN_ANALYTICS_CA_FILE", std::nullopt};
  Testing::TempFolder folder_{"analytics-services"};
  // An optional, because the world can't be built until SetUp has written the config, and has to
  // be destroyed in TearDown before the data root is reset.
  std::optional<World> world_;
};

// One call on either service and the line it must write. The call receives both services, so a
// single table can cover the two.
struct CallCase {
  std::string name;
  std::function<void(EngineAnalytics&, PublisherAnalytics&)> call;
  std::string file;  // "engine" or "publisher"
  std::string event;
  Json params;
  friend void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AnalyticsServiceLineTest : public AnalyticsServicesTest, public testing::WithParamInterface<CallCase> {};

TEST_P(AnalyticsServiceLineTest, EachCallWritesOneLineWithItsParams) {
  const CallCase& c = GetParam();
  c.call(EngineService(), PublisherService());
  // The path is put together by hand, to pin where the files lie under the data root, and compared
  // with the channel's own answer further down.
  const std::filesystem::path file = folder_.Path() / "root" / "data" / "analytics" / (c.file + ".jsonl");
  const std::vector<Json> lines = Lines(file);
  // Fatal, since the checks below read lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], c.event);
  // The whole object is compared, so a parameter too many fails as well as a missing or changed
  // one.
  EXPECT_EQ(lines[0]["params"], c.params) << lines[0].dump();
  EXPECT_TRUE(
      std::regex_match(lines[0]["time"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
  // Each service must write through a channel of its own, whose file carries the service's name.
  EXPECT_EQ(file, c.file == "engine" ? EngineService().Channel().LogFile() : PublisherService().Channel().LogFile());
  const std::string other = c.file == "engine" ? "publisher" : "engine";
  // Both services were fetched to make the call, so this also shows that creating a service
  // doesn't create its file.
  EXPECT_FALSE(std::filesystem::exists(file.parent_path() / (other + ".jsonl")));
}

using E = EngineAnalytics;
using P = PublisherAnalytics;

// A braced list of pairs that start with a string becomes a Json object. Calls without parameters
// still have to write an empty object, and so does the last case, whose array can't serve as
// params.
INSTANTIATE_TEST_SUITE_P(
    Calls, AnalyticsServiceLineTest,
    testing::Values(
        CallCase{"GameStart", [](E& e, P&) { e.GameStart(); }, "engine", "game_start", Json::object()},
        CallCase{"GameOver", [](E& e, P&) { e.GameOver(); }, "engine", "game_over", Json::object()},
        CallCase{"LevelStart", [](E& e, P&) { e.LevelStart("4"); }, "engine", "level_start", {{"level_name", "4"}}},
        CallCase{
            "LevelComplete", [](E& e, P&) { e.LevelComplete("4"); }, "engine", "level_complete", {{"level_name", "4"}}},
        CallCase{"TutorialStart", [](E& e, P&) { e.TutorialStart(); }, "engine", "tutorial_start", Json::object()},
        CallCase{"TutorialStep", [](E& e, P&) { e.TutorialStep(3); }, "engine", "tutorial_step", {{"step_index", 3}}},
        CallCase{"TutorialComplete", [](E& e, P&) { e.TutorialComplete(); }, "engine", "tutorial_complete",
                 Json::object()},
        CallCase{"AdStart",
                 [](E& e, P&) { e.AdStart(true, 44, "reward_1"); },
                 "engine",
                 "ad_start",
                 {{"rewarded", true}, {"network", 44}, {"placement_id", "reward_1"}}},
        CallCase{"AdComplete",
                 [](E& e, P&) { e.AdComplete(false, 0, ""); },
                 "engine",
                 "ad_complete",
                 {{"rewarded", false}, {"network", 0}, {"placement_id", ""}}},
        CallCase{"CustomEvent",
                 [](E& e, P&) {
                   // The value is given as text and must stay text: "7" may not turn into the
                   // number 7.
                   e.CustomEvent("x", {{"param", "7"}});
                 },
                 "engine",
                 "x",
                 {{"param", "7"}}},
        CallCase{"CustomEventWithoutParameters", [](E& e, P&) { e.CustomEvent("y", {}); }, "engine", "y",
                 Json::object()},
        CallCase{
            "GameStarted", [](E&, P& p) { p.GameStarted("4"); }, "publisher", "game_started", {{"level_number", "4"}}},
        CallCase{"GameFinished",
                 [](E&, P& p) { p.GameFinished(false, 0, "4"); },
                 "publisher",
                 "game_finished",
                 {{"level_complete", false}, {"score", 0}, {"level_number", "4"}}},
        CallCase{"GameFinishedWithProperties",
                 [](E&, P& p) {
                   // The caller's own "score" clashes with the fixed parameter and loses: the line
                   // keeps 12, while "time", which clashes with nothing, is added.
                   p.GameFinished(true, 12, "2", {{"time", 31.5}, {"score", "not this one"}});
                 },
                 "publisher",
                 "game_finished",
                 {{"level_complete", true}, {"score", 12}, {"level_number", "2"}, {"time", 31.5}}},
        CallCase{"TrackCustomEvent",
                 [](E&, P& p) {
                   // The engine service has an event of the same name. This one must go to the
                   // publisher's file, with the parameters as given.
                   p.TrackCustomEvent("tutorial_step", {{"step", 2}});
                 },
                 "publisher",
                 "tutorial_step",
                 {{"step", 2}}},
        CallCase{"TrackCustomEventWithoutProperties", [](E&, P& p) { p.TrackCustomEvent("game_start"); }, "publisher",
                 "game_start", Json::object()},
        CallCase{"TrackCustomEventWithPropertiesThatAreNotAnObject",
                 [](E&, P& p) { p.TrackCustomEvent("odd", Json::array({1})); }, "publisher", "odd", Json::object()}),
    [](const auto& info) { return info.param.name; });

TEST_F(AnalyticsServicesTest, OptingOutStopsTheEngineFileAndWithdrawingConsentThePublisherFile) {
  // The two switches run in opposite senses: not opted out and consent given both mean that events
  // are recorded, and that is the default.
  EXPECT_FALSE(EngineService().OptOut());
  EXPECT_TRUE(PublisherService().Consent());
  EngineService().GameStart();
  PublisherService().GameStarted("0");
  EngineService().SetOptOut(true);
  PublisherService().SetConsent(false);
  EXPECT_TRUE(EngineService().OptOut());
  EXPECT_FALSE(PublisherService().Consent());
  // These two calls fall into the gap. Their events must be discarded, not held back and written
  // once recording is allowed again.
  EngineService().LevelStart("0");
  PublisherService().GameStarted("1");
  EngineService().SetOptOut(false);
  PublisherService().SetConsent(true);
  EngineService().GameOver();
  PublisherService().GameFinished(false, 0, "1");
  EXPECT_THAT(Events(EngineService().Channel().LogFile()), ElementsAre("game_start", "game_over"));
  EXPECT_THAT(Events(PublisherService().Channel().LogFile()), ElementsAre("game_started", "game_finished"));
}

// The endpoint's configuration is read by the services themselves, so a test server given as the
// config's endpoint and CA sees their events.
class UploadingServicesTest : public AnalyticsServicesTest {
 protected:
  // The override runs in SetUp, after server_ has been built, so the address and the CA file are
  // known by then.
  Json Config() const override {
    return {{"analytics_endpoint", server_.Url("/collect")}, {"analytics_ca_file", server_.CaFile().string()}};
  }
  // Both services post to the same endpoint, so the "service" field of the body tells their
  // requests apart. The events keep their order of arrival.
  static std::vector<std::string> Uploaded(const std::vector<Testing::HttpsTestRequest>& requests,
                                           std::string_view service) {
    std::vector<std::string> events;
    for (const auto& request : requests) {
      const Json body = Json::parse(request.body);
      if (body["service"] != service) continue;
      for (const Json& event : body["events"]) events.push_back(event["event"]);
    }
    return events;
  }
  Testing::HttpsTestServer server_;
};

// Recording is switched on again before the test waits, so an event wrongly kept from the gap
// would get its chance to be uploaded.
TEST_F(UploadingServicesTest, NothingRecordedWhileOptedOutIsUploaded) {
  EngineService().GameStart();
  PublisherService().GameStarted("0");
  EngineService().SetOptOut(true);
  PublisherService().SetConsent(false);
  EngineService().LevelStart("0");
  PublisherService().GameStarted("1");
  EngineService().SetOptOut(false);
  PublisherService().SetConsent(true);
  EngineService().GameOver();
  PublisherService().GameFinished(false, 0, "1");

  // Each channel uploads in order, so once its last event is in, anything recorded while opted
  // out would have been too.
  for (auto end = std::chrono::steady_clock::now() + 10s;
       std::chrono::steady_clock::now() < end &&
       Uploaded(server_.Requests(), "engine").size() + Uploaded(server_.Requests(), "publisher").size() < 4;)
    server_.WaitForRequests(server_.Requests().size() + 1, 100ms);
  // Requests of the two channels may interleave in any way. Order is promised within a channel
  // only, so each list is checked by itself.
  EXPECT_THAT(Uploaded(server_.Requests(), "engine"), ElementsAre("game_start", "game_over"));
  EXPECT_THAT(Uploaded(server_.Requests(), "publisher"), ElementsAre("game_started", "game_finished"));
}

// A text for the setting, the limit that must result from it, and whether an error has to be
// logged.
struct OutboxLimitCase {
  std::string name;
  std::optional<std::string> setting;  // analytics_outbox_max_bytes in the config; none: unset
  std::uintmax_t bytes;
  bool reported;
  friend void PrintTo(const OutboxLimitCase& c, std::ostream* out) { *out << c.name; }
};

class OutboxLimitSettingTest : public testing::TestWithParam<OutboxLimitCase> {};

TEST_P(OutboxLimitSettingTest, TheConfigSetsTheOutboxLimitOrIsReportedAndTheDefaultKept) {
  const OutboxLimitCase& c = GetParam();
  // The environment variable is cleared so that the config alone decides the limit.
  Testing::ScopedEnvironment limit("STILLRUN_ANALYTICS_OUTBOX_MAX_BYTES", std::nullopt);
  Testing::TempFolder folder("analytics-outbox-limit");
  std::filesystem::create_directories(folder.Path() / "config");
  std::ofstream(folder.Path() / "config" / "game.json")
      << (c.setting ? Json{{"analytics_outbox_max_bytes", *c.setting}} : Json::object()).dump();
  World world(WorldOptions{.assetsRoot = folder.Path()});
  // The capture starts after the world is built, so the error has to come from the call below,
  // which makes the options without opening a channel.
  LogCapture capture;
  const AnalyticsChannel::Options options = AnalyticsChannelOptions(world, "engine", true);
  EXPECT_EQ(options.outboxMaxBytes, c.bytes);
  // The message has to name both the setting and the file that holds it, and neither may appear
  // for a good or absent value.
  EXPECT_EQ(capture.Contains(LogLevel::Error, "analytics_outbox_max_bytes"), c.reported);
  EXPECT_EQ(capture.Contains(LogLevel::Error, (folder.Path() / "config" / "game.json").string()), c.reported);
}

// The default is 256 * 1024 = 262144 bytes. The whole text must be a number, so "64k" isn't read
// as 64; "-1" may not wrap round to a huge unsigned value, and the row of nines is past the 64-bit
// range. Zero is refused too, rather than taken as no room or no limit.
INSTANTIATE_TEST_SUITE_P(Settings, OutboxLimitSettingTest,
                         testing::Values(OutboxLimitCase{"Unset", std::nullopt, 256 * 1024, false},
                                         OutboxLimitCase{"Bytes", "4096", 4096, false},
                                         OutboxLimitCase{"Zero", "0", 256 * 1024, true},
                                         OutboxLimitCase{"WithAUnit", "64k", 256 * 1024, true},
                                         OutboxLimitCase{"Negative", "-1", 256 * 1024, true},
                                         OutboxLimitCase{"PastAnyNumber", "99999999999999999999999", 256 * 1024, true}),
                         [](const auto& info) { return info.param.name; });

// The run-wide opt-out cannot be taken back, so it is tried in a child process of its own.
std::string RunWideOptOutFailures() {
  // Failures are gathered as text instead of through EXPECT, because a failed EXPECT in the child
  // process would not reach the parent's result. An empty text means success.
  Testing::HttpsTestServer server;
  Testing::TempFolder folder("analytics-run-opt-out");
  std::filesystem::create_directories(folder.Path() / "assets" / "config");
  std::ofstream(folder.Path() / "assets" / "config" / "game.json")
      << Json{{"analytics_endpoint", server.Url("/collect")}, {"analytics_ca_file", server.CaFile().string()}}.dump();
  Application::SetDataRoot(folder.Path() / "root");
  const std::filesystem::path analytics = folder.Path() / "root" / "data" / "analytics";
  std::string failures;
  {
    World world(WorldOptions{.assetsRoot = folder.Path() / "assets"});
    EngineAnalytics& engine = world.GetService<EngineAnalytics>();
    engine.GameStart();
    // The first upload is awaited before the opt-out, so that a second request later on can only
    // come from after it.
    if (!server.WaitForRequests(1, 10s)) failures += "the upload before the opt-out never came; ";
    // The opt-out falls between fetching the two services, so it is tried both on an engine
    // service already in use and on a publisher service fetched afterwards.
    EngineAnalytics::OptOutForRun();
    PublisherAnalytics& publisher = world.GetService<PublisherAnalytics>();
    // Both setters ask for recording to resume. The opt-out for the run has to win over them, and
    // the getters have to say so.
    engine.SetOptOut(false);
    publisher.SetConsent(true);
    if (!engine.OptOut() || publisher.Consent()) failures += "the setting overrode the run's opt-out; ";
    engine.LevelStart("0");
    publisher.GameStarted("0");
  }
  {
    // A new world brings new services, and these must stay silent too: the opt-out belongs to the
    // process, not to a world.
    World later(WorldOptions{.assetsRoot = folder.Path() / "assets"});
    later.GetService<EngineAnalytics>().GameOver();
    later.GetService<PublisherAnalytics>().GameStarted("1");
  }
  std::ifstream engineFile(analytics / "engine.jsonl");
  std::string line;
  int lines = 0;
  while (std::getline(engineFile, line)) ++lines;
  // The one line is the GameStart from before the opt-out. LevelStart and the later world's
  // GameOver must not have added to it.
  if (lines != 1) failures += "engine.jsonl holds " + std::to_string(lines) + " lines, not 1; ";
  if (std::filesystem::exists(analytics / "publisher.jsonl")) failures += "publisher.jsonl was written; ";
  // The one request already received counts towards the two, so the wait is expected to run out.
  if (server.WaitForRequests(2, 300ms)) failures += "an event was uploaded after the opt-out; ";
  Application::SetDataRoot({});
  return failures;
}

TEST(AnalyticsRunOptOutTest, NoAnalyticsStopsBothServicesFilesAndUploadsForTheRestOfTheRun) {
  // In this style GoogleTest runs the test binary afresh for the child instead of carrying on from
  // a bare fork, which matters where other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code carries the result to the parent, and the text on stderr says which checks
  // failed.
  EXPECT_EXIT(
      {
        const std::string failures = RunWideOptOutFailures();
        std::fputs(failures.c_str(), stderr);
        std::exit(failures.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Engine
