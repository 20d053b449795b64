// Look-ups: on the entity, in children (depth first, self first), in parents, every live component
// of a type, and messages by method name.

#include <gmock/gmock.h>

#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

// Checks component look-ups and messages against one small hierarchy that the fixture loads from a
// scene file. The marker components do nothing but count pings, so results are compared by
// pointer, by number found or by that count. One marker derives from another to show that a search
// for the base type finds it, and one entity is inactive to show when it is left out.
class LkMark : public Component {
 public:
  int pinged = 0;
  void Ping() { ++pinged; }
};
class LkSpecialMark : public LkMark {};
class LkOther : public Component {
 public:
  int pinged = 0;
  void Ping() { ++pinged; }
  // Has a parameter so that a registered method exists which SendMessage must pass over.
  void Pong(int) {}
};

}  // namespace

ENGINE_REFLECT(Engine::Testing::LkMark, Engine::Component) { type.Method("Ping", &LkMark::Ping); }
// Registers no method of its own: "Ping" is reached through the base type named here, as the
// message test requires.
ENGINE_REFLECT(Engine::Testing::LkSpecialMark, Engine::Testing::LkMark) {}
ENGINE_REFLECT(Engine::Testing::LkOther, Engine::Component) {
  type.Method("Ping", &LkOther::Ping);
  type.Method("Pong", &LkOther::Pong);
}

namespace {

class LookupTest : public SceneTestContext {
 public:
  LookupTest() {
    //  root
    //   ├─ a (LkMark)
    //   │   └─ a1 (LkSpecialMark)
    //   └─ b (inactive, LkMark)
    WriteFile("scenes/tree.scene.json", R"({ "entities": [
      { "id": "root", "components": [ { "type": "LkOther" } ], "children": [
        { "id": "a", "components": [ { "type": "LkMark" } ],
          "children": [ { "id": "a1", "components": [ { "type": "LkSpecialMark" }, { "type": "LkOther" } ] } ] },
        { "id": "b", "active": false, "components": [ { "type": "LkMark" } ] } ] } ] })");
    Scene& scene = Load("tree");
    root = scene.GetRootEntities()[0];
  }
  // The path is relative to root, with a slash between levels, as in "a/a1". The result of Find is
  // dereferenced unchecked, so the path must exist; the inactive b can be reached as well.
  Entity& Child(const char* path) { return root->GetTransform().Find(path)->GetEntity(); }
  Entity* root = nullptr;
};

TEST_F(LookupTest, ChildrenAreSearchedDepthFirstSelfFirst) {
  EXPECT_EQ(root->GetComponent<LkMark>(), nullptr);
  // Both a and a1 match; a is expected because it is visited before its own child.
  EXPECT_EQ(root->GetComponentInChildren<LkMark>(), Child("a").GetComponent<LkMark>());
  EXPECT_EQ(Child("a").GetComponentInChildren<LkSpecialMark>(), Child("a/a1").GetComponent<LkSpecialMark>());
  EXPECT_EQ(root->GetComponentsInChildren<LkMark>().size(), 2u) << "the inactive b is skipped";
  EXPECT_EQ(root->GetComponentsInChildren<LkMark>(true).size(), 3u);
  // Inactivity counts for the starting entity too: b holds a match, yet it is returned only when
  // inactive ones are asked for.
  EXPECT_EQ(Child("b").GetComponentInChildren<LkMark>(), nullptr);
  EXPECT_EQ(Child("b").GetComponentInChildren<LkMark>(true), Child("b").GetComponent<LkMark>());
}

TEST_F(LookupTest, ParentsAreSearchedSelfFirstThenUp) {
  Entity& a1 = Child("a/a1");
  EXPECT_EQ(a1.GetComponentInParent<LkMark>(), a1.GetComponent<LkSpecialMark>()) << "derived types match";
  EXPECT_EQ(a1.GetComponentInParent<LkOther>(), a1.GetComponent<LkOther>());
  // a has no LkOther of its own, so the search climbs to root.
  EXPECT_EQ(Child("a").GetComponentInParent<LkOther>(), root->GetComponent<LkOther>());
}

TEST_F(LookupTest, FindObjectsOfTypeListsLiveComponentsOnly) {
  EXPECT_EQ(world().FindObjectsOfType<LkMark>().size(), 2u);
  Child("a").GetComponent<LkMark>()->SetEnabled(false);
  // Disabling a's component leaves its entity active, so a1 below it still counts. With the flag
  // set, the result is 3: the disabled one, a1 and the inactive b.
  EXPECT_EQ(world().FindObjectsOfType<LkMark>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<LkMark>(true).size(), 3u);
}

TEST_F(LookupTest, SendMessageCallsTheNamedMethodOnEveryComponentThatHasIt) {
  Entity& a1 = Child("a/a1");
  a1.SendMessage("Ping");
  a1.SendMessage("Pong");  // takes an argument: not a message
  // A name that no component has is simply ignored.
  a1.SendMessage("Nothing");
  EXPECT_EQ(a1.GetComponent<LkSpecialMark>()->pinged, 1);
  // Stays at 1, as neither "Pong" nor the unknown name adds to it.
  EXPECT_EQ(a1.GetComponent<LkOther>()->pinged, 1);
  EXPECT_EQ(root->GetComponent<LkOther>()->pinged, 0) << "only the entity's own components";
}

}  // namespace
}  // namespace Engine::Testing
