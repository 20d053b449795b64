#pragma once

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace Tarnwick::UI {

/// The player's pause as it shows: `panel` is active exactly while the player has paused the game
/// (the window's P or Escape, a pause key of the level data; all of them act on the one pause
/// state) and `resumeButton`, wired to Resume, takes the focus as the panel shows, so that Enter or
/// Space resume as a click or a touch on it does. A pause for a lost focus shows nothing: the game
/// goes on by itself when the focus comes back. Checked every frame, which runs at a time scale of
/// 0 too.
class PauseOverlay : public Engine::Component {
 public:
  Engine::Ref<Engine::Entity> panel;
  Engine::Ref<Engine::Button> resumeButton;

  /// Ends the player's pause (a pause for a lost focus holds on until the focus is back).
  void Resume();

  void Update() override;
};

}  // namespace Tarnwick::UI
