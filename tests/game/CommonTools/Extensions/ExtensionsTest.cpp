// The extension functions: a layer test, a linear remap, clearing children, a debug cross.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/debug/debug_draw.h"
#include "game/CommonTools/Extensions/DebugExtension.h"
#include "game/CommonTools/Extensions/EngineExtensions.h"

namespace {

namespace EngineExtensions = Tarnwick::CommonTools::Extensions::EngineExtensions;
using Engine::Vector3;

// Feeds each extension function small inputs whose results can be worked out by hand. The layer
// test and the remap are pure arithmetic and need no world, while the tests for clearing children
// and for the cross first create a world of their own. DrawCross is given no world, so its lines
// are looked up in the debug drawing service of the world the test has just made.
TEST(EngineExtensions, ContainsTakesTheLayerModulo32) {
  const Engine::LayerMask layers0And3{9};
  // 9 is binary 1001, so bits 0 and 3 are set. Layer 35 leaves 3 modulo 32 and is contained; 34
  // leaves 2 and is not.
  const struct {
    int layer;
    bool contained;
  } cases[] = {{3, true}, {0, true}, {2, false}, {35, true}, {34, false}, {32, true}, {31, false}};
  for (const auto& c : cases) EXPECT_EQ(EngineExtensions::Contains(layers0And3, c.layer), c.contained) << c.layer;
  // Layer -1 wraps to 31, the top bit. Shifting by a negative count is undefined in C++, so the
  // layer has to be reduced before the shift.
  EXPECT_TRUE(EngineExtensions::Contains(Engine::LayerMask{0x80000000u}, -1));
}

TEST(EngineExtensions, RemapIsLinearAndUnclamped) {
  EXPECT_FLOAT_EQ(EngineExtensions::Remap(5, 0, 10, 0, 1), 0.5f);
  EXPECT_FLOAT_EQ(EngineExtensions::Remap(15, 0, 10, 0, 1), 1.5f);
  // A reversed source range still works, as both differences change sign: (5 - 10) / (0 - 10) =
  // 0.5.
  EXPECT_FLOAT_EQ(EngineExtensions::Remap(5, 10, 0, 0, 1), 0.5f);
  EXPECT_FLOAT_EQ(EngineExtensions::Remap(2, 0, 10, 100, 200), 120);
  // An empty source range divides 4 by 0, and the result is passed on as it is, so callers must
  // rule out equal bounds themselves.
  EXPECT_FALSE(std::isfinite(EngineExtensions::Remap(5, 1, 1, 0, 1)));
}

TEST(EngineExtensions, ClearChildrenDestroysEveryChildAtOnceFromTheLast) {
  Engine::World world;
  Engine::Entity& parent = world.CreateEntity("Grid");
  std::vector<Engine::ObjectId> children;
  for (const char* name : {"a", "b", "c"}) {
    Engine::Entity& child = world.CreateEntity(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    // Ids are kept instead of references, because they can still be looked up once the children
    // are gone.
    children.push_back(child.GetId());
  }
  EngineExtensions::ClearChildren(parent.GetTransform());
  EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
  for (const Engine::ObjectId id : children) EXPECT_EQ(Engine::FindObject(id), nullptr);
  // A parent without children must be accepted too.
  EngineExtensions::ClearChildren(parent.GetTransform());
}

TEST(DebugExtension, DrawCrossDrawsThreeLinesAlongTheWorldAxes) {
  Engine::World world;
  Tarnwick::CommonTools::Extensions::DebugExtension::DrawCross({1, 2, 3}, 0.5f, Engine::Color::Red(), 2);
  const auto& shapes = world.GetService<Engine::DebugDraw>().Shapes();
  ASSERT_EQ(shapes.size(), 3u);
  // The size is the reach to each side of the centre: along y, 2 - 0.5 = 1.5 to 2 + 0.5 = 2.5. The
  // lines are compared by index, so the order y, x, z counts as well.
  const Vector3 ends[3][2] = {{{1, 1.5f, 3}, {1, 2.5f, 3}}, {{0.5f, 2, 3}, {1.5f, 2, 3}}, {{1, 2, 2.5f}, {1, 2, 3.5f}}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shapes[i].from, ends[i][0]) << i;
    EXPECT_EQ(shapes[i].to, ends[i][1]) << i;
    EXPECT_EQ(shapes[i].color, Engine::Color::Red());
  }
}

}  // namespace
