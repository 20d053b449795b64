/*
 * Works out at each step whether the careful bot holds Run. Step first checks that the player's
 * components are still there, then GiantThatMatters picks one giant and compares how long it keeps
 * facing away with how long SecondsToRun says the player needs to get past. AutoplayHolds turns
 * that, with the wall, into hold or release. The world is read afresh each time.
 */
#include "game/Game/Autoplay/Autoplay.h"

#include <limits>

#include "engine/core/entity.h"
#include "engine/core/guarded_call.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/paths/path_creator.h"
#include "game/Game/Data/RaceData.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Hiding/HidingController.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Race/SpeedController.h"
#include "game/PluggableAI/State.h"
#include "game/PluggableAI/TimeLimitDecision.h"

using namespace AutoplayTuning;

bool AutoplayHolds(const std::optional<GiantInView>& giant, bool behindWall) {
  if (!giant || giant->safe) return true;
  // Tested before the distance, so a player level with a wall waits there even at 10 m from the
  // giant, where it would otherwise run through.
  if (behindWall) return false;
  // With an unsafe giant and no wall, 30 m holds, 18 m releases and 10 m holds again. Exactly 22
  // or 14 releases, and a giant already passed, at a negative distance, holds.
  return giant->distance > kStoppingDistance || giant->distance < kRunThroughDistance;
}

std::optional<float> SecondsFacingAwayLeft(const GiantAIController& giant, float now) {
  using Tarnwick::PluggableAI::TimeLimitDecision;
  const Tarnwick::PluggableAI::State* state = giant.currentState.Get();
  if (!state || state->GetName() != kFacingAwayState) return std::nullopt;
  for (const Tarnwick::PluggableAI::Transition& transition : state->transitions) {
    const auto* decision = transition.decision.Get();
    // The type test makes the downcast valid. The first time limit among the transitions is taken,
    // and the result is negative once more time than that has passed.
    if (decision && decision->GetType().IsA(Engine::TypeOf<TimeLimitDecision>()))
      return static_cast<const TimeLimitDecision*>(decision)->timeLimit -
             static_cast<float>(now - giant.CurrentStateStartTime());
  }
  return std::nullopt;
}

Autoplay::Autoplay(Engine::ProgrammaticInputSource& input, PathFollower& player, GiantAIControllerRuntimeSet& giants)
    : AutoplayBot(input),
      player_(player),
      speed_(player.GetEntity().GetComponent<SpeedController>()),
      hiding_(player.GetEntity().GetComponent<HidingController>()),
      giants_(giants) {}

void Autoplay::Step(float now) {
  // The order matters: the pointers are tested before GiantThatMatters and IsBehindWall are
  // reached through them, and a lost one releases Run.
  Hold(player_ && speed_ && hiding_ && AutoplayHolds(GiantThatMatters(now), hiding_->IsBehindWall()));
}

std::optional<GiantInView> Autoplay::GiantThatMatters(float now) const {
  // Read without throwing: the bot runs between frames, outside the engine's error boundary.
  Engine::PathCreator* course = player_->pathCreator.Value().Get();
  if (!giants_ || !course) return std::nullopt;
  const float courseLength = course->GetVertexPath().Length();
  for (const Engine::Ref<GiantAIController>& giant : giants_->Items) {
    if (!giant) continue;
    // A giant without its place on the course: reported as its own calls would be, and passed over.
    float giantT = 0;
    if (!Engine::GuardedCall(giant.Get(), [&] { giantT = giant->T(); })) continue;
    const float distance = (giantT - player_->T()) * courseLength;
    if (distance <= -kSightBehind) continue;
    const std::optional<float> facingAwayLeft = SecondsFacingAwayLeft(*giant, now);
    // Facing away for 5 s more gives 6 s with the turn. At a full speed of 10 and no ramp left, a
    // giant 20 m ahead needs 33 / 10 + 0.5 = 3.8 s and is safe; one 47 m ahead needs 6.5 s and is
    // not.
    const bool safe =
        facingAwayLeft && *facingAwayLeft + kTurnSeconds > SecondsToRun(distance + kPassDistance) + kMarginSeconds;
    // The first giant not yet left behind decides alone, so the set must stay in course order for
    // this to be the nearest one.
    return GiantInView{distance, safe};
  }
  return std::nullopt;
}

float Autoplay::SecondsToRun(float metres) const {
  const float fullSpeed = player_->speed.Value();
  // Avoids dividing by zero; an infinite time makes no giant safe.
  if (fullSpeed <= 0) return std::numeric_limits<float>::infinity();
  // A coefficient of 0.25 with timeToFullSpeed at 2 leaves 1.5 s of ramp.
  const float rampLeft = (1 - speed_->Coefficient()) * speed_->timeToFullSpeed;
  return rampLeft + metres / fullSpeed;
}
