/*
 * Sizes the level pages by whichever is larger, the authored list or the player's progress.
 */
#include "game/GameTemplate/Levels/LevelContentProvider.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/GameTemplate/LevelManager.h"

namespace Tarnwick::GameTemplate {

int LevelContentProvider::ItemCount() const {
  const LevelManager* levels = Engine::World::Current().FindObjectOfType<LevelManager>();
  if (!levels) throw Engine::AuthoringError("no LevelManager is loaded to count the levels");
  // The unlocked level is an index, hence the + 1: with 10 listed levels, index 14 gives 15 items
  // and index 3 still gives 10.
  return std::max(static_cast<int>(levels->availableLevels.size()), maxUnlockedLevel->value + 1);
}

}  // namespace Tarnwick::GameTemplate

ENGINE_REFLECT(Tarnwick::GameTemplate::LevelContentProvider, AbstractPaginatedContentProvider) {
  type.Field("maxUnlockedLevel", &Tarnwick::GameTemplate::LevelContentProvider::maxUnlockedLevel);
}
