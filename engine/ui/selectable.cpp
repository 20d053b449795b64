/*
 * Turns pointer events and focus into a tint on the target graphic. The pointer handlers record
 * flags, and a press also asks for the focus. CurrentState works the state out afresh from those
 * flags, the interactable checks and the event system's selection. Update polls it and starts or
 * advances a fade, so a canvas group switched off above shows at the next Update without any
 * notification.
 */
#include "engine/ui/selectable.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {

Color ColorOf(const ColorBlock& colors, Selectable::State state) {
  switch (state) {
    case Selectable::State::Normal:
      return colors.normalColor;
    case Selectable::State::Highlighted:
      return colors.highlightedColor;
    case Selectable::State::Pressed:
      return colors.pressedColor;
    case Selectable::State::Selected:
      return colors.selectedColor;
    case Selectable::State::Disabled:
      return colors.disabledColor;
  }
  return colors.normalColor;
}

}  // namespace

Selectable::Selectable(unsigned handledPointerEvents) : UiBehaviour(handledPointerEvents) {}

// The walk starts at the element itself, so a group on the same entity counts. A group with
// `ignoreParentGroups` ends the walk only after its own flag has been checked.
bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* at = &GetTransform(); at; at = at->GetParent()) {
    const CanvasGroup* group = at->GetEntity().GetComponent<CanvasGroup>();
    if (!group || !group->IsLive()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

// The order is the precedence. A press dragged off the element shows Selected or Normal, and
// Pressed again if the pointer returns before the release.
Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressed_ && hovered_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  if (GetWorld().GetService<EventSystem>().CurrentSelected() == this) return State::Selected;
  return State::Normal;
}

void Selectable::Select() {
  if (IsLive() && IsInteractable()) GetWorld().GetService<EventSystem>().SetSelected(this);
}

void Selectable::Update() {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  const Color target = ColorOf(colors, CurrentState());
  if (tinted_ != graphic->GetId()) {
    // A new target graphic takes the state's colour at once.
    tinted_ = graphic->GetId();
    tint_ = graphic->color = target;
    fading_ = false;
    return;
  }
  // The fade starts from the colour on show, not the former target, so a change in mid-fade does
  // not jump.
  if (target != tint_) {
    fadeFrom_ = graphic->color;
    tint_ = target;
    fadeElapsed_ = 0;
    fading_ = true;
  }
  // Between fades the graphic's colour is not written, so a colour set elsewhere stays until the
  // next change of target.
  if (!fading_) return;
  fadeElapsed_ += GetWorld().Time().unscaledDeltaTime;
  // With a duration of 0.1, 0.025 s elapsed gives 0.25; a duration of 0 or less finishes in this
  // call.
  const float t = colors.fadeDuration > 0 ? fadeElapsed_ / colors.fadeDuration : 1;
  graphic->color = Color::Lerp(fadeFrom_, tint_, t);
  fading_ = t < 1;
}

// Clears both flags so that a re-enabled element does not resume an old hover or press.
void Selectable::OnDisable() {
  hovered_ = pressed_ = false;
  GetWorld().GetService<EventSystem>().Deselect(*this);
}

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; }

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Select();
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

ENGINE_REFLECT_RECORD(Engine::ColorBlock) {
  type.Field("normalColor", &ColorBlock::normalColor);
  type.Field("highlightedColor", &ColorBlock::highlightedColor);
  type.Field("pressedColor", &ColorBlock::pressedColor);
  type.Field("selectedColor", &ColorBlock::selectedColor);
  type.Field("disabledColor", &ColorBlock::disabledColor);
  type.Field("fadeDuration", &ColorBlock::fadeDuration);
}

ENGINE_REFLECT(Engine::Selectable, Engine::UiBehaviour) {
  type.Field("interactable", &Selectable::interactable);
  type.Field("targetGraphic", &Selectable::targetGraphic);
  type.Field("colors", &Selectable::colors);
  type.Method("Select", &Selectable::Select);
}

}  // namespace Engine
