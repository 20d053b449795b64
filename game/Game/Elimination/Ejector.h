#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/tween/ease.h"

/// Throws a runner off the course once: a position tween to its right, which is off the course
/// since runners face along it. The runner's path follower must be stopped first (level data),
/// or it puts the runner back on the course every frame.
class Ejector : public Engine::Component {
 public:
  /// How far the runner is thrown to its right (world units).
  float distance = 20;
  /// The throw lasts `speed` ÷ `distance` seconds. The quotient reads backwards, but the levels
  /// are tuned with it: 1 s with the defaults, 2 s for distance 10 and speed 20.
  float speed = 20;
  Engine::Ease easing = Engine::Ease::Linear;
  /// Raised as the throw starts, not when it ends.
  Engine::InspectorEvent<> OnEjected;
  bool ejected = false;

  /// Starts the throw from where the runner stands, to its right as it faces now, and raises
  /// OnEjected; the tween advances with the frame clock. Does nothing once ejected.
  void Eject();
};
