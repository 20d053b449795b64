// Instantiate: serialised fields are copied and references into the copied tree remapped; a
// missing reference used at run time is reported naming the field that holds it.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

// Copies entity trees through the world's Instantiate and checks where the references of the copy
// lead: to the copied object when the target was inside the tree, to the same object when it was
// outside. The component types hold references directly, in a vector and in a nested record, and
// the reflection blocks below them decide which fields are copied. Another test copies a prefab
// template that belongs to no scene and steps frames to see which of the two updates. The last one
// breaks references on purpose and reads the log, with update counters showing how far the frame
// got.
struct InAim {
  static constexpr bool kReflectedRecord = true;
  Ref<Entity> target;
  float weight = 1;
};

class InPart : public Component {
 public:
  int hp = 0;
  std::string label;
  Ref<InPart> buddy;
  Ref<Entity> home;
  Ref<Transform> anchor;
  std::vector<Ref<InPart>> squad;
  InAim aim;
  int unsaved = 0;  // not serialised
  int updates = 0;
  void Update() override { ++updates; }
};

/// Uses one of its references in Update: `use` picks which.
class InUser : public Component {
 public:
  Ref<Entity> target;
  std::vector<Ref<Entity>> targets;
  InAim aim;
  int use = 0;
  std::string seen;
  // The count goes up before the reference is used, so an Update that fails halfway is still
  // counted. With `use` at 1 the second element of targets is read, so the vector must hold at
  // least two.
  void Update() override {
    ++updates;
    if (use == 0) seen = target->GetName();
    if (use == 1) seen = targets[1]->GetName();
    if (use == 2) seen = aim.target->GetName();
  }
  int updates = 0;
};

class InTicker : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

}  // namespace

ENGINE_REFLECT_RECORD(Engine::Testing::InAim) {
  type.Field("target", &InAim::target);
  type.Field("weight", &InAim::weight);
}
// unsaved and updates are left out here, which is what keeps them out of the copy: the first test
// sets unsaved to 3 and expects 0 in the copy.
ENGINE_REFLECT(Engine::Testing::InPart, Engine::Component) {
  type.Field("hp", &InPart::hp);
  type.Field("label", &InPart::label);
  type.Field("buddy", &InPart::buddy);
  type.Field("home", &InPart::home);
  type.Field("anchor", &InPart::anchor);
  type.Field("squad", &InPart::squad);
  type.Field("aim", &InPart::aim);
}
ENGINE_REFLECT(Engine::Testing::InUser, Engine::Component) {
  type.Field("target", &InUser::target);
  type.Field("targets", &InUser::targets);
  type.Field("aim", &InUser::aim);
}
// Tickers update after users, so a ticker that still counts in a frame with a failed InUser shows
// that the frame went on past the failure.
ENGINE_REFLECT(Engine::Testing::InTicker, Engine::Component) { type.ExecuteAfter(TypeKey<InUser>()); }

namespace {

using InstantiateTest = SceneTestContext;

TEST_F(InstantiateTest, CopiesFieldsAndPointsReferencesInsideTheTreeAtTheCopies) {
  Entity& base = world().CreateEntity("base");
  InPart& basePart = base.AddComponent<InPart>();
  Entity& squad = world().CreateEntity("squad");
  Entity& member = world().CreateEntity("member");
  // Puts member into the tree under squad; base stays a separate root, so references to it lead
  // outside the tree.
  member.GetTransform().SetParent(&squad.GetTransform());
  InPart& lead = squad.AddComponent<InPart>();
  InPart& follower = member.AddComponent<InPart>();
  lead.hp = 5;
  lead.label = "lead";
  lead.unsaved = 3;
  lead.buddy = follower;
  lead.home = squad;
  lead.anchor = member.GetTransform();
  // One vector mixes an inside, an outside and a self reference, so the remapping has to decide
  // element by element.
  lead.squad = {follower, basePart, lead};
  lead.aim = {base, 0.5f};
  follower.buddy = lead;
  follower.home = base;
  follower.aim.target = member;

  Entity& copy = world().Instantiate(squad);
  Entity& copiedMember = copy.GetTransform().GetChild(0).GetEntity();
  InPart& copiedLead = *copy.GetComponent<InPart>();
  InPart& copiedFollower = *copiedMember.GetComponent<InPart>();
  // The comparisons below would prove nothing if the copy shared its component with the original.
  ASSERT_NE(&copiedLead, &lead);
  EXPECT_EQ(copiedLead.hp, 5);
  EXPECT_EQ(copiedLead.label, "lead");
  EXPECT_EQ(copiedLead.aim.weight, 0.5f);
  EXPECT_EQ(copiedLead.unsaved, 0) << "only serialised fields are copied";
  EXPECT_EQ(copiedLead.squad.size(), 3u);

  struct Case {
    const char* reference;
    // Held as Object so that entities, components and transforms fit in one table.
    const Object* found;
    const Object* expected;
  };
  const Case cases[] = {
      {"lead.buddy (inside)", copiedLead.buddy.Get(), &copiedFollower},
      {"lead.home (the root itself)", copiedLead.home.Get(), &copy},
      {"lead.anchor (a transform inside)", copiedLead.anchor.Get(), &copiedMember.GetTransform()},
      {"lead.squad[0] (inside)", copiedLead.squad.at(0).Get(), &copiedFollower},
      {"lead.squad[1] (outside)", copiedLead.squad.at(1).Get(), &basePart},
      {"lead.squad[2] (itself)", copiedLead.squad.at(2).Get(), &copiedLead},
      {"lead.aim.target (outside)", copiedLead.aim.target.Get(), &base},
      {"follower.buddy (inside)", copiedFollower.buddy.Get(), &copiedLead},
      {"follower.home (outside)", copiedFollower.home.Get(), &base},
      {"follower.aim.target (inside)", copiedFollower.aim.target.Get(), &copiedMember},
      {"original lead.buddy is untouched", lead.buddy.Get(), &follower},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.reference;
}

// The buddy fields name bare entity ids; since buddy is a Ref<InPart>, "other" resolves to the
// InPart on that entity. Parent and child point at each other, so the copy has to remap in both
// directions.
TEST_F(InstantiateTest, APrefabTemplateIsCopiedIntoTheSceneAndNeverRunsItself) {
  WriteFile("prefabs/pair.prefab.json", R"({ "root": { "id": "pair",
    "components": [ { "type": "InPart", "fields": { "hp": 4, "buddy": "other" } } ],
    "children": [ { "id": "other", "components": [ { "type": "InPart", "fields": { "buddy": "pair" } } ] } ] } })");
  auto* prefab = world().Assets().Load<PrefabAsset>("prefabs/pair.prefab.json");
  ASSERT_NE(prefab, nullptr);
  Entity& templateRoot = *prefab->GetRoot();
  EXPECT_EQ(templateRoot.GetScene(), nullptr);

  Entity& copy = world().Instantiate(templateRoot);
  // Two frames: the copied part counts 2, while the template, which is in no scene, stays at 0.
  Step(2);
  InPart& part = *copy.GetComponent<InPart>();
  EXPECT_EQ(copy.GetScene(), &world().Scenes().GetActiveScene());
  EXPECT_EQ(part.hp, 4);
  EXPECT_EQ(part.buddy.Get(), copy.GetTransform().GetChild(0).GetEntity().GetComponent<InPart>());
  EXPECT_EQ(part.buddy->buddy.Get(), &part);
  EXPECT_EQ(part.updates, 2);
  EXPECT_EQ(templateRoot.GetComponent<InPart>()->updates, 0);
  EXPECT_FALSE(templateRoot.GetComponent<InPart>()->IsLive());
}

TEST_F(InstantiateTest, AMissingReferenceUsedInUpdateNamesTheFieldAndTheFrameGoesOn) {
  Entity& elsewhere = world().CreateEntity("elsewhere");
  InTicker& bystander = elsewhere.AddComponent<InTicker>();
  struct Case {
    int use;
    // Runs after the components are added and before the step, so the one Update of the case sees
    // the reference as wired here.
    std::function<void(World&, InUser&)> wire;
    const char* field;
  };
  const Case cases[] = {
      {0, [](World&, InUser&) {}, "'target'"},
      {0,
       [](World& w, InUser& u) {
         // A reference that was good and then lost its entity is reported like one that was not
         // set.
         Entity& gone = w.CreateEntity("gone");
         u.target = gone;
         w.DestroyImmediate(gone);
       },
       "'target'"},
      {1,
       [](World&, InUser& u) {
         // Element 0 is valid and element 1 is null, so the message has to name the index as well
         // as the vector.
         u.targets = {u.GetEntity(), nullptr};
       },
       "'targets[1]'"},
      {2, [](World&, InUser&) {}, "'aim.target'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Entity& gunner = world().CreateEntity("gunner");
    InUser& user = gunner.AddComponent<InUser>();
    InTicker& sameEntity = gunner.AddComponent<InTicker>();
    user.use = c.use;
    c.wire(world(), user);
    // The bystander lives through the whole table and keeps counting, hence the comparison with
    // its count before the step.
    const int bystanderBefore = bystander.updates;
    // Leaves just the errors of the coming step to be counted.
    log_.Clear();

    Step();
    ASSERT_EQ(log_.Count(LogLevel::Error), 1u);
    const std::string message = log_.Entries().back().message;
    EXPECT_THAT(message, testing::HasSubstr("InUser"));
    EXPECT_THAT(message, testing::HasSubstr("'gunner'"));
    EXPECT_THAT(message, testing::HasSubstr(c.field));
    EXPECT_EQ(user.updates, 1);
    EXPECT_EQ(sameEntity.updates, 1) << "the next component of the same entity still updates";
    EXPECT_EQ(bystander.updates, bystanderBefore + 1);
    // A gunner left alive would fail again in the next case's step and make two errors where one
    // is expected.
    world().DestroyImmediate(gunner);
  }
}

}  // namespace
}  // namespace Engine::Testing
