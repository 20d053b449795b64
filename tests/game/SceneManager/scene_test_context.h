#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Tarnwick::SceneManager::Testing {

/// A scene initialisation step the test finishes by hand; it also counts OnSceneInitialized.
struct InitStep : Engine::Component {
  int begun = 0;
  int initialized = 0;
  void Begin() { ++begun; }
  void Initialized() { ++initialized; }
};

/// A world on the shipped level data, with the tests' own scenes beside the shipped ones (an
/// assets folder of links), preferences in a folder of its own, and the log captured.
struct SceneTestContext : ::testing::Test {
  SceneTestContext();
  ~SceneTestContext() override;

  /// Steps 1/60 s frames until `done` holds or `limit` frames have run; the frames it took, or -1.
  int StepUntil(const std::function<bool()>& done, int limit = 600);
  void Frames(int count);
  /// The "Scene loaded: ..." lines logged so far, in order.
  std::vector<std::string> LoadedLines() const;

  // The game scene's store review prepares: without a store page it would log its failure.
  Engine::Testing::ScopedEnvironment storePage{"STILLRUN_STORE_REVIEW_URL", "https://example.com/stillrun"};
  Engine::Testing::TempFolder folder{"scene-manager-test"};
  Engine::LogCapture log;
  std::unique_ptr<Engine::World> world;
};

}  // namespace Tarnwick::SceneManager::Testing
