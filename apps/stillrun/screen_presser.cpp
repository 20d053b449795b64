#include "apps/stillrun/screen_presser.h"

#include <string_view>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/world.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// The screens are the scenes named so; the level's own user interface is not pressed.
constexpr std::string_view kScreenPrefix = "ui_";
// A person reads a screen before pressing, and presses again when nothing seemed to happen.
constexpr double kReadingSeconds = 0.6;
constexpr double kPressAgainSeconds = 2.0;

}  // namespace

namespace {

float Area(const Engine::Button& button) {
  auto* rect = button.GetEntity().GetComponent<Engine::RectTransform>();
  if (!rect) return 0;
  const Engine::Vector2 size = rect->rect().Size();
  return size.x * size.y;
}

}  // namespace

Engine::Button* ScreenButton(Engine::World& world) {
  const std::vector<Engine::Button*> buttons = world.FindObjectsOfType<Engine::Button>();
  // A screen's way on is a labelled button; icon buttons (levels, settings) open panels aside.
  const auto onScreen = [](const Engine::Button& button) {
    const Engine::Scene* scene = button.GetEntity().GetScene();
    return scene && scene->GetName().starts_with(kScreenPrefix) && button.IsInteractable() &&
           button.GetEntity().GetComponentInChildren<Engine::Text>();
  };
  const Engine::Scene* top = nullptr;
  for (const Engine::Button* button : buttons)
    if (onScreen(*button)) top = button->GetEntity().GetScene();
  // The topmost screen's main button is its largest labelled one.
  Engine::Button* main = nullptr;
  for (Engine::Button* button : buttons)
    if (onScreen(*button) && button->GetEntity().GetScene() == top && (!main || Area(*button) > Area(*main)))
      main = button;
  return main;
}

void ScreenPresser::Step(Engine::World& world, double now) {
  if (pressing_) {
    input_.Release();
    pressing_ = false;
    return;
  }
  Engine::Button* button = ScreenButton(world);
  if (button != shown_.Get()) shown_ = button, pressAt_ = now + kReadingSeconds;
  if (!button || now < pressAt_) return;
  auto* rect = button->GetEntity().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  const auto corners = rect->GetWorldCorners();
  input_.MovePointer({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  input_.Press();
  pressing_ = true;
  pressAt_ = now + kPressAgainSeconds;
}
