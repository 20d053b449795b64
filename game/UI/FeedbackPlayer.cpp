/*
 * Plays a list of feedback steps as a routine that waits only at Delay steps. Each scale punch
 * gets a routine of its own, so the steps after it go on at once. The routines share punches_,
 * which remembers the rest scale of punched transforms, and running_, which counts live routines.
 * Play and OnDisable both stop the routines first and then restore the scales.
 */
#include "game/UI/FeedbackPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/platform/haptics.h"

namespace Tarnwick::UI {
namespace {

/// Counts a routine as running for as long as its frame lives, which also covers a routine that
/// is stopped or ends in an authoring error.
struct Running {
  explicit Running(int& count) : count_(count) { ++count_; }
  ~Running() { --count_; }
  // A copy would lower the count on destruction without having raised it.
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  int& count_;
};

}  // namespace

void FeedbackPlayer::Play() {
  // Stopped before the scales are settled, so no old punch can write a scale afterwards.
  StopAllRoutines();
  SettlePunches();
  StartRoutine(PlaySteps());
}

void FeedbackPlayer::OnDisable() {
  StopAllRoutines();
  SettlePunches();
}

Engine::Routine FeedbackPlayer::PlaySteps() {
  Running running(running_);
  // By index: a step may be the last thing that runs before the player is destroyed.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind == FeedbackStepKind::Delay)
      co_await Engine::WaitForSecondsRealtime(steps[i].duration);
    else
      RunStep(steps[i]);
  }
}

void FeedbackPlayer::RunStep(const FeedbackStep& step) {
  switch (step.kind) {
    case FeedbackStepKind::ScalePunch: {
      Engine::Transform& target = step.target ? *step.target : GetEntity().GetTransform();
      const auto punched =
          std::find_if(punches_.begin(), punches_.end(), [&](const Punch& punch) { return punch.target == &target; });
      // A target already being punched keeps its recorded rest scale. Reading the current scale of
      // a transform at rest 1 but now at 1.2 would make 1.2 its new rest.
      const Engine::Vector3 rest = punched != punches_.end() ? punched->rest : target.GetLocalScale();
      if (punched == punches_.end()) punches_.push_back({&target, rest});
      StartRoutine(PlayPunch(&target, rest, step.duration, step.strength));
      break;
    }
    case FeedbackStepKind::AnimatorParameter:
      switch (step.parameterKind) {
        case FeedbackParameterKind::Trigger:
          step.animator->SetTrigger(step.parameter);
          break;
        case FeedbackParameterKind::Bool:
          step.animator->SetBool(step.parameter, step.value != 0);
          break;
        case FeedbackParameterKind::Float:
          step.animator->SetFloat(step.parameter, step.value);
          break;
      }
      break;
    case FeedbackStepKind::Haptic:
      Engine::Haptics::PlayLightImpact();
      break;
    case FeedbackStepKind::Sound:
      // The exchange sets the flag and returns its old value, so only the first sound step gets
      // through.
      if (!std::exchange(soundReported_, true))
        Engine::Log::Warning("FeedbackPlayer: the game has no sound output yet; the sound '" + step.sound +
                                 "' and those after it are not played",
                             GetEntity().GetName());
      break;
    // The wait itself is done in PlaySteps, which can suspend; this method cannot.
    case FeedbackStepKind::Delay:
      break;
  }
}

Engine::Routine FeedbackPlayer::PlayPunch(Engine::Ref<Engine::Transform> target, Engine::Vector3 rest, float duration,
                                          float strength) {
  Running running(running_);
  const double start = Engine::Time::UnscaledTime();
  for (;;) {
    // Waits before the first write, so the scale starts to change on the frame after the step ran.
    co_await Engine::WaitForNextFrame();
    // Fetched again after each wait, because the transform may have been destroyed meanwhile. The
    // entry then left in punches_ is skipped and cleared by SettlePunches.
    Engine::Transform* punched = target.Get();
    if (!punched) co_return;
    // A duration of zero or less counts as finished, so the punch ends at its first check instead
    // of dividing by zero.
    const double t = duration > 0 ? (Engine::Time::UnscaledTime() - start) / duration : 1;
    if (t >= 1) break;
    // With strength 0.2 the factor is 1 at t = 0, peaks at 1.2 at t = 0.5 and returns towards 1.
    punched->SetLocalScale(rest * (1 + strength * static_cast<float>(std::sin(std::numbers::pi * t))));
  }
  // Writes the exact rest scale, since the last sample normally falls short of the end of the
  // curve.
  target->SetLocalScale(rest);
  std::erase_if(punches_, [&](const Punch& punch) { return punch.target == target; });
}

void FeedbackPlayer::SettlePunches() {
  for (const Punch& punch : punches_)
    if (Engine::Transform* target = punch.target.Get()) target->SetLocalScale(punch.rest);
  punches_.clear();
}

}  // namespace Tarnwick::UI

ENGINE_REFLECT_RECORD(Tarnwick::UI::FeedbackStep) {
  using Tarnwick::UI::FeedbackStep;
  type.Field("kind", &FeedbackStep::kind);
  type.Field("duration", &FeedbackStep::duration);
  type.Field("strength", &FeedbackStep::strength);
  type.Field("target", &FeedbackStep::target);
  type.Field("animator", &FeedbackStep::animator);
  type.Field("parameter", &FeedbackStep::parameter);
  type.Field("parameterKind", &FeedbackStep::parameterKind);
  type.Field("value", &FeedbackStep::value);
  type.Field("sound", &FeedbackStep::sound);
}

ENGINE_REFLECT(Tarnwick::UI::FeedbackPlayer, Engine::Component) {
  type.Field("steps", &Tarnwick::UI::FeedbackPlayer::steps);
  type.Method("Play", &Tarnwick::UI::FeedbackPlayer::Play);
}
