#include "game/Game/Elimination/Bumper.h"

#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/physics/rigid_body.h"

void Bumper::Awake() {
  if (!body) body = GetEntity().GetComponent<Engine::RigidBody>();
}

void Bumper::Bump(Engine::Entity* target) {
  Engine::RigidBody* targetBody = target ? target->GetComponent<Engine::RigidBody>() : nullptr;
  if (!targetBody) throw Engine::NullReferenceError(nullptr, "Bump: the target has no RigidBody");
  const Engine::Vector3 away = targetBody->GetPosition() - body->GetPosition();
  // A target at the obstacle's own position has no way away: it is pushed straight up.
  const Engine::Vector3 direction = away.Magnitude() > 1e-5f ? away.Normalized() : Engine::Vector3::Zero();
  // Nothing of the game answers "Stun"; it is there for a receiver a level may add.
  target->SendMessage("Stun");
  // Scaled by the mass so that light and heavy runners are pushed alike.
  targetBody->AddForce((direction + 0.5f * Engine::Vector3::Up()) * forceCoefficient * targetBody->mass,
                       Engine::ForceMode::Force);
  OnCollision.Raise();
}

ENGINE_REFLECT(Bumper, Engine::Component) {
  type.Field("forceCoefficient", &Bumper::forceCoefficient);
  type.Field("OnCollision", &Bumper::OnCollision);
  type.Field("body", &Bumper::body);
  type.Method("Bump", &Bumper::Bump);
}
