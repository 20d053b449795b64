/*
 * Runs a world over a temporary assets folder, one frame at a time, with console logging off while
 * the fixture lives. The constructor and Reopen build the world; Load, Step and StepUntil all act
 * on the current one, so they need it open.
 */
#include "tests/support/scene_test_context.h"

#include <fstream>

namespace Engine::Testing {

SceneTestContext::SceneTestContext() {
  std::filesystem::create_directories(root_);
  world_ = std::make_unique<World>(WorldOptions{root_});
  Log::SetConsoleEnabled(false);
}

SceneTestContext::~SceneTestContext() {
  // The world goes while the console is still off, so what it logs as it ends stays out of the
  // test output.
  world_.reset();
  Log::SetConsoleEnabled(true);
}

void SceneTestContext::WriteFile(const std::string& path, const std::string& text) {
  const std::filesystem::path file = root_ / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

Scene& SceneTestContext::Load(const std::string& name, LoadSceneMode mode) {
  auto scene = world_->Scenes().LoadScene(name, mode);
  EXPECT_TRUE(scene.has_value()) << (scene.has_value() ? "" : scene.error().message);
  return *scene.value();
}

void SceneTestContext::Step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) world_->Step(seconds);
}

int SceneTestContext::StepUntil(const std::function<bool()>& done, int frameLimit, double seconds, const char* file,
                                int line) {
  // With a limit of 3, `done` is checked before frames 0, 1 and 2 and once more below.
  for (int frame = 0; frame < frameLimit; ++frame) {
    if (done()) return frame;
    world_->Step(seconds);
  }
  if (done()) return frameLimit;
  ADD_FAILURE_AT(file, line) << "StepUntil: not done after its limit of " << frameLimit << " frames of " << seconds
                             << " s (" << frameLimit * seconds << " s on the engine's clock)";
  return -1;
}

void SceneTestContext::Reopen(WorldOptions options) {
  world_.reset();
  // Replaces whatever assets root the caller's options carried.
  options.assetsRoot = root_;
  world_ = std::make_unique<World>(std::move(options));
}

}  // namespace Engine::Testing
