/*
 * Compares the watched value with the one from the last check and raises the callbacks whose
 * thresholds lie between them. OnEnable and Update run the same check, each in its own mode only.
 */
#include "game/Game/HUD/ProgressionDisplay.h"

#include "engine/core/reflect.h"

void ProgressionDisplay::CheckProgression() {
  const float current = progressionValue.Value();
  for (ProgressionEvent& record : callbacks)
    if (previousCompletion_ < record.threshold && record.threshold <= current) record.callback.Raise();
  // Stored after a fall too, which re-arms the thresholds above the new value: 0.6, 0.3, 0.6
  // raises a threshold of 0.5 twice.
  previousCompletion_ = current;
}

void ProgressionDisplay::OnEnable() {
  if (progressionCheckingMode == LifecycleEvent::WhenEnabled) CheckProgression();
}

void ProgressionDisplay::Update() {
  if (progressionCheckingMode == LifecycleEvent::EveryFrame) CheckProgression();
}

ENGINE_REFLECT_RECORD(ProgressionEvent) {
  type.Field("threshold", &ProgressionEvent::threshold);
  type.Field("callback", &ProgressionEvent::callback);
}

ENGINE_REFLECT(ProgressionDisplay, Engine::Component) {
  type.Field("progressionCheckingMode", &ProgressionDisplay::progressionCheckingMode);
  type.Field("progressionValue", &ProgressionDisplay::progressionValue);
  type.Field("callbacks", &ProgressionDisplay::callbacks);
  type.Method("CheckProgression", &ProgressionDisplay::CheckProgression);
}
