#pragma once
// Camera: where the renderer looks from. The first live camera of the loaded scenes (in execution
// order) is the one drawn through; it looks along its entity's forward axis with its up axis up.
// A live virtual camera moves it each frame (see CameraBrain).

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace Engine {

class Camera : public Component {
 public:
  /// Joins and leaves the renderer's draw list.
  void OnEnable() override;
  void OnDisable() override;

  /// Vertical field of view, degrees.
  float fieldOfView = 60;
  /// Distances of the near and far clipping planes, metres (0 < near < far).
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// What the frame is cleared to: the sky wherever no geometry is drawn.
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace Engine
