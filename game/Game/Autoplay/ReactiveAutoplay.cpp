/*
 * Drives Run from how the giants' bodies are turned, answering late on purpose. Each Step stores a
 * Glance of every giant's facing, then takes from glances_ the one a reaction time old and its
 * predecessor, so that FacingOf can tell a turn from a steady pose. ReactiveHolds combines that
 * facing with the current distance and walls, which are not delayed. The new glance must be stored
 * before Remembered is called, as that needs at least one.
 */
#include "game/Game/Autoplay/ReactiveAutoplay.h"

#include <cmath>
#include <numbers>

#include "engine/core/entity.h"
#include "engine/core/guarded_call.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/paths/path_creator.h"
#include "game/Game/Data/RaceData.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Hiding/HidingController.h"
#include "game/Game/Hiding/Wall.h"
#include "game/Game/Race/PathFollower.h"

using namespace ReactiveAutoplayTuning;

namespace {

// The horizontal part of `v`, of unit length; zero for an upright vector.
Engine::Vector3 Flat(Engine::Vector3 v) {
  // Height is dropped so that a sloping course does not lower the cosines compared in FacingOf.
  const Engine::Vector3 flat{v.x, 0, v.z};
  return flat.Magnitude() > 1e-6f ? flat.Normalized() : Engine::Vector3::Zero();
}

}  // namespace

GiantFacing FacingOf(float towards, float towardsBefore) {
  // About 0.9994 for 2 degrees, so nearly the whole turn falls between the two limits.
  const float square = std::cos(kSquareDegrees * std::numbers::pi_v<float> / 180);
  if (towards >= square) return GiantFacing::Towards;
  if (towards <= -square) return GiantFacing::Away;
  // Going from 0.4 to 0.5 is TurningTowards, and from 0.5 to 0.4 TurningAway. Equal values, as
  // when both come from the same glance, fall through to the nearer side, with 0 counted as
  // Towards.
  if (towards != towardsBefore) return towards > towardsBefore ? GiantFacing::TurningTowards : GiantFacing::TurningAway;
  return towards >= 0 ? GiantFacing::Towards : GiantFacing::Away;
}

bool ReactiveHolds(const std::optional<GiantSeen>& giant, bool behindWall, std::optional<float> metresToWall) {
  if (!giant || giant->distance <= 0) return true;
  if (giant->facing == GiantFacing::Away || giant->facing == GiantFacing::TurningAway) return true;
  if (behindWall) return false;
  // With a giant still turning, a wall zone 3 m ahead keeps Run held and one 5 m ahead does not.
  // Once the giant faces Towards, even the near wall no longer counts.
  return giant->facing == GiantFacing::TurningTowards && metresToWall && *metresToWall <= kWallDashMetres;
}

ReactiveAutoplay::ReactiveAutoplay(Engine::ProgrammaticInputSource& input, PathFollower& player,
                                   GiantAIControllerRuntimeSet& giants)
    : AutoplayBot(input),
      player_(player),
      hiding_(player.GetEntity().GetComponent<HidingController>()),
      giants_(giants) {}

void ReactiveAutoplay::Step(float now) {
  // Read without throwing: the bot runs between frames, outside the engine's error boundary.
  Engine::PathCreator* course = player_ ? player_->pathCreator.Value().Get() : nullptr;
  // Leaves before Look and MetresToWall, which use these references unchecked.
  if (!course || !hiding_ || !giants_) return Hold(false);
  // The loop below keeps the remembered pair at the front. With glances at 0.8, 0.9, 1.0 and 1.1
  // and now at 1.35, the limit is 1.05, so 0.8 is dropped and 0.9 and 1.0 stay as the pair.
  glances_.push_back(Look(now));
  while (glances_.size() > 2 && glances_[2].time <= now - kReactionSeconds) glances_.pop_front();

  const float courseLength = course->GetVertexPath().Length();
  const auto [seen, before] = Remembered(now);
  std::optional<GiantSeen> inView;
  std::optional<float> metresToWall;
  // The old glances may list fewer giants than the set holds now, so the index is bounded by all
  // three sizes.
  for (size_t i = 0; i < giants_->Items.size() && i < seen->towards.size() && i < before->towards.size(); ++i) {
    const Engine::Ref<GiantAIController>& giant = giants_->Items[i];
    if (!giant || !giant->splineObject) continue;
    const float distance = (giant->T() - player_->T()) * courseLength;
    if (distance <= -kSightBehind) continue;
    inView = GiantSeen{distance, FacingOf(seen->towards[i], before->towards[i])};
    metresToWall = MetresToWall(giant->T(), courseLength);
    break;
  }
  Hold(ReactiveHolds(inView, hiding_->IsBehindWall(), metresToWall));
}

ReactiveAutoplay::Glance ReactiveAutoplay::Look(float now) const {
  Glance glance{now, {}};
  for (const Engine::Ref<GiantAIController>& giant : giants_->Items) {
    // Each entry of the set gets a value, even a missing giant, so that indexes in the glance
    // match those of the set.
    float towards = -1;
    // A giant off the course: reported as its own calls would be, and taken as facing away.
    if (giant)
      Engine::GuardedCall(giant.Get(), [&] {
        const Engine::VertexPath& course = giant->splineObject.Require().pathCreator.Require().GetVertexPath();
        const Engine::Vector3 down = Flat(course.GetDirection(giant->T(), Engine::EndOfPathInstruction::Stop));
        // Negated because the direction points along the course, while a giant watching the
        // oncoming runners looks against it: a dot product of -1 becomes 1.
        towards = -Engine::Vector3::Dot(Flat(giant->GetTransform().Forward()), down);
      });
    glance.towards.push_back(towards);
  }
  return glance;
}

std::pair<const ReactiveAutoplay::Glance*, const ReactiveAutoplay::Glance*> ReactiveAutoplay::Remembered(
    float now) const {
  size_t seen = 0;
  while (seen + 1 < glances_.size() && glances_[seen + 1].time <= now - kReactionSeconds) ++seen;
  // At index 0 both pointers name the same glance, so no movement is seen.
  return {&glances_[seen], &glances_[seen > 0 ? seen - 1 : 0]};
}

std::optional<float> ReactiveAutoplay::MetresToWall(float giantT, float courseLength) const {
  std::optional<float> nearest;
  for (const Wall* wall : player_->GetWorld().FindObjectsOfType<Wall>()) {
    // A wall level with the giant or beyond it cannot be reached without passing the giant first.
    if (wall->T() >= giantT) continue;
    // A wall 10 m ahead has its zone starting at 4 m. Zero or less means that the player is
    // already in the zone or past it, and the wall is skipped.
    const float metres = (wall->T() - player_->T()) * courseLength - kWallZoneHalfLength;
    if (metres > 0 && (!nearest || metres < *nearest)) nearest = metres;
  }
  return nearest;
}
