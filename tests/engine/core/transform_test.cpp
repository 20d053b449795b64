// Transforms: world values derived through the hierarchy, reparenting with and without keeping the
// world placement, axes, rotation in world and self space, LookAt.

#include "engine/core/transform.h"

#include <gmock/gmock.h>

#include "engine/core/entity.h"
#include "engine/core/world.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

using TransformTest = SceneTestContext;

MATCHER_P(Near, expected, "") { return arg == expected; }  // the engine's vector equality

Transform& Make(World& world, const char* name, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::One()) {
  Transform& t = world.CreateEntity(name).GetTransform();
  t.SetLocalPosition(position);
  t.SetLocalEulerAngles(euler);
  t.SetLocalScale(scale);
  return t;
}

TEST_F(TransformTest, WorldValuesComeThroughTheParentChain) {
  Transform& parent = Make(world(), "parent", {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
  Transform& child = Make(world(), "child", {0, 0, 1});
  child.SetParent(&parent, false);
  // Parent turned 90 degrees about up: its forward is world right; scale 2 doubles the offset.
  EXPECT_THAT(child.GetPosition(), Near(Vector3{12, 0, 0}));
  EXPECT_THAT(child.Forward(), Near(Vector3::Right()));
  EXPECT_THAT(child.Right(), Near(Vector3::Back()));
  EXPECT_THAT(child.Up(), Near(Vector3::Up()));
  EXPECT_THAT(child.LossyScale(), Near(Vector3{2, 2, 2}));
  EXPECT_THAT(parent.InverseTransformPoint(child.GetPosition()), Near(Vector3{0, 0, 1}));

  child.SetPosition({10, 0, -4});
  // Local +x of the turned parent is world back: 4 m back at scale 2 is 2 local units.
  EXPECT_THAT(child.GetLocalPosition(), Near(Vector3{2, 0, 0}));
  child.SetRotation(Quaternion::Identity());
  EXPECT_EQ(child.GetLocalRotation(), Quaternion::Euler(0, -90, 0));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
  struct Case {
    bool worldPositionStays;
    Vector3 position, localPosition;
  };
  const Case cases[] = {
      {true, {1, 2, 3}, {-4, 2, 3}},
      {false, {6, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Transform& parent = Make(world(), "parent", {5, 0, 0});
    Transform& child = Make(world(), "child", {1, 2, 3}, {0, 30, 0});
    child.SetParent(&parent, c.worldPositionStays);
    EXPECT_THAT(child.GetPosition(), Near(c.position)) << c.worldPositionStays;
    EXPECT_THAT(child.GetLocalPosition(), Near(c.localPosition)) << c.worldPositionStays;
    EXPECT_EQ(child.GetRotation(), Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(parent.ChildCount(), 1u);
    child.SetParent(nullptr);
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_THAT(child.GetPosition(), Near(c.position)) << "back to a root, in place";
  }
}

TEST_F(TransformTest, ARefusedParentInsideTheOwnSubtreeChangesNothing) {
  Transform& a = Make(world(), "a", {});
  Transform& b = Make(world(), "b", {});
  b.SetParent(&a);
  a.SetParent(&b);
  EXPECT_EQ(a.GetParent(), nullptr);
  EXPECT_EQ(b.GetParent(), &a);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
}

TEST_F(TransformTest, RotateInWorldOrSelfSpace) {
  // Turned to face world right, then rotated 90 degrees about x: about world x its forward is the
  // axis itself and stays; about its own x (world back) it pitches down, as Euler(90, 0, 0) does.
  struct Case {
    Space space;
    Vector3 forward;
  };
  const Case cases[] = {{Space::World, Vector3::Right()}, {Space::Self, Vector3::Down()}};
  for (const Case& c : cases) {
    Transform& t = Make(world(), "t", {}, {0, 90, 0});
    t.Rotate(Vector3::Right(), 90, c.space);
    EXPECT_THAT(t.Forward(), Near(c.forward)) << static_cast<int>(c.space);
  }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpTowardsWorldUp) {
  Transform& t = Make(world(), "t", {1, 0, 1});
  t.LookAt(Vector3{1, 0, 5});
  EXPECT_THAT(t.Forward(), Near(Vector3::Forward()));
  t.LookAt(Vector3{-3, 0, 1});
  EXPECT_THAT(t.Forward(), Near(Vector3::Left()));
  EXPECT_THAT(t.Up(), Near(Vector3::Up()));
  t.LookAt(t.GetPosition());
  EXPECT_THAT(t.Forward(), Near(Vector3::Left())) << "looking at its own position changes nothing";
}

TEST_F(TransformTest, FindWalksNamesAndSiblingIndexReorders) {
  Transform& root = Make(world(), "root", {});
  Transform& body = Make(world(), "Body", {});
  Transform& head = Make(world(), "Head", {});
  Transform& arm = Make(world(), "Arm", {});
  body.SetParent(&root);
  head.SetParent(&body);
  arm.SetParent(&body);
  EXPECT_EQ(root.Find("Body/Head"), &head);
  EXPECT_EQ(root.Find("Body/Leg"), nullptr);
  EXPECT_EQ(arm.GetSiblingIndex(), 1u);
  arm.SetSiblingIndex(0);
  EXPECT_EQ(&body.GetChild(0), &arm);
  EXPECT_TRUE(head.IsChildOf(root));
  EXPECT_FALSE(root.IsChildOf(head));
}

}  // namespace
}  // namespace Engine::Testing
