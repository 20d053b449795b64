/*
 * Ties a button's click to a feedback player on the same entity from Awake until OnDestroy,
 * through one listener whose id is kept for its removal.
 */
#include "game/UI/MMFeedbacksButton.h"

#include <utility>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Tarnwick::UI {

void MMFeedbacksButton::Awake() {
  button_ = GetEntity().GetComponent<Engine::Button>();
  feedback_ = GetEntity().GetComponent<FeedbackPlayer>();
  FeedbackPlayer& feedback = *feedback_;
  click_ = button_->onClick.AddListener([&feedback] { feedback.Play(); }, &feedback);
}

void MMFeedbacksButton::OnDestroy() {
  // The button may be gone before this component.
  if (Engine::Button* button = button_.Get(); button && click_ != 0)
    button->onClick.RemoveListener(std::exchange(click_, 0));
}

}  // namespace Tarnwick::UI

ENGINE_REFLECT(Tarnwick::UI::MMFeedbacksButton, Engine::Component) {}
