// Walkable sources: a Mesh asset named by a scene file, a missing mesh, and how the mesh follows
// sources being enabled, disabled and moved.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "nav_test_context.h"

namespace Engine::Testing {
namespace {

class NavMeshSourceTest : public NavTestContext {
 protected:
  NavMeshAgent& Walker() {
    auto agents = world().FindObjectsOfType<NavMeshAgent>();
    EXPECT_EQ(agents.size(), 1u);
    return *agents.at(0);
  }
};

TEST_F(NavMeshSourceTest, AMeshAssetSourceFromASceneFileIsPlacedByItsTransform) {
  // A 10 x 10 m quad, clockwise seen from above; the entity scales it to 20 x 20 m around x = 100.
  WriteFile("meshes/floor.asset.json", R"({ "type": "Mesh", "fields": {
    "vertices": [[-5, 0, -5], [-5, 0, 5], [5, 0, 5], [5, 0, -5]], "triangles": [0, 1, 2, 0, 2, 3] } })");
  WriteFile("scenes/ground.scene.json", R"({ "scene": "ground", "entities": [
    { "id": "ground", "transform": { "position": [100, 0, 0], "scale": [2, 1, 2] },
      "components": [ { "type": "NavMeshSource", "fields": { "shape": 1, "mesh": "meshes/floor.asset.json" } } ] },
    { "id": "walker", "transform": { "position": [100, 0, -8] },
      "components": [ { "type": "NavMeshAgent", "fields": { "speed": 6, "stoppingDistance": 0.5 } } ] } ] })");
  Load("ground");
  NavMeshAgent& walker = Walker();
  EXPECT_EQ(walker.speed, 6.0f);

  EXPECT_FALSE(walker.SetDestination({0, 0, 0})) << "the untransformed quad is not walkable";
  ASSERT_TRUE(walker.SetDestination({100, 0, 8}));
  // 9 m from x = 100 is walkable only with the scale applied.
  ASSERT_TRUE(walker.SetDestination({109, 0, 8}));
  EXPECT_GE(
      StepUntil([&] { return walker.HasPath() && walker.RemainingDistance() <= 0.5f; }, 6 * kFramesPerSecond, kFrame),
      0);
  EXPECT_NEAR(FlatDistance(walker.GetTransform().GetPosition(), {109, 0, 8}), 0.5f, 0.2f);
  EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0u);
}

TEST_F(NavMeshSourceTest, SolidCollidersOfTheEntityAreWalkableAndTriggersAreNot) {
  // Two 10 x 10 m slabs side by side on one entity: a solid box collider and a trigger box.
  WriteFile("scenes/colliders.scene.json", R"({ "scene": "colliders", "entities": [
    { "id": "ground", "transform": { "position": [0, -0.5, 0] },
      "components": [ { "type": "BoxCollider", "fields": { "center": [-5, 0, 0], "size": [10, 1, 10] } },
                      { "type": "BoxCollider", "fields": { "center": [5, 0, 0], "size": [10, 1, 10], "isTrigger": true } },
                      { "type": "NavMeshSource", "fields": { "shape": 2 } } ] },
    { "id": "walker", "transform": { "position": [-8, 0, -4] },
      "components": [ { "type": "NavMeshAgent", "fields": { "speed": 6, "stoppingDistance": 0.3 } } ] } ] })");
  Load("colliders");
  NavMeshAgent& walker = Walker();
  ASSERT_TRUE(walker.SetDestination({-2, 0, 4}));
  EXPECT_GE(
      StepUntil([&] { return walker.HasPath() && walker.RemainingDistance() <= 0.3f; }, 6 * kFramesPerSecond, kFrame),
      0);
  EXPECT_NEAR(FlatDistance(walker.GetTransform().GetPosition(), {-2, 0, 4}), 0.3f, 0.2f);
  // Were the trigger slab walkable, this point would lie on the mesh; it is 8 m from the solid
  // slab, beyond the 5 m within which destinations are moved onto the mesh.
  EXPECT_FALSE(walker.SetDestination({8, 0, 4}));
}

TEST_F(NavMeshSourceTest, AMeshSourceWithoutItsMeshIsReportedAndLeftOut) {
  WriteFile("scenes/broken.scene.json", R"({ "scene": "broken", "entities": [
    { "id": "ground", "components": [ { "type": "NavMeshSource", "fields": { "shape": 1 } } ] } ] })");
  Load("broken");
  AddFloor();
  EXPECT_TRUE(nav().HasNavMesh()) << "the other source still builds";
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "NavMeshSource on 'ground': the field 'mesh' is not set"));
}

TEST_F(NavMeshSourceTest, TheMeshFollowsSourcesEnabledAndDisabledAndMovedSourcesOnRebuild) {
  EXPECT_FALSE(nav().HasNavMesh());
  EXPECT_FALSE(nav().Rebuild().has_value());
  NavMeshSource& floor = AddFloor();
  EXPECT_TRUE(nav().HasNavMesh());

  floor.SetEnabled(false);
  EXPECT_FALSE(nav().HasNavMesh());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u) << "no sources is not an error";
  floor.SetEnabled(true);
  NavMeshAgent& agent = AddAgent({0, 0, 0});
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));

  // Moved 30 m along x: the old place is gone only once rebuilt, and the agent is off the mesh.
  floor.GetTransform().SetPosition({30, -0.5f, 0});
  EXPECT_TRUE(agent.SetDestination({-5, 0, 0}));
  ASSERT_TRUE(nav().Rebuild().has_value());
  EXPECT_FALSE(agent.SetDestination({-5, 0, 0}));
  EXPECT_TRUE(agent.Warp({30, 0, 0}));
  EXPECT_TRUE(agent.SetDestination({35, 0, 0}));
}

TEST_F(NavMeshSourceTest, ARebuildKeepsAgentsGoingToTheirDestinations) {
  AddFloor();
  NavMeshAgent& agent = AddAgent({-8, 0, 0});
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  Step(10, kFrame);
  const Vector3 before = agent.GetTransform().GetPosition();
  AddWall();  // a source made live: rebuilt before the next step
  Step(1, kFrame);
  EXPECT_LT(FlatDistance(agent.GetTransform().GetPosition(), before), 0.5f) << "not teleported";
  EXPECT_GE(StepUntil([&] { return agent.HasPath() && agent.RemainingDistance() <= 0; }, 10 * kFramesPerSecond, kFrame),
            0);
  EXPECT_NEAR(FlatDistance(agent.GetTransform().GetPosition(), {8, 0, 0}), 0, 0.05f);
}

}  // namespace
}  // namespace Engine::Testing
