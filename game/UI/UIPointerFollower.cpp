/*
 * Moves a hand graphic after the pointer, with one sprite for pressed and one for released. Each
 * Update first handles a press, then a release, then either moves the hand or hides it once the
 * delay has passed. held carries the press between frames, and pointerDownPosition is the origin
 * from which movement is scaled.
 */
#include "game/UI/UIPointerFollower.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

void UIPointerFollower::Awake() {
  // A scene's elements are placed at the first layout pass, after every Awake: the hand's
  // rectangle is brought up to date now so that its height is where the level data put it.
  if (auto* rect = rendererTransform->GetEntity().GetComponent<Engine::RectTransform>()) rect->rect();
  rendererTransform->GetEntity().SetActive(false);
  // The height the hand keeps to when fixedVerticality is set.
  originalY = rendererTransform->GetPosition().y;
}

void UIPointerFollower::Update() {
  const Engine::PointerState& pointer = Engine::Input::Pointer();
  Engine::Transform& hand = *rendererTransform;
  // A press and release seen in the same frame run this block and the next, so even a short tap
  // shows the hand.
  if (!held && (pointer.down || pointer.wentDown)) {
    held = true;
    pointerDownPosition = {pointer.position.x, pointer.position.y, 0};
    if (jumpToPointerOnPress) {
      // Speed left from the last movement would otherwise carry the hand away from the press
      // point.
      dampingVelocity = {};
      hand.SetPosition(pointerDownPosition);
    }
    hand.GetEntity().SetActive(true);
    handClosedSprite->SetActive(true);
    handOpenSprite->SetActive(false);
  }
  if (held && (pointer.wentUp || !pointer.down)) {
    held = false;
    releasedTime = static_cast<float>(Engine::Time::GetTime());
    handOpenSprite->SetActive(true);
    handClosedSprite->SetActive(false);
  }
  if (held || !hideOnRelease) {
    // With a moveFactor of 0.5, a press at x = 100 and the pointer now at 300, the target is 100 +
    // 200 * 0.5 = 200. A factor of 1 gives the pointer's own position.
    const Engine::Vector3 target{
        pointerDownPosition.x + (pointer.position.x - pointerDownPosition.x) * moveFactor,
        fixedVerticality ? originalY
                         : pointerDownPosition.y + (pointer.position.y - pointerDownPosition.y) * moveFactor,
        0};
    const Engine::Vector3 at = hand.GetPosition();
    const float dt = Engine::Time::DeltaTime();
    // SmoothDamp updates the velocity it is given, so dampingVelocity must last between frames,
    // one component per axis.
    hand.SetPosition({Engine::Mathf::SmoothDamp(at.x, target.x, dampingVelocity.x, damping, dt),
                      Engine::Mathf::SmoothDamp(at.y, target.y, dampingVelocity.y, damping, dt),
                      Engine::Mathf::SmoothDamp(at.z, target.z, dampingVelocity.z, damping, dt)});
  } else if (Engine::Time::GetTime() - releasedTime > delayToHideHand) {
    // Reached only with hideOnRelease set; otherwise the hand goes on following after the release.
    hand.GetEntity().SetActive(false);
  }
}

ENGINE_REFLECT(UIPointerFollower, Engine::Component) {
  type.Field("rendererTransform", &UIPointerFollower::rendererTransform);
  type.Field("handOpenSprite", &UIPointerFollower::handOpenSprite);
  type.Field("handClosedSprite", &UIPointerFollower::handClosedSprite);
  type.Field("hideOnRelease", &UIPointerFollower::hideOnRelease);
  type.Field("delayToHideHand", &UIPointerFollower::delayToHideHand);
  type.Field("jumpToPointerOnPress", &UIPointerFollower::jumpToPointerOnPress);
  type.Field("moveFactor", &UIPointerFollower::moveFactor);
  type.Field("damping", &UIPointerFollower::damping);
  type.Field("fixedVerticality", &UIPointerFollower::fixedVerticality);
}
