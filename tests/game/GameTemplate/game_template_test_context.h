#pragma once

#include "tests/support/scoped_environment.h"
#include "tests/support/shipped_scenes_context.h"

namespace Tarnwick::GameTemplate::Testing {

/// The shipped level data with the game template tests' own scenes beside it, and the enciphered
/// preferences in a fresh folder of their own.
struct GameTemplateTestContext : Engine::Testing::ShippedScenesContext {
  GameTemplateTestContext();
  ~GameTemplateTestContext() override;

  /// A new world over an empty preferences store, the log cleared: a fresh device for one case of
  /// a table.
  void FreshDevice();

  // The level manager's store review prepares: its failure without a store page is its own test's.
  Engine::Testing::ScopedEnvironment storePage{"STILLRUN_STORE_REVIEW_URL", "https://example.com/stillrun"};
};

}  // namespace Tarnwick::GameTemplate::Testing
