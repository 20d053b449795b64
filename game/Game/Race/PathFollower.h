#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/paths/vertex_path.h"
#include "game/Game/Data/RaceData.h"
#include "game/SharedData/References/FloatReference.h"

/// A runner on the course: a path time `T` and a sideways offset from the centre line, kept for
/// the whole race. Before its first frame it measures both from where it stands (after Rails has
/// put it in its lane) and disables itself; once enabled again it moves along the course every
/// frame while running, up to the course's end, where it stops for good (the course's Stop rule:
/// a runner past the end would only pile up path time). The runner never steers: its position
/// and facing come from the path.
class PathFollower : public Engine::Component {
 public:
  /// The course.
  PathCreatorReference pathCreator;
  /// Base speed in world units per second at coefficient 1.
  Tarnwick::SharedData::References::FloatReference speed;
  /// Sideways offset kept during the race, measured before the first frame: positive on the
  /// runner's right of the direction of travel. Public only to be shown (read only) in the level
  /// editor.
  float signedDistanceFromPath = 0;

  /// Sets the runner running at `speed` times `coefficient`. Wired in the level data to
  /// SpeedController.Running, so it arrives at every fixed step whose coefficient is above zero.
  void Run(float coefficient);
  /// Halts the runner where it is; `T` is kept. Wired to SpeedController.Stopped.
  void Stop();

  /// Path time of the runner: 0 at the start, 1 at the end, where it stays once reached.
  float T() const { return t_; }
  /// The frame-clock time at which the runner reached the end of the course, taken within the
  /// frame from how far its step would have carried it past the end, so that two runners
  /// arriving in one frame keep their order; empty until then.
  std::optional<double> FinishedAt() const { return finishedAt_; }
  /// Unit tangent of the path at `T`, clamped to the ends.
  Engine::Vector3 Direction() const { return direction_; }

  /// Signed distance of the entity's current position from the path point at `T` (the path
  /// looped past the ends): positive when the entity stands on the side its own right axis
  /// points to, or exactly on the point, so a runner on the centre line gets +0.
  float GetSignedDistanceFromPath() const;
  /// The world point `projectionDistance` (world units along the path) ahead of the runner,
  /// clamped to the end, and `lateralDistance` to its side (positive right). The side is taken at
  /// the runner's own `T`, not at the projected time, and shrinks where the path climbs or falls.
  Engine::Vector3 ProjectOnPath(float projectionDistance, float lateralDistance) const;

  /// Finds the own transform.
  void Awake() override;
  /// Measures `T`, `Direction` and the offset against the course, then disables itself.
  void Start() override;
  /// Moves along the course while running, then places and turns the entity (also when stopped).
  void Update() override;

 private:
  /// `path_`, while its course lives; a follower that was never prepared, or whose course was
  /// destroyed, has none (Engine::NullReferenceError).
  const Engine::VertexPath& Path() const;

  const Engine::VertexPath* path_ = nullptr;
  Engine::Ref<Engine::PathCreator> course_;  // owner of `path_`, to tell when it is gone
  Engine::Transform* transform_ = nullptr;
  bool isRunning_ = false;
  float currentSpeed_ = 0;  // world units per second: `speed` times the latest coefficient
  float t_ = 0;
  Engine::Vector3 direction_;
  std::optional<double> finishedAt_;
};
