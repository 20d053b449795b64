#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/UI/FeedbackPlayer.h"

namespace Tarnwick::UI {

/// Plays the feedback player of its entity on each click of the button of its entity; both are
/// found on creation.
class MMFeedbacksButton : public Engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Button> button_;
  Engine::Ref<FeedbackPlayer> feedback_;
  Engine::ListenerId click_ = 0;
};

}  // namespace Tarnwick::UI
