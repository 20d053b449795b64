#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/SharedData/Variables/Variable.h"

namespace Engine {
class Transform;
}

/// Publishes one of the player's two forward markers as a shared transform (for the camera and
/// presentation): one while the player runs, the other while it hides. The level data wires
/// SetHiding to the hiding controller's OnHide (true) and OnGetOut (false).
class ProjectionSelector : public Engine::Component {
 public:
  /// Receives the selected marker.
  Engine::Ref<Tarnwick::SharedData::Variables::TransformVariable> transformVariable;
  /// Marker used while running.
  Engine::Ref<Engine::Transform> forwardProjection;
  /// Marker used while hiding.
  Engine::Ref<Engine::Transform> hidingForwardProjection;

  /// Publishes `hidingForwardProjection` when `hiding`, else `forwardProjection`.
  void SetHiding(bool hiding);

  /// Publishes `forwardProjection`: the player starts running.
  void Awake() override;
};
