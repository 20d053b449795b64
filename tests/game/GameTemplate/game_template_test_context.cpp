#include "game_template_test_context.h"

#include <filesystem>

#include "engine/base/application.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"

namespace Tarnwick::GameTemplate::Testing {

namespace fs = std::filesystem;

GameTemplateTestContext::GameTemplateTestContext() {
  const fs::path shipped = fs::path(STILLRUN_SOURCE_DIR) / "assets";
  const fs::path root = folder.path() / "assets";
  fs::create_directories(root / "scenes");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const fs::path& scenes : {shipped / "scenes", fs::path(STILLRUN_SOURCE_DIR) / "tests/game/GameTemplate/scenes"})
    for (const auto& entry : fs::directory_iterator(scenes))
      fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
  Engine::Application::SetDataRoot(folder.path() / "data");
  Engine::ResetDevicePreferencesForTests();
  // Initialised once per process: a later Init would keep the first key and warn.
  if (!Engine::SecurePreferences().IsInitialized()) {
    EXPECT_TRUE(Engine::SecurePreferences().Init("game-template-test", "Stillrun-game-template-test").has_value());
  }
  world = std::make_unique<Engine::World>(Engine::WorldOptions{.assetsRoot = root});
}

void GameTemplateTestContext::FreshDevice() {
  world.reset();
  ASSERT_TRUE(Engine::DevicePreferences().DeleteAll().has_value());
  world = std::make_unique<Engine::World>(Engine::WorldOptions{.assetsRoot = folder.path() / "assets"});
  log.Clear();
}

GameTemplateTestContext::~GameTemplateTestContext() {
  world.reset();
  Engine::Application::SetDataRoot({});
  Engine::ResetDevicePreferencesForTests();
}

int GameTemplateTestContext::StepUntil(const std::function<bool()>& done, int limit) {
  for (int frame = 0; frame < limit; ++frame) {
    if (done()) return frame;
    world->Step(1.0 / 60);
  }
  return done() ? limit : -1;
}

void GameTemplateTestContext::Frames(int count) {
  for (int i = 0; i < count; ++i) world->Step(1.0 / 60);
}

std::vector<std::string> GameTemplateTestContext::InfoLines(std::string_view prefix) const {
  std::vector<std::string> lines;
  for (const Engine::LogEntry& entry : log.Entries())
    if (entry.level == Engine::LogLevel::Info && entry.message.starts_with(prefix)) lines.push_back(entry.message);
  return lines;
}

}  // namespace Tarnwick::GameTemplate::Testing
