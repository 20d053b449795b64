/*
 * Answers questions about a giant by passing them on to its eyes and its SplineObject, which Awake
 * has to find first. The place on the course is the one answer kept here after it has been worked
 * out.
 */
#include "game/Game/Giants/GiantAIController.h"

#include "engine/animation/animator.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"

std::vector<Engine::Entity*> GiantAIController::DetectedPlayers() const { return eyes->DetectedPlayers(); }

// The first call projects the start position and stores the point; later calls return it
// unchanged. A first call made before the start position is recorded would therefore fix a wrong
// place for good.
Engine::Vector3 GiantAIController::PositionOnPath() const {
  // The course and the start stay put, and the hiding rivals ask every tick.
  if (!positionOnPath_) positionOnPath_ = splineObject->ProjectOnPath(StartPosition());
  return *positionOnPath_;
}

float GiantAIController::T() const { return splineObject->T(); }

Engine::Vector3 GiantAIController::Project(Engine::Vector3 position) const { return splineObject->Project(position); }

void GiantAIController::FlushDetectedPlayers() { eyes->FlushDetectedPlayers(); }

// The base call comes first because it records the start position. The eyes and the animator may
// sit on a child, but the SplineObject has to be on the entity itself. All three fields are
// overwritten, whatever level data put there.
void GiantAIController::Awake() {
  AIController::Awake();
  Engine::Entity& entity = GetEntity();
  animationStateMachine = entity.GetComponentInChildren<Engine::Animator>();
  eyes = entity.GetComponentInChildren<GiantEyes>();
  splineObject = entity.GetComponent<SplineObject>();
}

ENGINE_REFLECT(GiantAIController, Tarnwick::PluggableAI::AIController) {
  type.Field("eyes", &GiantAIController::eyes);
  type.Field("splineObject", &GiantAIController::splineObject);
  type.Field("animationStateMachine", &GiantAIController::animationStateMachine);
}
