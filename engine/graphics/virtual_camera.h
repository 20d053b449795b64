#pragma once
// VirtualCamera: a camera placement that follows and aims at targets. It moves its own entity;
// the live virtual camera of the highest priority also places the Camera (see CameraBrain).
//
// - With a `follow` target, the entity goes to that target's position plus `followOffset` turned
//   by the target's rotation (the offset is in the target's frame, so "behind" stays behind as it
//   turns). Without a `lookAt` target it also takes the follow target's rotation.
// - With a `lookAt` target, the entity turns to face it from wherever it stands.
// - `damping` is the time, in seconds of game time, taken to close 99 % of the gap to the goal
//   position (and rotation). The gap shrinks exponentially, so any split of the same time into
//   frames gives the same result; 0 places it exactly on the goal every frame.
// A virtual camera snaps to its goal on its first frame after becoming live, so a camera that is
// switched on never swoops in from where it was authored.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Engine {

class Transform;

class VirtualCamera : public Component {
 public:
  /// Among live virtual cameras the highest priority drives the Camera; among equals, the one
  /// enabled last.
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  /// Metres, in the follow target's frame (x right, y up, z forward).
  Vector3 followOffset{0, 0, -10};
  /// Seconds to close 99 % of the gap to the goal; 0 or less: no damping.
  float damping = 1;

  /// Moves the entity towards its goal by `deltaTime` seconds of damping (the brain calls it once
  /// a frame, after LateUpdate).
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool placed_ = false;  // false until the first Advance since it became live
};

}  // namespace Engine
