#pragma once

#include <optional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/Game/Giants/GiantEyes.h"
#include "game/Game/Race/SplineObject.h"
#include "game/PluggableAI/AIController.h"

namespace Engine {
class Entity;
}

/// A giant beside the course, driven by its state machine: it gives the giant's actions and
/// decisions its animation state machine, its eyes, its place on the course and the watching
/// flag that rival runners read.
class GiantAIController : public Tarnwick::PluggableAI::AIController {
 public:
  /// The first GiantEyes on the entity or below it, found on creation. Public, like the two
  /// fields below, so that a giant without one is named in the error line.
  Engine::Ref<GiantEyes> eyes;
  /// The entity's SplineObject, found on creation.
  Engine::Ref<SplineObject> splineObject;
  /// Read through AnimationStateMachine.
  Engine::Ref<Engine::Animator> animationStateMachine;

  /// The first animation state machine on the entity or below it, found on creation (the skin's).
  /// None is an authoring error.
  Engine::Animator& AnimationStateMachine() const { return animationStateMachine.Require(); }
  /// Whether the giant is looking down the course. False on creation; written by SetIsWatching.
  bool IsWatching() const { return isWatching_; }
  void SetIsWatching(bool watching) { isWatching_ = watching; }

  /// The runners the eyes see now (GiantEyes::DetectedPlayers): a new list.
  std::vector<Engine::Entity*> DetectedPlayers() const;
  /// The course point closest to StartPosition: the giant's place on the course, which stays put
  /// while the giant steps forward.
  Engine::Vector3 PositionOnPath() const;
  /// The giant's path time, as placed in the level (its SplineObject's).
  float T() const;
  /// The SplineObject's projection of `position`: the closest course point plus the giant's
  /// offset turned by its current orientation.
  Engine::Vector3 Project(Engine::Vector3 position) const;
  /// Forgets every runner the eyes have seen.
  void FlushDetectedPlayers();

  /// That of AIController (StartPosition), then finds the animation state machine, the eyes and
  /// the spline-placed object.
  void Awake() override;

 private:
  bool isWatching_ = false;
  mutable std::optional<Engine::Vector3> positionOnPath_;
};
