// The shared pause: reasons add up, the scale before the first pause is what every resume restores.

#include "engine/core/pause.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Drives the pause service of a fresh world and reads the effect from the world's time scale. Each
// reason is held or cleared on its own: the scale is 0 while one holds and returns to the
// remembered value when the last is cleared. Setting a held reason twice counts once.
TEST(PauseState, TheFirstPauseRemembersTheScaleAndTheLastResumeRestoresIt) {
  World world;
  PauseState& pause = world.GetService<PauseState>();
  world.Time().timeScale = 0.5f;
  pause.Set(PauseReason::Player, true);
  pause.Set(PauseReason::Player, true);
  EXPECT_EQ(world.Time().timeScale, 0);
  pause.Set(PauseReason::Focus, true);
  EXPECT_EQ(pause.ResumeScale(), 0.5f) << "pausing again never takes the paused scale as the one to resume to";
  pause.Set(PauseReason::Player, false);
  EXPECT_TRUE(pause.IsPaused());
  EXPECT_EQ(world.Time().timeScale, 0) << "the focus still holds the pause";
  pause.Set(PauseReason::Focus, false);
  EXPECT_FALSE(pause.IsPaused());
  EXPECT_EQ(world.Time().timeScale, 0.5f);
  pause.Set(PauseReason::Focus, false);
  EXPECT_EQ(world.Time().timeScale, 0.5f) << "clearing a reason that does not hold changes nothing";
}

TEST(PauseState, ThePlayersToggleActsOnceAFrameWhoeverCallsIt) {
  World world;
  PauseState& pause = world.GetService<PauseState>();
  // The toggle acts once per frame, so each Step here opens a new frame in which it can act again.
  // Frames go on advancing at time scale 0.
  world.Step(1.0 / 60);
  EXPECT_TRUE(pause.TogglePlayer());
  EXPECT_TRUE(pause.TogglePlayer()) << "a second control seeing the same press answers the state";
  EXPECT_EQ(world.Time().timeScale, 0);
  world.Step(1.0 / 60);
  EXPECT_FALSE(pause.TogglePlayer());
  EXPECT_EQ(world.Time().timeScale, 1);

  pause.Set(PauseReason::Focus, true);
  world.Step(1.0 / 60);
  // The focus already holds the pause, so this adds the player's reason instead of resuming.
  EXPECT_TRUE(pause.TogglePlayer());
  pause.Set(PauseReason::Focus, false);
  EXPECT_EQ(world.Time().timeScale, 0) << "the focus coming back leaves the player's pause in place";
  world.Step(1.0 / 60);
  EXPECT_FALSE(pause.TogglePlayer());
  EXPECT_EQ(world.Time().timeScale, 1);
}

}  // namespace
}  // namespace Engine
