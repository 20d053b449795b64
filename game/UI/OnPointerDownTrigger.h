#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"

/// Raises OnPointerDown once, for the first press of the screen (the mouse or a touch, anywhere)
/// after it was created, however long that press is held; never again while it exists.
class OnPointerDownTrigger : public Engine::Component {
 public:
  Engine::InspectorEvent<> OnPointerDown;
  bool triggered = false;

  void Update() override;
};
