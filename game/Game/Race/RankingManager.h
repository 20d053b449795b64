#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/Game/Data/RaceData.h"
#include "game/SharedData/Variables/IntVariable.h"

/// Publishes the player's rank among the runners every frame, counted from 1: one more than the
/// number of runners strictly ahead of the player on the course. Runners stop at the course's
/// end, so among those that reached it the earlier arrival is ahead. Ties go to the player, and
/// the rank is the same whether or not the player is listed in the set. No sorting is done.
class RankingManager : public Engine::Component {
 public:
  /// Every runner taking part, filled by their registerers.
  Engine::Ref<PathFollowerRuntimeSet> pathFollowers;
  /// The player's runner; required whenever the set is not empty.
  PathFollowerReference playerPathFollower;
  /// Receives the rank.
  Engine::Ref<Tarnwick::SharedData::Variables::IntVariable> playerRank;

  /// Ranks before the first frame.
  void Start() override;
  /// Ranks again.
  void Update() override;

 private:
  void Rank();
};
