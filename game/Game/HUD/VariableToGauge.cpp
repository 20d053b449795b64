/*
 * Polls a shared float and passes it to the gauge when it differs at all from the last value
 * passed, without any tolerance.
 */
#include "game/Game/HUD/VariableToGauge.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

void VariableToGauge::Awake() { gauge_ = GetEntity().GetComponent<Tarnwick::UI::Gauge>(); }

void VariableToGauge::Update() {
  const float v = value.Value();
  if (v == previousValue_) return;
  previousValue_ = v;
  gauge_->OnProgress(v);
}

ENGINE_REFLECT(VariableToGauge, Engine::Component) { type.Field("value", &VariableToGauge::value); }
