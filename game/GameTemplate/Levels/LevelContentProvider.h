#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "game/UI/Pagination/AbstractPaginatedContentProvider.h"

namespace Tarnwick::GameTemplate {

/// Counts the levels a page of levels shows: every level the loaded LevelManager lists, and past
/// them every level the player has reached (an infinite game goes on beyond the authored ones).
class LevelContentProvider : public AbstractPaginatedContentProvider {
 public:
  /// The highest unlocked level index, as the game manager publishes it.
  Engine::Ref<SharedData::Variables::IntVariable> maxUnlockedLevel;

  /// Throws an AuthoringError when no LevelManager is loaded.
  int ItemCount() const override;
};

}  // namespace Tarnwick::GameTemplate
