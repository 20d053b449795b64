/*
 * Passes the agent's commands and queries on to the navigation system that OnEnable registers it
 * with. Outside the span from OnEnable to OnDisable system_ is null, and the forwarding calls then
 * do nothing or give false, zero or an empty list. The system writes the agent's private state
 * back in its step, which is what GetDestination reads here.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"

namespace Engine {

bool NavMeshAgent::SetDestination(Vector3 target) { return system_ && system_->SetDestination(*this, target); }

Vector3 NavMeshAgent::GetDestination() const { return hasDestination_ ? destination_ : position_; }

void NavMeshAgent::SetIsStopped(bool stopped) {
  stopped_ = stopped;
  // Holding at once clears the velocity without waiting for the next step. Resuming needs no call,
  // because the step checks IsHeld and hands the speed back.
  if (stopped && system_) system_->Hold(*this);
}

void NavMeshAgent::ResetPath() {
  if (system_) system_->ResetPath(*this);
}

bool NavMeshAgent::HasPath() const { return system_ && system_->HasPath(*this); }

bool NavMeshAgent::PathPending() const { return system_ && system_->PathPending(*this); }

std::vector<Vector3> NavMeshAgent::Corners() const {
  return system_ ? system_->Corners(*this) : std::vector<Vector3>{};
}

float NavMeshAgent::RemainingDistance() const { return system_ ? system_->RemainingDistance(*this) : 0.0f; }

bool NavMeshAgent::Warp(Vector3 position) { return system_ && system_->Warp(*this, position); }

void NavMeshAgent::OnEnable() { GetWorld().GetService<NavigationSystem>().Register(*this); }

// Relies on the system_ set through OnEnable; Unregister clears it again.
void NavMeshAgent::OnDisable() { system_->Unregister(*this); }

}  // namespace Engine

ENGINE_REFLECT(Engine::NavMeshAgent, Engine::Component) {
  using Engine::NavMeshAgent;
  type.Field("speed", &NavMeshAgent::speed);
  type.Field("acceleration", &NavMeshAgent::acceleration);
  type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  type.Field("radius", &NavMeshAgent::radius);
  type.Field("height", &NavMeshAgent::height);
  type.Field("updatePosition", &NavMeshAgent::updatePosition);
  type.Field("updateRotation", &NavMeshAgent::updateRotation);
  type.Field("updateUpAxis", &NavMeshAgent::updateUpAxis);
  type.Method("SetIsStopped", &NavMeshAgent::SetIsStopped);
  type.Method("ResetPath", &NavMeshAgent::ResetPath);
}
