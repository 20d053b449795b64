#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/shipped_scenes_context.h"

namespace Tarnwick::SceneManager::Testing {

/// A scene initialisation step the test finishes by hand; it also counts OnSceneInitialized.
struct InitStep : Engine::Component {
  int begun = 0;
  int initialized = 0;
  void Begin() { ++begun; }
  void Initialized() { ++initialized; }
};

/// The shipped level data with the scene manager tests' own scenes beside it.
struct SceneManagerTestContext : Engine::Testing::ShippedScenesContext {
  SceneManagerTestContext() : ShippedScenesContext("tests/game/SceneManager/scenes") {}

  /// The "Scene loaded: ..." lines logged so far, in order.
  std::vector<std::string> LoadedLines() const { return InfoLines("Scene loaded: "); }

  // The game scene's store review prepares: without a store page it would log its failure.
  Engine::Testing::ScopedEnvironment storePage{"STILLRUN_STORE_REVIEW_URL", "https://example.com/stillrun"};
};

}  // namespace Tarnwick::SceneManager::Testing
