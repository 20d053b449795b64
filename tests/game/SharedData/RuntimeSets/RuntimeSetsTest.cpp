// Runtime sets, their reseters and references, and the transform registerer: membership without
// duplicates and in order, exact vector equality, reseters ahead of the registering components
// and on every enabling, set references that show the set's own list, and the null-reference
// failures of a reseter or registerer left without its asset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/SharedData/References/RuntimeSetReference.h"
#include "game/SharedData/Registerers/Registerer.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"
#include "game/SharedData/RuntimeSets/RuntimeSetReseter.h"
#include "game/SharedData/Variables/Variable.h"
#include "tests/support/scene_test_context.h"

namespace {

using namespace Tarnwick::SharedData::RuntimeSets;
using namespace Tarnwick::SharedData::References;
using Tarnwick::SharedData::Registerers::TransformRegisterer;
using Tarnwick::SharedData::Variables::TransformVariable;

/// A registering component of the default order: its entity is a member while it is enabled.
class SdSetMember : public Engine::Component {
 public:
  // Level data must set this handle before the component is enabled, because both callbacks
  // dereference it without a check.
  Engine::Ref<EntityRuntimeSet> runtimeSet;
  // Joins as soon as the component is enabled, so anything that empties the set during a load has
  // to run before this call.
  void OnEnable() override { runtimeSet->Add(&GetEntity()); }
  void OnDisable() override { runtimeSet->Remove(&GetEntity()); }
};

/// Reads a set reference from level data.
class SdSetReader : public Engine::Component {
 public:
  EntityRuntimeSetReference members;
};

}  // namespace

// The string is the key under "fields" in the scene JSON below, so renaming it here means changing
// those scenes too.
ENGINE_REFLECT(SdSetMember, Engine::Component) { type.Field("runtimeSet", &SdSetMember::runtimeSet); }
ENGINE_REFLECT(SdSetReader, Engine::Component) { type.Field("members", &SdSetReader::members); }

namespace {

class RuntimeSetsTest : public Engine::Testing::SceneTestContext {
 protected:
  // Turns the set into names in list order, so one comparison checks both membership and order. An
  // item whose handle no longer resolves shows as "<missing>" instead of being dereferenced.
  std::vector<std::string> Names(const EntityRuntimeSet& set) {
    std::vector<std::string> names;
    for (const auto& item : set.Items) names.push_back(item ? item.Get()->GetName() : "<missing>");
    return names;
  }
};

TEST_F(RuntimeSetsTest, AddKeepsOneOfEachInOrderAndRemoveClosesTheGap) {
  auto& set = world().Assets().Create<EntityRuntimeSet>();
  Engine::Entity& a = world().CreateEntity("A");
  Engine::Entity& b = world().CreateEntity("B");
  Engine::Entity& c = world().CreateEntity("C");
  set.Add(&a);
  // The second Add of the same entity has no effect, so the single Remove below is enough to empty
  // the set.
  set.Add(&a);
  EXPECT_EQ(Names(set), (std::vector<std::string>{"A"}));
  set.Remove(&a);
  EXPECT_TRUE(set.Items.empty());
  // Removing an entity that is not listed leaves the set as it is and does not fail.
  set.Remove(&a);
  EXPECT_TRUE(set.Items.empty());

  set.Add(&a);
  set.Add(&b);
  set.Add(&c);
  // Takes out the middle item: A, B, C becomes A, C, with the remaining two still in the order
  // they were added.
  set.Remove(&b);
  EXPECT_EQ(Names(set), (std::vector<std::string>{"A", "C"}));
}

TEST_F(RuntimeSetsTest, VectorsAreEqualOnlyExactlyAndStringsCharacterByCharacter) {
  auto& points = world().Assets().Create<Vector3RuntimeSet>();
  // 3.000001 is within the tolerance of the vectors' own ==, and still another point.
  points.Add({1, 2, 3});
  // Three different floats are in play here: 3, 3.00001 and 3.000001. Only the fourth Add repeats
  // an earlier point bit for bit, so four calls leave three items.
  points.Add({1, 2, 3.00001f});
  points.Add({1, 2, 3.000001f});
  points.Add({1, 2, 3});
  EXPECT_EQ(points.Items.size(), 3u);
  // Removal has to compare exactly as well. A tolerant comparison would match {1, 2, 3} first,
  // since it is earliest in the list, and the z checked below would no longer be 3.
  points.Remove({1, 2, 3.000001f});
  points.Remove({1, 2, 3.00001f});
  ASSERT_EQ(points.Items.size(), 1u);
  EXPECT_EQ(points.Items[0].z, 3);

  auto& flat = world().Assets().Create<Vector2RuntimeSet>();
  flat.Add({0.5f, 0});
  flat.Add({0.500001f, 0});
  EXPECT_EQ(flat.Items.size(), 2u);

  auto& words = world().Assets().Create<StringRuntimeSet>();
  // "Giant" differs from "giant" by its capital and is kept, while the third word equals the first
  // and is dropped.
  for (const char* word : {"giant", "Giant", "giant"}) words.Add(word);
  EXPECT_EQ(words.Items, (std::vector<std::string>{"giant", "Giant"}));
}

TEST_F(RuntimeSetsTest, TheReseterEmptiesTheSetBeforeMembersJoinAndOnEveryEnabling) {
  WriteFile("data/runners.asset.json", R"({ "type": "EntityRuntimeSet", "fields": {} })");
  // The reseter comes last in the file: only its execution order puts it first.
  WriteFile("scenes/race.scene.json", R"({ "scene": "race", "entities": [
    { "id": "a", "components": [ { "type": "SdSetMember", "fields": { "runtimeSet": "data/runners.asset.json" } } ] },
    { "id": "b", "components": [ { "type": "SdSetMember", "fields": { "runtimeSet": "data/runners.asset.json" } } ] },
    { "id": "reset", "components": [
      { "type": "EntityRuntimeSetReseter", "fields": { "runtimeSet": "data/runners.asset.json" } } ] } ] })");
  // Loading the asset ahead of the scene gives the test the same instance that the scene's
  // components will share by path.
  auto& set = *world().Assets().Load<EntityRuntimeSet>("data/runners.asset.json");
  // A member of an earlier scene, still listed when the next one loads.
  set.Add(&world().CreateEntity("left over"));
  // Remembers the list's address, to show later that a reset empties the list in place and does
  // not replace it. Holders of a pointer to the list depend on that.
  const std::vector<Engine::Ref<Engine::Entity>>* list = &set.Items;

  Load("race");
  // "left over" is gone but both members are present, so the reset ran before either OnEnable. Had
  // the reseter run in file order, after a and b, the set would be empty here.
  EXPECT_EQ(Names(set), (std::vector<std::string>{"a", "b"}));

  Engine::Entity& late = world().CreateEntity("late");
  set.Add(&late);
  auto* reseter = world().FindObjectOfType<EntityRuntimeSetReseter>();
  ASSERT_NE(reseter, nullptr);
  // Switching the reseter off and on runs its reset again at once, with no frame in between. It
  // drops a and b along with "late", and they do not rejoin, since their own components were never
  // toggled.
  reseter->SetEnabled(false);
  reseter->SetEnabled(true);
  EXPECT_TRUE(set.Items.empty());
  EXPECT_EQ(&set.Items, list);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RuntimeSetsTest, TheLastRegistererCreatedWinsAndNothingClearsTheVariable) {
  WriteFile("data/target.asset.json", R"({ "type": "TransformVariable", "fields": {} })");
  WriteFile("scenes/marks.scene.json", R"({ "scene": "marks", "entities": [
    { "id": "first", "components": [
      { "type": "TransformRegisterer", "fields": { "transformVariable": "data/target.asset.json" } } ] },
    { "id": "second", "components": [
      { "type": "TransformRegisterer", "fields": { "transformVariable": "data/target.asset.json" } } ] } ] })");
  // Both registerers write to one variable during the load. The second in the file writes last and
  // replaces the first one's transform.
  Load("marks");
  auto& target = *world().Assets().Load<TransformVariable>("data/target.asset.json");
  ASSERT_TRUE(target.value);
  Engine::Entity& second = target.value.Get()->GetEntity();
  EXPECT_EQ(second.GetName(), "second");

  // Neither disabling the component nor deactivating its entity takes the transform back out, so
  // readers of the variable can still get the transform of an inactive entity.
  second.GetComponent<TransformRegisterer>()->SetEnabled(false);
  second.SetActive(false);
  EXPECT_EQ(target.value.Get(), &second.GetTransform());
}

TEST_F(RuntimeSetsTest, AReseterOrRegistererWithoutItsAssetLogsTheNullReference) {
  WriteFile("scenes/unset.scene.json", R"({ "scene": "unset", "entities": [
    { "id": "reset", "components": [ { "type": "EntityRuntimeSetReseter" } ] },
    { "id": "mark", "components": [ { "type": "TransformRegisterer" } ] } ] })");
  // The load itself returns normally: each component's failure is logged on its own, and the first
  // does not keep the second from running, hence exactly two errors.
  Load("unset");
  ASSERT_EQ(log_.Count(Engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "EntityRuntimeSetReseter on 'reset': the field 'runtimeSet'"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "TransformRegisterer on 'mark': the field 'transformVariable'"));
}

TEST_F(RuntimeSetsTest, ASetReferenceMeansItsListTheSetsOwnItemsOrNothing) {
  WriteFile("data/walls.asset.json", R"({ "type": "EntityRuntimeSet", "fields": {} })");
  WriteFile("scenes/read.scene.json", R"({ "scene": "read", "entities": [
    { "id": "wall", "components": [] },
    { "id": "typed", "components": [ { "type": "SdSetReader", "fields": {
        "members": { "Constant": [ "wall", "typed" ] } } } ] },
    { "id": "shared", "components": [ { "type": "SdSetReader", "fields": {
        "members": { "useConstant": false, "Reference": "data/walls.asset.json" } } } ] },
    { "id": "empty", "components": [ { "type": "SdSetReader", "fields": { "members": { "useConstant": false } } } ] }
  ] })");
  Load("read");
  // The indexes below rely on the readers coming back in file order: typed, shared, empty. The
  // "wall" entity has no reader and is not counted.
  auto readers = world().FindObjectsOfType<SdSetReader>();
  ASSERT_EQ(readers.size(), 3u);
  auto& walls = *world().Assets().Load<EntityRuntimeSet>("data/walls.asset.json");

  // The reference converts implicitly to a pointer to its list. This scene entry leaves out
  // useConstant, so the default applies and the typed-in Constant list is used.
  const std::vector<Engine::Ref<Engine::Entity>>* typed = readers[0]->members;
  ASSERT_NE(typed, nullptr);
  ASSERT_EQ(typed->size(), 2u);
  EXPECT_EQ((*typed)[0].Get()->GetName(), "wall");

  const std::vector<Engine::Ref<Engine::Entity>>* shared = readers[1]->members.Value();
  // Compares addresses, not contents: the reference hands out the set's own list, so the Add below
  // shows through the pointer already taken.
  EXPECT_EQ(shared, &walls.Items);
  walls.Add(&readers[0]->GetEntity());
  EXPECT_EQ(shared->size(), 1u);

  // With useConstant off and no asset the result is a null pointer, not an empty list, so callers
  // must check it before iterating.
  EXPECT_EQ(readers[2]->members.Value(), nullptr);
}

}  // namespace
