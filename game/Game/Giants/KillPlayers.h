#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/PluggableAI/Action.h"

namespace Engine {
class Entity;
}

/// Kills the runners a giant sees as its state is entered and, a while later, throws them off the
/// course and makes the giant forget what it saw. Its run-time state lives in the asset, so it is
/// shared by every giant using it: runners killed through it wait for its next ejection, whichever
/// giant's state makes that happen.
class KillPlayers : public Tarnwick::PluggableAI::Action {
 public:
  /// Seconds of the frame clock from the end of the state's entry to the ejection.
  float timeToEjectPlayers = 2;
  // Run-time state, not level data: public to be inspected, never reflected.
  /// Killed and waiting to be ejected, in order of killing.
  std::vector<Engine::Ref<Engine::Entity>> detectedPlayers;
  /// Whether the ejection of the latest entry has happened.
  bool playersEjected = false;

  /// Kills every detected runner that has a Killable and is not yet waiting for its ejection,
  /// and lists it for ejection; then arms the ejection.
  void Enter(Tarnwick::PluggableAI::AIController& controller) override;
  /// At the first tick at which strictly more than `timeToEjectPlayers` seconds have passed in
  /// the state, once per arming: ejects the listed runners (those with an Ejector) and empties the
  /// list, then flushes the giant's detections.
  void Act(Tarnwick::PluggableAI::AIController& controller) override;

 private:
  void EjectPlayers();
};
