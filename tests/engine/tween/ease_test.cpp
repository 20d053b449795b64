// The easing equations against known values of Penner's forms, and the symmetries between them.

#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::Testing {
namespace {

// One row per equation. Row order matters, because the mirror test finds related equations by
// their position in the table.
struct Known {
  Ease ease;
  const char* name;
  // For the InOut rows symmetry alone forces 0.5, so the In and Out rows are the ones that tell
  // the families apart.
  float half;  // value at t = 0.5
};

// Each value at 0.5 worked out from the closed form (s = 1.70158 for back, period 0.3 for elastic).
const Known kKnown[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.13397460f},
    {Ease::OutCirc, "OutCirc", 0.86602540f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.08769750f},
    {Ease::OutBack, "OutBack", 1.08769750f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(EaseTest, EveryEquationStartsAtZeroPassesItsMidpointAndEndsAtOne) {
  for (const Known& k : kKnown) {
    // The ends are compared exactly, so a finished tween lands on its end value; only the midpoint
    // is allowed rounding error.
    EXPECT_EQ(EvaluateEase(k.ease, 0), 0.0f) << k.name;
    EXPECT_NEAR(EvaluateEase(k.ease, 0.5f), k.half, 2e-6f) << k.name;
    EXPECT_EQ(EvaluateEase(k.ease, 1), 1.0f) << k.name;
  }
}

TEST(EaseTest, OutMirrorsInAndInOutIsSymmetricAboutItsMiddle) {
  // The list runs In, Out, InOut for each family after Linear.
  for (size_t i = 1; i + 2 < std::size(kKnown); i += 3) {
    // With 31 rows, i runs 1, 4, up to 28, whose InOut partner is the last row, 30. A new family
    // must be added as three rows in the same order.
    const Ease in = kKnown[i].ease, out = kKnown[i + 1].ease, inOut = kKnown[i + 2].ease;
    for (float t : {0.1f, 0.25f, 0.4f, 0.7f, 0.9f}) {
      // For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
      EXPECT_NEAR(EvaluateEase(out, t), 1 - EvaluateEase(in, 1 - t), 2e-6f) << kKnown[i].name << " t=" << t;
      EXPECT_NEAR(EvaluateEase(inOut, t), 1 - EvaluateEase(inOut, 1 - t), 2e-6f) << kKnown[i + 2].name << " t=" << t;
    }
  }
}

// Both curves overshoot, so a missing clamp would show: InBack's formula gives about 5.29 at 1.5,
// not 1.
TEST(EaseTest, TimesOutsideTheRangeClampToTheEnds) {
  EXPECT_EQ(EvaluateEase(Ease::OutElastic, -0.5f), 0.0f);
  EXPECT_EQ(EvaluateEase(Ease::InBack, 1.5f), 1.0f);
}

}  // namespace
}  // namespace Engine::Testing
