// Building navigation-mesh data from triangles, as the level-building tool does.

#include "engine/nav/nav_mesh_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Engine::Testing {
namespace {

/// A square floor at height y, two triangles wound clockwise seen from above.
NavMeshGeometry Floor(float half, float y = 0) {
  NavMeshGeometry g;
  g.vertices = {{-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half}};
  g.triangles = {0, 1, 2, 0, 2, 3};
  return g;
}

TEST(NavMeshBuilderTest, BuildsDetourDataFromAFloor) {
  auto data = BuildNavMeshData(Floor(10), {});
  ASSERT_TRUE(data.has_value()) << data.error().message;
  // Detour tile data starts with its magic number 'DNAV', stored as a native int.
  ASSERT_GT(data.value().bytes.size(), 4u);
  int magic = 0;
  std::memcpy(&magic, data.value().bytes.data(), sizeof magic);
  EXPECT_EQ(magic, 'D' << 24 | 'N' << 16 | 'A' << 8 | 'V');
}

TEST(NavMeshBuilderTest, RefusesGeometryWithoutWalkableArea) {
  NavMeshGeometry underside = Floor(10);
  underside.triangles = {0, 2, 1, 0, 3, 2};  // facing down
  NavMeshGeometry badIndex = Floor(10);
  badIndex.triangles[4] = 7;
  NavMeshBuildSettings wide;
  wide.agentRadius = 11;  // erodes a 20 m floor away entirely
  const struct {
    const char* name;
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    const char* reason;
  } cases[] = {
      {"empty", {}, {}, "no walkable geometry"},
      {"index out of range", badIndex, {}, "index 7 is out of range"},
      {"facing down", underside, {}, "no walkable area"},
      {"eroded away", Floor(10), wide, "no walkable area"},
  };
  for (const auto& c : cases) {
    auto data = BuildNavMeshData(c.geometry, c.settings);
    ASSERT_FALSE(data.has_value()) << c.name;
    EXPECT_NE(data.error().message.find(c.reason), std::string::npos) << c.name << ": " << data.error().message;
  }
}

}  // namespace
}  // namespace Engine::Testing
