#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/input/key.h"

namespace Tarnwick::CommonTools {

/// A pause key: each press toggles the player's pause, the state the window's P and Escape keys
/// toggle too, and raises OnPause or OnResume for the state it leaves. Pressed in the frame the
/// window's key paused the game, it raises OnPause without undoing that pause.
class PauseTool : public Engine::Component {
 public:
  /// The key's level-data name ("p", "escape", "space").
  std::string pauseKey = "p";
  Engine::InspectorEvent<> OnPause;
  Engine::InspectorEvent<> OnResume;

  /// An unknown key name is an authoring error: it names the field and the tool listens to no key.
  void Awake() override;
  void Update() override;

 private:
  std::optional<Engine::Key> key_;
};

}  // namespace Tarnwick::CommonTools
