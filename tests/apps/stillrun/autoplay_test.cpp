// The autoplay bot's rule, case by case, and how it reads a giant's time left facing away.

#include "apps/stillrun/autoplay.h"

#include <gtest/gtest.h>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "game/Game/GiantAIController.h"
#include "game/PluggableAI/State.h"
#include "game/PluggableAI/TimeLimitDecision.h"
#include "tests/engine/core/scene_test_context.h"

namespace {

using Tarnwick::PluggableAI::State;
using Tarnwick::PluggableAI::TimeLimitDecision;

TEST(AutoplayHolds, HoldsUnlessAnUnsafeGiantIsBetweenTheStoppingAndRunThroughDistancesOrAWallIsThere) {
  struct Case {
    std::optional<GiantInView> giant;
    bool behindWall;
    bool holds;
  };
  const Case cases[] = {
      {std::nullopt, false, true},            // no giant ahead
      {std::nullopt, true, true},             // no giant ahead, whatever the wall
      {GiantInView{18, true}, false, true},   // safe, even inside the stopping distance
      {GiantInView{18, true}, true, true},    // safe: runs on past a wall
      {GiantInView{40, false}, true, false},  // unsafe, level with a wall: hides, however far
      {GiantInView{10, false}, true, false},  // unsafe, level with a wall close to it: hides
      {GiantInView{30, false}, false, true},  // unsafe but still far: runs up to it
      {GiantInView{22.5f, false}, false, true},
      {GiantInView{21.5f, false}, false, false},  // inside the stopping distance: stops
      {GiantInView{14.5f, false}, false, false},
      {GiantInView{13.5f, false}, false, true},  // inside the run-through distance: runs through
      {GiantInView{-5, false}, false, true},     // just past it, in its sight behind it: runs away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << (c.giant ? c.giant->distance : 0) << " safe "
                                    << (c.giant && c.giant->safe) << " wall " << c.behindWall);
    EXPECT_EQ(AutoplayHolds(c.giant, c.behindWall), c.holds);
  }
}

class SecondsFacingAwayLeftTest : public Engine::Testing::SceneTestContext {
 protected:
  State& MakeState(const char* name, std::vector<Tarnwick::PluggableAI::Transition> transitions) {
    State& state = world().Assets().Create<State>();
    state.SetName(name);
    state.transitions = std::move(transitions);
    return state;
  }
  TimeLimitDecision& Limit(float seconds) {
    TimeLimitDecision& decision = world().Assets().Create<TimeLimitDecision>();
    decision.timeLimit = seconds;
    return decision;
  }
  GiantAIController& MakeGiant(State& start) {
    auto& giant = world().CreateEntity("giant").AddComponent<GiantAIController>();
    giant.currentState = &start;
    return giant;
  }
};

TEST_F(SecondsFacingAwayLeftTest, IsTheFacingAwayStatesLimitLessTheTimeSpentInIt) {
  State& watching = MakeState("watching", {});
  State& facingAway = MakeState("facing_away", {{&Limit(6), &watching}});
  GiantAIController& giant = MakeGiant(facingAway);

  // The starting state counts from time 0.
  EXPECT_FLOAT_EQ(*SecondsFacingAwayLeft(giant, 2), 4);
  EXPECT_FLOAT_EQ(*SecondsFacingAwayLeft(giant, 7), -1);

  Step(30);  // 0.5 s, then entered anew: its clock starts again
  giant.currentState = &watching;
  ASSERT_TRUE(giant.TransitionToState(&facingAway));
  EXPECT_FLOAT_EQ(*SecondsFacingAwayLeft(giant, 1.5f), 6 - (1.5f - giant.CurrentStateStartTime()));
  EXPECT_GT(giant.CurrentStateStartTime(), 0.4f);

  ASSERT_TRUE(giant.TransitionToState(&watching));
  EXPECT_FALSE(SecondsFacingAwayLeft(giant, 1.5f)) << "another state tells nothing";
}

TEST_F(SecondsFacingAwayLeftTest, IsUnknownWithoutATimeLimitToRead) {
  State& elsewhere = MakeState("watching", {});
  EXPECT_FALSE(SecondsFacingAwayLeft(MakeGiant(MakeState("facing_away", {})), 1));
  EXPECT_FALSE(SecondsFacingAwayLeft(MakeGiant(MakeState("facing_away", {{nullptr, &elsewhere}})), 1));
  GiantAIController& stateless = MakeGiant(elsewhere);
  stateless.currentState = nullptr;
  EXPECT_FALSE(SecondsFacingAwayLeft(stateless, 1));
}

}  // namespace
