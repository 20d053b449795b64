#include "game/Game/Race/SpeedController.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace {

// The time of the latest physics step, which the ramps run on (never the frame clock): orders
// given anywhere in a frame are placed relative to the step whose phase they continue from.
double FixedNow() { return Engine::Time::FixedTime(); }

}  // namespace

void SpeedController::Run() {
  if (isRunning_) return;
  isRunning_ = true;
  switchTime_ = FixedNow() - (1 - t_) * timeToFullSpeed;
}

void SpeedController::Stop() {
  if (!isRunning_) return;
  isRunning_ = false;
  switchTime_ = FixedNow() - (1 - t_) * timeToFullBrake;
}

void SpeedController::FixedUpdate() {
  const Engine::AnimationCurve& curve = isRunning_ ? accelerationCurve : decelerationCurve;
  const float duration = isRunning_ ? timeToFullSpeed : timeToFullBrake;
  const float phase = static_cast<float>((FixedNow() - switchTime_) / duration);
  // Written so that an undefined phase (a duration of zero, which the level data must not give)
  // reads as 0 rather than reaching the curve.
  t_ = phase > 0 ? (phase < 1 ? phase : 1) : 0;
  const float coefficient = curve.Evaluate(t_);
  if (coefficient > 0)
    Running.Raise(coefficient);
  else
    Stopped.Raise();
  currentCoefficient = coefficient;
}

ENGINE_REFLECT(SpeedController, Engine::Component) {
  type.Field("accelerationCurve", &SpeedController::accelerationCurve);
  type.Field("timeToFullSpeed", &SpeedController::timeToFullSpeed);
  type.Field("decelerationCurve", &SpeedController::decelerationCurve);
  type.Field("timeToFullBrake", &SpeedController::timeToFullBrake);
  type.Field("Running", &SpeedController::Running);
  type.Field("Stopped", &SpeedController::Stopped);
  type.Field("currentCoefficient", &SpeedController::currentCoefficient);
  type.Method("Run", &SpeedController::Run);
  type.Method("Stop", &SpeedController::Stop);
}
