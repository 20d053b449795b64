#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/Game/Data/RaceData.h"
#include "game/Game/Session/RaceOutcome.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "game/SharedData/Variables/FloatVariable.h"
#include "game/SharedData/Variables/IntVariable.h"

/// One race of a level: starts it when asked, once the level's runners have measured their places
/// (they do in their first frame, and then wait disabled), and keeps when it started and the first
/// ending the level raised. The level manager asks when the level starts (data/level/level_started
/// in the level data); a headless run of the level alone asks at once. The level data gives it
/// every asset through which it meets the level.
class RaceSession : public Engine::Component {
 public:
  /// Raised when the race starts: the level lets its runners go.
  Engine::Ref<Tarnwick::SharedData::GameEvents::GameEvent> raceStarted;
  /// The two endings; the first one raised is the outcome ("complete" and "game_over").
  Engine::Ref<Tarnwick::SharedData::GameEvents::GameEvent> levelCompleted;
  Engine::Ref<Tarnwick::SharedData::GameEvents::GameEvent> gameOver;
  /// What the race's managers publish about the player.
  Engine::Ref<Tarnwick::SharedData::Variables::IntVariable> playerRank;
  Engine::Ref<Tarnwick::SharedData::Variables::FloatVariable> progression;
  /// Every runner, the player among them, and the giants watching the course.
  Engine::Ref<PathFollowerRuntimeSet> runners;
  Engine::Ref<GiantAIControllerRuntimeSet> giants;

  /// The names of the fields above that are not set, in their order; empty when all are.
  std::vector<std::string> MissingFields() const;
  /// The player: the first runner of `runners` with an InputsController; null when none has one.
  PathFollower* Player() const;
  /// The frame clock when `raceStarted` was first raised; empty until then.
  const std::optional<double>& StartedAt() const { return startedAt_; }
  /// The first ending heard, once the frame that heard it is over; empty until then.
  const std::optional<RaceOutcome>& Outcome() const { return outcome_; }
  /// The race as it stands now, under the name `outcome`: for a run that ends without an ending.
  RaceOutcome Standing(std::string outcome) const;
  /// Every runner of `runners` that still exists, in the set's order.
  std::vector<RunnerStanding> Runners() const;

  /// Raises `raceStarted` now, or at the end of the level's first frame when that is not over.
  void StartRace();

  /// Starts listening for the start and the endings.
  void Start() override;

 private:
  /// Rank and progress are written in the managers' Update, which may come after the ending is
  /// heard: the outcome is read once the frame is over.
  Engine::Routine SettleAtEndOfFrame(std::string outcome);
  void Listen(Engine::Entity& listeners, Tarnwick::SharedData::GameEvents::GameEvent& event, const char* outcome);

  Engine::Routine AfterFirstFrame();

  std::optional<double> startedAt_;
  bool firstFrameOver_ = false;
  bool startAsked_ = false;
  bool heard_ = false;
  std::optional<RaceOutcome> outcome_;
};
