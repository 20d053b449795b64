// Writing a loaded scene back as level data and reading it again gives the same values and the
// same wiring, with references pointing inside the new copy.

#include "engine/core/level_writer.h"

#include <gmock/gmock.h>

#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

// Loads a scene, writes it back to JSON, loads that text as a second scene beside the first and
// compares values and wiring. Because both scenes stay loaded, a reference that still led into the
// original would show as a different pointer, while an asset has to be the same instance in both.
// The second test looks at the written JSON itself, at the two kinds of reference a plain id
// cannot express.
class WriterData : public Asset {
 public:
  int value = 0;
};

class WriterThing : public Component {
 public:
  float speed = 1;
  std::vector<Vector3> points;
  AnimationCurve curve;
  Ref<Entity> other;
  Ref<WriterThing> peer;
  Ref<WriterData> data;
  InspectorEvent<int> fired;
  int heard = 0;
  // Adds and does not assign, so a listener called twice would show in the sum.
  void Hear(int value) { heard += value; }
};

}  // namespace

ENGINE_REFLECT(Engine::Testing::WriterData, Engine::Asset) { type.Field("value", &WriterData::value); }
ENGINE_REFLECT(Engine::Testing::WriterThing, Engine::Component) {
  type.Field("speed", &WriterThing::speed);
  type.Field("points", &WriterThing::points);
  type.Field("curve", &WriterThing::curve);
  type.Field("other", &WriterThing::other);
  type.Field("peer", &WriterThing::peer);
  type.Field("data", &WriterThing::data);
  type.Field("fired", &WriterThing::fired);
  // Needed for the listener in the scene file, which names the method as a string.
  type.Method("Hear", &WriterThing::Hear);
}

namespace {

using LevelWriterTest = SceneTestContext;

TEST_F(LevelWriterTest, AWrittenSceneReadsBackTheSame) {
  WriteFile("data/d.asset.json", R"({ "type": "WriterData", "fields": { "value": 4 } })");
  // a refers to b and inner, which come later in the file, so the references run forwards as well
  // as across the roots.
  WriteFile("scenes/original.scene.json", R"({ "entities": [
    { "id": "a", "layer": 3, "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0] },
      "components": [
        { "type": "WriterThing", "fields": { "speed": 2.5, "points": [[1, 0, 0], [0, 1, 0]],
            "curve": { "keys": [[0, 0], [1, 2]] }, "other": "b", "peer": "inner#WriterThing",
            "data": "data/d.asset.json", "fired": [ { "target": "inner#WriterThing", "method": "Hear", "arg": 7 } ] } },
        { "type": "WriterThing", "enabled": false } ],
      "children": [] },
    { "id": "b", "active": false, "children": [ { "id": "inner", "components": [ { "type": "WriterThing" } ] } ] } ] })");
  Scene& original = Load("original");
  const Json written = WriteScene(original);
  // Goes through text and the loader again, so the JSON has to be valid as a file and not just in
  // memory.
  WriteFile("scenes/copy.scene.json", written.dump());
  // Additive keeps the original loaded; the comparison of the asset pointers below needs both
  // scenes.
  Scene& copy = Load("copy", LoadSceneMode::Additive);

  ASSERT_EQ(copy.GetRootEntities().size(), 2u);
  Entity& a = *copy.GetRootEntities()[0];
  Entity& b = *copy.GetRootEntities()[1];
  EXPECT_EQ(a.GetLayer(), 3);
  EXPECT_EQ(a.GetTransform().GetLocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(a.GetTransform().GetLocalRotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_FALSE(b.IsActiveSelf());
  auto things = a.GetComponents<WriterThing>();
  ASSERT_EQ(things.size(), 2u);
  EXPECT_FALSE(things[1]->IsEnabled());
  const WriterThing& t = *things[0];
  EXPECT_FLOAT_EQ(t.speed, 2.5f);
  EXPECT_EQ(t.points, (std::vector<Vector3>{{1, 0, 0}, {0, 1, 0}}));
  // Halfway between the keys (0, 0) and (1, 2) the curve gives 1.
  EXPECT_FLOAT_EQ(t.curve.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(t.other.Get(), &b) << "references point inside the copy";
  auto* inner = b.GetTransform().GetChild(0).GetEntity().GetComponent<WriterThing>();
  EXPECT_EQ(t.peer.Get(), inner);
  ASSERT_TRUE(t.data);
  EXPECT_EQ(t.data->value, 4);
  EXPECT_EQ(t.data.Get(), original.GetRootEntities()[0]->GetComponent<WriterThing>()->data.Get())
      << "one asset path, one instance";
  EXPECT_EQ(t.fired.PersistentEventCount(), 1u);
  // Raised with 1, but the listener was stored with the constant 7, so inner hears 7.
  things[0]->fired.Raise(1);
  EXPECT_EQ(inner->heard, 7) << "the constant argument survives the round trip";
}

TEST_F(LevelWriterTest, ASecondComponentOfATypeIsNamedWithItsIndexAndOutsideObjectsAsNull) {
  WriteFile("scenes/two.scene.json", R"({ "entities": [
    { "id": "a", "components": [ { "type": "WriterThing" }, { "type": "WriterThing" } ] } ] })");
  Scene& scene = Load("two");
  Entity& a = *scene.GetRootEntities()[0];
  auto things = a.GetComponents<WriterThing>();
  // Both things sit on the same entity, so "a#WriterThing" alone would not tell them apart; the
  // index counts from 0, which makes the second one ":1".
  things[0]->peer = things[1];
  // Lies in another scene and is not in the list given to WriteEntities, so there is no id to
  // write for it and the field becomes null.
  Entity& elsewhere = world().CreateEntity("elsewhere", &world().Scenes().CreateScene("other"));
  things[1]->other = &elsewhere;
  const Json written = WriteEntities({&a});
  EXPECT_EQ(written["entities"][0]["components"][0]["fields"]["peer"], "a#WriterThing:1");
  EXPECT_TRUE(written["entities"][0]["components"][1]["fields"]["other"].is_null());
}

}  // namespace
}  // namespace Engine::Testing
