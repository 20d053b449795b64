#pragma once
// The reactive bot: plays as a person would who knows only what the screen shows. It watches the
// next giant ahead turn, a reaction time late, lets go of Run as the giant starts turning towards
// the course and holds again as it turns away; a wall close ahead is worth reaching first. Its
// rule is a pure function of what it sees (ReactiveHolds, FacingOf), so it can be checked case by
// case; ReactiveAutoplay looks at the world and presses.

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "game/Game/Autoplay/AutoplayBot.h"

class GiantAIController;
class HidingController;

namespace ReactiveAutoplayTuning {
/// Seconds between what happens on the course and the press or release that answers it.
constexpr float kReactionSeconds = 0.3f;
/// A giant within this many degrees of looking straight at the oncoming runners, or straight away
/// from them, faces that way; between the two it is turning. Small, so that the start of a turn
/// shows as a person sees a body begin to move.
constexpr float kSquareDegrees = 2;
/// While a giant is still turning towards the course, a wall whose hiding zone begins within this
/// many metres ahead is reached before letting go: at full speed that takes less than what is
/// left of a one-second turn once it is seen.
constexpr float kWallDashMetres = 4;
/// Half the length of a wall's hiding zone along the course (metres): the wall prefab's zone.
constexpr float kWallZoneHalfLength = 6;
/// A giant's sight reaches about 12 m behind it: a giant just passed matters, and is run away
/// from, until the player is this far past it (metres along the course).
constexpr float kSightBehind = 13;
}  // namespace ReactiveAutoplayTuning

/// Which way a giant faces, as a person reads it from its body.
enum class GiantFacing { Away, TurningTowards, Towards, TurningAway };

/// The facing of a giant seen at two moments a frame apart: `towards` and `towardsBefore` are the
/// cosines between its forward axis and the way back down the course (1 looking at the oncoming
/// runners, -1 away from them). Square to either, it faces that way; between, it turns the way
/// it moved, and a giant held still mid-turn is taken to face the side it is nearer.
GiantFacing FacingOf(float towards, float towardsBefore);

/// The giant that matters, as the bot saw it a reaction time ago.
struct GiantSeen {
  /// Metres along the course from the player to the giant, positive when it is ahead.
  float distance = 0;
  GiantFacing facing = GiantFacing::Away;
};

/// Whether the bot holds Run: always with no giant in view (empty), one just passed (it runs out
/// of its sight behind), or one ahead facing or turning away. Otherwise it lets go, level with a
/// wall or not, except while the giant is still turning and the next wall's zone begins within the
/// dash distance ahead (`metresToWall`; empty with none before the giant).
bool ReactiveHolds(const std::optional<GiantSeen>& giant, bool behindWall, std::optional<float> metresToWall);

/// Drives the player's "Run" through a programmatic input source from the giants' transforms as
/// drawn, never their state machines: the giant in view is the first of the set (sorted by path
/// time) that the player is not yet kSightBehind past. The player's runner and the giant set are held by reference
/// and read as missing once destroyed: the bot then lets go.
class ReactiveAutoplay : public AutoplayBot {
 public:
  ReactiveAutoplay(Engine::ProgrammaticInputSource& input, PathFollower& player, GiantAIControllerRuntimeSet& giants);

  void Step(float now) override;

 private:
  /// How every giant faced at one moment, in the order of the giant set.
  struct Glance {
    float time = 0;
    std::vector<float> towards;
  };
  /// The giant set's giants and the cosine of each towards the oncoming runners, now.
  Glance Look(float now) const;
  /// The glance taken a reaction time before `now` and the one before it; the first ones while
  /// the bot has not looked that long.
  std::pair<const Glance*, const Glance*> Remembered(float now) const;
  /// Metres from the player to the start of the next wall zone ahead that lies before path time
  /// `giantT`.
  std::optional<float> MetresToWall(float giantT, float courseLength) const;

  Engine::Ref<PathFollower> player_;
  Engine::Ref<HidingController> hiding_;
  Engine::Ref<GiantAIControllerRuntimeSet> giants_;
  std::deque<Glance> glances_;  // oldest first, back to the two glances a reaction time old
};
