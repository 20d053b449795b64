// The general decisions' bounds: the time limit in the current state and the distance to a target,
// with any controller.

#include <gtest/gtest.h>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/transform.h"
#include "game/PluggableAI/AIController.h"
#include "game/PluggableAI/CheckDistance.h"
#include "game/PluggableAI/State.h"
#include "game/PluggableAI/TimeLimitDecision.h"
#include "tests/support/scene_test_context.h"

namespace Tarnwick::PluggableAI {
namespace {

class DecisionsTest : public Engine::Testing::SceneTestContext {
 protected:
  // The controller starts in an empty state of its own, assigned and not entered, which the cases
  // with a negative `enteredAt` rely on.
  DecisionsTest() : controller(world().CreateEntity("bot").AddComponent<AIController>()) {
    controller.currentState = &world().Assets().Create<State>();
  }
  /// Frames of 0.25 s, exact in binary, so the bounds compare exactly.
  void StepTo(double seconds) {
    while (world().Time().time < seconds) Step(1, 0.25);
  }
  AIController& controller;
};

// With a limit of 3 and entry at 0.5, asking at 3.5 finds exactly 3 seconds passed and gets no;
// asking at 3.75 finds 3.25 and gets yes.
struct TimeLimitCase {
  float timeLimit;
  double enteredAt;  // negative: still in the starting state, which was never entered
  double askedAt;
  bool expected;
};

class TimeLimitDecisionTest : public DecisionsTest, public ::testing::WithParamInterface<TimeLimitCase> {};

TEST_P(TimeLimitDecisionTest, SaysYesOnlyOnceStrictlyMoreThanTheLimitHasPassedInTheState) {
  const TimeLimitCase& c = GetParam();
  auto& decision = world().Assets().Create<TimeLimitDecision>();
  decision.timeLimit = c.timeLimit;
  if (c.enteredAt >= 0) {
    StepTo(c.enteredAt);
    // Entering a fresh state restarts the count, so time spent in the starting state must not add
    // to it.
    ASSERT_TRUE(controller.TransitionToState(&world().Assets().Create<State>()));
  }
  // When `askedAt` equals `enteredAt` no frame is stepped, which is how the zero limit is asked
  // with no time passed.
  StepTo(c.askedAt);
  EXPECT_EQ(decision.Decide(controller), c.expected);
}

// Times here must be multiples of 0.25, or StepTo would overshoot them. The cases with -1 show
// that a state never entered counts from time zero: no at 3.0, yes at 3.25.
INSTANTIATE_TEST_SUITE_P(Bounds, TimeLimitDecisionTest,
                         ::testing::Values(TimeLimitCase{3, 0.5, 3.25, false}, TimeLimitCase{3, 0.5, 3.5, false},
                                           TimeLimitCase{3, 0.5, 3.75, true}, TimeLimitCase{3, -1, 3.0, false},
                                           TimeLimitCase{3, -1, 3.25, true}, TimeLimitCase{0, 0.5, 0.5, false},
                                           TimeLimitCase{0, 0.5, 0.75, true}));

struct DistanceCase {
  float minDistance;
  Engine::Vector3 offset;  // of the target from the controller's entity
  bool expected;
};

class CheckDistanceTest : public DecisionsTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(CheckDistanceTest, SaysYesOnlyStrictlyInsideTheMinimumDistance) {
  const DistanceCase& c = GetParam();
  // The entity stands away from the origin, so a decision that looked at the target's position
  // alone would fail.
  controller.GetTransform().SetPosition({2, 1, -3});
  Engine::Entity& target = world().CreateEntity("target");
  target.GetTransform().SetPosition(Engine::Vector3{2, 1, -3} + c.offset);
  auto& decision = world().Assets().Create<CheckDistance>();
  decision.targetTransform.Constant = &target.GetTransform();
  decision.minDistance = c.minDistance;
  EXPECT_EQ(decision.Decide(controller), c.expected);
}

// An offset of exactly 1 is not inside a distance of 1, while 0.999 is. Height counts like the
// other axes, and a minimum of 0 says no even when both stand on the same spot, since 0 is not
// less than 0.
INSTANTIATE_TEST_SUITE_P(Bounds, CheckDistanceTest,
                         ::testing::Values(DistanceCase{1, {0.5f, 0, 0}, true}, DistanceCase{1, {1, 0, 0}, false},
                                           DistanceCase{1, {0, -1, 0}, false}, DistanceCase{1, {0, 0, 0.999f}, true},
                                           DistanceCase{1, {0, 0, 2}, false}, DistanceCase{0, {0, 0, 0}, false},
                                           DistanceCase{2.5f, {0, 2.25f, 0}, true}));

// A target never assigned and one destroyed later must end alike, in a thrown error and not in a
// quiet no. DestroyImmediate removes the target without a frame being stepped.
TEST_F(DecisionsTest, CheckDistanceWithoutItsTargetIsAnAuthoringError) {
  auto& decision = world().Assets().Create<CheckDistance>();
  EXPECT_THROW(decision.Decide(controller), Engine::NullReferenceError);
  Engine::Entity& target = world().CreateEntity("target");
  decision.targetTransform.Constant = &target.GetTransform();
  world().DestroyImmediate(target);
  EXPECT_THROW(decision.Decide(controller), Engine::NullReferenceError);
}

}  // namespace
}  // namespace Tarnwick::PluggableAI
