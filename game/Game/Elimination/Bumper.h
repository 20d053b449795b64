#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"

namespace Engine {
class Entity;
class RigidBody;
}  // namespace Engine

/// Gives a runner a physical push away from an obstacle. Which contact calls Bump is level data
/// (a Trigger relay of the obstacle, for example).
class Bumper : public Engine::Component {
 public:
  /// Strength of the push, per kilogram of the runner pushed.
  float forceCoefficient = 50;
  /// Raised after each push.
  Engine::InspectorEvent<> OnCollision;
  /// The obstacle's body; taken from the own entity on creation when the level data sets none.
  Engine::Ref<Engine::RigidBody> body;

  /// Pushes `target` away from `body` and half as much upwards, over the next physics step, and
  /// first sends it the message "Stun". A target without a rigid body (or none at all) is an
  /// authoring error: the call ends before anything is sent, pushed or raised.
  void Bump(Engine::Entity* target);

  void Awake() override;
};
