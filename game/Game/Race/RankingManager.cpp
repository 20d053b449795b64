#include "game/Game/Race/RankingManager.h"

#include <cstdint>

#include "engine/core/reflect.h"
#include "game/Game/Race/PathFollower.h"

namespace {

// Strictly ahead: further along, or at the end of the course since an earlier time.
bool IsAhead(const PathFollower& runner, const PathFollower& player) {
  if (runner.T() != player.T()) return runner.T() > player.T();
  return runner.FinishedAt() && player.FinishedAt() && *runner.FinishedAt() < *player.FinishedAt();
}

}  // namespace

void RankingManager::Start() { Rank(); }

void RankingManager::Update() { Rank(); }

void RankingManager::Rank() {
  const std::vector<Engine::Ref<PathFollower>>& runners = pathFollowers->Items;
  // Every runner the player is level with or ahead of takes one off the count; the player's own
  // entry, when listed, does so too, which is what makes its registration irrelevant.
  int32_t rank = static_cast<int32_t>(runners.size());
  if (!runners.empty()) {
    const PathFollower& player = playerPathFollower.Require();
    for (const Engine::Ref<PathFollower>& runner : runners)
      if (!IsAhead(*runner, player)) --rank;
  }
  playerRank->value = rank + 1;
}

ENGINE_REFLECT(RankingManager, Engine::Component) {
  type.Field("pathFollowers", &RankingManager::pathFollowers);
  type.Field("playerPathFollower", &RankingManager::playerPathFollower);
  type.Field("playerRank", &RankingManager::playerRank);
}
