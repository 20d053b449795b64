#pragma once
// A world over the shipped assets (the source tree's assets/) with one of its scenes loaded and
// stepped once, a programmatic input for the player, and the scene's components by file id.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "tests/game/Game/ComponentOn.h"

class ShippedSceneTest : public testing::Test {
 protected:
  void LoadShipped(const std::string& scene) {
    Engine::Log::SetConsoleEnabled(false);
    input = &world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
    auto loaded = world.Scenes().LoadScene(scene);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    world.Step(kFrame);
  }
  void TearDown() override { Engine::Log::SetConsoleEnabled(true); }

  /// The first component of type T on the entity whose file id is `fileId`, enabled or not.
  template <class T>
  T& On(const std::string& fileId) {
    return ComponentOn<T>(world, fileId);
  }
  template <class T>
  T* Asset(const char* path) {
    return world.Assets().Load<T>(path);
  }
  float Now() { return static_cast<float>(world.Time().time); }

  static constexpr double kFrame = 1.0 / 60;
  Engine::LogCapture log;
  Engine::World world{Engine::WorldOptions{std::filesystem::path(STILLRUN_SOURCE_DIR) / "assets"}};
  Engine::ProgrammaticInputSource* input = nullptr;
};
