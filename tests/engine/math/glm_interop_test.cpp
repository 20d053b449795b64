#include "engine/math/glm_interop.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/math/math_printers.h"

namespace Engine {
namespace {

// glm is the reference implementation of quaternion algebra here: converting must preserve
// what a rotation does to a vector and how two rotations compose.
TEST(GlmInteropTest, ConversionsPreserveRotationAndComposition) {
  const Quaternion rotations[] = {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-80, 190, 5),
                                  Quaternion::AngleAxis(123, {1, -2, 0.5f})};
  const Vector3 v{0.3f, -1.5f, 2};
  for (const Quaternion& a : rotations) {
    SCOPED_TRACE(testing::PrintToString(a));
    EXPECT_EQ(FromGlm(ToGlm(a) * ToGlm(v)), a * v);
    for (const Quaternion& b : rotations) {
      EXPECT_EQ(FromGlm(ToGlm(a) * ToGlm(b)), a * b);
    }
  }
}

TEST(GlmInteropTest, AngleAxisMatchesGlm) {
  const glm::quat reference = glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(1, 2, 3)));
  EXPECT_EQ(FromGlm(reference), Quaternion::AngleAxis(70, {1, 2, 3}));
}

TEST(GlmInteropTest, RoundTripKeepsComponents) {
  const Quaternion q{0.1f, 0.2f, 0.3f, 0.9f};
  const Quaternion back = FromGlm(ToGlm(q));
  EXPECT_EQ(back.x, q.x);
  EXPECT_EQ(back.y, q.y);
  EXPECT_EQ(back.z, q.z);
  EXPECT_EQ(back.w, q.w);
  EXPECT_TRUE(Vector3::ExactlyEqual(FromGlm(ToGlm(Vector3{1, 2, 3})), Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace Engine
