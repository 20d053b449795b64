#pragma once

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

/// A hand that shows a gesture: it appears where the screen is pressed (closed while the press
/// lasts, open after), follows the pointer's movement from the press point `moveFactor` times as
/// far, smoothed over `damping` seconds, and hides `delayToHideHand` seconds after the release
/// (unless `hideOnRelease` is off, when it keeps following). Positions are screen pixels, which
/// is what world positions are on an overlay canvas.
class UIPointerFollower : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> rendererTransform;
  Engine::Ref<Engine::Entity> handOpenSprite;
  Engine::Ref<Engine::Entity> handClosedSprite;
  bool hideOnRelease = true;
  float delayToHideHand = 1;
  bool jumpToPointerOnPress = true;
  float moveFactor = 10;
  float damping = 0.5f;
  bool fixedVerticality = false;

  bool held = false;
  float releasedTime = 0;
  Engine::Vector3 pointerDownPosition;
  Engine::Vector3 dampingVelocity;
  float originalY = 0;

  void Awake() override;
  void Update() override;
};
