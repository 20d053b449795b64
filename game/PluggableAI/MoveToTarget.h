#pragma once

#include "engine/math/vector3.h"
#include "game/PluggableAI/Action.h"
#include "game/SharedData/References/VariableReference.h"

namespace Tarnwick::PluggableAI {

/// Makes an AgentAIController's agent follow a target, sending a destination only when the
/// target has moved.
class MoveToTarget : public Action {
 public:
  /// Whom to follow; missing is an authoring error.
  SharedData::References::TransformReference target;

  /// Nothing.
  void Enter(AIController&) override {}
  /// When the target's world position differs (engine vector equality) from the last destination
  /// sent, sends it as the agent's destination and resumes the agent.
  void Act(AIController& controller) override;
  /// The agent's path.
  void DrawGizmos(AIController& controller) override;

 private:
  // The last destination sent. Kept in the asset, so shared by every controller using it: a
  // second controller gets no destination while the target stands where one was already sent.
  Engine::Vector3 targetPosition_;
};

}  // namespace Tarnwick::PluggableAI
