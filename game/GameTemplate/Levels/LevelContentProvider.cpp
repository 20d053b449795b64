#include "game/GameTemplate/Levels/LevelContentProvider.h"

#include <algorithm>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/GameTemplate/LevelManager.h"

namespace Tarnwick::GameTemplate {

int LevelContentProvider::ItemCount() const {
  const LevelManager* levels = GetWorld().FindObjectOfType<LevelManager>();
  if (!levels) throw Engine::AuthoringError("no LevelManager is loaded to count the levels");
  // The levels reached count one past the highest unlocked index, in 64 bits: at the largest int
  // the list stops one short, as an int count must.
  const long long reached = maxUnlockedLevel->value + 1LL;
  const long long listed = static_cast<long long>(levels->availableLevels.size());
  return static_cast<int>(std::min<long long>(std::max(listed, reached), std::numeric_limits<int>::max()));
}

}  // namespace Tarnwick::GameTemplate

ENGINE_REFLECT(Tarnwick::GameTemplate::LevelContentProvider, AbstractPaginatedContentProvider) {
  type.Field("maxUnlockedLevel", &Tarnwick::GameTemplate::LevelContentProvider::maxUnlockedLevel);
}
