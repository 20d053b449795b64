#pragma once

#include <string>

#include "engine/core/asset.h"

namespace Tarnwick::PluggableAI {

class AIController;

/// A yes-or-no question about the controlled entity, asked by transitions. Like actions,
/// decisions are shared data assets: what one stores between calls is shared by every controller
/// that uses it.
class Decision : public Engine::Asset {
 public:
  /// Prefix of the asset-creation menu entries of all decisions.
  static inline const std::string ASSET_PATH = "AI/Decisions/";

  /// Each time a state whose transitions use the decision is entered, after the state's actions
  /// were entered.
  virtual void OnStateEnter(AIController&) {}
  /// The answer for `controller` now; asked at every tick its transition is reached.
  virtual bool Decide(AIController& controller) = 0;
  /// Editor drawing while a state that uses it is current, in the state's colour.
  virtual void DrawGizmos(AIController&) {}
};

}  // namespace Tarnwick::PluggableAI
