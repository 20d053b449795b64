// Data assets: one shared instance per path, destroying and reloading, cycles between assets,
// writing asset files, and the paths the registry accepts.

#include <gmock/gmock.h>

#include <string>

#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

// Has a number, a fraction, a text and a reference to its own type, so one asset type covers plain
// fields, links to other assets and cycles.
class AsCounter : public Asset {
 public:
  int value = 0;
  float rate = 1;
  std::string label;
  Ref<AsCounter> next;
};

class AsUser : public Component {
 public:
  Ref<AsCounter> counter;
};

}  // namespace

// The strings are the keys under "fields" in the asset files. The files name the type without its
// namespace, as "AsCounter".
ENGINE_REFLECT(Engine::Testing::AsCounter, Engine::Asset) {
  type.Field("value", &AsCounter::value);
  type.Field("rate", &AsCounter::rate);
  type.Field("label", &AsCounter::label);
  type.Field("next", &AsCounter::next);
}
ENGINE_REFLECT(Engine::Testing::AsUser, Engine::Component) { type.Field("counter", &AsUser::counter); }

namespace {

// Writes one asset file and two scenes that both refer to it. No scene is loaded here; a test
// calls Load for those it needs.
class AssetTest : public SceneTestContext {
 public:
  AssetTest() {
    WriteFile("data/shared.asset.json", R"({ "type": "AsCounter", "fields": { "value": 1 } })");
    WriteFile("scenes/left.scene.json", R"({ "entities": [
      { "id": "left", "components": [ { "type": "AsUser", "fields": { "counter": "data/shared.asset.json" } } ] } ] })");
    // Spells the path differently from the left scene, so sharing one instance depends on the path
    // being normalised before the lookup.
    WriteFile("scenes/right.scene.json", R"({ "entities": [
      { "id": "right", "components": [ { "type": "AsUser", "fields": { "counter": "./data//shared.asset.json" } } ] } ] })");
  }
  /// The counter of the user in a loaded scene.
  Ref<AsCounter>& Counter(const std::string& scene) {
    // Nothing is checked for null on the way: the scene must be loaded and its first root entity
    // must have an AsUser. The result refers to a field inside that component, so take a copy of
    // the Ref if it must outlast the scene.
    return world().Scenes().GetSceneByName(scene)->GetRootEntities().front()->GetComponent<AsUser>()->counter;
  }
};

TEST_F(AssetTest, OnePathIsOneInstanceAcrossScenesAndLoads) {
  Load("left");
  Load("right", LoadSceneMode::Additive);
  AsCounter* shared = Counter("left").Get();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(Counter("right").Get(), shared);
  EXPECT_EQ(world().Assets().Load("data/shared.asset.json").value(), shared);

  // Differs from the 1 in the file, so a second read of the file would show up below as a lost 42.
  Counter("left")->value = 42;
  // Loaded without Additive, this replaces both open scenes, so the right scene's user is a new
  // component that has to find the asset again.
  Load("right");
  EXPECT_EQ(world().Scenes().GetSceneByName("left"), nullptr);
  EXPECT_EQ(Counter("right").Get(), shared) << "assets outlive the scenes that loaded them";
  EXPECT_EQ(Counter("right")->value, 42);
}

TEST_F(AssetTest, DestroyMakesReferencesMissingAndTheNextLoadReadsTheFileAgain) {
  Load("left");
  // A copy of the reference, separate from the one in the scene, to show that destroying the asset
  // affects both.
  Ref<AsCounter> held = Counter("left");
  ASSERT_FALSE(held.IsMissing());
  held->value = 9;
  world().Assets().Destroy(*held);
  EXPECT_TRUE(held.IsMissing());
  EXPECT_TRUE(Counter("left").IsMissing());
  EXPECT_EQ(world().Assets().Find("data/shared.asset.json"), nullptr);

  // Three values tell the outcomes apart: 1 was in the old file, 9 was set in memory, and 2 can
  // come only from reading the new file.
  WriteFile("data/shared.asset.json", R"({ "type": "AsCounter", "fields": { "value": 2 } })");
  auto* reloaded = world().Assets().Load<AsCounter>("data/shared.asset.json");
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->value, 2);
  EXPECT_TRUE(held.IsMissing()) << "an old reference never reaches the new instance";
}

// While a loads, its next leads to b, whose next leads back to a. That last step has to yield the
// a already being loaded; starting another load there would not end, or would make a second a.
TEST_F(AssetTest, AssetsThatReferenceEachOtherInACycleLoad) {
  WriteFile("data/a.asset.json", R"({ "type": "AsCounter", "fields": { "label": "a", "next": "data/b.asset.json" } })");
  WriteFile("data/b.asset.json", R"({ "type": "AsCounter", "fields": { "label": "b", "next": "data/a.asset.json" } })");
  WriteFile("data/self.asset.json", R"({ "type": "AsCounter", "fields": { "next": "data/self.asset.json" } })");
  auto* a = world().Assets().Load<AsCounter>("data/a.asset.json");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->next.Get(), nullptr);
  EXPECT_EQ(a->next->label, "b");
  EXPECT_EQ(a->next->next.Get(), a);
  EXPECT_EQ(world().Assets().Find("data/b.asset.json"), a->next.Get());
  // The shortest cycle: the asset is its own next.
  auto* self = world().Assets().Load<AsCounter>("data/self.asset.json");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->next.Get(), self);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

// Goes from an instance made in code to JSON, then to a file, then back to a second instance,
// comparing the fields at both ends.
TEST_F(AssetTest, WriteAndSaveRoundTripTheFields) {
  auto& made = world().Assets().Create<AsCounter>();
  made.value = 7;
  // One half is exact in binary, so the comparisons with the JSON number and with the value read
  // back need no tolerance.
  made.rate = 0.5f;
  made.label = "seven";
  made.next = world().Assets().Load<AsCounter>("data/shared.asset.json");
  // A reference is written as the path of the asset it points to, not as that asset's contents.
  EXPECT_EQ(world().Assets().Write(made), Json::parse(R"({ "type": "AsCounter",
    "fields": { "value": 7, "rate": 0.5, "label": "seven", "next": "data/shared.asset.json" } })"));

  ASSERT_TRUE(world().Assets().Save(made, "saved/seven.asset.json").has_value());
  auto* read = world().Assets().Load<AsCounter>("saved/seven.asset.json");
  ASSERT_NE(read, nullptr);
  // Saving does not make the instance in memory the one for that path: the load builds another
  // from the file. Both still share one next, because that is found by its path.
  EXPECT_NE(read, &made);
  EXPECT_EQ(read->value, 7);
  EXPECT_EQ(read->rate, 0.5f);
  EXPECT_EQ(read->label, "seven");
  EXPECT_EQ(read->next.Get(), made.next.Get());

  // The path climbs out of the assets folder, so the save has to report an error.
  EXPECT_FALSE(world().Assets().Save(made, "../outside.asset.json").has_value());
}

// A ".." is refused when it climbs above the root. In "data/../../x.json" the first one cancels
// "data" and the second has nothing left to cancel. Single dots and doubled slashes are just
// dropped.
TEST_F(AssetTest, NormaliseKeepsPathsInsideTheAssetsFolder) {
  struct Case {
    const char* path;
    const char* normal;  // nullptr: refused
    // Part of the expected message; not looked at for accepted paths.
    const char* error;
  };
  const Case cases[] = {
      {"./data//a.asset.json", "data/a.asset.json", ""},  {"data/./b/c.asset.json", "data/b/c.asset.json", ""},
      {"../x.json", nullptr, "leaves the assets folder"}, {"data/../../x.json", nullptr, "leaves the assets folder"},
      {"/etc/x.json", nullptr, "must be relative"},       {"", nullptr, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto result = AssetRegistry::Normalise(c.path);
    if (c.normal) {
      ASSERT_TRUE(result.has_value()) << result.error().message;
      EXPECT_EQ(result.value(), c.normal);
    } else {
      ASSERT_FALSE(result.has_value());
      EXPECT_THAT(result.error().message, testing::HasSubstr(c.error));
      // Loading must refuse the same paths, not just the normalising function called directly.
      EXPECT_FALSE(world().Assets().Load(c.path).has_value());
    }
  }
}

}  // namespace
}  // namespace Engine::Testing
