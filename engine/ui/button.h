#pragma once
// Button: a selectable that raises `onClick` when it is clicked (pressed and released over it by
// the pointer), or pressed with Enter, Space or a controller's south button while it has the
// focus. A button that is not interactable raises nothing.

#include "engine/core/inspector_event.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Button : public Selectable {
 public:
  Button();

  InspectorEvent<> onClick;

  /// What a click does: raises onClick when interactable.
  void Press();

  void OnPointerClick(const PointerEventData&) override;
  void OnSubmit() override;
};

}  // namespace Engine
