#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"

/// A runner's single life. What a death means (the level is lost, a rival leaves the race) is up
/// to the listeners of OnKilled, set in the level data.
class Killable : public Engine::Component {
 public:
  /// Raised once, when the runner dies.
  Engine::InspectorEvent<> OnKilled;
  bool alive = true;

  /// Ends the life: clears `alive`, then raises OnKilled. Does nothing once dead, so several
  /// giants (or a listener of OnKilled itself) may call it without raising the event twice.
  void Kill();
};
