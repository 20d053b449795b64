#pragma once
// A world over a temporary assets folder, stepped by the engine's clock. Tests write the level
// files they need with WriteFile and step frames with Step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "tests/support/temp_folder.h"

namespace Engine::Testing {

class SceneTestContext : public ::testing::Test {
 protected:
  SceneTestContext() : world_(std::make_unique<World>(WorldOptions{root_})) { Log::SetConsoleEnabled(false); }
  ~SceneTestContext() override {
    world_.reset();
    Log::SetConsoleEnabled(true);
  }

  void WriteFile(const std::string& path, const std::string& text) {
    const auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  Scene& Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
    auto scene = world_->Scenes().LoadScene(name, mode);
    EXPECT_TRUE(scene.has_value()) << (scene.has_value() ? "" : scene.error().message);
    return *scene.value();
  }
  void Step(int frames = 1, double seconds = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) world_->Step(seconds);
  }
  World& world() { return *world_; }
  /// Makes the world again, with `options`, over the same assets folder.
  void Reopen(WorldOptions options) {
    world_.reset();
    options.assetsRoot = root_;
    world_ = std::make_unique<World>(std::move(options));
  }

  LogCapture log_;

 private:
  TempFolder temp_{"stillrun-test"};
  std::filesystem::path root_ = temp_.path();
  std::unique_ptr<World> world_;
};

}  // namespace Engine::Testing
