/*
 * Connects the button's click event to the feedback player's Play from Awake until OnDestroy, with
 * click_ as the listener's id.
 */
#include "game/UI/MMFeedbacksButton.h"

#include <utility>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Tarnwick::UI {

void MMFeedbacksButton::Awake() {
  _button = GetEntity().GetComponent<Engine::Button>();
  _feedback = GetEntity().GetComponent<FeedbackPlayer>();
  FeedbackPlayer& feedback = *_feedback;
  click_ = _button->onClick.AddListener([&feedback] { feedback.Play(); }, &feedback);
}

void MMFeedbacksButton::OnDestroy() {
  // The button may be gone first; zeroing click_ keeps a second call from removing anything.
  if (Engine::Button* button = _button.Get(); button && click_ != 0)
    button->onClick.RemoveListener(std::exchange(click_, 0));
}

}  // namespace Tarnwick::UI

ENGINE_REFLECT(Tarnwick::UI::MMFeedbacksButton, Engine::Component) {}
