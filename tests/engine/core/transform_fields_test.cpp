// The Transform's reflected fields (for clips) leave level data, the level writer and Instantiate
// treating it through the entity's own "transform" member.

#include <gmock/gmock.h>

#include "engine/core/level_writer.h"
#include "engine/core/transform.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

using TransformFieldsTest = SceneTestContext;

// One placed entity with a child is taken through four routes: reflected field access, writing and
// reloading, cloning, and a level file that breaks the rule. The first three must carry the same
// position and scale while the component data stays free of a Transform. The last must be refused
// with a message that points to the right member.
TEST_F(TransformFieldsTest, LevelDataTheWriterAndInstantiateKeepTheTransformOutOfTheComponents) {
  const FieldInfo* scale = TypeOf<Transform>().FindField("localScale");
  ASSERT_NE(scale, nullptr);
  WriteFile("scenes/placed.scene.json", R"({ "entities": [
    { "id": "a", "transform": { "position": [1, 2, 3], "scale": [2, 3, 4] },
      "children": [ { "id": "b", "transform": { "position": [0, 5, 0] } } ] } ] })");
  Scene& scene = Load("placed");
  Entity& a = *scene.GetRootEntities()[0];
  EXPECT_EQ(a.GetTransform().GetLocalScale(), (Vector3{2, 3, 4}));
  // The field yields an untyped address from an Object pointer, hence the cast up to Object before
  // the call and the cast to Vector3 after it.
  EXPECT_EQ(*static_cast<Vector3*>(scale->address(static_cast<Object*>(&a.GetTransform()))), (Vector3{2, 3, 4}))
      << "the field is the Transform's own scale";

  const Json written = WriteScene(scene);
  const Json& entity = written["entities"][0];
  EXPECT_EQ(entity["components"], Json::array()) << "the Transform is not written as a component";
  EXPECT_EQ(entity["transform"]["scale"], Json::parse("[2, 3, 4]"));
  // The writer's output becomes the loader's input, so the two must agree on the format.
  WriteFile("scenes/copy.scene.json", written.dump());
  // Loaded additively because `a` belongs to the first scene and is cloned further down; a single
  // load would destroy it.
  Entity& read = *Load("copy", LoadSceneMode::Additive).GetRootEntities()[0];
  EXPECT_EQ(read.GetTransform().GetLocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(read.GetTransform().GetLocalScale(), (Vector3{2, 3, 4}));
  // The one component is the Transform itself, so a second one would mean the file had added it
  // again.
  EXPECT_EQ(read.Components().size(), 1u);

  Entity& clone = world().Instantiate(a);
  EXPECT_EQ(clone.GetTransform().GetLocalScale(), (Vector3{2, 3, 4}));
  EXPECT_EQ(clone.Components().size(), 1u);
  EXPECT_EQ(clone.GetTransform().GetChild(0).GetLocalPosition(), (Vector3{0, 5, 0}));

  WriteFile("scenes/bad.scene.json", R"({ "entities": [
    { "id": "a", "components": [ { "type": "Transform", "fields": { "localScale": [9, 9, 9] } } ] } ] })");
  // Calls the manager directly, since the fixture's Load treats a failed load as a test failure.
  auto bad = world().Scenes().LoadScene("bad", LoadSceneMode::Additive);
  ASSERT_FALSE(bad.has_value());
  EXPECT_THAT(bad.error().message, ::testing::HasSubstr("the Transform is given by the entity's \"transform\" member"));
}

}  // namespace
}  // namespace Engine::Testing
