/*
 * Sizes and fades a projected light patch by how far along the eye's forward axis the ground lies.
 * Each frame FindGround leaves its hit in `hitInfo`, and Update turns that distance into a
 * fraction that both curves are read at.
 */
#include "game/Game/Giants/GiantEye.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/debug/gizmos.h"
#include "engine/physics/physics_world.h"

void GiantEye::Awake() {
  trsf = &GetTransform();
  projector = GetEntity().GetComponent<Engine::DecalProjector>();
}

bool GiantEye::FindGround() {
  const Engine::PhysicsWorld& physics = GetWorld().GetService<Engine::PhysicsWorld>();
  const Engine::Vector3 origin = trsf->GetPosition();
  const Engine::Vector3 forward = trsf->Forward();
  // A later radius is tried only after all earlier ones miss, so their order matters; an empty
  // list finds no ground.
  for (const float radius : sphereCastRadii)
    if (physics.SphereCast(origin, radius, forward, hitInfo, sphereCastDistance, groundLayerMask)) return true;
  return false;
}

void GiantEye::Update() {
  Engine::DecalProjector& patch = projector.Require();
  if (!FindGround()) return;
  // A hit at 5 with a cast length of 20 gives 0.25.
  const float f = hitInfo.distance / sphereCastDistance;
  const float s = scaleOverDistance.Evaluate(f);
  // The z scale is kept, so only the patch's width and height change.
  trsf->SetLocalScale({s, s, trsf->GetLocalScale().z});
  patch.fadeFactor = opacityOverDistance.Evaluate(f);
}

void GiantEye::OnDrawGizmos() {
  Engine::Gizmos::SetColor(Engine::Color::Blue());
  // Fetched afresh because `trsf` is null until Awake has run.
  const Engine::Transform& transform = GetTransform();
  const float count = static_cast<float>(sphereCastRadii.size());
  for (size_t i = 0; i < sphereCastRadii.size(); ++i) {
    // Three radii over a length of 20 are drawn at 0, 6.67 and 13.33.
    const float along = static_cast<float>(i) * sphereCastDistance / count;
    Engine::Gizmos::DrawWireSphere(transform.GetPosition() + transform.Forward() * along, sphereCastRadii[i]);
  }
}

ENGINE_REFLECT(GiantEye, Engine::Component) {
  type.Field("sphereCastRadii", &GiantEye::sphereCastRadii);
  type.Field("sphereCastDistance", &GiantEye::sphereCastDistance);
  type.Field("groundLayerMask", &GiantEye::groundLayerMask);
  type.Field("scaleOverDistance", &GiantEye::scaleOverDistance);
  type.Field("opacityOverDistance", &GiantEye::opacityOverDistance);
  type.Field("projector", &GiantEye::projector);
}
