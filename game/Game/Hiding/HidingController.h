#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

/// Decides when a runner steps behind a wall and back. It combines the runner's wish to hide (it
/// was told to stop) with its being level with a wall, and raises OnHide once both hold, whichever
/// came second, and OnGetOut when the wish ends or the runner leaves the last wall zone while
/// hiding. The moves themselves are the body's Hider, wired to these events in the level data.
/// Every frame it blends the hiding pose (animator layer 1) in as the body leaves its lane.
class HidingController : public Engine::Component {
 public:
  /// Marker at the body's rest position on the runner's own lane.
  Engine::Ref<Engine::Transform> mainPathProjection;
  /// Marker on the hiding lane behind the walls.
  Engine::Ref<Engine::Transform> hiddenPathProjection;
  /// Weight of the hiding pose over the body's progress from its lane (0) to the hiding lane (1).
  Engine::AnimationCurve hidingBlendingCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  /// The runner should step behind the wall.
  Engine::InspectorEvent<> OnHide;
  /// The runner should step back onto its lane.
  Engine::InspectorEvent<> OnGetOut;
  /// The body's animator; taken from the entity or its descendants before the first frame.
  Engine::Ref<Engine::Animator> animator;
  /// Distance between the two markers (world units), measured at the first frame; below 0 until
  /// then. Both markers at one place is an authoring error: the pose then jumps between the
  /// curve's first and last values.
  float dstBetweenProjections = -1;
  /// Wall zones the runner is in; never below 0.
  int wallCount = 0;
  /// wallCount > 0; read through IsBehindWall. The run-time fields are public, as every serialised
  /// field, because the engine's reflection reads public members.
  bool isBehindWall = false;
  /// The runner wants to hide (it was told to stop); read through IsHiding.
  bool isHiding = false;

  /// The runner was told to stop: marks it as wanting to hide and, when it is level with a wall,
  /// raises OnHide. Does nothing while it already wants to hide.
  void Hide();
  /// The runner was told to run: clears the wish to hide and raises OnGetOut. Does nothing when
  /// it does not want to hide.
  void GetOut();
  /// The runner entered (true) or left (false) a wall's hiding zone; zones may overlap. Entering
  /// the first zone while wanting to hide raises OnHide; leaving the last one gets out. A leave
  /// with no zone counted changes nothing.
  void SetBehindWall(bool value);

  bool IsHiding() const { return isHiding; }
  bool IsBehindWall() const { return isBehindWall; }

  /// Takes the body's animator from the entity or its descendants.
  void Start() override;
  /// Measures the markers' distance the first time, then sets the hiding pose's layer weight from
  /// the body's distance to its lane (0 whenever the runner is not level with a wall).
  void Update() override;
};
