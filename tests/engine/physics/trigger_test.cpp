// Trigger reports: enter and leave once per crossing, on both sides; leaving when a collider stops
// being live inside; the layer matrix; no reports between static colliders.

#include <btBulletCollisionCommon.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "physics_test_context.h"

namespace Engine::Testing {
namespace {

std::vector<std::string> reports;

/// Records "<entity> enter|exit <other entity>".
class TriggerRecorder : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    reports.push_back(GetEntity().GetName() + " " + what + " " + other.GetEntity().GetName());
  }
};

}  // namespace

ENGINE_REFLECT(Engine::Testing::TriggerRecorder, Engine::Component) {}

namespace {

using Reports = std::vector<std::string>;

class TriggerTest : public PhysicsTestContext {
 protected:
  TriggerTest() { reports.clear(); }
  /// A 2 m trigger cube at the origin.
  BoxCollider& Volume(int layer = 0) {
    BoxCollider& volume = Place(
        "volume", {0, 0, 0},
        [](BoxCollider& c) {
          c.size = {2, 2, 2};
          Trigger(c);
        },
        layer);
    volume.GetEntity().AddComponent<TriggerRecorder>();
    return volume;
  }
  /// A kinematic sphere of radius 0.5, moved by its transform.
  SphereCollider& Runner(Vector3 position, int layer = 0) {
    SphereCollider& runner = Place<SphereCollider>(
        "runner", position, [](SphereCollider& c) { c.GetEntity().AddComponent<RigidBody>().isKinematic = true; },
        layer);
    runner.GetEntity().AddComponent<TriggerRecorder>();
    return runner;
  }
  static Reports Take() { return std::exchange(reports, {}); }
};

TEST_F(TriggerTest, ARunnerCrossingTheVolumeEntersOnceAndLeavesOnce) {
  Volume();
  SphereCollider& runner = Runner({-4, 0, 0});
  std::vector<Reports> perStep;
  for (float x = -4; x <= 4; x += 0.5f) {
    runner.GetTransform().SetPosition({x, 0, 0});
    FixedSteps();
    perStep.push_back(Take());
  }
  // The sphere reaches the cube when its centre passes x = -1.5 and is clear after x = 1.5.
  for (size_t i = 0; i < perStep.size(); ++i) {
    const float x = -4 + 0.5f * static_cast<float>(i);
    SCOPED_TRACE(x);
    if (x == -1.5f)
      EXPECT_EQ(perStep[i], (Reports{"volume enter runner", "runner enter volume"}));
    else if (x == 2)
      EXPECT_EQ(perStep[i], (Reports{"volume exit runner", "runner exit volume"}));
    else
      EXPECT_EQ(perStep[i], Reports{});
  }
}

TEST_F(TriggerTest, AColliderThatStopsBeingLiveInsideIsReportedAsLeaving) {
  struct Case {
    const char* name;
    std::function<void(SphereCollider&, World&)> stop;
    Reports expected;  // by the end of the next step
  } cases[] = {
      // The disabled collider's entity is still active: its other components hear it too.
      {"disabled",
       [](SphereCollider& c, World&) { c.SetEnabled(false); },
       {"volume exit runner", "runner exit volume"}},
      {"deactivated", [](SphereCollider& c, World&) { c.GetEntity().SetActive(false); }, {"volume exit runner"}},
      {"destroyed", [](SphereCollider& c, World& w) { w.Destroy(c.GetEntity()); }, {"volume exit runner"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider& volume = Volume();
    SphereCollider& runner = Runner({0.5f, 0, 0});
    const Ref<Entity> runnerEntity = &runner.GetEntity();
    FixedSteps();
    ASSERT_EQ(Take(), (Reports{"volume enter runner", "runner enter volume"}));
    c.stop(runner, world());
    FixedSteps();
    EXPECT_EQ(Take(), c.expected);
    FixedSteps();
    EXPECT_EQ(Take(), Reports{});
    EXPECT_EQ(runnerEntity.IsMissing(), c.name == std::string("destroyed"));
    if (Entity* left = runnerEntity.Get()) world().DestroyImmediate(*left);
    world().DestroyImmediate(volume.GetEntity());
    EXPECT_EQ(Take(), Reports{});
  }
}

TEST_F(TriggerTest, ARunnerComingBackAfterBeingDisabledEntersAgain) {
  Volume();
  SphereCollider& runner = Runner({0, 0, 0});
  FixedSteps();
  Take();
  runner.SetEnabled(false);
  FixedSteps();
  Take();
  runner.SetEnabled(true);
  FixedSteps();
  EXPECT_EQ(Take(), (Reports{"volume enter runner", "runner enter volume"}));
}

TEST_F(TriggerTest, TheLayerMatrixHidesIgnoredLayersFromTheVolume) {
  WriteFile("config/physics.json", R"({ "layerNames": { "8": "Runner", "9": "Volume" },
                                        "ignore": [["Runner", "Volume"]] })");
  Volume(9);
  Runner({0, 0, 0}, 8);
  FixedSteps(3);
  EXPECT_EQ(Take(), Reports{});
  // Another layer is seen; and lifting the ignore lets the first runner in too.
  Runner({0, 0.5f, 0}, 3);
  FixedSteps();
  EXPECT_EQ(Take(), (Reports{"volume enter runner", "runner enter volume"}));
  physics().SetLayersCollide(8, 9, true);
  FixedSteps();
  EXPECT_EQ(Take(), (Reports{"volume enter runner", "runner enter volume"}));
}

TEST_F(TriggerTest, StaticCollidersNeverReportEachOther) {
  Volume();
  Place("wall", {0.5f, 0, 0}).GetEntity().AddComponent<TriggerRecorder>();
  FixedSteps(2);
  EXPECT_EQ(Take(), Reports{});
}

TEST_F(TriggerTest, AKinematicBodyThatRestsAndMovesAgainIsReportedAsItCrosses) {
  Volume();
  SphereCollider& runner = Runner({-4, 0, 0});
  const auto asleep = [&] {
    const btCollisionObjectArray& objects = physics().BulletWorld().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
      if (objects[i]->getUserPointer() == &runner) return objects[i]->getActivationState() == ISLAND_SLEEPING;
    return false;
  };
  // Resting outside, then inside: a body that does not move sleeps and hears nothing new.
  FixedSteps(5);
  EXPECT_TRUE(asleep());
  EXPECT_EQ(Take(), Reports{});
  runner.GetTransform().SetPosition({0, 0, 0});
  FixedSteps();
  EXPECT_FALSE(asleep());
  EXPECT_EQ(Take(), (Reports{"volume enter runner", "runner enter volume"}));
  FixedSteps(5);
  EXPECT_TRUE(asleep());
  EXPECT_EQ(Take(), Reports{});
  runner.GetTransform().SetPosition({4, 0, 0});
  FixedSteps();
  EXPECT_EQ(Take(), (Reports{"volume exit runner", "runner exit volume"}));
}

TEST_F(TriggerTest, ADynamicBodyFallingIntoTheVolumeEntersAtThePoseOfTheStep) {
  Volume();
  SphereCollider& ball = Place<SphereCollider>("ball", {0, 1.6f, 0}, [](SphereCollider& c) {
    c.GetEntity().AddComponent<RigidBody>();
    c.GetEntity().AddComponent<TriggerRecorder>();
  });
  ball.GetEntity().GetComponent<RigidBody>()->SetVelocity({0, -10, 0});
  FixedSteps();  // the step moves it 0.2 m down, into the cube
  EXPECT_LT(ball.GetTransform().GetPosition().y, 1.5f);
  EXPECT_EQ(Take(), (Reports{"volume enter ball", "ball enter volume"}));
}

}  // namespace
}  // namespace Engine::Testing
