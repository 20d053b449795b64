#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace Tarnwick::UI {

enum class FeedbackStepKind {
  /// The target's scale grows by `strength` (a fraction of its rest scale) and back, over
  /// `duration` seconds, on a half sine.
  ScalePunch,
  /// Sets `parameter` on `animator`: a trigger, a bool (`value` not 0) or a float (`value`).
  AnimatorParameter,
  /// One light impact on the open game controllers, if the haptics switch is on.
  Haptic,
  /// Holds the steps after it for `duration` seconds.
  Delay,
  /// Names `sound`; the game has no sound output yet, so this step only logs (once per player).
  Sound,
};

enum class FeedbackParameterKind { Trigger, Bool, Float };

/// One step of a feedback; only the fields of its kind are read.
struct FeedbackStep {
  static constexpr bool kReflectedRecord = true;

  FeedbackStepKind kind = FeedbackStepKind::ScalePunch;
  /// Seconds, for ScalePunch and Delay.
  float duration = 0.2f;
  float strength = 0.2f;
  /// ScalePunch: the transform that punches; none is the player's own.
  Engine::Ref<Engine::Transform> target;
  Engine::Ref<Engine::Animator> animator;
  std::string parameter;
  FeedbackParameterKind parameterKind = FeedbackParameterKind::Trigger;
  float value = 1;
  std::string sound;
};

/// A feedback of our own: `steps` played in order on Play. Steps start one after the other in the
/// same frame except where a Delay holds the rest; a punch runs on beside the steps after it. Times
/// are real seconds, since feedback plays on menus while the game is paused. Play while playing
/// starts over from a target's rest scale.
class FeedbackPlayer : public Engine::Component {
 public:
  std::vector<FeedbackStep> steps;

  /// Plays every step from the first.
  void Play();
  /// Whether a step or a punch is still running.
  bool IsPlaying() const { return running_ > 0; }

  void OnDisable() override;

 private:
  struct Punch {
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 rest;
  };

  Engine::Routine PlaySteps();
  Engine::Routine PlayPunch(Engine::Ref<Engine::Transform> target, Engine::Vector3 rest, float duration,
                            float strength);
  void RunStep(const FeedbackStep& step);
  /// Puts every punched transform back to its rest scale and forgets it.
  void SettlePunches();

  std::vector<Punch> punches_;
  int running_ = 0;
  bool soundReported_ = false;
};

}  // namespace Tarnwick::UI
