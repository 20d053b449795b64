// Ray and sphere casts: closest solid hit, triggers ignored, layer masks, moved and mesh colliders.

#include "engine/core/asset_registry.h"
#include "engine/physics/mesh_collider.h"
#include "physics_test_context.h"

namespace Engine::Testing {
namespace {

using CastTest = PhysicsTestContext;

TEST_F(CastTest, SphereCastHitsWithTheWideRadiusAndMissesWithTheNarrowOne) {
  BoxCollider& box = Place("box", {0, 0, 0});  // a unit cube
  RaycastHit hit;
  // The cast passes 1.5 m beside the cube's centre: a sphere of radius 2 grazes its near edge,
  // one of radius 0.5 passes clear.
  ASSERT_TRUE(physics().SphereCast({1.5f, 0, -10}, 2, Vector3::Forward(), hit, 20));
  EXPECT_EQ(hit.collider.Get(), &box);
  EXPECT_EQ(hit.entity.Get(), &box.GetEntity());
  // The sphere touches the edge x = 0.5, z = -0.5 when its centre is 2 m from it.
  EXPECT_NEAR(hit.distance, 10 - 0.5f - std::sqrt(3.0f), 0.05f);
  EXPECT_NEAR(hit.point.x, 0.5f, 0.05f);
  EXPECT_NEAR(hit.point.z, -0.5f, 0.05f);
  EXPECT_FALSE(physics().SphereCast({1.5f, 0, -10}, 0.5f, Vector3::Forward(), hit, 20));
  // Too short to reach the cube.
  EXPECT_FALSE(physics().SphereCast({1.5f, 0, -10}, 2, Vector3::Forward(), hit, 5));
}

TEST_F(CastTest, SphereCastPassesOverCollidersItOverlapsAtItsOrigin) {
  Place("floor", {0, -0.5f, 0});  // top face at y = 0
  BoxCollider& far = Place("far", {0, 0, 10}, [](BoxCollider& wall) { wall.size = {10, 10, 1}; });
  RaycastHit hit;
  // Starting 0.4 m above the floor, a sphere of radius 1 overlaps it from the start: the floor
  // is passed over and the wall 9.5 m on is hit, as a narrower sphere hits it.
  for (const float radius : {1.0f, 0.2f}) {
    SCOPED_TRACE(radius);
    ASSERT_TRUE(physics().SphereCast({0, 0.4f, 0}, radius, Vector3::Forward(), hit, 20));
    EXPECT_EQ(hit.collider.Get(), &far);
    EXPECT_NEAR(hit.distance, 9.5f - radius, 0.05f);
  }
  // Overlapping only the floor, with nothing beyond it, nothing is hit.
  EXPECT_FALSE(physics().SphereCast({0, 0.4f, 0}, 1, Vector3::Down(), hit, 20));
  EXPECT_TRUE(physics().SphereCast({0, 2, 0}, 1, Vector3::Down(), hit, 20));
  EXPECT_NEAR(hit.distance, 1, 0.05f);
}

TEST_F(CastTest, RaycastSkipsTriggersAndLayersOutsideTheMask) {
  Place("trigger", {0, 0, 2}, Trigger);
  BoxCollider& onLayer8 = Place("layer 8", {0, 0, 5}, {}, 8);
  BoxCollider& onLayer0 = Place("layer 0", {0, 0, 8});
  struct Case {
    LayerMask mask;
    BoxCollider* expected;
    float distance;
  } cases[] = {
      {LayerMask::Everything(), &onLayer8, 4.5f},
      {LayerMask::FromLayers({0}), &onLayer0, 7.5f},
      {LayerMask::FromLayers({3}), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask.value);
    RaycastHit hit;
    const bool found = physics().Raycast({0, 0, 0}, {0, 0, 3}, hit, 50, c.mask);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider.Get(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_EQ(hit.point, (Vector3{0, 0, c.distance}));
    EXPECT_EQ(hit.normal, Vector3::Back());
  }
}

TEST_F(CastTest, KinematicBodyMovedByItsTransformIsHitAfterTheNextStep) {
  BoxCollider& box = Place("mover", {0, 0, 0});
  box.GetEntity().AddComponent<RigidBody>().SetKinematic(true);
  FixedSteps();
  box.GetTransform().SetPosition({10, 0, 0});
  RaycastHit hit;
  const auto hitsAt = [&](float x) { return physics().Raycast({x, 10, 0}, Vector3::Down(), hit, 20); };
  EXPECT_TRUE(hitsAt(0));  // physics has not seen the move yet
  FixedSteps();
  EXPECT_FALSE(hitsAt(0));
  ASSERT_TRUE(hitsAt(10));
  EXPECT_EQ(hit.collider.Get(), &box);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

class MeshColliderTest : public CastTest {
 protected:
  MeshColliderTest() {
    // A 2 m square on the ground, its two triangles wound clockwise seen from above.
    WriteFile("data/floor.asset.json", R"({ "type": "Mesh", "fields": {
      "vertices": [[-1, 0, -1], [-1, 0, 1], [1, 0, 1], [1, 0, -1]], "triangles": [0, 1, 2, 0, 2, 3] } })");
  }
};

TEST_F(MeshColliderTest, TheMeshAssetsTrianglesAreHitAndFollowTheScale) {
  auto& mesh = Place<MeshCollider>("floor", {0, 0, 0}, [&](MeshCollider& m) {
    m.GetTransform().SetLocalScale({3, 1, 3});
    m.sharedMesh = world().Assets().Load<Mesh>("data/floor.asset.json");
  });
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({2.5f, 4, 0}, Vector3::Down(), hit));  // inside only when scaled
  EXPECT_EQ(hit.collider.Get(), &mesh);
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
  EXPECT_EQ(hit.normal, Vector3::Up());
  // Seen from below, the face that the ray meets points down.
  ASSERT_TRUE(physics().Raycast({0, -2, 0}, Vector3::Up(), hit));
  EXPECT_EQ(hit.normal, Vector3::Down());
  EXPECT_FALSE(physics().Raycast({3.5f, 4, 0}, Vector3::Down(), hit));
  EXPECT_TRUE(physics().SphereCast({0, 4, 0}, 0.5f, Vector3::Down(), hit));
  EXPECT_NEAR(hit.distance, 3.5f, 0.05f);
}

TEST_F(MeshColliderTest, AMissingMeshIsReportedAndLeavesTheColliderOut) {
  Entity& floor = world().CreateEntity("floor");
  floor.AddComponent<MeshCollider>();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "MeshCollider on 'floor': the field 'sharedMesh' is not set"));
  RaycastHit hit;
  EXPECT_FALSE(physics().Raycast({0, 4, 0}, Vector3::Down(), hit));
}

}  // namespace
}  // namespace Engine::Testing
