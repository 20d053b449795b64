/*
 * Passes a component's requests on: the transform and messages go to its entity, enabling and
 * routines to the current world.
 */
#include "engine/core/component.h"

#include "engine/core/entity.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"

namespace Engine {

Transform& Component::GetTransform() const { return entity_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes before the world is told, so callbacks that ask IsEnabled see the new value;
  // setting the same value again tells nobody.
  enabled_ = enabled;
  World::Current().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return World::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { World::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { World::Current().Routines().StopAllOf(*this); }

void Component::Update() {}
void Component::FixedUpdate() {}
void Component::LateUpdate() {}

void Component::SendMessage(std::string_view method) const { entity_->SendMessage(method); }

}  // namespace Engine
