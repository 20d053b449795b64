// The small behaviours of level data: a constant rotation, named events, self-destruction and a
// platform filter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "game/CommonTools/ActiveOnlyOnIOS.h"
#include "game/CommonTools/Destroyable.h"
#include "game/CommonTools/Notifier.h"
#include "game/CommonTools/Rotator.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Tarnwick::CommonTools::Rotator;

// Checks four small components, each in a world of its own, through effects visible from outside:
// the entity's rotation, the listeners that ran, whether an object can still be found, the active
// flag. The rotator tests share a fixture that hands out the component on an inactive entity, so a
// test sets its fields first and then activates the entity, which is when the rotator picks its
// start angles and speed. Frames pass only through the world's Step, so the times are exact.
struct RotatorFixture : ::testing::Test {
  Engine::World world;
  Rotator& Make(Vector3 localEuler) {
    Engine::Entity& entity = world.CreateEntity("Wheel");
    entity.SetActive(false);
    entity.GetTransform().SetLocalEulerAngles(localEuler);
    return entity.AddComponent<Rotator>();
  }
};

TEST_F(RotatorFixture, DefaultsTurnClockwiseAboutWorldZOnceASecondFromZ0) {
  Rotator& rotator = Make({10, 20, 30});
  rotator.GetEntity().SetActive(true);
  const Vector3 started = rotator.GetTransform().GetLocalEulerAngles();
  EXPECT_NEAR(started.x, 10, 1e-3);
  EXPECT_NEAR(started.y, 20, 1e-3);
  EXPECT_NEAR(started.z, 0, 1e-3);
  EXPECT_EQ(rotator.RotationSpeed(), 360);
  world.Step(0.25);
  // The default speed is 360 degrees a second, so 0.25 s turns 90 degrees, negative for clockwise.
  // The turn multiplies from the left because it is about the world's Z, not the tilted local one,
  // and the start has Z 0 instead of the authored 30.
  const Quaternion expected = Quaternion::AngleAxis(-90, {0, 0, 1}) * Quaternion::Euler(10, 20, 0);
  EXPECT_LT(Quaternion::Angle(rotator.GetTransform().GetLocalRotation(), expected), 0.05f);
}

TEST_F(RotatorFixture, UnscaledTurnsOnAtTimeScaleZeroAndScaledStops) {
  for (const auto clock : {Rotator::TimeScale::Unscaled, Rotator::TimeScale::Scaled}) {
    Rotator& rotator = Make({0, 0, 0});
    rotator.timeToPerformCompleteRotation = 4;
    rotator.rotationSide = Rotator::Side::CounterClockwise;
    rotator.axis = Rotator::Axis::Y;
    rotator.timeScale = clock;
    rotator.GetEntity().SetActive(true);
    world.Time().timeScale = 0;
    world.Step(0.25);
    const float turned = Quaternion::Angle(rotator.GetTransform().GetLocalRotation(), Quaternion::Identity());
    // One turn in 4 s is 90 degrees a second, so 0.25 s of unscaled time gives 22.5 degrees;
    // scaled time adds nothing at time scale 0.
    EXPECT_NEAR(turned, clock == Rotator::TimeScale::Unscaled ? 22.5f : 0, 0.05f);
    world.DestroyImmediate(rotator.GetEntity());
  }
}

TEST_F(RotatorFixture, AnAxisOutsideXYZFailsAndChangesNothing) {
  Engine::LogCapture log;
  Rotator& rotator = Make({10, 20, 30});
  // The value 3 matches no axis. The failure must come before the start angle is reset, so Z keeps
  // its 30.
  rotator.axis = static_cast<Rotator::Axis>(3);
  rotator.GetEntity().SetActive(true);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Invalid Vector3 index!"));
  EXPECT_NEAR(rotator.GetTransform().GetLocalEulerAngles().z, 30, 1e-3);
  EXPECT_EQ(rotator.RotationSpeed(), 1) << "the speed is not computed";
}

TEST(Notifier, RaisesByIndexOrByTheFirstMatchingKey) {
  Engine::World world;
  auto& notifier = world.CreateEntity("Notifier").AddComponent<Tarnwick::CommonTools::Notifier>();
  std::vector<int> raised;
  notifier.events.resize(3);
  for (int i = 0; i < 3; ++i)
    notifier.events[static_cast<size_t>(i)].AddListener([&raised, i] { raised.push_back(i); });
  // Keys pair with events by position. Call("a") raises 0 and not 2, Notify(2) raises 2, the
  // indices 3 and -1 are ignored, "A" matches nothing because case counts, and "b" raises 1.
  notifier.eventsKeys = {"a", "b", "a"};
  notifier.Call("a");
  notifier.Notify(2);
  notifier.Notify(3);
  notifier.Notify(-1);
  notifier.Call("A");
  notifier.Call("b");
  EXPECT_EQ(raised, (std::vector<int>{0, 2, 1}));

  // The fourth key has no fourth event, so a match at index 3 throws and raises nothing.
  notifier.eventsKeys.push_back("d");
  EXPECT_THROW(notifier.Call("d"), Engine::AuthoringError);
  EXPECT_EQ(raised.size(), 3u);
}

TEST(Destroyable, DestroysItsEntityAtTheEndOfTheFrame) {
  Engine::World world;
  auto& destroyable = world.CreateEntity("Crate").AddComponent<Tarnwick::CommonTools::Destroyable>();
  // The id is taken while the entity exists; after the step the reference must not be used.
  const Engine::ObjectId id = destroyable.GetEntity().GetId();
  destroyable.Destroy();
  EXPECT_NE(Engine::FindObject(id), nullptr);
  world.Step(1.0 / 60);
  EXPECT_EQ(Engine::FindObject(id), nullptr);
}

TEST(ActiveOnlyOnIOS, DeactivatesItsEntityOnThisDesktopPlayer) {
  Engine::World world;
  Engine::Entity& entity = world.CreateEntity("Restore purchases");
  entity.AddComponent<Tarnwick::CommonTools::ActiveOnlyOnIOS>();
  EXPECT_FALSE(entity.IsActiveSelf());
}

}  // namespace
