#pragma once
// The careful bot: holds and releases the player's "Run" as a careful human would who knew the
// giants' state machines, reading their states and timers. Its rule is a pure function of what it
// sees (AutoplayHolds), so it can be checked case by case; Autoplay reads the world and presses.

#include <optional>
#include <string_view>

#include "engine/core/ref.h"
#include "game/Game/Autoplay/AutoplayBot.h"
#include "game/Game/Data/RaceData.h"

class GiantAIController;
class HidingController;
class PathFollower;
class SpeedController;

/// The bot's tuning, to be matched against the levels.
namespace AutoplayTuning {
/// A giant's sight reaches about 12 m behind it: giants further behind the player than this no
/// longer matter (metres along the course).
constexpr float kSightBehind = 13;
/// How far past a giant the player must get before it may turn and see it (metres): its sight
/// reaches about 14 m ahead of it but only 12 m behind.
constexpr float kPassDistance = 13;
/// Seconds a giant takes to turn to the course after facing away, during which it cannot see.
constexpr float kTurnSeconds = 1;
/// Seconds kept in hand when judging whether the player gets past in time.
constexpr float kMarginSeconds = 0.5f;
/// Where the player starts braking for a giant that is not safe, when there is no wall (metres
/// before it): braking from full speed still leaves it outside the giant's sight.
constexpr float kStoppingDistance = 22;
/// Inside this distance of the giant (metres), with no wall, stopping would stand in its sight:
/// running through is the better chance.
constexpr float kRunThroughDistance = 14;
/// The name of the state asset in which a giant faces away from the course.
constexpr std::string_view kFacingAwayState = "facing_away";
}  // namespace AutoplayTuning

/// The giant that matters this frame, as the bot sees it.
struct GiantInView {
  /// Metres along the course from the player to the giant, positive when it is ahead.
  float distance = 0;
  /// Whether the player can run past it before it may see it.
  bool safe = false;
};

/// Whether the bot holds Run this frame: always with no giant in view (empty) or a safe one;
/// otherwise it stops level with a wall, holds while still further than the stopping distance,
/// stops inside it, and holds again inside the run-through distance.
bool AutoplayHolds(const std::optional<GiantInView>& giant, bool behindWall);

/// Seconds the giant will still face away from the course at frame-clock time `now`: the time
/// limit of its "facing_away" state's TimeLimitDecision less the time spent in it; empty when it
/// is in another state, or when that state has no time limit to read.
std::optional<float> SecondsFacingAwayLeft(const GiantAIController& giant, float now);

/// Drives the player's "Run" through a programmatic input source. The player's runner and the
/// giant set are held by reference and read as missing once destroyed: the bot then lets go.
class Autoplay : public AutoplayBot {
 public:
  Autoplay(Engine::ProgrammaticInputSource& input, PathFollower& player, GiantAIControllerRuntimeSet& giants);

  void Step(float now) override;

 private:
  std::optional<GiantInView> GiantThatMatters(float now) const;
  /// Seconds for the player to run `metres` from its current speed: what is left of the
  /// acceleration ramp (taken as linear) and then the whole distance at full speed, which errs on
  /// the long side. Counting from the current speed alone would make every giant unsafe for a
  /// player standing still, and the bot would never set off again.
  float SecondsToRun(float metres) const;

  Engine::Ref<PathFollower> player_;
  Engine::Ref<SpeedController> speed_;
  Engine::Ref<HidingController> hiding_;
  Engine::Ref<GiantAIControllerRuntimeSet> giants_;
};
