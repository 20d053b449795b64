// The autoplay bot's rule, case by case, how it reads a giant's time left facing away, and what
// it presses for the giants of a small world.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/paths/path_creator.h"
#include "game/Game/Autoplay/Autoplay.h"
#include "game/Game/Data/RaceData.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Hiding/HidingController.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Race/SpeedController.h"
#include "game/Game/Race/SplineObject.h"
#include "game/PluggableAI/State.h"
#include "game/PluggableAI/TimeLimitDecision.h"
#include "tests/support/scene_test_context.h"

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

// A player standing at the start of a straight 100 m course (8 m/s at full speed, 1 s to reach
// it), the giants of a set, and the bot; its presses are read back from the input source.
class AutoplayTest : public SecondsFacingAwayLeftTest {
 protected:
  AutoplayTest() {
    auto& course = world().CreateEntity("course").AddComponent<Engine::PathCreator>();
    Engine::BezierPath straight;
    straight.points = {{0, 0, 0}, {0, 0, 33}, {0, 0, 66}, {0, 0, 100}};
    course.SetBezierPath(straight);
    Engine::Entity& player = world().CreateEntity("player");
    follower = &player.AddComponent<PathFollower>();
    follower->pathCreator.Constant = &course;
    follower->speed.Constant = 8;
    player.AddComponent<SpeedController>().timeToFullSpeed = 1;
    player.AddComponent<HidingController>();
    bot.emplace(input, *follower, giants);
  }
  /// A giant `metres` down the course in `state`; without a place on the course when `metres` is
  /// empty.
  void AddGiant(std::optional<float> metres, State& state) {
    Engine::Entity& entity = world().CreateEntity("giant");
    if (metres) entity.AddComponent<SplineObject>().t = *metres / 100;
    giants.Items.push_back(&MakeGiantOn(entity, state));
  }
  GiantAIController& MakeGiantOn(Engine::Entity& entity, State& state) {
    auto& giant = entity.AddComponent<GiantAIController>();
    giant.currentState = &state;
    return giant;
  }
  /// The presses the bot makes at `now`: +1 a press, -1 a release, 0 nothing.
  int Presses(float now) {
    bot->Step(now);
    std::vector<Engine::InputEvent> events;
    input.Poll(0, {}, events);
    if (events.empty()) return 0;
    EXPECT_EQ(events.size(), 1u);
    return events.front().kind == Engine::InputEvent::Kind::Down ? 1 : -1;
  }

  PathFollower* follower = nullptr;
  GiantAIControllerRuntimeSet& giants = world().Assets().Create<GiantAIControllerRuntimeSet>();
  Engine::ProgrammaticInputSource input;
  std::optional<Autoplay> bot;
};

TEST_F(AutoplayTest, StopsBeforeAWatchingGiantAndRunsWhileItFacesAwayLongEnough) {
  State& watching = MakeState("watching", {});
  State& facingAway = MakeState("facing_away", {{&Limit(10), &watching}});
  AddGiant(18, watching);  // the first in the set is the one that matters
  AddGiant(60, facingAway);

  EXPECT_EQ(Presses(0), 0) << "18 m before a watching giant: stays put";
  giants.Items.front()->currentState = &facingAway;
  // Standing still, it needs the 1 s ramp and (18 + 13) / 8 s more: safe with 10 s left, not
  // with 4 s left (4 + 1 turn < 4.875 + 0.5 margin).
  EXPECT_EQ(Presses(0), 1);
  EXPECT_EQ(Presses(6), -1);
  EXPECT_EQ(Presses(6), 0) << "no repeat";
}

TEST_F(AutoplayTest, PassesOverGiantsFarBehindAndReportsOneWithoutAPlace) {
  State& watching = MakeState("watching", {});
  AddGiant(std::nullopt, watching);
  AddGiant(-13.5f, watching);  // out of its sight behind
  AddGiant(18, watching);
  EXPECT_EQ(Presses(0), 0) << "the giant 18 m ahead is the one that matters";
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "splineObject")) << "the giant without a place is named";

  AddGiant(-12, watching);  // still in sight behind the player, and before the others on the course
  std::rotate(giants.Items.begin() + 1, giants.Items.end() - 1, giants.Items.end());
  EXPECT_EQ(Presses(0), 1) << "inside the run-through distance of the giant just passed: runs on";
}

}  // namespace
