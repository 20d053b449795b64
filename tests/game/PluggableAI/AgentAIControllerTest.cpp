// The navigation-mesh blocks on a generated floor: the controller's agent, a round trip to a
// target and back home, destinations sent only when the target moved (and shared between the
// controllers of one asset), stopping on disable, the editor drawing, and blocks given a
// controller of the wrong type.

#include <gmock/gmock.h>

#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/debug/debug_draw.h"
#include "game/PluggableAI/AgentAIController.h"
#include "game/PluggableAI/CheckDistance.h"
#include "game/PluggableAI/GoBackHome.h"
#include "game/PluggableAI/Idle.h"
#include "game/PluggableAI/MoveToTarget.h"
#include "game/PluggableAI/PathComplete.h"
#include "game/PluggableAI/State.h"
#include "tests/engine/math/math_printers.h"
#include "tests/engine/nav/nav_test_context.h"

namespace Tarnwick::PluggableAI {
namespace {

using Engine::Vector3;
using Engine::Testing::FlatDistance;

// The floor is added by the constructor, so it exists before a test body places its first agent. A
// wall is added only by the test that needs a bent path.
class AgentAIControllerTest : public Engine::Testing::NavTestContext {
 protected:
  AgentAIControllerTest() { AddFloor(); }

  Engine::Transform& AddTarget(Vector3 position) {
    Engine::Transform& target = world().CreateEntity("target").GetTransform();
    target.SetPosition(position);
    return target;
  }
  // The agent has to be on the entity before the controller is added, because the controller looks
  // for it on creation and logs an error when there is none. The starting state is assigned
  // directly rather than through TransitionToState, so it is current without having been entered.
  AgentAIController& AddController(Vector3 position, State& start, const char* name = "walker") {
    Engine::NavMeshAgent& agent = AddAgent(position, name);
    auto& controller = agent.GetEntity().AddComponent<AgentAIController>();
    controller.currentState = &start;
    return controller;
  }
  // The name matters beyond readability: error messages quote it, as in "MoveToTarget 'chase'".
  // The asset is created in the world's registry and handed out by reference.
  template <class T>
  T& Make(const char* name) {
    T& asset = world().Assets().Create<T>();
    asset.SetName(name);
    return asset;
  }
  // A transition lists its decision, the state for yes and the state for no. A null state leaves
  // the current one in place, so `{&near, &home, nullptr}` stays put until `near` says yes.
  State& MakeState(const char* name, std::vector<Action*> actions, std::vector<Transition> transitions = {}) {
    State& state = Make<State>(name);
    for (Action* action : actions) state.actions.emplace_back(action);
    state.transitions = std::move(transitions);
    return state;
  }
  // Each call makes a new asset, and the asset itself remembers the last destination it sent. Two
  // controllers therefore share that memory only when they are given the same MoveToTarget.
  MoveToTarget& MakeMoveTo(Engine::Transform& target) {
    auto& move = Make<MoveToTarget>("chase");
    move.target.Constant = &target;
    return move;
  }
};

TEST_F(AgentAIControllerTest, CreationFindsTheAgentAndKeepsItFromTurningTheEntity) {
  AgentAIController& controller = AddController({-3, 0, 2}, MakeState("start", {}));
  const auto* agent = controller.GetEntity().GetComponent<Engine::NavMeshAgent>();
  EXPECT_EQ(&controller.Agent(), agent);
  EXPECT_FALSE(agent->updateRotation);
  EXPECT_FALSE(agent->updateUpAxis);
  // Only the turning is switched off; the agent must go on moving the entity, or the controller
  // would never get anywhere.
  EXPECT_TRUE(agent->updatePosition);
  EXPECT_EQ(controller.StartPosition(), (Vector3{-3, 0, 2}));

  // A missing agent is logged and does not throw, so the component can still be added.
  world().CreateEntity("no agent").AddComponent<AgentAIController>();
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "AgentAIController needs a NavMeshAgent on its entity"));
}

// The states form a chain: chase until near the target, go home until the path is complete, then
// rest. Every "no" state is null, so each state holds until its own decision says yes.
TEST_F(AgentAIControllerTest, GoesToItsTargetThenBackHomeAndIdlesThere) {
  Engine::Transform& target = AddTarget({6, 0, 6});
  auto& near = Make<CheckDistance>("near");
  near.targetTransform.Constant = &target;
  State& rest = MakeState("rest", {&Make<Idle>("idle")});
  State& home = MakeState("home", {&Make<GoBackHome>("go back")}, {{&Make<PathComplete>("arrived"), &rest, nullptr}});
  State& chase = MakeState("chase", {&MakeMoveTo(target)}, {{&near, &home, nullptr}});
  const Vector3 start{-6, 0, -6};
  AgentAIController& controller = AddController(start, chase);
  Engine::NavMeshAgent& agent = controller.Agent();

  // StepUntil gives a negative number when the condition does not come true within the frames
  // allowed, here ten seconds' worth for a straight distance of about 17 units.
  ASSERT_GE(StepUntil([&] { return controller.currentState.Get() == &home; }, 10 * kFramesPerSecond, kFrame), 0);
  // `near` keeps its default minDistance, so this bound has to be changed along with that default.
  EXPECT_LT(Vector3::Distance(controller.GetTransform().GetPosition(), target.GetPosition()), 1.05f);
  EXPECT_FALSE(agent.IsStopped());
  // GoBackHome acts as its state is entered, so the new destination is already set in the frame in
  // which the change is first seen.
  EXPECT_NEAR(FlatDistance(agent.GetDestination(), start), 0, 0.05f);

  ASSERT_GE(StepUntil([&] { return controller.currentState.Get() == &rest; }, 10 * kFramesPerSecond, kFrame), 0);
  EXPECT_NEAR(FlatDistance(controller.GetTransform().GetPosition(), start), 0, 0.05f);
  EXPECT_TRUE(agent.IsStopped());
  EXPECT_FALSE(agent.HasPath());
  const Vector3 restingAt = controller.GetTransform().GetPosition();
  // Exact equality after ten more frames shows that an idle agent does not drift at all, not
  // merely that it stays close.
  Step(10, kFrame);
  EXPECT_EQ(controller.GetTransform().GetPosition(), restingAt);
}

TEST_F(AgentAIControllerTest, MoveToTargetSendsADestinationOnlyWhenTheTargetMovedForEveryControllerOfTheAsset) {
  Engine::Transform& target = AddTarget({3, 0, 3});
  State& chase = MakeState("chase", {&MakeMoveTo(target)});
  // The order of creation counts: `first` ticks before `second`, so it is the one that receives
  // the shared asset's destination.
  Engine::NavMeshAgent& first = AddController({-5, 0, -5}, chase, "first").Agent();
  Engine::NavMeshAgent& second = AddController({-5, 0, 5}, chase, "second").Agent();

  Step(1, kFrame);
  EXPECT_NEAR(FlatDistance(first.GetDestination(), {3, 0, 3}), 0, 0.05f);
  // The asset remembers what `first` was sent: `second`, ticking after it, gets nothing.
  EXPECT_FALSE(second.HasPath());
  EXPECT_FALSE(second.PathPending());

  // A stopped agent stays stopped unless the destination is sent again (which resumes it).
  first.SetIsStopped(true);
  Step(3, kFrame);
  EXPECT_TRUE(first.IsStopped()) << "the target stood still";
  // The two small moves bracket the threshold: about 0.000005 from the sent position counts as
  // standing still, 0.0001 counts as a move. The stopped flag shows which of them caused a
  // destination to be sent.
  target.SetPosition({3.000005f, 0, 3});
  Step(1, kFrame);
  EXPECT_TRUE(first.IsStopped()) << "moved less than the vector equality threshold";
  target.SetPosition({3.0001f, 0, 3});
  Step(1, kFrame);
  EXPECT_FALSE(first.IsStopped()) << "moved beyond the vector equality threshold";
  // Even a fresh destination goes to `first` alone, since by the time `second` ticks the asset has
  // already remembered the new position.
  EXPECT_FALSE(second.HasPath());

  target.SetPosition({3, 0, -4});
  Step(1, kFrame);
  EXPECT_NEAR(FlatDistance(first.GetDestination(), {3, 0, -4}), 0, 0.05f);
}

TEST_F(AgentAIControllerTest, DisablingTheControllerStopsAnAgentOnAPathUntilItIsSentOnAgain) {
  Engine::Transform& target = AddTarget({6, 0, 0});
  AgentAIController& walking = AddController({-6, 0, 0}, MakeState("chase", {&MakeMoveTo(target)}), "walking");
  // A state without actions never sends its agent anywhere, so this controller covers the case of
  // disabling with no path to stop.
  AgentAIController& standing = AddController({-6, 0, 4}, MakeState("wait", {}), "standing");
  Step(10, kFrame);
  ASSERT_TRUE(walking.Agent().HasPath());

  walking.SetEnabled(false);
  standing.SetEnabled(false);
  EXPECT_TRUE(walking.Agent().IsStopped());
  // Stopping keeps the path, so the agent is only held in place; an agent without a path is not
  // marked as stopped.
  EXPECT_TRUE(walking.Agent().HasPath());
  EXPECT_FALSE(standing.Agent().IsStopped());
  const Vector3 held = walking.GetTransform().GetPosition();
  Step(10, kFrame);
  EXPECT_EQ(walking.GetTransform().GetPosition(), held);

  // Going home resumes the stopped agent.
  walking.SetEnabled(true);
  // No frame is stepped before the next check: entering the state alone must resume the agent.
  // Home is the position at which the controller was created.
  ASSERT_TRUE(walking.TransitionToState(&MakeState("home", {&Make<GoBackHome>("go back")})));
  EXPECT_FALSE(walking.Agent().IsStopped());
  EXPECT_GE(StepUntil(
                [&] {
                  return FlatDistance(walking.GetTransform().GetPosition(), {-6, 0, 0}) < 0.05f;
                },
                10 * kFramesPerSecond, kFrame),
            0);
}

TEST_F(AgentAIControllerTest, GizmosDrawThePathAndTheDistanceInTheCurrentStatesColour) {
  auto& draw = world().GetService<Engine::DebugDraw>();
  draw.SetGizmosEnabled(true);
  AddWall();  // so that the path has a corner to turn at
  Engine::Transform& target = AddTarget({0, 0, 5});
  auto& near = Make<CheckDistance>("near");
  near.targetTransform.Constant = &target;
  near.minDistance = 1.5f;
  // Both outcomes of `near` are null, so it can never change the state. It is there because its
  // distance is drawn as a sphere around the entity.
  State& chase = MakeState("chase", {&MakeMoveTo(target)}, {{&near, nullptr, nullptr}});
  chase.gizmosColor = Engine::Color::Red();
  AgentAIController& controller = AddController({0, 0, -5}, chase);
  Step(3, kFrame);

  const std::vector<Vector3> corners = controller.Agent().Corners();
  ASSERT_GE(corners.size(), 2u);
  std::vector<Engine::DebugShape> expected;
  // The lines form a chain from the entity's position through each corner in turn, followed by one
  // sphere. Three corners, for example, give three lines and a sphere, four shapes in all.
  Vector3 from = controller.GetTransform().GetPosition();
  for (Vector3 corner : corners) {
    expected.push_back({.kind = Engine::DebugShapeKind::Line, .from = from, .to = corner});
    from = corner;
  }
  expected.push_back(
      {.kind = Engine::DebugShapeKind::WireSphere, .center = controller.GetTransform().GetPosition(), .radius = 1.5f});
  // Three frames were stepped but only one set of shapes is expected, so the list holds the last
  // frame's drawing and not a running total.
  const std::vector<Engine::DebugShape>& shapes = draw.Shapes();
  ASSERT_EQ(shapes.size(), expected.size());
  for (size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_EQ(shapes[i].kind, expected[i].kind) << i;
    EXPECT_EQ(shapes[i].from, expected[i].from) << i;
    EXPECT_EQ(shapes[i].to, expected[i].to) << i;
    EXPECT_EQ(shapes[i].center, expected[i].center) << i;
    EXPECT_EQ(shapes[i].radius, expected[i].radius) << i;
    EXPECT_EQ(shapes[i].color, Engine::Color::Red()) << i;
  }

  controller.currentState.Reset();
  Step(1, kFrame);
  EXPECT_THAT(draw.Shapes(), ::testing::IsEmpty()) << "nothing is drawn without a current state";
}

TEST_F(AgentAIControllerTest, NavigationBlocksGivenAnotherControllerTypeEndTheTickWithAnError) {
  Engine::Transform& target = AddTarget({3, 0, 3});
  struct Case {
    State& state;
    const char* message;
  };
  // One case fails in an action and the other in a transition's decision, so both places where a
  // block meets its controller are covered.
  const Case cases[] = {
      {MakeState("chasing", {&MakeMoveTo(target)}),
       "MoveToTarget 'chase' works only with a controller of type AgentAIController, not AIController"},
      {MakeState("waiting", {}, {{&Make<PathComplete>("arrived"), nullptr, nullptr}}),
       "PathComplete 'arrived' works only with a controller of type AgentAIController, not AIController"},
  };
  for (const Case& c : cases) {
    // The entity does have an agent, so the error can only come from the controller's type.
    auto& controller = AddAgent({0, 0, 0}, "plain").GetEntity().AddComponent<AIController>();
    controller.currentState = &c.state;
    log_.Clear();
    Step(1, kFrame);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u) << c.message;
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, c.message)) << c.message;
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "(AIController on 'plain')")) << c.message;
    EXPECT_FALSE(controller.GetEntity().GetComponent<Engine::NavMeshAgent>()->HasPath());
    // Without this the first controller would tick again during the second case and spoil its
    // count of exactly one error.
    controller.GetEntity().SetActive(false);
  }
}

}  // namespace
}  // namespace Tarnwick::PluggableAI
