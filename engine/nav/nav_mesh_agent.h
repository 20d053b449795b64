#pragma once
// NavMeshAgent: moves its entity along paths on the navigation mesh of the loaded scenes. The
// navigation system advances every live agent once a frame, after Update (where destinations are
// usually set) and before animation and LateUpdate (so animators and cameras see this frame's
// position). The agent keeps its own position on the mesh; with updatePosition it is written to the
// entity's transform each frame, and a transform moved by anything else is not read back: use Warp.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace Engine {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // top speed, metres per second
  float acceleration = 8;      // metres per second squared
  float angularSpeed = 120;    // degrees per second, when turning the entity
  float stoppingDistance = 0;  // metres before the end of the path where the agent stops
  float radius = 0.5f;         // metres, for avoiding other agents
  float height = 2;            // metres
  bool updatePosition = true;  // write the agent's position to the transform
  bool updateRotation = true;  // turn the entity towards its direction of travel
  bool updateUpAxis = true;    // keep the entity's up axis on the mesh's (world up)

  /// Asks for a path to `target`. A target off the mesh is moved to the nearest point of the mesh
  /// within 5 m (a point the agent cannot reach gives a path to the nearest reachable point); with
  /// no mesh there, or while the agent is not live or not on the mesh, it returns false and keeps
  /// the current path. The path is computed in the navigation step of this frame (PathPending until
  /// then). Setting a destination does not resume a stopped agent.
  bool SetDestination(Vector3 target);
  /// The destination last accepted, moved onto the mesh; the agent's position when it has none.
  Vector3 GetDestination() const;
  /// A stopped agent stands still and keeps its path; resuming continues along it.
  bool IsStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  /// Drops the current path; the agent stops where it is.
  void ResetPath();
  /// Whether a path was found to the current destination (full or partial).
  bool HasPath() const;
  /// Whether a destination was set and its path is not computed yet.
  bool PathPending() const;
  /// The path's corner points after the agent's position, ending with the path's end; empty
  /// without a path.
  std::vector<Vector3> Corners() const;
  /// Metres along the path's corners to its end; 0 without a destination; while the path is
  /// pending or was not found, the straight-line distance to the destination.
  float RemainingDistance() const;
  /// Metres per second, as moved in the last navigation step.
  Vector3 GetVelocity() const { return velocity_; }
  /// The agent's own position on the mesh; the transform's only when updatePosition is on.
  Vector3 NextPosition() const { return position_; }
  /// Moves the agent to the nearest point of the mesh within 2 m of `position` and drops its
  /// path; false (and nothing changes) when there is none or the agent is not live.
  bool Warp(Vector3 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  /// Not moving of its own accord: no destination, stopped, arrived, or no speed.
  bool IsHeld() const { return !hasDestination_ || stopped_ || arrived_ || speed <= 0; }

  NavigationSystem* system_ = nullptr;  // while live
  int crowdIndex_ = -1;                 // -1 while not placed on the mesh
  Vector3 position_;
  Vector3 velocity_;
  Vector3 destination_;
  bool hasDestination_ = false;
  bool stopped_ = false;
  bool arrived_ = false;        // within stoppingDistance of the end: held still until a new destination
  bool warnedOffMesh_ = false;  // the "not on the mesh" warning is given once per enable
};

}  // namespace Engine
