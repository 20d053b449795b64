// Rigid bodies: gravity, pose write-back, the four force modes, contacts and the layer matrix.

#include "physics_test_context.h"

namespace Engine::Testing {
namespace {

using RigidBodyTest = PhysicsTestContext;

// Places bodies, runs fixed steps of 0.02 s and compares the resulting velocities and positions
// with values worked out by hand. Each RigidBody is added in the callback of Place, while the
// entity is still inactive, so its fields are set before it joins physics. Tests keep the collider
// and reach the body through BodyOf, which needs an entity that has a RigidBody. The cases of a
// table share one world, so each destroys its entities before the next begins.
RigidBody& BodyOf(Collider& c) { return *c.GetEntity().GetComponent<RigidBody>(); }

TEST_F(RigidBodyTest, ADynamicBodyFallsUnderGravityAndWritesItsPoseBack) {
  struct Case {
    bool useGravity;
    float expectedVelocity;  // after 10 steps
    // With n = 10 the sum is 55 and the drop 0.2158 m; the continuous g t² / 2 would give 0.1962
    // m, well outside the tolerance of 1e-4.
    float expectedDrop;
  } cases[] = {
      // Bullet integrates the velocity first, then the position: after n steps of dt the drop is
      // g dt² n (n + 1) / 2.
      {true, -9.81f * 0.2f, 9.81f * 0.02f * 0.02f * 55},
      {false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.useGravity);
    SphereCollider& ball = Place<SphereCollider>("ball", {0, 10, 0}, [&](SphereCollider& s) {
      s.GetEntity().AddComponent<RigidBody>().useGravity = c.useGravity;
    });
    FixedSteps(10);
    EXPECT_NEAR(BodyOf(ball).GetVelocity().y, c.expectedVelocity, 1e-4f);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 10 - c.expectedDrop, 1e-4f);
    // Exact on purpose: the transform must hold the body's own pose, not one that is merely close.
    EXPECT_EQ(BodyOf(ball).GetPosition(), ball.GetTransform().GetPosition());
    world().DestroyImmediate(ball.GetEntity());
  }
}

TEST_F(RigidBodyTest, AddForceChangesTheVelocityAsEachModeSays) {
  // A mass other than 1 tells the modes apart: after one step Force gives 4 / 2 * 0.02 = 0.04 m/s
  // and Acceleration 0.08, while Impulse gives 2 and VelocityChange 4.
  const float mass = 2;
  const Vector3 f{4, 0, 0};
  struct Case {
    ForceMode mode;
    float atOnce;        // velocity right after the call
    float afterOneStep;  // after the next fixed step
  } cases[] = {
      {ForceMode::Force, 0, 4 / mass * kFixedStep},
      {ForceMode::Acceleration, 0, 4 * kFixedStep},
      {ForceMode::Impulse, 4 / mass, 4 / mass},
      {ForceMode::VelocityChange, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    BoxCollider& box = Place("box", {0, 0, 0}, [&](BoxCollider& b) {
      RigidBody& body = b.GetEntity().AddComponent<RigidBody>();
      body.mass = mass;
      body.useGravity = false;
    });
    BodyOf(box).AddForce(f, c.mode);
    EXPECT_NEAR(BodyOf(box).GetVelocity().x, c.atOnce, 1e-5f);
    FixedSteps();
    EXPECT_NEAR(BodyOf(box).GetVelocity().x, c.afterOneStep, 1e-5f);
    // A force acts for one step only.
    FixedSteps();
    EXPECT_NEAR(BodyOf(box).GetVelocity().x, c.afterOneStep, 1e-5f);
    world().DestroyImmediate(box.GetEntity());
  }
}

TEST_F(RigidBodyTest, KinematicBodiesIgnoreForcesAndGravity) {
  BoxCollider& box =
      Place("box", {0, 3, 0}, [](BoxCollider& b) { b.GetEntity().AddComponent<RigidBody>().isKinematic = true; });
  // If it took effect, 100 m/s would carry the box 10 m in the five steps.
  BodyOf(box).AddForce({100, 0, 0}, ForceMode::VelocityChange);
  FixedSteps(5);
  EXPECT_EQ(box.GetTransform().GetPosition(), (Vector3{0, 3, 0}));
}

TEST_F(RigidBodyTest, AKinematicBodyThatRestedPushesADynamicOneWhenItMovesAgain) {
  BoxCollider& pusher =
      Place("pusher", {0, 0, 0}, [](BoxCollider& b) { b.GetEntity().AddComponent<RigidBody>().isKinematic = true; });
  SphereCollider& ball = Place<SphereCollider>(
      "ball", {1.2f, 0, 0}, [](SphereCollider& s) { s.GetEntity().AddComponent<RigidBody>().useGravity = false; });
  FixedSteps(10);  // the pusher rests (and sleeps) beside the ball
  EXPECT_EQ(BodyOf(ball).GetVelocity(), Vector3::Zero());
  // Moving 0.05 m per 0.02 s step, the pusher travels at 2.5 m/s and ends at x = 0.5.
  for (int step = 1; step <= 10; ++step) {
    pusher.GetTransform().SetPosition({0.05f * static_cast<float>(step), 0, 0});
    FixedSteps();
  }
  EXPECT_GT(BodyOf(ball).GetVelocity().x, 0.5f);
  EXPECT_GT(ball.GetTransform().GetPosition().x, 1.2f);
}

TEST_F(RigidBodyTest, ABallRestsOnTheGroundUnlessTheLayerMatrixIgnoresIt) {
  struct Case {
    bool ignored;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ignored);
    BoxCollider& ground = Place(
        "ground", {0, 0, 0},
        [](BoxCollider& b) {
          b.size = {10, 1, 10};
        },
        6);  // top at 0.5
    SphereCollider& ball =
        Place<SphereCollider>("ball", {0, 2, 0}, [](SphereCollider& s) { s.GetEntity().AddComponent<RigidBody>(); });
    // Set in both cases, because the layer matrix belongs to the world and outlives the entities
    // of a case.
    physics().SetLayersCollide(0, 6, !c.ignored);
    // 100 steps are 2 s: a free fall drops 19.8 m, to about y = -17.8, while a ball of radius 0.5
    // on the ground's top stays at y = 1.
    FixedSteps(100);
    const float y = ball.GetTransform().GetPosition().y;
    if (c.ignored)
      EXPECT_LT(y, -10);
    else
      EXPECT_NEAR(y, 1, 0.05f);
    world().DestroyImmediate(ball.GetEntity());
    world().DestroyImmediate(ground.GetEntity());
  }
}

}  // namespace
}  // namespace Engine::Testing
