#include "tests/support/scene_test_context.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

struct StepUntilTest : SceneTestContext {};

// Every scene test waits through StepUntil: a limit that passed silently would let a wait that
// never ends read as a pass, and a count off by one would shift every "within n frames" check.
TEST_F(StepUntilTest, CountsTheFramesItRanOnTheEngineClockAndFailsTheTestAtItsLimit) {
  EXPECT_EQ(StepUntil([] { return true; }), 0) << "done at once: no frame";
  EXPECT_EQ(world().Time().frameCount, 0);

  const double start = world().Time().time;
  EXPECT_EQ(StepUntil([&] { return world().Time().time - start >= 0.5 - 1e-9; }, 100, 0.1), 5);
  EXPECT_EQ(StepUntil([&] { return world().Time().time - start >= 0.8 - 1e-9; }, 3, 0.1), 3)
      << "done after the last frame the limit allows";

  int checks = 0;
  int frames = 0;
  EXPECT_NONFATAL_FAILURE(frames = StepUntil(
                              [&] {
                                ++checks;
                                return false;
                              },
                              4),
                          "not done after its limit of 4 frames");
  EXPECT_EQ(frames, -1);
  EXPECT_EQ(checks, 5) << "before each frame and after the last";
}

}  // namespace
}  // namespace Engine::Testing
