// The road strip built along a baked path: full width across the path's normal, level on a flat
// path, one quad per path segment.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/path_strip_renderer.h"
#include "engine/paths/bezier_path.h"
#include "engine/paths/vertex_path.h"

namespace Engine::Testing {
namespace {

TEST(PathStripTest, TheStripSpansTheWidthAcrossTheNormalAndJoinsNeighbouringVertices) {
  BezierPath straight;  // 10 m along +z
  const VertexPath path(straight, 1);
  const TriangleList strip = BuildPathStrip(path, 4);

  ASSERT_EQ(strip.vertices.size(), 2 * static_cast<size_t>(path.NumPoints()));
  for (int i = 0; i < path.NumPoints(); ++i) {
    const Vector3 left = strip.vertices[2 * i], right = strip.vertices[2 * i + 1];
    EXPECT_NEAR(left.x, -2, 1e-5f) << "the normal of a flat path is its left (-x facing +z)";
    EXPECT_NEAR(right.x, 2, 1e-5f);
    EXPECT_EQ(left.y, 0);
    EXPECT_NEAR(left.z, path.Positions()[i].z, 1e-5f);
  }
  EXPECT_EQ(strip.triangles.size(), 6 * static_cast<size_t>(path.NumPoints() - 1));
  for (const int index : strip.triangles) EXPECT_LT(index, static_cast<int>(strip.vertices.size()));
}

}  // namespace
}  // namespace Engine::Testing
