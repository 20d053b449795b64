#pragma once
// Selectable: the base of what the player can press or focus (a Button). It shows its state —
// normal, highlighted (hovered), pressed, selected (focused by the keyboard or a controller) or
// disabled — by tinting its `targetGraphic` with the matching colour of `colors`, and takes part
// in focus navigation: arrow keys or the d-pad move the focus to the nearest selectable in that
// direction, Tab to the next in reading order. It is interactable while `interactable` is set and
// every canvas group above it is interactable.
//
// The tint is the graphic's colour itself (not a factor of it), faded over `colors.fadeDuration`
// on the unscaled clock, so that a paused game's screens still answer.

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine {

class Graphic;

struct ColorBlock {
  static constexpr bool kReflectedRecord = true;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Seconds a change of tint takes.
  float fadeDuration = 0.1f;
};

class Selectable : public UiBehaviour {
 public:
  enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  /// `interactable`, and every canvas group above allows interaction.
  bool IsInteractable() const;
  State CurrentState() const;
  /// Gives it the focus (and takes it from the one that had it).
  void Select();
  /// What Enter, Space or a controller's south button do to it while it has the focus.
  virtual void OnSubmit() {}

  void Update() override;
  void OnDisable() override;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;

 protected:
  explicit Selectable(unsigned handledPointerEvents = kPointerEnter | kPointerExit | kPointerDown | kPointerUp);

 private:
  bool hovered_ = false;
  bool pressed_ = false;
  // The state's colour the target graphic shows or fades to, and the fade.
  ObjectId tinted_;
  Color tint_;
  Color fadeFrom_;
  float fadeElapsed_ = 0;
  bool fading_ = false;
};

}  // namespace Engine
