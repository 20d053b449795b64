#pragma once
// Types of the demo scene (assets/scenes/demo.scene.json).

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"

namespace Demo {

/// A shared count of turns; every spinner that names it adds to the same instance.
class DemoCounter : public Engine::Asset {
 public:
  int value = 0;
};

/// Turns its entity about the up axis and reports each full turn.
class DemoSpinner : public Engine::Component {
 public:
  float degreesPerSecond = 90;
  Engine::Ref<DemoCounter> counter;
  /// Raised after each full turn with the counter's new value.
  Engine::InspectorEvent<int> onTurn;

  void Update() override;

 private:
  float turned_ = 0;
};

/// Answers a spinner's turns.
class DemoBeacon : public Engine::Component {
 public:
  std::string message = "turn";

  /// Logs the turn count it was given.
  void OnTurn(int count);
  /// Flips its own enabled state (a listener without arguments).
  void Toggle();
};

}  // namespace Demo
