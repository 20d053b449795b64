// Elimination and hazards: the layer-filtered trigger relay, the single life, the single throw off
// the course and the bumper's push, driven by level data and the engine's clock.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/rigid_body.h"
#include "game/Game/Elimination/Bumper.h"
#include "game/Game/Elimination/Ejector.h"
#include "game/Game/Elimination/Killable.h"
#include "game/Game/Race/Trigger.h"
#include "tests/engine/math/math_printers.h"
#include "tests/support/scene_test_context.h"

namespace {

std::vector<std::string> heard;

/// Listens to the race components' events from level data: notes "<what> <entity>".
class EliminationProbe : public Engine::Component {
 public:
  void Entered(Engine::Entity* entity) { heard.push_back("entered " + entity->GetName()); }
  void Exited(Engine::Entity* entity) { heard.push_back("exited " + entity->GetName()); }
  void Killed() { heard.push_back("killed"); }
};

/// A component that answers the bumper's "Stun" message.
class StunProbe : public Engine::Component {
 public:
  int stuns = 0;
  void Stun() { ++stuns; }
};

}  // namespace

ENGINE_REFLECT(EliminationProbe, Engine::Component) {
  type.Method("Entered", &EliminationProbe::Entered);
  type.Method("Exited", &EliminationProbe::Exited);
  type.Method("Killed", &EliminationProbe::Killed);
}
ENGINE_REFLECT(StunProbe, Engine::Component) { type.Method("Stun", &StunProbe::Stun); }

namespace {

using Engine::Vector3;
using Heard = std::vector<std::string>;

class EliminationTest : public Engine::Testing::SceneTestContext {
 protected:
  static constexpr float kFixedStep = 0.02f;

  EliminationTest() { heard.clear(); }

  /// Loads a scene of the given entities (JSON objects, comma separated) and the probe.
  void LoadEntities(const std::string& entities) {
    WriteFile("scenes/race.scene.json",
              R"({ "scene": "race", "entities": [ )" + entities +
                  R"(, { "id": "probe", "components": [ { "type": "EliminationProbe" } ] } ] })");
    Load("race");
  }
  Engine::Entity& Find(const std::string& name) {
    for (Engine::Entity* root : world().Scenes().GetActiveScene().GetRootEntities())
      if (root->GetName() == name) return *root;
    throw std::runtime_error("no entity " + name);
  }
  template <class T>
  T& Get(const std::string& name) {
    T* component = Find(name).GetComponent<T>();
    if (!component) throw std::runtime_error("no component on " + name);
    return *component;
  }
  void FixedSteps(int steps) { Step(steps, kFixedStep); }
  static Heard Take() { return std::exchange(heard, {}); }
};

TEST_F(EliminationTest, TriggerReportsEntitiesOfTheMaskedLayersEnteringAndLeaving) {
  struct Case {
    const char* name;
    const char* layerMask;
    int runnerLayer;
    bool reported;
  } cases[] = {
      {"bit 3 as an int", "8", 3, true},
      {"bit 3 in a list of layers", "[0, 3]", 3, true},
      {"every bit but 3", "4294967287", 3, false},
      {"bit 3 set, runner on layer 4", "8", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadEntities(R"({ "id": "volume", "layer": 3, "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
        { "type": "Trigger", "fields": { "layerMask": )" +
                 std::string(c.layerMask) + R"(,
            "OnVolumeEntered": [ { "target": "probe#EliminationProbe", "method": "Entered" } ],
            "OnVolumeExited": [ { "target": "probe#EliminationProbe", "method": "Exited" } ] } } ] },
      { "id": "runner", "name": "Runner", "layer": )" +
                 std::to_string(c.runnerLayer) + R"(, "transform": { "position": [-4, 0, 0] },
        "components": [ { "type": "SphereCollider", "fields": { "radius": 0.5 } },
                        { "type": "RigidBody", "fields": { "useGravity": false } } ] })");
    // 4 m/s through a 2 m cube: in after about half a second, out after about a second and a half.
    Get<Engine::RigidBody>("Runner").SetVelocity({4, 0, 0});
    FixedSteps(50);
    EXPECT_EQ(Take(), c.reported ? Heard{"entered Runner"} : Heard{});
    FixedSteps(50);
    EXPECT_EQ(Take(), c.reported ? Heard{"exited Runner"} : Heard{});
    EXPECT_NEAR(Find("Runner").GetTransform().GetPosition().x, 4, 0.01f);
  }
}

TEST_F(EliminationTest, KillEndsTheLifeOnceAndRaisesOnKilledOnce) {
  LoadEntities(R"({ "id": "runner", "name": "Runner", "components": [ { "type": "Killable",
      "fields": { "OnKilled": [ { "target": "probe#EliminationProbe", "method": "Killed" } ] } } ] })");
  Killable& killable = Get<Killable>("Runner");
  ASSERT_TRUE(killable.alive);
  // A listener that kills again sees the runner dead already and raises nothing more.
  std::vector<bool> aliveWhenRaised;
  killable.OnKilled.AddListener([&] {
    aliveWhenRaised.push_back(killable.alive);
    if (aliveWhenRaised.size() == 1) killable.Kill();
  });
  killable.Kill();
  killable.Kill();
  EXPECT_FALSE(killable.alive);
  EXPECT_EQ(Take(), Heard{"killed"});
  EXPECT_EQ(aliveWhenRaised, std::vector<bool>{false});

  // Dead from the level data: nothing to end.
  LoadEntities(R"({ "id": "runner", "name": "Runner", "components": [ { "type": "Killable",
      "fields": { "alive": false, "OnKilled": [ { "target": "probe#EliminationProbe", "method": "Killed" } ] } } ] })");
  Get<Killable>("Runner").Kill();
  EXPECT_EQ(Take(), Heard{});
}

TEST_F(EliminationTest, EjectThrowsTheRunnerToItsRightOverSpeedOverDistanceSeconds) {
  struct Case {
    const char* fields;
    float distance;
    float seconds;
    float halfway;  // share of the way covered at half the time
  } cases[] = {
      {"{}", 20, 1, 0.5f},
      {R"({ "distance": 10, "speed": 20 })", 10, 2, 0.5f},
      {R"({ "easing": 4 })", 20, 1, 0.25f},  // InQuad
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Turned a quarter about up, the runner's right is the world's back (-z).
    LoadEntities(R"({ "id": "runner", "name": "Runner",
        "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0] },
        "components": [ { "type": "Ejector", "fields": )" +
                 std::string(c.fields) + R"( } ] })");
    Ejector& ejector = Get<Ejector>("Runner");
    Engine::Transform& transform = ejector.GetTransform();
    const Vector3 start = transform.GetPosition();
    const Vector3 right = {0, 0, -1};
    std::vector<Vector3> positionsWhenRaised;
    ejector.OnEjected.AddListener([&] { positionsWhenRaised.push_back(transform.GetPosition()); });

    ejector.Eject();
    EXPECT_TRUE(ejector.ejected);
    EXPECT_EQ(positionsWhenRaised, std::vector<Vector3>{start});  // raised as the throw starts
    const int frames = static_cast<int>(std::lround(c.seconds * 60));
    Step(frames / 2);
    EXPECT_LT(Vector3::Distance(transform.GetPosition(), start + right * (c.distance * c.halfway)), 1e-3f);
    ejector.Eject();  // a second throw mid-way changes nothing
    Step(frames - frames / 2 - 1);
    EXPECT_GT(Vector3::Distance(transform.GetPosition(), start), c.distance * 0.9f);
    EXPECT_LT(Vector3::Distance(transform.GetPosition(), start), c.distance);
    Step(10);
    EXPECT_LT(Vector3::Distance(transform.GetPosition(), start + right * c.distance), 1e-4f);
    EXPECT_EQ(positionsWhenRaised.size(), 1u);
  }
}

TEST_F(EliminationTest, BumpPushesAwayAndUpOverOneStepAlikeForAnyMass) {
  struct Case {
    const char* name;
    Vector3 targetPosition;  // the bumper stands at the origin
    float mass;
    float forceCoefficient;
  } cases[] = {
      {"at the bumper's position", {0, 0, 0}, 1, 50},
      {"at the bumper's position, heavy", {0, 0, 0}, 4, 50},
      {"to the right", {3, 0, 0}, 2, 50},
      {"behind, stronger bumper", {0, 0, -2}, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 p = c.targetPosition;
    LoadEntities(R"({ "id": "bumper", "name": "Bumper", "components": [
          { "type": "RigidBody", "fields": { "isKinematic": true } },
          { "type": "Bumper", "fields": { "forceCoefficient": )" +
                 std::to_string(c.forceCoefficient) + R"( } } ] },
        { "id": "runner", "name": "Runner", "transform": { "position": [)" +
                 std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + R"(] },
          "components": [ { "type": "RigidBody", "fields": { "useGravity": false, "mass": )" +
                 std::to_string(c.mass) + R"( } }, { "type": "StunProbe" } ] })");
    Bumper& bumper = Get<Bumper>("Bumper");
    int collisions = 0;
    bumper.OnCollision.AddListener([&] { ++collisions; });
    Engine::RigidBody& target = Get<Engine::RigidBody>("Runner");
    bumper.Bump(&target.GetEntity());
    EXPECT_EQ(Get<StunProbe>("Runner").stuns, 1);
    EXPECT_EQ(collisions, 1);
    // A plain force acts over the next step: the velocity gains force / mass x step.
    EXPECT_EQ(target.GetVelocity(), Vector3::Zero());
    FixedSteps(1);
    const Vector3 push = (p.Normalized() + Vector3{0, 0.5f, 0}) * c.forceCoefficient;
    EXPECT_LT(Vector3::Distance(target.GetVelocity(), push * kFixedStep), 1e-4f)
        << ::testing::PrintToString(target.GetVelocity());
  }
}

TEST_F(EliminationTest, BumpSendsStunSilentlyAndRefusesATargetWithoutABody) {
  LoadEntities(R"({ "id": "bumper", "name": "Bumper", "components": [
        { "type": "RigidBody", "fields": { "isKinematic": true } }, { "type": "Bumper" } ] },
      { "id": "runner", "name": "Runner", "transform": { "position": [0, 0, 1] },
        "components": [ { "type": "RigidBody", "fields": { "useGravity": false } } ] },
      { "id": "ghost", "name": "Ghost", "components": [ { "type": "StunProbe" } ] })");
  Bumper& bumper = Get<Bumper>("Bumper");
  int collisions = 0;
  bumper.OnCollision.AddListener([&] { ++collisions; });

  // No component of the runner answers "Stun": nothing is logged.
  bumper.Bump(&Find("Runner"));
  EXPECT_EQ(collisions, 1);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Warning) + log_.Count(Engine::LogLevel::Error), 0u);

  // Without a rigid body the call ends before the message, the push and the event.
  EXPECT_THROW(bumper.Bump(&Find("Ghost")), Engine::NullReferenceError);
  EXPECT_THROW(bumper.Bump(nullptr), Engine::NullReferenceError);
  EXPECT_EQ(Get<StunProbe>("Ghost").stuns, 0);
  EXPECT_EQ(collisions, 1);
}

TEST_F(EliminationTest, AHazardVolumeKillsAndBumpsTheRunnersEnteringItThroughLevelData) {
  // The volume is the obstacle: its relay calls the runner's Kill and its own Bumper with the
  // entering entity.
  LoadEntities(R"({ "id": "hazard", "name": "Hazard", "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
        { "type": "RigidBody", "fields": { "isKinematic": true } },
        { "type": "Bumper" },
        { "type": "Trigger", "fields": { "layerMask": [8],
            "OnVolumeEntered": [ { "target": "runner#Killable", "method": "Kill" },
                                 { "target": "hazard#Bumper", "method": "Bump" },
                                 { "target": "probe#EliminationProbe", "method": "Entered" } ] } } ] },
      { "id": "runner", "name": "Runner", "layer": 8, "transform": { "position": [-3, 0, 0] },
        "components": [ { "type": "SphereCollider", "fields": { "radius": 0.5 } },
                        { "type": "RigidBody", "fields": { "useGravity": false } },
                        { "type": "Killable" } ] })");
  ASSERT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
  Engine::RigidBody& runner = Get<Engine::RigidBody>("Runner");
  runner.SetVelocity({4, 0, 0});
  FixedSteps(25);
  EXPECT_EQ(Take(), Heard{"entered Runner"});
  EXPECT_FALSE(Get<Killable>("Runner").alive);
  // Entering from the left of the obstacle's centre, it is pushed back left and up: one step of
  // (-1, 0.5, 0) x 50 per kilogram.
  EXPECT_LT(Vector3::Distance(runner.GetVelocity(), {3, 0.5f, 0}), 1e-3f)
      << ::testing::PrintToString(runner.GetVelocity());
}

}  // namespace
