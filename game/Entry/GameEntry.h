#pragma once
// How the apps start the game and read it: the game from its boot scene as a player starts it,
// the game opened at a level, a level's scene run alone, and the race being played with its
// outcome. What a start needs of the managers is asked here, so the apps set none of the game's
// fields.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/expected.h"
#include "engine/core/ref.h"
#include "game/Game/Data/RaceData.h"
#include "game/Game/Session/RaceOutcome.h"

namespace Engine {
class World;
}
class PathFollower;
class RaceSession;

/// A level's race as the apps follow it: a handle on the level's RaceSession, which reads as no
/// race once the level is gone. Its reads are for a race that is there: one that is gone is a
/// NullReferenceError.
class Race {
 public:
  /// No race.
  Race() = default;
  /// The race of the level being played: the live RaceSession (the first, should there be
  /// several); no race between levels.
  static Race Current(Engine::World& world);

  explicit operator bool() const;
  /// The same level's race, or both no race.
  friend bool operator==(const Race& a, const Race& b);

  /// Asks the race to start: at once, or at the end of its level's first frame when that is not
  /// over. A level in the game scene is started by the level manager; a level run alone is not.
  void Start() const;
  /// The frame clock when the race started; empty until then.
  std::optional<double> StartedAt() const;
  /// The first ending heard, once the frame that heard it is over; empty until then.
  std::optional<RaceOutcome> Outcome() const;
  /// The race as it stands now, under the name `outcome`: for a run that ends without an ending.
  RaceOutcome Standing(std::string outcome) const;
  /// Every runner that still exists, in the runner set's order.
  std::vector<RunnerStanding> Runners() const;
  /// What a bot at the player's controls drives and watches: the player's runner (null when no
  /// runner has an InputsController) and the giants along the course.
  PathFollower* Player() const;
  GiantAIControllerRuntimeSet& Giants() const;

 private:
  friend Engine::Expected<Race> StartLevelAlone(Engine::World& world, const std::string& sceneFile);
  explicit Race(RaceSession* session);
  RaceSession& Session() const;

  Engine::Ref<RaceSession> session_;
};

/// Loads `bootScene` in place of every loaded scene: the game runs as a player starts it, with
/// the logo, the start screen and the saved progress. The error is the scene's problems, one a line.
Engine::Status StartGame(Engine::World& world, const std::string& bootScene);

/// Loads `bootScene` and opens the game at level `level` (one-based, as players count): no logo,
/// and each time the game scene opens (this once, then for a retry or the next level) its level
/// starts at once, without the start screen. The saved progress is left as it is, and a win
/// unlocks from it. The error is the scene's problems, one a line.
Engine::Status StartGameAtLevel(Engine::World& world, const std::string& bootScene, int level);

/// The race of a level scene loaded alone, without the game scene and so without a level manager
/// to start it: it is asked to start at the end of the level's first frame. The error has one
/// problem a line, each naming `sceneFile`: no live RaceSession or more than one, or each field
/// of it left unset (then nothing is asked of it).
Engine::Expected<Race> StartLevelAlone(Engine::World& world, const std::string& sceneFile);

/// The level the game is playing, one-based as players count; 0 without a game manager.
long long PlayingLevel(Engine::World& world);

/// The highest unlocked level that the preferences store holds (not what the game holds in memory,
/// which a failed save leaves ahead of it), one-based.
long long SavedUnlockedLevel();
