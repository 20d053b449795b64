#pragma once

#include <string>

#include "engine/core/asset.h"

namespace Tarnwick::PluggableAI {

class AIController;

/// Something a state does to the controlled entity. An action is a shared data asset, not a
/// per-entity object: one asset serves every controller whose states list it, so whatever an
/// action stores between its calls is shared by all those controllers.
class Action : public Engine::Asset {
 public:
  /// Prefix of the asset-creation menu entries of all actions.
  static inline const std::string ASSET_PATH = "AI/Actions/";

  /// Once each time a state that lists the action is entered (never for the machine's starting
  /// state, which is not entered).
  virtual void Enter(AIController& controller) = 0;
  /// At every tick while such a state is current, before its transitions are tested.
  virtual void Act(AIController& controller) = 0;
  /// Editor drawing while such a state is current, in the state's colour.
  virtual void DrawGizmos(AIController&) {}
};

}  // namespace Tarnwick::PluggableAI
