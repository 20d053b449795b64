/*
 * Mirrors the player's pause in the shared pause state onto a panel; Resume only clears that
 * state, and a later Update hides the panel.
 */
#include "game/UI/PauseOverlay.h"

#include "engine/core/pause.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Tarnwick::UI {

void PauseOverlay::Resume() { GetWorld().GetService<Engine::PauseState>().Set(Engine::PauseReason::Player, false); }

void PauseOverlay::Update() {
  const bool paused = GetWorld().GetService<Engine::PauseState>().IsPausedBy(Engine::PauseReason::Player);
  // Acting on a change alone keeps the button from taking the focus again every frame.
  if (panel->IsActiveSelf() == paused) return;
  panel->SetActive(paused);
  if (paused) resumeButton->Select();
}

ENGINE_REFLECT(Tarnwick::UI::PauseOverlay, Engine::Component) {
  type.Field("panel", &PauseOverlay::panel);
  type.Field("resumeButton", &PauseOverlay::resumeButton);
  type.Method("Resume", &PauseOverlay::Resume);
}

}  // namespace Tarnwick::UI
