/*
 * Turns pointer events and the button's interactable flag into three bool parameters of the
 * entity's animator. Awake must run before the handlers and Update, since it finds both components
 * and hashes the parameter names they pass.
 */
#include "game/UI/ButtonAnimator.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Tarnwick::UI {

// The mask names the same four pointer events that the handlers below override.
ButtonAnimator::ButtonAnimator()
    : UiBehaviour(Engine::kPointerEnter | Engine::kPointerExit | Engine::kPointerDown | Engine::kPointerUp) {}

void ButtonAnimator::Awake() {
  button = GetEntity().GetComponent<Engine::Button>();
  buttonAnimator = GetEntity().GetComponent<Engine::Animator>();
  hoverHash_ = Engine::Animator::StringToHash("Hover");
  pressedHash_ = Engine::Animator::StringToHash("Pressed");
  disabledHash_ = Engine::Animator::StringToHash("Disabled");
}

// Polled rather than driven by an event, so a change to interactable made by any code shows at the
// next Update.
void ButtonAnimator::Update() { buttonAnimator->SetBool(disabledHash_, !button->interactable); }

void ButtonAnimator::OnPointerEnter(const Engine::PointerEventData&) { buttonAnimator->SetBool(hoverHash_, true); }

void ButtonAnimator::OnPointerExit(const Engine::PointerEventData&) { buttonAnimator->SetBool(hoverHash_, false); }

void ButtonAnimator::OnPointerDown(const Engine::PointerEventData&) { buttonAnimator->SetBool(pressedHash_, true); }

void ButtonAnimator::OnPointerUp(const Engine::PointerEventData&) { buttonAnimator->SetBool(pressedHash_, false); }

ENGINE_REFLECT(Tarnwick::UI::ButtonAnimator, Engine::UiBehaviour) {
  type.Field("button", &ButtonAnimator::button);
  type.Field("buttonAnimator", &ButtonAnimator::buttonAnimator);
}

}  // namespace Tarnwick::UI
