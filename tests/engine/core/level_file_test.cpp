// Level files: every class of bad file is refused whole with one message naming the file and the
// JSON pointer; prefab instances, their overrides and references into them.

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/game_config.h"
#include "engine/core/level_builder.h"
#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

// Writes level, prefab and asset files into the test's asset folder, loads them and checks either
// the exact wiring of the result or the refusal. Bad files are run from tables: a row gives the
// text and the parts of the message expected, and the loop then checks that objects, scenes and
// assets are as they were before the load. Helper functions build the scene text so that the
// faulty entity sits at a known index, which the expected JSON pointers rely on. Later tests cover
// instances with overrides, nested id paths, comments, the nesting and entity limits, prefab
// cycles and the setting for the entity limit.
class LfData : public Asset {
 public:
  int amount = 0;
};

class LfOtherData : public Asset {};

// Has no fields, so a test can tell just whether it is there; some cases ask for it on an entity
// that lacks it.
class LfTag : public Component {};

// Holds one field for each kind of value the tables get wrong: a float, an integer, references to
// the same and to another component type, an asset, an entity and an event. The defaults, speed 1
// and hp 10, differ from most values in the files, so a field that was not read shows.
class LfStats : public Component {
 public:
  float speed = 1;
  int hp = 10;
  Ref<LfStats> peer;
  Ref<LfTag> tag;
  Ref<LfData> data;
  Ref<Entity> target;
  InspectorEvent<> changed;
  // Registered as a reflected method below, so a listener entry can name it. Its int parameter is
  // why the listener constant 4294967297, which is 2^32 + 1, has to be refused.
  void SetHp(int value) { hp = value; }
};

// The pure virtual Act keeps it from being created, yet it is registered, so the loader finds the
// name and has to refuse it as abstract and not as unknown.
class LfAbstract : public Component {
 public:
  virtual void Act() = 0;
};

}  // namespace

ENGINE_REFLECT(Engine::Testing::LfData, Engine::Asset) { type.Field("amount", &LfData::amount); }
ENGINE_REFLECT(Engine::Testing::LfOtherData, Engine::Asset) {}
ENGINE_REFLECT(Engine::Testing::LfTag, Engine::Component) {}
ENGINE_REFLECT(Engine::Testing::LfStats, Engine::Component) {
  type.Field("speed", &LfStats::speed);
  type.Field("hp", &LfStats::hp);
  type.Field("peer", &LfStats::peer);
  type.Field("tag", &LfStats::tag);
  type.Field("data", &LfStats::data);
  type.Field("target", &LfStats::target);
  type.Field("changed", &LfStats::changed);
  type.Method("SetHp", &LfStats::SetHp);
}
ENGINE_REFLECT(Engine::Testing::LfAbstract, Engine::Component) {}

namespace {

using testing::HasSubstr;

// Body and head refer to each other, once with the component named ("head#LfStats") and once by
// entity id alone ("body"). Body has hp 10 and speed 2, head hp 3; the prefab tests compare
// against these numbers.
constexpr const char* kUnitPrefab = R"({ "root": { "id": "body",
  "components": [ { "type": "LfStats", "fields": { "hp": 10, "speed": 2, "peer": "head#LfStats" } } ],
  "children": [ { "id": "head", "components": [ { "type": "LfStats", "fields": { "hp": 3, "peer": "body" } } ] } ] } })";

/// A scene whose first entity is good, whose second is `more`, and which goes on with enough good
/// entities that an asynchronous load reads it over several frames.
std::string SceneWith(const std::string& more) {
  std::string filler;
  // Makes f0 to f39. Each piece starts with its own comma, so the filler can follow `more`
  // directly and no comma is left over at the end.
  for (int i = 0; i < 40; ++i)
    filler += R"(, { "id": "f)" + std::to_string(i) + R"(", "components": [ { "type": "LfStats" } ] })";
  // "ok" takes index 0 and `more` index 1, which is why the expected pointers begin with
  // /entities/1. Other cases also refer to "ok" by its id.
  return R"({ "scene": "bad", "entities": [
    { "id": "ok", "components": [ { "type": "LfStats" } ] },
    )" + more +
         filler + " ] }";
}

/// `fields` for an LfStats on the second entity.
std::string StatsWith(const std::string& fields) {
  // The LfStats is component 0 of entity 1, the position that kFields spells out; the two have to
  // change together.
  return SceneWith(R"({ "id": "bad", "components": [ { "type": "LfStats", "fields": )" + fields + " } ] }");
}

// Start of the message for a fault in a field made with StatsWith; a case adds the field name and
// a colon, as in "speed: ".
constexpr const char* kFields = "scenes/bad.scene.json: /entities/1/components/0/fields/";

using LevelFileTest = SceneTestContext;

TEST_F(LevelFileTest, EveryClassOfBadFileIsRefusedWholeWithOneMessage) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    // A std::string and not a C string, since two cases hold NUL bytes; the `s` suffix on those
    // literals keeps the text after the NUL.
    std::string scene;
    // Prefabs and assets the scene names, as path and text, written before the load.
    std::vector<std::pair<std::string, std::string>> files;
    std::string where;  // "file: pointer: " (or "file: line N: ")
    std::string what;
  };
  const Case cases[] = {
      {"malformed JSON",
       "{ \"entities\": [\n  { \"id\": \"ok\" },\n  { \"id\": \"x\" \"name\": \"y\" }\n] }",
       {},
       "scenes/bad.scene.json: line 3: ",
       "malformed JSON"},
      {"a NUL and garbage after a whole scene",
       "{ \"entities\": [\n  { \"id\": \"ok\" }\n] }\n\0 not json ]]]"s,
       {},
       "scenes/bad.scene.json: line 4: ",
       "malformed JSON: expected JSON text or the end of the file, found a NUL byte outside any string; last read: "
       "'\\u0000'"},
      {"a NUL in a comment",
       "// the scene\0\n{ \"entities\": [] }"s,
       {},
       "scenes/bad.scene.json: line 1: ",
       "found a NUL byte outside any string"},
      {"wrong field type",
       StatsWith(R"({ "speed": "fast" })"),
       {},
       std::string(kFields) + "speed: ",
       R"(expected a number, found the string "fast")"},
      {"wrong field type in a child",
       SceneWith(R"({ "id": "bad", "children": [ { "id": "kid",
         "components": [ { "type": "LfStats", "fields": { "hp": 1.5 } } ] } ] })"),
       {},
       "scenes/bad.scene.json: /entities/1/children/0/components/0/fields/hp: ",
       "expected an integer, found the number 1.5"},
      {"unknown field", StatsWith(R"({ "sped": 2 })"), {}, std::string(kFields) + "sped: ", "unknown field 'sped'"},
      {"a key holding control characters, shown escaped",
       StatsWith(R"({ "sp\u0000eed\n": 2 })"),
       {},
       std::string(kFields) + "sp\\u0000eed\\n: ",
       "unknown field 'sp\\u0000eed\\n'"},
      {"unknown component type",
       SceneWith(R"({ "id": "bad", "components": [ { "type": "LfNope" } ] })"),
       {},
       "scenes/bad.scene.json: /entities/1/components/0/type: ",
       "unknown type 'LfNope'"},
      {"abstract component type",
       SceneWith(R"({ "id": "bad", "components": [ { "type": "LfAbstract" } ] })"),
       {},
       "scenes/bad.scene.json: /entities/1/components/0/type: ",
       "'LfAbstract' is abstract"},
      {"missing entity",
       StatsWith(R"({ "target": "ghost" })"),
       {},
       std::string(kFields) + "target: ",
       "no entity with id 'ghost'"},
      {"missing component",
       StatsWith(R"({ "tag": "ok#LfTag" })"),
       {},
       std::string(kFields) + "tag: ",
       "the entity 'ok' has no component LfTag"},
      {"missing asset file",
       StatsWith(R"({ "data": "data/none.asset.json" })"),
       {},
       std::string(kFields) + "data: ",
       "data/none.asset.json"},
      {"asset of the wrong type",
       StatsWith(R"({ "data": "data/other.asset.json" })"),
       {{"data/other.asset.json", R"({ "type": "LfOtherData" })"}},
       std::string(kFields) + "data: ",
       "is a LfOtherData, not a LfData"},
      {"listener method the target lacks",
       StatsWith(R"({ "changed": [ { "target": "ok#LfStats", "method": "Explode" } ] })"),
       {},
       std::string(kFields) + "changed/0/method: ",
       "no method 'Explode'"},
      {"missing prefab file",
       SceneWith(R"({ "id": "bad", "prefab": "prefabs/none.prefab.json" })"),
       {},
       "scenes/bad.scene.json: /entities/1/prefab: ",
       "prefabs/none.prefab.json"},
      {"prefab cycle",
       SceneWith(R"({ "id": "bad", "prefab": "prefabs/a.prefab.json" })"),
       {{"prefabs/a.prefab.json",
         R"({ "root": { "id": "a", "children": [ { "prefab": "prefabs/b.prefab.json" } ] } })"},
        {"prefabs/b.prefab.json",
         R"({ "root": { "id": "b", "children": [ { "prefab": "prefabs/a.prefab.json" } ] } })"}},
       "prefabs/b.prefab.json: /root/children/0/prefab: ",
       "prefab cycle: prefabs/a.prefab.json -> prefabs/b.prefab.json -> prefabs/a.prefab.json"},
      {"override of an entity the prefab lacks",
       SceneWith(R"({ "id": "bad", "prefab": "prefabs/unit.prefab.json", "overrides": { "knee": { "layer": 2 } } })"),
       {{"prefabs/unit.prefab.json", kUnitPrefab}},
       "scenes/bad.scene.json: /entities/1/overrides/knee: ",
       "has no entity with id 'knee'"},
      {"unknown entity member",
       SceneWith(R"({ "id": "bad", "colour": [1, 0, 0] })"),
       {},
       "scenes/bad.scene.json: /entities/1/colour: ",
       "unknown member 'colour' of an entity"},
      {"duplicate entity id",
       SceneWith(R"({ "id": "ok" })"),
       {},
       "scenes/bad.scene.json: /entities/1/id: ",
       "the entity id 'ok' is used twice"},
      {"number too large for any field",
       StatsWith(R"({ "speed": 1e400 })"),
       {},
       std::string(kFields) + "speed: ",
       "a number too large to represent"},
      {"number beyond a float",
       StatsWith(R"({ "speed": -1e300 })"),
       {},
       std::string(kFields) + "speed: ",
       "expected a number that fits 32 bits (at most 3.4e38), found the number -1e+300"},
      {"number beyond an int",
       StatsWith(R"({ "hp": 1e20 })"),
       {},
       std::string(kFields) + "hp: ",
       "expected an integer, found the number 1e+20"},
      {"listener constant beyond an int",
       StatsWith(R"({ "changed": [ { "target": "ok#LfStats", "method": "SetHp", "arg": 4294967297 } ] })"),
       {},
       std::string(kFields) + "changed/0/arg: ",
       "expected an integer that fits 32 bits"},
      {"component index too large",
       StatsWith(R"({ "tag": "ok#LfTag:99999999999999999999999" })"),
       {},
       std::string(kFields) + "tag: ",
       "the component index in 'ok#LfTag:99999999999999999999999' is too large"},
      {"key given twice",
       StatsWith(R"({ "hp": 1, /* later */ "hp": 2 })"),
       {},
       std::string(kFields) + "hp: ",
       "the key 'hp' is given twice in this object"},
      {"key given twice in a prefab",
       SceneWith(R"({ "id": "bad", "prefab": "prefabs/twice.prefab.json" })"),
       {{"prefabs/twice.prefab.json", R"({ "root": { "id": "a", "id": "b" } })"}},
       "prefabs/twice.prefab.json: /root/id: ",
       "the key 'id' is given twice in this object"},
      {"string cut inside a character",
       StatsWith(R"({ "speed": "x)" +
                 [] {
                   std::string e;
                   // Each of the 40 characters takes two bytes in UTF-8. The single x in front
                   // moves them to odd offsets, so a cut at an even number of bytes would fall
                   // inside a character.
                   for (int i = 0; i < 40; ++i) e += "\u00e9";
                   return e;
                 }() +
                 R"(" })"),
       {},
       std::string(kFields) + "speed: ",
       "found the string \"x" +
           [] {
             std::string e;
             // The quoted part keeps x and 27 whole characters, 1 + 27 * 2 = 55 bytes, and then
             // the dots. Half a character before the dots would fail the match.
             for (int i = 0; i < 27; ++i) e += "\xC3\xA9";
             return e;
           }() +
           "...\""},
      {"layer out of range",
       SceneWith(R"({ "id": "bad", "layer": 32 })"),
       {},
       "scenes/bad.scene.json: /entities/1/layer: ",
       "expected a layer from 0 to 31, found the number 32"},
  };
  // The cases share one world, so whatever a refused file left behind would also show up in the
  // cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("scenes/bad.scene.json", c.scene);
    for (const auto& [path, text] : c.files) WriteFile(path, text);
    // Taken before either load, so it serves as the baseline for the direct load and for the
    // asynchronous one.
    const size_t objects = LiveObjectCount();

    const auto loaded = world().Scenes().LoadScene("bad");
    // Has to stop the test here, since the next line reads an error that exists just for a failed
    // load.
    ASSERT_FALSE(loaded.has_value());
    const std::string& message = loaded.error().message;
    EXPECT_THAT(message, HasSubstr(c.where));
    EXPECT_THAT(message, HasSubstr(c.what));
    // A message that strung several problems together on separate lines would fail here, as would
    // a control character printed unescaped from a key.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 0) << "one problem: " << message;
    EXPECT_EQ(LiveObjectCount(), objects) << "nothing of the refused file is left";
    EXPECT_TRUE(world().Scenes().GetActiveScene().GetRootEntities().empty());
    EXPECT_EQ(world().Scenes().GetSceneByName("bad"), nullptr);
    EXPECT_TRUE(world().Assets().All().empty()) << "nor any asset it loaded first";

    // Read a piece a frame, the file is refused the same way once it is read.
    const auto operation = world().Scenes().LoadSceneAsync("bad");
    // The filler entities spread the reading over frames, so the condition is polled; the second
    // argument bounds the wait, and IsDone is asserted again before the error is read.
    StepUntil([&] { return operation->IsDone(); }, 100);
    ASSERT_TRUE(operation->IsDone());
    // Compared whole and not by parts: both ways of loading have to give the identical text.
    EXPECT_EQ(operation->GetError(), message);
    EXPECT_EQ(LiveObjectCount(), objects);
    EXPECT_EQ(world().Scenes().GetSceneByName("bad"), nullptr);
    EXPECT_TRUE(world().Assets().All().empty());
  }
}

// Loads a scene with two instances of the same prefab before each test: u1 changes and adds
// things, u2 takes the prefab as it is and serves as the control. The accessors find entities by
// name, which here equals the id, as the files give no names.
class PrefabTest : public SceneTestContext {
 public:
  PrefabTest() {
    // Has to be written before Load, as the scene names this prefab by its path.
    WriteFile("prefabs/unit.prefab.json", kUnitPrefab);
    // watcher comes before u1 and yet refers to the head inside it, so the reference can be
    // resolved just after the instance has been built.
    WriteFile("scenes/army.scene.json", R"({ "entities": [
      { "id": "watcher", "components": [ { "type": "LfStats", "fields": { "peer": "u1/head#LfStats" } } ] },
      { "id": "u1", "prefab": "prefabs/unit.prefab.json",
        "components": [ { "type": "LfStats", "fields": { "hp": 50 } }, { "type": "LfTag" } ],
        "overrides": { "head": { "components": [ { "type": "LfStats", "fields": { "hp": 7 } } ] } } },
      { "id": "u2", "prefab": "prefabs/unit.prefab.json" } ] })");
    Load("army");
  }
  // Returns the first root with that name. An instance root goes by the id given in the scene, so
  // it is "u1" here and not the prefab's "body". Since a reference is returned, an unknown name
  // throws.
  Entity& Root(const std::string& name) {
    for (Entity* root : world().Scenes().GetActiveScene().GetRootEntities())
      if (root->GetName() == name) return *root;
    throw std::runtime_error("no root entity " + name);
  }
  // Dereferences the component unchecked, so `instance` must name a root that has an LfStats, as
  // watcher, u1 and u2 do.
  LfStats& Body(const std::string& instance) { return *Root(instance).GetComponent<LfStats>(); }
  // Looks below the instance's own root, so the heads of u1 and u2 are told apart although they
  // share a name. It cannot be used for watcher, which has no such child.
  LfStats& Head(const std::string& instance) {
    return *Root(instance).GetTransform().Find("head")->GetEntity().GetComponent<LfStats>();
  }
};

TEST_F(PrefabTest, AnInstanceOverridesFieldsAddsComponentsAndOverridesInnerEntities) {
  Entity& u1 = Root("u1");
  EXPECT_EQ(u1.GetComponents<LfStats>().size(), 1u) << "the listed LfStats overrides the prefab's";
  EXPECT_EQ(Body("u1").hp, 50);
  EXPECT_EQ(Body("u1").speed, 2) << "fields the instance does not name keep the prefab's values";
  EXPECT_NE(u1.GetComponent<LfTag>(), nullptr);
  EXPECT_EQ(Head("u1").hp, 7);
  // u2 still shows the prefab's 10 and 3, so the overrides of u1 were not written into the prefab
  // they share.
  EXPECT_EQ(Body("u2").hp, 10);
  EXPECT_EQ(Head("u2").hp, 3);
  EXPECT_EQ(Root("u2").GetComponent<LfTag>(), nullptr);
}

// The peers in the prefab are written once, but have to resolve separately in each instance: the
// body of u1 to the head of u1, and that of u2 to the head of u2.
TEST_F(PrefabTest, ReferencesReachIntoInstancesAndStayInsideEach) {
  EXPECT_EQ(Body("watcher").peer.Get(), &Head("u1")) << "\"u1/head#LfStats\" from the scene";
  for (const char* instance : {"u1", "u2"}) {
    SCOPED_TRACE(instance);
    EXPECT_EQ(Body(instance).peer.Get(), &Head(instance));
    EXPECT_EQ(Head(instance).peer.Get(), &Body(instance));
  }
  // Without these two checks the loop would also pass if both names led to one shared object.
  EXPECT_NE(&Body("u1"), &Body("u2"));
  EXPECT_NE(&Head("u1"), &Head("u2"));
}

// From the scene the path runs through both instances, "s1/lead/head". The override key starts
// inside s1, so there it is "lead/head". Both have to reach the same entity, which ends up with hp
// 9 in place of the prefab's 3.
TEST_F(LevelFileTest, PathsOfIdsReachThroughNestedInstances) {
  WriteFile("prefabs/unit.prefab.json", kUnitPrefab);
  WriteFile("prefabs/squad.prefab.json", R"({ "root": { "id": "squad", "children": [
    { "id": "lead", "prefab": "prefabs/unit.prefab.json" } ] } })");
  WriteFile("scenes/squads.scene.json", R"({ "entities": [
    { "id": "watcher", "components": [ { "type": "LfStats", "fields": { "peer": "s1/lead/head#LfStats" } } ] },
    { "id": "s1", "prefab": "prefabs/squad.prefab.json",
      "overrides": { "lead/head": { "components": [ { "type": "LfStats", "fields": { "hp": 9 } } ] } } } ] })");
  Load("squads");
  // The search runs over the whole world and relies on the names being unique: the LfStats sit on
  // watcher, lead and head.
  const auto stats = world().FindObjectsOfType<LfStats>();
  const auto head =
      std::find_if(stats.begin(), stats.end(), [](LfStats* s) { return s->GetEntity().GetName() == "head"; });
  const auto watcher =
      std::find_if(stats.begin(), stats.end(), [](LfStats* s) { return s->GetEntity().GetName() == "watcher"; });
  // Both iterators are dereferenced below, so a failed search has to end the test.
  ASSERT_NE(head, stats.end());
  ASSERT_NE(watcher, stats.end());
  EXPECT_EQ((*watcher)->peer.Get(), *head);
  EXPECT_EQ((*head)->hp, 9);
}

TEST_F(LevelFileTest, CommentsInLevelFilesAreSkipped) {
  // The line break inside the raw string matters: it ends the line comment, and without it the
  // rest of the file would be part of that comment. The block comment runs across a line break as
  // well.
  WriteFile("prefabs/noted.prefab.json", R"({ // a line comment
    "root": { "id": "body", /* a block
      comment */ "components": [ { "type": "LfStats", "fields": { "hp": 4 } } ] } })");
  WriteFile("scenes/noted.scene.json", R"({ "entities": [ { "id": "n", "prefab": "prefabs/noted.prefab.json" } ] })");
  Load("noted");
  const auto stats = world().FindObjectsOfType<LfStats>();
  ASSERT_EQ(stats.size(), 1u);
  // 4 and not the default 10, so the fields after the block comment were read.
  EXPECT_EQ(stats[0]->hp, 4);
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(LevelFileTest, AFolderNamedLikeASceneIsReportedAsAFolder) {
  // Makes a directory where the loader expects the scene file, so the path exists but cannot be
  // read as a file.
  std::filesystem::create_directories(world().AssetsRoot() / "scenes/hollow.scene.json");
  const auto loaded = world().Scenes().LoadScene("hollow");
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().message, "scenes/hollow.scene.json: /: a folder, not a file");
}

/// `levels` entities each the only child of the one before, in a scene.
std::string NestedScene(size_t levels) {
  std::string text = R"({ "entities": [ )";
  // Opens levels - 1 wrappers, and the tagged entity is the last level: for 3, two wrappers and
  // then the entity. The loop at the end closes as many. 0 gives the same text as 1.
  for (size_t i = 1; i < levels; ++i) text += R"({ "children": [ )";
  text += R"({ "components": [ { "type": "LfTag" } ] })";
  for (size_t i = 1; i < levels; ++i) text += " ] }";
  return text + " ] }";
}

TEST_F(LevelFileTest, EntitiesNestAtMostTheLimitDeepCountingPrefabInstances) {
  // A prefab 600 levels deep, instanced on the 401st level: 1,001 levels, the instance one of them.
  std::string prefab = NestedScene(600);
  // Cuts out what lies between the first '[' and the last ']', the brackets of the entities list.
  // What is left is its single entity, which becomes the root of the prefab.
  prefab = R"({ "root": )" + prefab.substr(prefab.find('[') + 1, prefab.rfind(']') - prefab.find('[') - 1) + " }";
  WriteFile("prefabs/deep.prefab.json", prefab);
  std::string viaPrefab = NestedScene(401);
  // The wrappers begin with "children", so the search finds the innermost entity, the one that
  // begins with "components". The length replaced is that of the text NestedScene writes there; if
  // that text changes, this one has to follow.
  viaPrefab.replace(viaPrefab.find(R"({ "components")"),
                    std::string(R"({ "components": [ { "type": "LfTag" } ] })").size(),
                    R"({ "prefab": "prefabs/deep.prefab.json" })");
  const struct {
    const char* name;
    std::string scene;
    // Whether the load should succeed; the first two rows sit on either side of the limit.
    bool loads;
  } cases[] = {
      {"the limit itself", NestedScene(kMaxEntityNesting), true},
      {"one level more", NestedScene(kMaxEntityNesting + 1), false},
      {"far beyond any stack", NestedScene(100'000), false},
      {"through a prefab", viaPrefab, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("scenes/deep.scene.json", c.scene);
    const size_t objects = LiveObjectCount();
    const auto loaded = world().Scenes().LoadScene("deep");
    // error() is read just when there is no value, hence the condition in the message.
    ASSERT_EQ(loaded.has_value(), c.loads) << (loaded.has_value() ? "" : loaded.error().message);
    if (c.loads) {
      Step();
      EXPECT_EQ(world().FindObjectsOfType<LfTag>().size(), 1u) << "the deepest entity is live";
      // Brings the object count back to the baseline and frees the name "deep" for the next row.
      world().Scenes().UnloadScene("deep");
    } else {
      // The pointer stops at the root of the nest, /entities/0, and does not spell out a thousand
      // steps.
      EXPECT_EQ(loaded.error().message,
                "scenes/deep.scene.json: /entities/0: entities nest more than 1000 levels deep here "
                "(children within children, and prefab instances within prefabs)");
    }
    EXPECT_EQ(LiveObjectCount(), objects);
  }
}

TEST_F(LevelFileTest, AFileThatExpandsBeyondTheEntityLimitIsRefusedBeforeAnythingIsMade) {
  // Each prefab holds two copies of the next: the scene's one instance of the first expands to
  // 2^depth - 1 entities, though the files hold a handful each.
  const auto fanOut = [this](int depth) {
    // The last file is a single tagged entity, the others hold the next one twice. For a depth of
    // 3 that is one f0, two f1 and four f2: 1 + 2 + 4 = 7 entities, or 2^3 - 1.
    for (int i = 0; i < depth; ++i) {
      const std::string next = "prefabs/f" + std::to_string(i + 1) + ".prefab.json";
      WriteFile("prefabs/f" + std::to_string(i) + ".prefab.json",
                i + 1 == depth ? R"({ "root": { "components": [ { "type": "LfTag" } ] } })"
                               : R"({ "root": { "children": [ { "prefab": ")" + next + R"(" }, { "prefab": ")" + next +
                                     R"(" } ] } })");
    }
    WriteFile("scenes/fan.scene.json", R"({ "entities": [ { "prefab": "prefabs/f0.prefab.json" } ] })");
  };
  const char* limitText =
      " (prefab instances counted with all they hold), more than the limit of %s (the setting level_entity_limit "
      "in config/game.json)";
  const auto expected = [&](const std::string& count, const std::string& limit) {
    std::string tail(limitText);
    // The "%s" is replaced by hand, its two characters giving way to the limit; the text does not
    // go through printf.
    tail.replace(tail.find("%s"), 2, limit);
    return "scenes/fan.scene.json: /entities: the file expands to " + count + " entities" + tail;
  };

  fanOut(25);  // 2^25 - 1 entities under the default limit: would exhaust memory if built
  auto loaded = world().Scenes().LoadScene("fan");
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().message, expected("33554431", "1000000"));

  WorldOptions options;
  // 63 is 2^6 - 1, exactly what a depth of 6 expands to, so the next load tests the limit itself.
  options.levelEntityLimit = 63;
  // The limit is an option of the world, so the world is opened again with it.
  Reopen(options);
  fanOut(6);
  EXPECT_TRUE(world().Scenes().LoadScene("fan").has_value()) << "63 entities are within a limit of 63";
  // Unloaded before the count below, so the 63 entities are not part of the baseline.
  world().Scenes().UnloadScene("fan");
  const size_t objects = LiveObjectCount();
  // One level more doubles the tree: 2^7 - 1 = 127, over the limit of 63.
  fanOut(7);
  loaded = world().Scenes().LoadScene("fan");
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().message, expected("127", "63"));
  EXPECT_EQ(LiveObjectCount(), objects);
  EXPECT_TRUE(world().Assets().All().empty());

  // With the files of depth 7 in place f1 expands to 63 entities, so two of them and the root make
  // 127.
  WriteFile("prefabs/f0.prefab.json", R"({ "root": { "children": [ { "prefab": "prefabs/f1.prefab.json" },
    { "prefab": "prefabs/f1.prefab.json" } ] } })");
  // Loaded directly, the prefab is counted without a scene around it, so the pointer in the
  // message is /root and not /entities.
  const auto prefab = world().Assets().Load("prefabs/f0.prefab.json");
  ASSERT_FALSE(prefab.has_value()) << "a prefab read as an asset has the same limit";
  EXPECT_THAT(prefab.error().message, HasSubstr("prefabs/f0.prefab.json: /root: the file expands to 127 entities"));
}

// Here the circle runs through a field: target holds the path of a prefab file, so reading one
// prefab needs the other as an asset. In the second row the chain starts at b although the scene
// instances a: a's field leads to b, b's to a, and a's to b again.
TEST_F(LevelFileTest, PrefabsThatNameThemselvesAsAssetsAreACycle) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string chain;
  } cases[] = {
      {"a prefab naming its own file",
       {{"prefabs/a.prefab.json",
         R"({ "root": { "components": [ { "type": "LfStats", "fields": { "target": "prefabs/a.prefab.json" } } ] } })"}},
       "prefab cycle: prefabs/a.prefab.json -> prefabs/a.prefab.json"},
      {"two prefabs naming each other",
       {{"prefabs/a.prefab.json",
         R"({ "root": { "components": [ { "type": "LfStats", "fields": { "target": "prefabs/b.prefab.json" } } ] } })"},
        {"prefabs/b.prefab.json",
         R"({ "root": { "components": [ { "type": "LfStats", "fields": { "target": "prefabs/a.prefab.json" } } ] } })"}},
       "prefab cycle: prefabs/b.prefab.json -> prefabs/a.prefab.json -> prefabs/b.prefab.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [path, text] : c.files) WriteFile(path, text);
    WriteFile("scenes/loop.scene.json", R"({ "entities": [ { "prefab": "prefabs/a.prefab.json" } ] })");
    const size_t objects = LiveObjectCount();
    const auto loaded = world().Scenes().LoadScene("loop");
    ASSERT_FALSE(loaded.has_value());
    // Just the pointer is checked here; the files involved are checked through the chain.
    EXPECT_THAT(loaded.error().message, HasSubstr("/root/components/0/fields/target: "));
    EXPECT_THAT(loaded.error().message, HasSubstr(c.chain));
    EXPECT_EQ(LiveObjectCount(), objects);
    // The prefabs that were being read as assets when the cycle was found must not stay
    // registered.
    EXPECT_TRUE(world().Assets().All().empty());
  }
}

TEST_F(LevelFileTest, TheEntityLimitSettingIsAWholeNumber) {
  const struct {
    // Without a text the setting is left out of the file, and the default of 1,000,000 is
    // expected.
    std::optional<std::string> text;
    // Without a limit the text has to be refused. The last row, 23 digits, is beyond a uint64_t
    // and must be an error, not a number that wrapped round.
    std::optional<uint64_t> limit;
  } cases[] = {
      {std::nullopt, 1'000'000},
      {"250", 250},
      {"0", std::nullopt},
      {"-5", std::nullopt},
      {"12k", std::nullopt},
      {"", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("(unset)"));
    // The text goes in quotes, so "12k" and the empty text are still valid JSON and reach the
    // check of the setting.
    WriteFile("config/game.json", c.text ? R"({ "level_entity_limit": ")" + *c.text + R"(" })" : "{}");
    const auto config = GameConfig::Load(world().AssetsRoot() / "config/game.json");
    // The config file itself loads for each row; a refusal has to come from reading the setting
    // out of it.
    ASSERT_TRUE(config.has_value());
    const auto limit = LevelEntityLimitFromConfig(config.value());
    ASSERT_EQ(limit.has_value(), c.limit.has_value());
    if (c.limit)
      EXPECT_EQ(limit.value(), *c.limit);
    else
      EXPECT_THAT(limit.error().message, HasSubstr("level_entity_limit must be a whole number"));
  }
}

}  // namespace
}  // namespace Engine::Testing
