/*
 * Checks what the two analytics back-ends hand to their services by reading the files those
 * services write. An event enters through a static Record method of AnalyticsManager, each
 * back-end turns it into its service's own name and parameters, and the service adds one JSON line
 * to its file in a temporary data folder. The back-ends start on the first frame and events
 * recorded before it wait until then, so a test that wants its lines at once steps the world
 * first. The last two tests switch services off, by opt-out and by the saved setting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/engine_analytics.h"
#include "engine/analytics/publisher_analytics.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/serialization_context.h"
#include "engine/core/world.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"
#include "game/Analytics/AnalyticsConsent.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Analytics/Backends/EngineAnalyticsImplementation.h"
#include "game/Analytics/Backends/MorvaneAnalyticsImplementation.h"
#include "tests/support/temp_folder.h"

namespace Tarnwick::Analytics::Testing {
namespace {

using Engine::Json;
using EventType = AnalyticsManager::EventType;
using AdType = AnalyticsManager::AdType;

/// Both back-ends on the manager's entity, the services writing under a fresh data folder. The
/// files are what the services received: one line an event, "event" and "params".
struct BackendsTest : ::testing::Test {
  Engine::Testing::TempFolder folder{"analytics-backends"};
  std::optional<Engine::World> world;

  void SetUp() override {
    // Set before the world is made, so that what the services write lands in the test's own
    // folder. The manager is added after both back-ends, since it collects them at that moment.
    Engine::Application::SetDataRoot(folder.Path());
    world.emplace();
    Engine::Entity& entity = world->CreateEntity("Analytics");
    entity.AddComponent<EngineAnalyticsImplementation>();
    entity.AddComponent<MorvaneAnalyticsImplementation>();
    entity.AddComponent<AnalyticsManager>();
  }
  void TearDown() override {
    // The world ends while the data root still points at its folder; the root is static and is
    // then cleared so that the next test does not inherit it.
    world.reset();
    Engine::Application::SetDataRoot({});
  }

  /// {"event", "params"} of each line; the time of each is checked to be a UTC time stamp.
  std::vector<Json> Lines(const char* service) const {
    std::vector<Json> lines;
    // A service that has sent nothing may have no file yet. Opening then fails, the loop does not
    // run, and the result is the empty list the tests compare with.
    std::ifstream in(folder.Path() / "data" / "analytics" / (std::string(service) + ".jsonl"));
    for (std::string line; std::getline(in, line);) {
      Json parsed = Json::parse(line);
      EXPECT_TRUE(parsed["time"].is_string() && parsed["time"].get<std::string>().ends_with("Z")) << line;
      // The time differs from run to run, so it is only checked for its closing Z and then left
      // out of what is compared.
      lines.push_back({{"event", parsed["event"]}, {"params", parsed["params"]}});
    }
    return lines;
  }
  static Json Line(const char* event, Json params = Json::object()) { return {{"event", event}, {"params", params}}; }
  void Frame() { world->Step(1.0 / 60); }
};

TEST_F(BackendsTest, EventsRecordedBeforeTheFirstFrameReachBothServicesWhenTheBackEndsStart) {
  AnalyticsManager::RecordEvent(EventType::GameStart, std::nullopt);
  AnalyticsManager::RecordEvent(EventType::LevelStart, "0");
  // Nothing is written yet because the back-ends are not started; the frame below starts them and
  // the queued events follow in the order recorded.
  EXPECT_TRUE(Lines("engine").empty());
  EXPECT_TRUE(Lines("publisher").empty());
  Frame();
  EXPECT_EQ(Lines("engine"), (std::vector<Json>{Line("game_start"), Line("level_start", {{"level_name", "0"}})}));
  EXPECT_EQ(Lines("publisher"), (std::vector<Json>{Line("game_start"), Line("game_started", {{"level_number", "0"}})}));
}

TEST_F(BackendsTest, EveryEventTypeIsMappedOntoEachService) {
  Frame();
  struct Row {
    void (*record)();
    std::optional<Json> engine, publisher;  // none: that service is sent nothing
  };
  const Json ad{{"rewarded", true}, {"network", 44}, {"placement_id", "end_of_level"}};
  // The services differ in more than names. The publisher gets no advertising parameters and no
  // custom value, but keeps ad_closed apart from ad_complete, which the engine's back-end merges.
  // Level numbers go out as text and tutorial steps as integers, 0 when there is no value. A level
  // event recorded as an ad is sent to neither.
  const Row rows[] = {
      {[] { AnalyticsManager::RecordEvent(EventType::GameStart, std::nullopt); }, Line("game_start"),
       Line("game_start")},
      {[] { AnalyticsManager::RecordEvent(EventType::GameOver, "4"); }, Line("game_over"),
       Line("game_finished", {{"level_complete", false}, {"score", 0}, {"level_number", "4"}})},
      {[] { AnalyticsManager::RecordEvent(EventType::LevelStart, "4"); }, Line("level_start", {{"level_name", "4"}}),
       Line("game_started", {{"level_number", "4"}})},
      {[] { AnalyticsManager::RecordEvent(EventType::LevelComplete, "4"); },
       Line("level_complete", {{"level_name", "4"}}),
       Line("game_finished", {{"level_complete", true}, {"score", 0}, {"level_number", "4"}})},
      {[] { AnalyticsManager::RecordEvent(EventType::TutorialStart, std::nullopt); }, Line("tutorial_start"),
       Line("tutorial_start")},
      {[] { AnalyticsManager::RecordEvent(EventType::TutorialStep, "3"); }, Line("tutorial_step", {{"step_index", 3}}),
       Line("tutorial_step", {{"step", 3}})},
      {[] { AnalyticsManager::RecordEvent(EventType::TutorialStep, std::nullopt); },
       Line("tutorial_step", {{"step_index", 0}}), Line("tutorial_step", {{"step", 0}})},
      {[] { AnalyticsManager::RecordEvent(EventType::TutorialComplete, std::nullopt); }, Line("tutorial_complete"),
       Line("tutorial_complete")},
      {[] { AnalyticsManager::RecordCustomEvent("shop_open", "7"); }, Line("shop_open", {{"param", "7"}}),
       Line("shop_open")},
      // An advertising type recorded as a plain event is a custom event of its name.
      {[] { AnalyticsManager::RecordEvent(EventType::AdStart, "9"); }, Line("ad_start", {{"param", "9"}}),
       Line("ad_start")},
      {[] { AnalyticsManager::RecordAdEvent(EventType::AdStart, AdType::Rewarded, true, 44, "end_of_level"); },
       Line("ad_start", ad), Line("ad_start")},
      {[] { AnalyticsManager::RecordAdEvent(EventType::AdClosed, AdType::Rewarded, true, 44, "end_of_level"); },
       Line("ad_complete", ad), Line("ad_closed")},
      {[] { AnalyticsManager::RecordAdEvent(EventType::RewardComplete, AdType::Rewarded, true, 44, "end_of_level"); },
       Line("ad_complete", ad), Line("ad_complete")},
      {[] { AnalyticsManager::RecordAdEvent(EventType::LevelStart, AdType::Banner, false, 0, "p"); }, std::nullopt,
       std::nullopt},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    // The files grow from row to row, so each row compares counts: one line more, or none where
    // the row expects nothing. The ASSERTs also stop the test before back() could be called on an
    // empty list.
    const size_t engineBefore = Lines("engine").size(), publisherBefore = Lines("publisher").size();
    rows[i].record();
    const std::vector<Json> engine = Lines("engine"), publisher = Lines("publisher");
    ASSERT_EQ(engine.size(), engineBefore + (rows[i].engine ? 1 : 0));
    ASSERT_EQ(publisher.size(), publisherBefore + (rows[i].publisher ? 1 : 0));
    if (rows[i].engine) {
      EXPECT_EQ(engine.back(), *rows[i].engine);
    }
    if (rows[i].publisher) {
      EXPECT_EQ(publisher.back(), *rows[i].publisher);
    }
  }
}

TEST_F(BackendsTest, ATutorialStepThatIsNotADecimalIntegerIsLoggedAndSentAsStepZero) {
  Frame();
  // A word, a fraction, a leading blank and an empty text: none is cut down to the digits it
  // holds, so "3.5" and " 3" are sent as 0, not 3.
  for (const char* bad : {"three", "3.5", " 3", ""}) {
    SCOPED_TRACE(bad);
    Engine::LogCapture capture;
    AnalyticsManager::RecordEvent(EventType::TutorialStep, bad);
    // Each back-end reads the value itself, so one event gives two errors, and each names the
    // entity and its own back-end.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2u) << "one for each back-end";
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "\"" + std::string(bad) + "\" is not a decimal integer"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "'Analytics': EngineAnalyticsImplementation"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "'Analytics': MorvaneAnalyticsImplementation"));
    EXPECT_EQ(Lines("engine").back(), Line("tutorial_step", {{"step_index", 0}}));
    EXPECT_EQ(Lines("publisher").back(), Line("tutorial_step", {{"step", 0}}));
  }
}

// The publisher's kit keeps to its own consent; here it has it, so what differs is the engine
// back-end's opt-out test alone.
TEST_F(BackendsTest, AfterTheEngineOptOutOnlyThePublisherBackEndSends) {
  Frame();
  // Set after the back-ends have started, so the opt-out has to be tested at each event, not once
  // at the start.
  Engine::EngineAnalytics::Current().SetOptOut(true);
  Engine::PublisherAnalytics::Current().SetConsent(true);
  ASSERT_TRUE(Engine::EngineAnalytics::Current().OptOut());
  AnalyticsManager::RecordEvent(EventType::LevelStart, "1");
  AnalyticsManager::RecordAdEvent(EventType::AdStart, AdType::Rewarded, true, 1, "p");
  EXPECT_TRUE(Lines("engine").empty());
  EXPECT_EQ(Lines("publisher"), (std::vector<Json>{Line("game_started", {{"level_number", "1"}}), Line("ad_start")}));

  Engine::EngineAnalytics::Current().SetOptOut(false);
  AnalyticsManager::RecordEvent(EventType::LevelComplete, "1");
  // Events met by the opt-out are dropped, not held: level_start "1" does not turn up once sending
  // is allowed again.
  EXPECT_EQ(Lines("engine"), (std::vector<Json>{Line("level_complete", {{"level_name", "1"}})}));
}

// The player's setting in the enciphered store turns both services off before anything is sent,
// and a change is saved at once.
TEST_F(BackendsTest, TheSavedAnalyticsSettingHoldsBothServicesAndAChangeIsSaved) {
  Engine::ResetDevicePreferencesForTests();
  // The enciphered store is initialised once per process; later calls keep the first key.
  ASSERT_TRUE(Engine::SecurePreferences().Init("analytics-test-password", "Stillrun-analytics-test").has_value());
  // Stored before the component exists and before the first frame, so the setting is in force by
  // the time the queued game_start would go out.
  ASSERT_TRUE(Engine::SecurePreferences().SetInt(AnalyticsConsent::ANALYTICS_KEY, 0).has_value());
  Engine::Entity& entity = world->CreateEntity("Settings");
  auto& consent = entity.AddComponent<AnalyticsConsent>();
  AnalyticsManager::RecordEvent(EventType::GameStart, std::nullopt);
  Frame();
  EXPECT_TRUE(Lines("engine").empty());
  EXPECT_TRUE(Lines("publisher").empty());

  consent.SetConsent(true);
  // The fallback -1 tells a value that was never saved from a saved 0 or 1.
  EXPECT_EQ(Engine::SecurePreferences().GetInt(AnalyticsConsent::ANALYTICS_KEY, -1), 1);
  AnalyticsManager::RecordEvent(EventType::LevelStart, "0");
  // Only level_start arrives; the game_start recorded while the setting was off was dropped and
  // does not follow.
  EXPECT_EQ(Lines("engine"), (std::vector<Json>{Line("level_start", {{"level_name", "0"}})}));
  EXPECT_EQ(Lines("publisher"), (std::vector<Json>{Line("game_started", {{"level_number", "0"}})}));
  Engine::ResetDevicePreferencesForTests();
}

}  // namespace
}  // namespace Tarnwick::Analytics::Testing
