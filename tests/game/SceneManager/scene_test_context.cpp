/*
 * Gives each scene test a world over a temporary assets folder made of links, and helpers to step
 * it and read its log. The constructor builds the folder and sets the data root before it creates
 * the world; the destructor undoes this in reverse.
 */
#include "scene_test_context.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SceneManager::Testing {

namespace fs = std::filesystem;

SceneTestContext::SceneTestContext() {
  const fs::path shipped = fs::path(STILLRUN_SOURCE_DIR) / "assets";
  const fs::path root = folder.path() / "assets";
  fs::create_directories(root / "scenes");
  // "scenes" is left out because it must be a real folder: through a link, the tests' scenes would
  // be written among the shipped ones.
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const fs::path& scenes : {shipped / "scenes", fs::path(STILLRUN_SOURCE_DIR) / "tests/game/SceneManager/scenes"})
    for (const auto& entry : fs::directory_iterator(scenes))
      fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
  Engine::Application::SetDataRoot(folder.path() / "data");
  world = std::make_unique<Engine::World>(Engine::WorldOptions{.assetsRoot = root});
}

SceneTestContext::~SceneTestContext() {
  // The world goes first, while the data root it ran with is still set.
  world.reset();
  Engine::Application::SetDataRoot({});
}

int SceneTestContext::StepUntil(const std::function<bool()>& done, int limit) {
  for (int frame = 0; frame < limit; ++frame) {
    // Tested before each frame and once more after the last, so 0 means the condition held
    // already.
    if (done()) return frame;
    world->Step(1.0 / 60);
  }
  return done() ? limit : -1;
}

void SceneTestContext::Frames(int count) {
  for (int i = 0; i < count; ++i) world->Step(1.0 / 60);
}

std::vector<std::string> SceneTestContext::LoadedLines() const {
  std::vector<std::string> lines;
  for (const Engine::LogEntry& entry : log.Entries())
    if (entry.level == Engine::LogLevel::Info && entry.message.starts_with("Scene loaded: "))
      lines.push_back(entry.message);
  return lines;
}

ENGINE_REFLECT(Tarnwick::SceneManager::Testing::InitStep, Engine::Component) {
  type.Method("Begin", &InitStep::Begin);
  type.Method("Initialized", &InitStep::Initialized);
}

}  // namespace Tarnwick::SceneManager::Testing
