#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/math/layer_mask.h"

namespace Engine {
class Entity;
}

/// Relays the trigger volume of its entity to level data: entities of the accepted layers that
/// enter or leave the volume are passed on through the two events. Nothing is remembered between
/// reports, so the relay cannot fall out of step with the physics engine.
class Trigger : public Engine::Component {
 public:
  /// Layers whose entities are reported.
  Engine::LayerMask layerMask;
  Engine::InspectorEvent<Engine::Entity*> OnVolumeEntered;
  Engine::InspectorEvent<Engine::Entity*> OnVolumeExited;

  /// After a fixed step in which `other` began to overlap the volume: raises OnVolumeEntered with
  /// its entity when that entity's layer is in `layerMask`.
  void OnTriggerEnter(Engine::Collider& other) override;
  /// As OnTriggerEnter, for a collider that stopped overlapping (or stopped being live inside).
  void OnTriggerExit(Engine::Collider& other) override;
};
