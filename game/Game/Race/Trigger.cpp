/*
 * Filters the physics engine's overlap reports by the other entity's layer and passes the accepted
 * ones on to the events' listeners.
 */
#include "game/Game/Race/Trigger.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider.h"

namespace {

// Entity layers are always 0..31, so the layer is its own bit index.
bool Accepts(Engine::LayerMask mask, const Engine::Entity& entity) { return mask.Contains(entity.GetLayer()); }

}  // namespace

void Trigger::OnTriggerEnter(Engine::Collider& other) {
  Engine::Entity& entity = other.GetEntity();
  if (Accepts(layerMask, entity)) OnVolumeEntered.Raise(&entity);
}

// The layer is read anew here, so whether an exit is reported does not depend on whether its enter
// was.
void Trigger::OnTriggerExit(Engine::Collider& other) {
  Engine::Entity& entity = other.GetEntity();
  if (Accepts(layerMask, entity)) OnVolumeExited.Raise(&entity);
}

ENGINE_REFLECT(Trigger, Engine::Component) {
  type.Field("layerMask", &Trigger::layerMask);
  type.Field("OnVolumeEntered", &Trigger::OnVolumeEntered);
  type.Field("OnVolumeExited", &Trigger::OnVolumeExited);
}
