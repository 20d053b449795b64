// The whole game headless from the boot scene, on a fresh data folder: the bot completes level 1,
// the game's events reach both analytics files in order, the progress is in the enciphered store,
// and a second run on the same folder goes on from the level reached; on a full disk a third run
// reports what the store holds and the saves that failed. A player who holds from the start is
// caught; the game-over screen's retry opens the level again. A won level's screen names the level
// won.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/stillrun/game_run.h"
#include "apps/stillrun/screen_presser.h"
#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/asset_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "tests/support/scoped_write_faults.h"
#include "tests/support/shipped_scenes_context.h"

namespace {

using Json = nlohmann::json;

Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false);
}

/// The "event" of each line of an analytics file, in order.
std::vector<std::string> Events(const std::filesystem::path& file) {
  std::vector<std::string> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) events.push_back(Json::parse(line, nullptr, false).value("event", "?"));
  return events;
}

/// Whether `wanted` appear in `events` in this order (others may come between).
bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted) {
  auto at = events.begin();
  for (const std::string& name : wanted) {
    at = std::find(at, events.end(), name);
    if (at == events.end()) return false;
    ++at;
  }
  return true;
}

/// The shipped level data; each run opens a world of its own (Reopen) over the one data folder.
class WholeGame : public Engine::Testing::ShippedScenesContext {
 protected:
  /// Two minutes of game time: the longest wait for a screen.
  static constexpr int kScreenFrames = 60 * 120;

  WholeGame() {
    Engine::ResetDevicePreferencesForTests();
    // Each run starts from the same seed, as a run of the program does, whatever ran before.
    Engine::Random::InitState(0);
  }
  ~WholeGame() override {
    CloseWorld();
    Engine::ResetDevicePreferencesForTests();
  }
  std::filesystem::path Data(const std::string& path) const { return Engine::Application::DataFolder() / path; }
  /// `done`, the presser pressing the screens' buttons as a player would on each frame before it.
  std::function<bool()> Pressing(ScreenPresser& presser, std::function<bool()> done) {
    return [this, &presser, done = std::move(done)] {
      if (done()) return true;
      presser.Step(world(), world().Time().time);
      return false;
    };
  }
};

TEST_F(WholeGame, TheBotCompletesLevel1AndTheNextRunGoesOnFromTheLevelReached) {
  const auto firstReport = Folder() / "first.json";
  Reopen();
  ASSERT_EQ(RunWholeGame(world(), {.bootScene = "boot", .levels = 1, .report = firstReport.string()}), 0);
  CloseWorld();
  const Json first = ReadJson(firstReport);
  ASSERT_EQ(first["levels"].size(), 1u) << first.dump();
  EXPECT_EQ(first["levels"][0]["level"], 1);
  EXPECT_EQ(first["levels"][0]["outcome"], "complete");
  EXPECT_GT(first["levels"][0]["time"].get<double>(), 10);
  EXPECT_EQ(first["unlocked"], 2);
  EXPECT_EQ(first["failed_saves"], 0);
  EXPECT_TRUE(InOrder(Events(Data("analytics/engine.jsonl")), {"game_start", "level_start", "level_complete"}));
  EXPECT_TRUE(InOrder(Events(Data("analytics/publisher.jsonl")), {"game_start", "game_started", "game_finished"}));
  ASSERT_TRUE(Engine::SecurePreferences().IsInitialized());
  EXPECT_EQ(Engine::SecurePreferences().GetInt("current_level", -1), 1);

  const auto secondReport = Folder() / "second.json";
  Reopen();
  ASSERT_EQ(RunWholeGame(world(), {.bootScene = "boot", .levels = 1, .report = secondReport.string()}), 0);
  CloseWorld();
  const Json second = ReadJson(secondReport);
  ASSERT_EQ(second["levels"].size(), 1u) << second.dump();
  EXPECT_EQ(second["levels"][0]["level"], 2) << "the list holds one level: level 2 plays one of the listed ones";
  // Without a store page in the config, each level manager's store review reports that it has
  // none; nothing else goes wrong.
  for (const Engine::LogEntry& entry : log_.Entries())
    if (entry.level == Engine::LogLevel::Error) {
      EXPECT_NE(entry.message.find("PlayStoreNotFound"), std::string::npos) << entry.message;
    }

  // The disk is full: level 3 is won but its progress cannot be saved.
  const auto thirdReport = Folder() / "third.json";
  {
    const Engine::Testing::ScopedWriteFaults fullDisk(Engine::DevicePreferences().File(),
                                                      {.failAt = Engine::WriteFaults::Step::Create, .error = ENOSPC});
    Reopen();
    EXPECT_EQ(RunWholeGame(world(), {.bootScene = "boot", .levels = 1, .report = thirdReport.string()}), 1)
        << "progress played and not kept is no success";
    CloseWorld();
  }
  const Json third = ReadJson(thirdReport);
  ASSERT_EQ(third["levels"].size(), 1u) << third.dump();
  EXPECT_EQ(third["levels"][0]["outcome"], "complete");
  EXPECT_EQ(third["unlocked"], 3) << "what the store holds, not the 4 the game reached in memory";
  EXPECT_GE(third["failed_saves"].get<int>(), 1);
  EXPECT_EQ(Engine::SecurePreferences().GetInt("current_level", -1), 2);
}

TEST_F(WholeGame, HoldingFromTheStartEndsOnTheGameOverScreenAndRetryOpensTheLevelAgain) {
  Reopen();
  auto& input =
      world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  ASSERT_TRUE(world().Scenes().LoadScene("boot").has_value());
  ScreenPresser presser(input);
  const auto stepUntil = [&](const std::function<bool()>& done, bool pressScreens) {
    return StepUntil(pressScreens ? Pressing(presser, done) : done, kScreenFrames);
  };
  const auto loaded = [&](const char* scene) { return world().Scenes().GetSceneByName(scene) != nullptr; };
  ASSERT_GE(stepUntil([&] { return loaded("ui_level_start"); }, false), 0);
  ASSERT_GE(stepUntil([&] { return !loaded("ui_level_start"); }, true), 0) << "the start button starts the level";
  input.Press();  // hold Run from the start: the first giant sees the player move
  ASSERT_GE(stepUntil([&] { return loaded("ui_game_over"); }, false), 0);
  input.Release();
  EXPECT_FALSE(loaded("ui_level_complete"));
  const auto levelLoads = [&] {
    const std::vector<Engine::LogEntry> entries = log_.Entries();
    return std::count_if(entries.begin(), entries.end(), [](const Engine::LogEntry& entry) {
      return entry.message == "Scene loaded: level_01 (additive)";
    });
  };
  ASSERT_EQ(levelLoads(), 1);
  ASSERT_GE(stepUntil([&] { return levelLoads() == 2 && loaded("ui_level_start"); }, true), 0)
      << "retry opens the game again with the same level and its start screen";
  EXPECT_FALSE(loaded("ui_game_over"));
  EXPECT_EQ(Engine::SecurePreferences().GetInt("current_level", 0), 0) << "a lost level unlocks nothing";
}

TEST_F(WholeGame, TheLevelCompleteScreenNamesTheLevelWonNotTheOneItUnlocked) {
  Reopen();
  auto& input =
      world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  ASSERT_TRUE(world().Scenes().LoadScene("boot").has_value());
  ScreenPresser presser(input);
  const auto loaded = [&](const char* scene) { return world().Scenes().GetSceneByName(scene) != nullptr; };
  ASSERT_GE(StepUntil([&] { return loaded("ui_level_start"); }, kScreenFrames), 0);
  ASSERT_GE(StepUntil(Pressing(presser, [&] { return !loaded("ui_level_start"); }), kScreenFrames), 0)
      << "the start button starts";
  // What the finish line raises when the player crosses it.
  world().Assets().Load<Tarnwick::SharedData::GameEvents::GameEvent>("data/level/level_completed.asset.json")->Raise();
  ASSERT_GE(StepUntil([&] { return loaded("ui_level_complete"); }, kScreenFrames), 0);
  Step(5);
  Engine::Scene* screen = world().Scenes().GetSceneByName("ui_level_complete");
  Engine::Transform* level = screen->GetRootEntities().front()->GetTransform().Find("Panel/Level Number");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetEntity().GetComponent<Engine::Text>()->GetText(), "Level 1");
  EXPECT_EQ(Engine::SecurePreferences().GetInt("current_level", 0), 1) << "the win unlocks level 2";
}

}  // namespace
