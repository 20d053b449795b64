#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/SharedData/References/FloatReference.h"
#include "game/UI/Gauge.h"

/// Feeds a shared float to the Gauge on its entity, calling it only when the value changed.
class VariableToGauge : public Engine::Component {
 public:
  Tarnwick::SharedData::References::FloatReference value;

  /// Finds the gauge on the same entity.
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Tarnwick::UI::Gauge> gauge_;
  /// -1 so that the first frame feeds the gauge, unless the value is -1 itself.
  float previousValue_ = -1;
};
