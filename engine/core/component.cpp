/*
 * Forwards a component's requests to its entity, the world's routine scheduler and the world
 * internals, so activation and scheduling are handled outside the component.
 */
#include "engine/core/component.h"

#include "engine/core/entity.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world_internal.h"

namespace Engine {

Transform& Component::GetTransform() const { return entity_->GetTransform(); }

World& Component::GetWorld() const { return entity_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  // Returning on an unchanged flag limits OnEnabledChanged to real transitions; the flag is stored
  // first, so that call finds the new value.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  WorldInternals::Of(GetWorld()).OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAllOf(*this); }

void Component::Update() {}
void Component::FixedUpdate() {}
void Component::LateUpdate() {}

void Component::SendMessage(std::string_view method) const { entity_->SendMessage(method); }

}  // namespace Engine
