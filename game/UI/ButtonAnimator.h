#pragma once

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_behaviour.h"

namespace Tarnwick::UI {

/// Drives a button's animation state machine from the pointer: the bool parameters "Hover"
/// (the pointer is over it), "Pressed" (a press on it is held) and, every frame, "Disabled" (the
/// button is not interactable).
class ButtonAnimator : public Engine::UiBehaviour {
 public:
  ButtonAnimator();

  /// Found on the same entity on creation; public so that an entity without one is named.
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Animator> buttonAnimator;

  void Awake() override;
  void Update() override;
  void OnPointerEnter(const Engine::PointerEventData&) override;
  void OnPointerExit(const Engine::PointerEventData&) override;
  void OnPointerDown(const Engine::PointerEventData&) override;
  void OnPointerUp(const Engine::PointerEventData&) override;

 private:
  int hoverHash_ = 0, pressedHash_ = 0, disabledHash_ = 0;
};

}  // namespace Tarnwick::UI
