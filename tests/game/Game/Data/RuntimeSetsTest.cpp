// The race's shared lists and variables: registerers keep the runners, path components, vertex
// paths and giants (in course order) listed while they are live, and publish the course and the
// player in variables; list references read their constant or a set; each variable and set comes
// last in its sub-menu of the asset-creation menu.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/type_info.h"
#include "game/Game/Data/RaceData.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Race/PathFollower.h"
#include "tests/game/Game/RaceSceneTestContext.h"

namespace {

// A component holding one list reference of each kind, as the level data fills them.
class SetReferenceHolder : public Engine::Component {
 public:
  PathFollowerRuntimeSetReference runners;
  PathCreatorRuntimeSetReference courses;
  VertexPathRuntimeSetReference paths;
  GiantAIControllerRuntimeSetReference giants;
};

}  // namespace

// These names are the keys under which level data fills the holder, so renaming one means changing
// the JSON in the list reference test too.
ENGINE_REFLECT(SetReferenceHolder, Engine::Component) {
  type.Field("runners", &SetReferenceHolder::runners);
  type.Field("courses", &SetReferenceHolder::courses);
  type.Field("paths", &SetReferenceHolder::paths);
  type.Field("giants", &SetReferenceHolder::giants);
}

namespace {

class RuntimeSetsTest : public RaceTesting::RaceSceneTestContext {
 protected:
  // The assets are written before any scene is loaded, because the registerers in the scenes name
  // them by these paths. Empty fields mean that each list starts with nothing in it.
  RuntimeSetsTest() {
    WriteFile("data/runners.asset.json", R"({ "type": "PathFollowerRuntimeSet", "fields": {} })");
    WriteFile("data/courses.asset.json", R"({ "type": "PathCreatorRuntimeSet", "fields": {} })");
    WriteFile("data/paths.asset.json", R"({ "type": "VertexPathRuntimeSet", "fields": {} })");
    WriteFile("data/course.asset.json", R"({ "type": "PathCreatorVariable", "fields": {} })");
    WriteFile("data/player.asset.json", R"({ "type": "PathFollowerVariable", "fields": {} })");
    WriteFile("data/giants.asset.json", R"({ "type": "GiantAIControllerRuntimeSet", "fields": {} })");
    WriteFile("data/idle.asset.json", R"({ "type": "State", "fields": {} })");
  }
  // The tests count on a repeated load of one path giving the very object that the registerers
  // fill, not a fresh copy.
  template <class T>
  T& Asset(const std::string& path) {
    return *world().Assets().Load<T>(path);
  }
  // The added component text opens with a comma because it continues a component list already
  // begun. Each runner made here has one registerer, pointing at the shared runner set.
  static std::string Registered(const std::string& id) {
    return RaceTesting::RunnerEntity(id, {0, 0, 1}, 0, 10, R"(, { "type": "PathFollowerRuntimeSetRegisterer",
        "fields": { "pathFollowerRuntimeSet": "data/runners.asset.json" } })");
  }
  /// A giant at path time `t`, listed in the giant set while live; `active` false keeps it out.
  static std::string Giant(const std::string& id, float t, bool active = true) {
    // The spline object refers to an entity called "course", so this text only works in a scene
    // that has one. The path time is written with six decimals, for example 0.8 as 0.800000.
    return R"({ "id": ")" + id + R"(", "active": )" + (active ? "true" : "false") + R"(, "components": [
        { "type": "SplineObject", "fields": { "pathCreator": "course", "T": )" +
           std::to_string(t) + R"( } },
        { "type": "GiantAIControllerRuntimeSetRegisterer", "fields": { "runtimeSet": "data/giants.asset.json" } },
        { "type": "GiantAIController", "fields": { "currentState": "data/idle.asset.json" } } ] })";
  }
  // The ids come back in the set's own order, unsorted, so comparing them checks the order as well
  // as the membership.
  std::vector<std::string> Giants() {
    std::vector<std::string> listed;
    for (const auto& giant : Asset<GiantAIControllerRuntimeSet>("data/giants.asset.json").Items)
      listed.push_back(giant->GetEntity().FileId());
    return listed;
  }
  // Runners are compared by address, so the same component has to come back after a deactivation,
  // not merely one with an equal id.
  std::vector<const PathFollower*> Runners() {
    std::vector<const PathFollower*> listed;
    for (const auto& runner : Asset<PathFollowerRuntimeSet>("data/runners.asset.json").Items)
      listed.push_back(runner.Get());
    return listed;
  }
};

TEST_F(RuntimeSetsTest, ADeactivatedRunnerLeavesTheSetAndRejoinsItAtTheEnd) {
  // Runner "a" has two registerers: the second addition of the same runner changes nothing.
  LoadRace(RaceTesting::RunnerEntity("a", {0, 0, 1}, 0, 10, R"(,
      { "type": "PathFollowerRuntimeSetRegisterer", "fields": { "pathFollowerRuntimeSet": "data/runners.asset.json" } },
      { "type": "PathFollowerRuntimeSetRegisterer", "fields": { "pathFollowerRuntimeSet": "data/runners.asset.json" } })") +
           ", " + Registered("b") + ", " + Registered("c"));
  const PathFollower *a = &Get<PathFollower>("a"), *b = &Get<PathFollower>("b"), *c = &Get<PathFollower>("c");
  // Three entries, not four, although the scene holds four registerers; the order is that of the
  // entities in the scene.
  EXPECT_EQ(Runners(), (std::vector<const PathFollower*>{a, b, c}));
  // The follower disabling itself before the race does not take it off the list.
  Step();
  EXPECT_EQ(Runners(), (std::vector<const PathFollower*>{a, b, c}));

  // Both registerers of "a" go down with the entity, yet there is a single entry to take out. The
  // error count at the end checks that this passes without complaint.
  a->GetEntity().SetActive(false);
  EXPECT_EQ(Runners(), (std::vector<const PathFollower*>{b, c}));
  a->GetEntity().SetActive(true);
  // The runner set keeps the order of joining, so "a" does not get its old first place back. It is
  // again listed once, despite its two registerers.
  EXPECT_EQ(Runners(), (std::vector<const PathFollower*>{b, c, a}));

  // Unloading the level takes every runner off.
  LoadRace("");
  // The set is an asset and outlives the level, so entries left behind would still show here. The
  // pointers a, b and c belong to the replaced level and must not be read through any more.
  EXPECT_TRUE(Runners().empty());
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RuntimeSetsTest, ARegistererWithoutItsRunnerAddsNothingAndNamesTheField) {
  LoadRace(R"({ "id": "ghost", "components": [ { "type": "PathFollowerRuntimeSetRegisterer",
      "fields": { "pathFollowerRuntimeSet": "data/runners.asset.json" } } ] })");
  // An empty list also rules out a null entry standing in for the runner that was not found.
  EXPECT_TRUE(Runners().empty());
  // The component and the missing field are looked for separately, so the wording between them can
  // change without breaking the test.
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "PathFollowerRuntimeSetRegisterer on"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "'pathFollower'"));
}

TEST_F(RuntimeSetsTest, PathComponentsAreListedWithTheirVertexPathsWhileLive) {
  // The rail's registerer feeds only the vertex path set, while the track's feeds both sets. That
  // is why one course but two vertex paths are expected.
  LoadRace(R"({ "id": "rail", "components": [ { "type": "PathCreator" },
      { "type": "VertexPathRuntimeSetRegisterer", "fields": { "vertexPathRuntimeSet": "data/paths.asset.json" } } ] },
    { "id": "track", "components": [ { "type": "PathCreator" },
      { "type": "PathCreatorRuntimeSetRegisterer", "fields": {
          "pathCreatorRuntimeSet": "data/courses.asset.json", "vertexPathRuntimeSet": "data/paths.asset.json" } } ] })");
  Engine::PathCreator& rail = Get<Engine::PathCreator>("rail");
  Engine::PathCreator& track = Get<Engine::PathCreator>("track");
  // Both lists are held by reference, so the checks after each deactivation see the current
  // contents without loading again.
  const auto& courses = Asset<PathCreatorRuntimeSet>("data/courses.asset.json").Items;
  const auto& paths = Asset<VertexPathRuntimeSet>("data/paths.asset.json").Items;
  ASSERT_EQ(courses.size(), 1u);
  EXPECT_EQ(courses[0].Get(), &track);
  EXPECT_EQ(paths, (std::vector<const Engine::VertexPath*>{&rail.GetVertexPath(), &track.GetVertexPath()}));

  // One registerer has to clear its entries from two sets here, and must leave the rail's vertex
  // path alone.
  track.GetEntity().SetActive(false);
  EXPECT_TRUE(courses.empty());
  EXPECT_EQ(paths, (std::vector<const Engine::VertexPath*>{&rail.GetVertexPath()}));
  rail.GetEntity().SetActive(false);
  EXPECT_TRUE(paths.empty());
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RuntimeSetsTest, RegisterersPublishTheCourseAndTheRunnerAndNeverClearThem) {
  // The scene is written out whole because the course entity itself has to carry a registerer.
  WriteFile("scenes/race.scene.json", R"({ "scene": "race", "entities": [
    { "id": "course", "components": [ { "type": "PathCreator" },
      { "type": "PathCreatorRegisterer", "fields": { "pathCreatorVariable": "data/course.asset.json" } } ] },
    { "id": "player", "components": [ { "type": "PathFollower", "fields": { "pathCreator": { "Constant": "course" } } },
      { "type": "PathFollowerRegisterer", "fields": { "pathFollowerVariable": "data/player.asset.json" } } ] } ] })");
  Load("race");
  const auto& course = Asset<PathCreatorVariable>("data/course.asset.json");
  const auto& player = Asset<PathFollowerVariable>("data/player.asset.json");
  EXPECT_EQ(course.value.Get(), &Get<Engine::PathCreator>("course"));
  EXPECT_EQ(player.value.Get(), &Get<PathFollower>("player"));
  Get<PathFollower>("player").GetEntity().SetActive(false);
  // Unlike a set, a variable keeps its value when the runner goes inactive, so a reader cannot
  // take a non-null value to mean a live runner.
  EXPECT_EQ(player.value.Get(), &Get<PathFollower>("player"));
}

TEST_F(RuntimeSetsTest, TheGiantSetListsTheLiveGiantsInCourseOrder) {
  // The registerer comes before the controller on its entity, yet is prepared after it.
  LoadRace(Giant("late", 0.8f) + ", " + Giant("early", 0.1f) + ", " + Giant("middle", 0.5f, false) + ", " +
           Giant("soon", 0.3f));
  using Ids = std::vector<std::string>;
  // The scene order is late, early, middle, soon. Sorted by path times 0.1, 0.3 and 0.8 the live
  // ones give early, soon, late; middle is inactive and so absent.
  EXPECT_EQ(Giants(), (Ids{"early", "soon", "late"}));
  Get<GiantAIController>("middle").GetEntity().SetActive(true);
  // Path time 0.5 falls between 0.3 and 0.8, so the newcomer goes into the middle and not to the
  // end.
  EXPECT_EQ(Giants(), (Ids{"early", "soon", "middle", "late"}));
  Get<GiantAIController>("soon").GetEntity().SetActive(false);
  EXPECT_EQ(Giants(), (Ids{"early", "middle", "late"}));
  Get<GiantAIController>("early").GetEntity().SetActive(false);
  Get<GiantAIController>("early").GetEntity().SetActive(true);
  // Rejoining puts "early" back in front by its path time 0.1, where the runner set would have
  // moved it to the end.
  EXPECT_EQ(Giants(), (Ids{"early", "middle", "late"}));
  // One frame is run before the log is read, so errors from the giants' first update would be
  // counted too.
  Step();
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RuntimeSetsTest, ListReferencesReadTheirConstantOrTheSetsOwnList) {
  // The constant lists "b" before "a", the reverse of the runner set's order, so the result shows
  // which of the two was read. It leaves out useConstant, which therefore has to default to true.
  LoadRace(Registered("a") + ", " + Registered("b") +
           R"(, { "id": "holder", "components": [ { "type": "SetReferenceHolder",
      "fields": { "runners": { "Constant": [ "b", "a" ] },
                  "courses": { "useConstant": false, "Reference": "data/courses.asset.json" },
                  "paths": { "useConstant": false },
                  "giants": { "useConstant": false, "Reference": "data/giants.asset.json" } } } ] })");
  const SetReferenceHolder& holder = Get<SetReferenceHolder>("holder");
  const PathFollower *a = &Get<PathFollower>("a"), *b = &Get<PathFollower>("b");
  ASSERT_NE(holder.runners.Value(), nullptr);
  ASSERT_EQ(holder.runners.Value()->size(), 2u);
  EXPECT_EQ((*holder.runners.Value())[0].Get(), b);
  EXPECT_EQ((*holder.runners.Value())[1].Get(), a);
  // The set's own list, so that later changes show through it.
  auto& courses = Asset<PathCreatorRuntimeSet>("data/courses.asset.json");
  // Addresses are compared, since a copy with equal contents would miss the addition made next.
  EXPECT_EQ(holder.courses.Value(), &courses.Items);
  courses.Add(&Get<Engine::PathCreator>("course"));
  EXPECT_EQ(holder.courses.Value()->size(), 1u);
  // With neither a constant in use nor a set assigned the reference gives null, so callers must
  // check before reading the list.
  EXPECT_EQ(holder.paths.Value(), nullptr);
  // No giant is in this scene, so this is an empty list but not null: an assigned set with no
  // entries differs from no set.
  EXPECT_EQ(holder.giants.Value(), &Asset<GiantAIControllerRuntimeSet>("data/giants.asset.json").Items);
}

// No fixture is needed, because the entries are read from the type registry without a world or any
// asset files.
TEST(RaceDataMenu, EachVariableAndSetIsLastInItsSubMenu) {
  // The largest int, so no other entry can have a higher order, though one could tie with it.
  constexpr int kLast = std::numeric_limits<int>::max();
  const std::map<std::string, Engine::MenuEntry> expected = {
      {"PathCreatorVariable", {"Shared Data/Variable/PathCreator", "New PathCreator Variable", kLast}},
      {"PathFollowerVariable", {"Shared Data/Variable/PathFollower", "New PathFollower Variable", kLast}},
      {"PathCreatorRuntimeSet", {"Shared Data/Runtime Set/PathCreator", "New PathCreator Runtime Set", kLast}},
      {"VertexPathRuntimeSet", {"Shared Data/Runtime Set/VertexPath", "New VertexPath Runtime Set", kLast}},
      {"PathFollowerRuntimeSet", {"Shared Data/Runtime Set/PathFollower", "New PathFollower Runtime Set", kLast}},
      {"GiantAIControllerRuntimeSet",
       {"Shared Data/Runtime Set/GiantAIController", "New GiantAIController Runtime Set", kLast}},
  };
  for (const auto& [name, entry] : expected) {
    SCOPED_TRACE(name);
    const Engine::TypeInfo* type = Engine::TypeRegistry::Get().Find(name);
    // A failed assertion here ends the whole test, so the types after it in the map go unchecked
    // in that run.
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->Menu().has_value());
    EXPECT_EQ(type->Menu()->path, entry.path);
    EXPECT_EQ(type->Menu()->defaultName, entry.defaultName);
    EXPECT_EQ(type->Menu()->order, entry.order);
  }
}

}  // namespace
