#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "game/SharedData/References/IntReference.h"

/// Keeps `target` active exactly while a shared int equals `targetValue`. It decides every frame,
/// so it overrides whatever else shows or hides the same entity.
class IntCondition : public Engine::Component {
 public:
  Tarnwick::SharedData::References::IntReference reference;
  int32_t targetValue = 1;
  Engine::Ref<Engine::Entity> target;

  void Update() override;
};
