// The timer counts its clock's seconds up to its duration, reports every tick and stops at the end;
// its delayed start waits game time and is cancelled by a disable.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "game/CommonTools/Timer/Timer.h"
#include "tests/support/scene_test_context.h"

namespace {

using Tarnwick::CommonTools::TimeScale;
using Tarnwick::CommonTools::Timer::Timer;

// Collects what a timer raises: each tick's normalized time and seconds left, and the number of
// launches and ends. The counts run on through a whole test, over every timer made in it.
struct TimerFixture : Engine::Testing::SceneTestContext {
  std::vector<std::pair<float, float>> updates;
  int launched = 0, over = 0;

  // Above the longest frame of these tests, 0.5 s, so that no step is shortened.
  TimerFixture() { world().Time().maximumDeltaTime = 1; }

  /// A timer on an entity made inactive, so that its fields are set before it is enabled.
  Timer& Make(float duration, TimeScale clock = TimeScale::Scaled) {
    // Returned still inactive: the caller sets whatever else it needs, such as the delay, and then
    // activates the entity.
    Engine::Entity& entity = world().CreateEntity("Timer");
    entity.SetActive(false);
    Timer& timer = entity.AddComponent<Timer>();
    timer.time = duration;
    timer.timeScale = clock;
    timer.Launched.AddListener([this] { ++launched; });
    timer.Updated.AddListener([this](float normalized, float left) { updates.emplace_back(normalized, left); });
    timer.Over.AddListener([this] { ++over; });
    return timer;
  }
};

TEST_F(TimerFixture, CountsToTheDurationReportingEveryTickAndStopsInTheTickThatReachesIt) {
  Timer& timer = Make(2);
  timer.GetEntity().SetActive(true);
  timer.Launch();
  // Launched is raised within the call, before any frame has run.
  EXPECT_EQ(launched, 1);
  Step(3, 0.5);
  EXPECT_EQ(over, 0);
  Step(1, 0.5);
  // With a duration of 2, the first tick gives 0.5 / 2 = 0.25 and 1.5 s left. Halves and quarters
  // are exact as floats, so the pairs can be compared for equality.
  const std::vector<std::pair<float, float>> expected{{0.25f, 1.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}};
  EXPECT_EQ(updates, expected);
  EXPECT_EQ(over, 1);
  EXPECT_FALSE(timer.IsAlive());
  // The end sets the count back to 0, so the final time can be had from the last update but no
  // longer from the timer.
  EXPECT_EQ(timer.ElapsedTime(), 0);
  Step(2, 0.5);
  EXPECT_EQ(updates.size(), 4u) << "the timer does not repeat";
}

TEST_F(TimerFixture, TheLastTickReportsPastTheEndUnclamped) {
  Timer& timer = Make(1);
  timer.GetEntity().SetActive(true);
  timer.Launch();
  Step(3, 0.3);
  EXPECT_EQ(over, 0);
  // The count goes from 0.9 to 1.2 in this tick, so with a duration of 1 it reports 1.2 and -0.2 s
  // left. A listener that needs values within 0 to 1 has to clamp them itself.
  Step(1, 0.3);
  ASSERT_EQ(updates.size(), 4u);
  EXPECT_NEAR(updates[3].first, 1.2f, 1e-5);
  EXPECT_NEAR(updates[3].second, -0.2f, 1e-5);
  EXPECT_EQ(over, 1);
}

TEST_F(TimerFixture, PauseKeepsTheCountLaunchResumesItAndRelaunchStartsAgain) {
  Timer& timer = Make(5);
  timer.GetEntity().SetActive(true);
  timer.Launch();
  Step(2, 0.5);
  timer.Pause();
  // Frames during the pause add nothing: the count stays at the 1 s reached before.
  Step(2, 0.5);
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 1);
  EXPECT_FLOAT_EQ(timer.TimeLeft(), 4);
  timer.Launch();
  // Resuming raises Launched just as a first start does, so its listeners cannot take it for a
  // start from zero.
  EXPECT_EQ(launched, 2);
  Step(1, 0.5);
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 1.5f);
  timer.Relaunch();
  EXPECT_EQ(launched, 3);
  EXPECT_EQ(timer.ElapsedTime(), 0);
  Step(1, 0.5);
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.5f);
  timer.Reset();
  EXPECT_TRUE(timer.IsAlive()) << "Reset keeps the timer running";
  // Reset only set the count to 0 and left the timer running; Stop is what both clears and halts
  // it.
  timer.Stop();
  Step(1, 0.5);
  EXPECT_FALSE(timer.IsAlive());
  EXPECT_EQ(timer.ElapsedTime(), 0);
  EXPECT_EQ(launched, 3) << "Pause, Reset and Stop raise nothing";
}

// Two frames of 0.2 s and 0.4 s of real time, with 0.1 s fixed steps.
struct ClockCase {
  // The expected total of seconds and the number of updates are separate fields, because the fixed
  // clocks tick once a fixed step and not once a frame.
  const char* name;
  TimeScale clock;
  float timeScale;
  float counted;
  size_t ticks;
};

TEST(Timer, EachClockCountsItsOwnSeconds) {
  // At 0.5 the 0.6 s of real time are 0.3 s of game time, which makes three fixed steps of 0.1 s.
  // FixedUnscaled ticks on those same three steps but counts the 0.6 real seconds. Smooth adds 0.1
  // and then 0.12, which is 0.22. At 0 the frames still tick, but no game time builds up for a
  // fixed step.
  const ClockCase cases[] = {
      {"Scaled at 0.5", TimeScale::Scaled, 0.5f, 0.3f, 2},
      {"Unscaled at 0.5", TimeScale::Unscaled, 0.5f, 0.6f, 2},
      {"Fixed at 0.5: once a fixed step", TimeScale::Fixed, 0.5f, 0.3f, 3},
      {"FixedUnscaled at 0.5", TimeScale::FixedUnscaled, 0.5f, 0.6f, 3},
      {"Smooth at 0.5: 0.1, then 0.1 + 0.2 x (0.2 - 0.1)", TimeScale::Smooth, 0.5f, 0.22f, 2},
      {"an unknown clock counts as Scaled", static_cast<TimeScale>(7), 0.5f, 0.3f, 2},
      {"Scaled at 0", TimeScale::Scaled, 0, 0, 2},
      {"Unscaled at 0 keeps counting", TimeScale::Unscaled, 0, 0.6f, 2},
      {"Fixed at 0: no fixed steps", TimeScale::Fixed, 0, 0, 0},
      {"FixedUnscaled at 0: no fixed steps", TimeScale::FixedUnscaled, 0, 0, 0},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that no smoothed frame time or left-over part of a fixed step
    // carries into the next.
    Engine::World caseWorld;
    caseWorld.Time().maximumDeltaTime = 1;
    caseWorld.Time().fixedDeltaTime = 0.1f;
    caseWorld.Time().timeScale = c.timeScale;
    Timer& timer = caseWorld.CreateEntity("Timer").AddComponent<Timer>();
    timer.time = 10;
    timer.timeScale = c.clock;
    size_t ticks = 0;
    timer.Updated.AddListener([&ticks](float, float) { ++ticks; });
    timer.Launch();
    caseWorld.Step(0.2);
    caseWorld.Step(0.4);
    EXPECT_NEAR(timer.ElapsedTime(), c.counted, 1e-5);
    EXPECT_EQ(ticks, c.ticks);
  }
}

TEST_F(TimerFixture, TheDelayedStartWaitsGameTimeAndADisableCancelsIt) {
  Timer& timer = Make(5);
  timer.startOnEnabled = true;
  timer.delay = 1;
  timer.GetEntity().SetActive(true);
  // Half of the delay of 1 s has passed; the next frame completes it.
  Step(1, 0.5);
  EXPECT_EQ(launched, 0);
  Step(1, 0.5);
  EXPECT_EQ(launched, 1);
  EXPECT_TRUE(timer.IsAlive());
  EXPECT_EQ(timer.ElapsedTime(), 0) << "the start counts from the frame after the launch";

  timer.SetEnabled(false);
  EXPECT_FALSE(timer.IsAlive());
  timer.SetEnabled(true);
  // Enabling began a new wait, of which 0.5 s pass before the disable; the four frames after it
  // would have been more than enough for the rest.
  Step(1, 0.5);
  timer.SetEnabled(false);
  Step(4, 0.5);
  EXPECT_EQ(launched, 1) << "disabled within the delay, the timer never starts";

  world().Time().timeScale = 0;
  timer.SetEnabled(true);
  Step(4, 0.5);
  EXPECT_EQ(launched, 1) << "the delay is game time, which stands still at time scale 0";
  world().Time().timeScale = 1;
  // The 2 s of real time at scale 0 counted for nothing, so the full delay of 1 s is still to be
  // waited.
  Step(2, 0.5);
  EXPECT_EQ(launched, 2);
}

TEST_F(TimerFixture, ADelayOfZeroStartsInALaterFrameAndStopCancelsAPendingStart) {
  Timer& timer = Make(5);
  timer.startOnEnabled = true;
  timer.GetEntity().SetActive(true);
  // Enabling alone does not launch, even without a delay, so listeners can still be added right
  // after it.
  EXPECT_EQ(launched, 0);
  Step(1, 0.5);
  EXPECT_EQ(launched, 1);

  timer.SetEnabled(false);
  timer.delay = 1;
  timer.SetEnabled(true);
  timer.Launch();  // does not cancel the pending start
  Step(1, 0.5);
  timer.Stop();
  // With the 0.5 s before, 2 s have now passed since enabling, twice the delay, so a start still
  // pending would have come.
  Step(3, 0.5);
  EXPECT_EQ(launched, 2) << "only the Launch call; the stopped delayed start never came";
  EXPECT_FALSE(timer.IsAlive());
}

TEST_F(TimerFixture, AResponseToOverThatLaunchesOrRelaunchesCountsAgainFromZero) {
  for (const bool relaunch : {true, false}) {
    SCOPED_TRACE(relaunch ? "Relaunch" : "Launch");
    Timer& timer = Make(1);
    timer.GetEntity().SetActive(true);
    // Added after the counting listener and called within the tick that ends the run, so the new
    // run must survive whatever that tick still does.
    timer.Over.AddListener([&timer, relaunch] { relaunch ? timer.Relaunch() : timer.Launch(); });
    timer.Launch();
    // The second frame reaches the duration of 1 and runs the response; the new run must not count
    // that frame's time, hence the 0 below.
    Step(2, 0.5);
    EXPECT_TRUE(timer.IsAlive());
    EXPECT_EQ(timer.ElapsedTime(), 0);
    Step(1, 0.5);
    EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.5f);
    // The timer is running again by now and would go on ticking beside the one of the next pass.
    Engine::World::Current().DestroyImmediate(timer.GetEntity());
  }
}

}  // namespace
