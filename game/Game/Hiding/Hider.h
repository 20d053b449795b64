#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace Engine {
class Transform;
}

class SpeedController;

/// Slides a runner's body (the entity it is on, a child of the runner's root) between the
/// runner's lane and the hiding lane behind the walls. Told to hide or to get out, it waits for the
/// runner to have nearly stopped, or to have picked up speed again, before it slides; a slide may
/// be cut short by the opposite one. While sliding, the body glances towards where it goes, then
/// faces along the course again.
class Hider : public Engine::Component {
 public:
  /// The hiding-lane marker, a sibling of the body: its local position is the body's hiding
  /// position.
  Engine::Ref<Engine::Transform> hiddenPathProjection;
  /// Seconds one slide takes.
  float duration = 1;
  /// Easing of the slide's position (the glance is linear).
  Engine::Ease easing = Engine::Ease::Linear;
  /// Raised as a slide to the hiding lane starts.
  Engine::InspectorEvent<> IsGoingToHide;
  /// Raised as a slide back to the lane starts.
  Engine::InspectorEvent<> IsGettingOut;
  /// Source of the runner's speed coefficient; taken from the body or its nearest ancestor on
  /// creation.
  Engine::Ref<SpeedController> speedController;
  /// Set by Hide, cleared by GetOut. Public for reflection, as every serialised field.
  bool shouldHide = false;
  /// The body is at, or sliding to, the hiding lane.
  bool hidden = false;

  /// Asks for a slide to the hiding lane; it starts at the first frame the runner's coefficient
  /// is 0.25 or below.
  void Hide();
  /// Asks for a slide back to the lane; it starts at the first frame the runner's coefficient is
  /// above 0.25.
  void GetOut();

  /// Takes the speed controller from the body or its nearest ancestor.
  void Awake() override;
  /// Starts the slide asked for once the speed allows it.
  void Update() override;

 private:
  /// Stops the body's tweens where they stand, then slides it to `localPosition` over `duration`
  /// while it looks at `lookAt` (world) for the first tenth, holds, and turns back to its rest
  /// orientation in the last tenth.
  void Slide(Engine::Vector3 localPosition, Engine::Vector3 lookAt);
};
