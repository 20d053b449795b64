/*
 * Routes the pointer's click and the focus's submit into Press, the one place that checks the
 * button is live and interactable before it raises onClick.
 */
#include "engine/ui/button.h"

#include "engine/core/reflect.h"

namespace Engine {

Button::Button() : Selectable(kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kPointerClick) {}

void Button::Press() {
  if (IsLive() && IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }
void Button::OnSubmit() { Press(); }

ENGINE_REFLECT(Engine::Button, Engine::Selectable) {
  type.Field("onClick", &Button::onClick);
  type.Method("Press", &Button::Press);
}

}  // namespace Engine
