#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Tarnwick::GameTemplate::Testing {

/// A world on the shipped level data with the tests' own scenes beside the shipped ones (an
/// assets folder of links), the enciphered preferences in a fresh folder of their own, and the log
/// captured.
struct GameTemplateTestContext : ::testing::Test {
  GameTemplateTestContext();
  ~GameTemplateTestContext() override;

  /// Steps 1/60 s frames until `done` holds or `limit` frames have run; the frames it took, or -1.
  int StepUntil(const std::function<bool()>& done, int limit = 600);
  void Frames(int count);
  /// A new world over an empty preferences store, the log cleared: a fresh device for one case of
  /// a table.
  void FreshDevice();
  /// Info lines that begin with `prefix`, in order.
  std::vector<std::string> InfoLines(std::string_view prefix) const;
  bool IsLoaded(std::string_view scene) const { return world->Scenes().GetSceneByName(scene) != nullptr; }

  // The level manager's store review prepares: its failure without a store page is its own test's.
  Engine::Testing::ScopedEnvironment storePage{"STILLRUN_STORE_REVIEW_URL", "https://example.com/stillrun"};
  Engine::Testing::TempFolder folder{"game-template-test"};
  Engine::LogCapture log;
  std::unique_ptr<Engine::World> world;
};

}  // namespace Tarnwick::GameTemplate::Testing
