// Giant vision: the per-giant counts of runners inside the eyes' volumes (fed by trigger relays),
// and each eye's projected patch, sized and faded by where its sphere casts meet the ground.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/graphics/decal_projector.h"
#include "engine/physics/rigid_body.h"
#include "game/Game/Giants/GiantEye.h"
#include "game/Game/Giants/GiantEyes.h"
#include "game/Game/Race/SpeedController.h"
#include "tests/engine/math/math_printers.h"
#include "tests/support/scene_test_context.h"

namespace {

using Names = std::vector<std::string>;

Names NamesOf(const std::vector<Engine::Entity*>& entities) {
  Names names;
  for (const Engine::Entity* entity : entities) names.push_back(entity->GetName());
  return names;
}

class GiantEyesTest : public Engine::Testing::SceneTestContext {
 protected:
  Engine::Entity& Runner(const char* name) {
    Engine::Entity& entity = world().CreateEntity(name);
    entity.AddComponent<SpeedController>();
    return entity;
  }
};

TEST_F(GiantEyesTest, CountsEachRunnerPerVolumeInOrderOfFirstReportUntilFlushed) {
  struct Case {
    const char* reports;  // "+a" detected, "-a" lost, "flush"; "rock" is no runner
    Names expected;
  } cases[] = {
      {"+a +a -a", {"a"}},  // inside two volumes, left one
      {"+a +a -a -a", {}},
      {"+a -a -a +a", {"a"}},  // the count stopped at 0 instead of going below
      {"-a", {}},
      {"-a +a", {"a"}},  // a loss never reported entering leaves no trace
      {"+a flush", {}},
      {"+a +a flush -a +a", {"a"}},  // after a flush only a new entry counts
      {"+rock", {}},
      {"+b +a", {"b", "a"}},
      {"+a +b -a +a", {"a", "b"}},  // an entry back at 0 keeps its place
      {"+a +b flush +b +a", {"b", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reports);
    GiantEyes& eyes = world().CreateEntity("giant").AddComponent<GiantEyes>();
    Engine::Entity* entities[] = {&Runner("a"), &Runner("b"), &world().CreateEntity("rock")};
    std::istringstream reports(c.reports);
    for (std::string report; reports >> report;) {
      if (report == "flush") {
        eyes.FlushDetectedPlayers();
        continue;
      }
      Engine::Entity* entity = report[1] == 'a' ? entities[0] : report[1] == 'b' ? entities[1] : entities[2];
      if (report[0] == '+')
        eyes.OnPlayerDetected(entity);
      else
        eyes.OnPlayerLost(entity);
    }
    EXPECT_EQ(NamesOf(eyes.DetectedPlayers()), c.expected);
    EXPECT_EQ(eyes.Players(), c.expected);
    // The list is the caller's: changing it changes nothing in the eyes.
    eyes.DetectedPlayers().clear();
    EXPECT_EQ(NamesOf(eyes.DetectedPlayers()), c.expected);
  }
}

TEST_F(GiantEyesTest, ARunnerDestroyedWhileDetectedIsNoLongerListed) {
  GiantEyes& eyes = world().CreateEntity("giant").AddComponent<GiantEyes>();
  Engine::Entity& a = Runner("a");
  Engine::Entity& b = Runner("b");
  eyes.OnPlayerDetected(&a);
  eyes.OnPlayerDetected(&b);
  world().DestroyImmediate(a);
  EXPECT_EQ(NamesOf(eyes.DetectedPlayers()), Names{"b"});
}

// Two overlapping eye volumes whose relays feed one GiantEyes, as level data wires them; a runner
// and a rock slide through both along x.
TEST_F(GiantEyesTest, ARunnerInTwoOverlappingVolumesStaysDetectedUntilItHasLeftBoth) {
  const auto volume = [](const char* id, float x) {
    return std::string(R"({ "id": ")") + id + R"(", "transform": { "position": [)" + std::to_string(x) +
           R"(, 0, 0] }, "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 4, 8] } },
        { "type": "Trigger", "fields": { "layerMask": 4294967295,
            "OnVolumeEntered": [ { "target": "giant#GiantEyes", "method": "OnPlayerDetected" } ],
            "OnVolumeExited": [ { "target": "giant#GiantEyes", "method": "OnPlayerLost" } ] } } ] })";
  };
  const auto mover = [](const char* id, float z, const char* more) {
    return std::string(R"({ "id": ")") + id + R"(", "name": ")" + id + R"(", "transform": { "position": [-6, 0, )" +
           std::to_string(z) + R"(] }, "components": [
        { "type": "SphereCollider", "fields": { "radius": 0.5 } },
        { "type": "RigidBody", "fields": { "useGravity": false } })" +
           more + " ] }";
  };
  struct Sample {
    float x;  // the runner's centre; volume 1 spans x -3..1, volume 2 x -1..3, the sphere 0.5 around
    Names expected;
  };
  struct Case {
    const char* name;
    float flushAt;  // x at which the giant flushes, or beyond the run
    std::vector<Sample> samples;
  } cases[] = {
      {"no flush", 99, {{-4.5f, {}}, {-2.5f, {"runner"}}, {0, {"runner"}}, {2.5f, {"runner"}}, {4.5f, {}}}},
      {"flushed inside both", 0, {{0.5f, {}}, {2.5f, {}}, {4.5f, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("scenes/eyes.scene.json", R"({ "scene": "eyes", "entities": [
        { "id": "giant", "components": [ { "type": "GiantEyes" } ] }, )" +
                                            volume("eye1", -1) + ", " + volume("eye2", 1) + ", " +
                                            mover("runner", 0, R"(, { "type": "SpeedController" })") + ", " +
                                            mover("rock", 1, "") + " ] }");
    Load("eyes");
    GiantEyes& eyes = *world().FindObjectOfType<GiantEyes>();
    std::vector<Engine::RigidBody*> bodies = world().FindObjectsOfType<Engine::RigidBody>();
    ASSERT_EQ(bodies.size(), 2u);
    for (Engine::RigidBody* body : bodies) body->SetVelocity({4, 0, 0});
    const Engine::Transform& runner =
        bodies[0]->GetEntity().GetName() == "runner" ? bodies[0]->GetTransform() : bodies[1]->GetTransform();
    bool flushed = false;
    for (const Sample& sample : c.samples) {
      while (runner.GetPosition().x < sample.x) {
        Step(1, 0.02);
        if (!flushed && runner.GetPosition().x >= c.flushAt) eyes.FlushDetectedPlayers(), flushed = true;
      }
      EXPECT_EQ(NamesOf(eyes.DetectedPlayers()), sample.expected) << "at x = " << runner.GetPosition().x;
    }
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

class GiantEyeTest : public Engine::Testing::SceneTestContext {
 protected:
  static constexpr int kGround = 6;

  GiantEyeTest() {
    // Ground on layer 6 with its top at y = 0, and a wall on layer 7 in front of the eyes.
    WriteFile("scenes/ground.scene.json", R"({ "scene": "ground", "entities": [
        { "id": "ground", "layer": 6, "transform": { "position": [0, -0.5, 0] },
          "components": [ { "type": "BoxCollider", "fields": { "size": [100, 1, 100] } } ] },
        { "id": "wall", "layer": 7, "transform": { "position": [0, 0, 30] },
          "components": [ { "type": "BoxCollider", "fields": { "size": [100, 100, 1] } } ] } ] })");
    Load("ground");
  }

  /// An eye whose patch scale is 10 × the normalised distance and whose fade is 1 − it.
  GiantEye& MakeEye(Engine::Entity& entity) {
    GiantEye& eye = entity.AddComponent<GiantEye>();
    eye.groundLayerMask = Engine::LayerMask::FromLayers({kGround});
    eye.scaleOverDistance = Engine::AnimationCurve::Linear(0, 0, 1, 10);
    eye.opacityOverDistance = Engine::AnimationCurve::Linear(0, 1, 1, 0);
    return eye;
  }
};

TEST_F(GiantEyeTest, ThePatchFollowsTheFirstCastThatHitsAndFreezesWhenNoneDoes) {
  Engine::Entity& entity = world().CreateEntity("eye");
  Engine::DecalProjector& projector = entity.AddComponent<Engine::DecalProjector>();
  GiantEye& eye = MakeEye(entity);
  Engine::Transform& transform = entity.GetTransform();
  transform.SetLocalScale({1, 1, 7});

  const Engine::Quaternion down = Engine::Quaternion::Euler(90, 0, 0);
  const Engine::Quaternion up = Engine::Quaternion::Euler(-90, 0, 0);
  const Engine::LayerMask ground = Engine::LayerMask::FromLayers({kGround});
  // Each row changes the same eye and steps one frame; a frozen patch keeps the row before's.
  struct Row {
    const char* name;
    float height;
    Engine::Quaternion rotation;
    std::vector<float> radii;
    Engine::LayerMask mask;
    float scale, fade;
  } rows[] = {
      // The radius-2 sphere touches the ground after 8 of the 20 units; the radius-1 one is not cast.
      {"radii [2, 1], the first hits", 10, down, {2, 1}, ground, 4, 0.6f},
      {"radius 1 alone", 10, down, {1}, ground, 4.5f, 0.55f},
      // At 1.5 above the ground the radius-2 sphere overlaps it from the start and finds nothing.
      {"radii [2, 1], the first misses", 1.5f, down, {2, 1}, ground, 0.25f, 0.975f},
      {"looking above the horizon", 10, up, {2, 1}, ground, 0.25f, 0.975f},
      {"ground beyond the cast", 25, down, {2, 1}, ground, 0.25f, 0.975f},
      {"no radii", 10, down, {}, ground, 0.25f, 0.975f},
      {"the ground's layer not in the mask", 10, down, {2, 1}, Engine::LayerMask::FromLayers({7}), 0.25f, 0.975f},
      {"looking at the wall 19.5 ahead, on its layer",
       10,
       Engine::Quaternion::Identity(),
       {2},
       Engine::LayerMask::FromLayers({7}),
       8.75f,
       0.125f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    transform.SetPosition({0, row.height, 10});
    transform.SetRotation(row.rotation);
    eye.sphereCastRadii = row.radii;
    eye.groundLayerMask = row.mask;
    Step();
    EXPECT_NEAR(transform.GetLocalScale().x, row.scale, 1e-3f);
    EXPECT_NEAR(transform.GetLocalScale().y, row.scale, 1e-3f);
    EXPECT_EQ(transform.GetLocalScale().z, 7);
    EXPECT_NEAR(projector.fadeFactor, row.fade, 1e-4f);
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GiantEyeTest, AnEyeWithoutAProjectorNamesTheFieldAndLeavesItsScale) {
  Engine::Entity& entity = world().CreateEntity("bare eye");
  GiantEye& eye = MakeEye(entity);
  eye.sphereCastRadii = {1};
  entity.GetTransform().SetPosition({0, 10, 0});
  entity.GetTransform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
  Step();
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "GiantEye on 'bare eye'"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "'projector'"));
  EXPECT_EQ(entity.GetTransform().GetLocalScale(), Engine::Vector3::One());
}

}  // namespace
