// The draw lists the renderer reads in place of walking the tree: after each change of what is
// live (enabling, activating, destroying, loading and unloading, copying) they hold exactly what
// a walk would find, in the same (execution) order.

#include "engine/graphics/draw_lists.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

// Runs one sequence of changes to a small world and, after each change, compares the renderer's
// draw lists with a fresh search of the world. The changes are a table of labelled lambdas run in
// order on the same entities, so each check sees the state all earlier steps left behind. The
// comparison covers order as well as content.
class DrawListsTest : public SceneTestContext {
 protected:
  void ExpectListsMatchAWalk(const char* after) {
    DrawLists& lists = world().GetService<DrawLists>();
    EXPECT_EQ(lists.meshes.Items(), world().FindObjectsOfType<MeshRenderer>()) << after;
    EXPECT_EQ(lists.cameras.Items(), world().FindObjectsOfType<Camera>()) << after;
    EXPECT_EQ(lists.cameras.First(), world().FindObjectOfType<Camera>()) << after;
  }
};

TEST_F(DrawListsTest, ListsHoldTheLiveComponentsInExecutionOrder) {
  Entity& a = world().CreateEntity("a");
  auto& aMesh = a.AddComponent<MeshRenderer>();
  auto& aCamera = a.AddComponent<Camera>();
  Entity& b = world().CreateEntity("b");
  b.AddComponent<MeshRenderer>();
  auto& bCamera = b.AddComponent<Camera>();
  Entity& c = world().CreateEntity("c");
  // Made inactive before it gets its mesh, so the first check covers a component that was added
  // without ever being live.
  c.SetActive(false);
  c.AddComponent<MeshRenderer>();
  Entity& d = world().CreateEntity("d");
  d.AddComponent<MeshRenderer>();
  WriteFile("scenes/extra.scene.json", R"({ "scene": "extra", "entities": [
    { "id": "e", "components": [ { "type": "MeshRenderer" }, { "type": "Camera" } ] } ] })");

  // The order matters. For example, b's camera is disabled while b is inactive and never enabled
  // again, so reactivating b must bring back its mesh but not its camera. Destroying c needs the
  // Step() because the removal happens at the end of the frame, while DestroyImmediate(d) is
  // checked without one.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"creating, one entity inactive", [] {}},
      {"disabling the first", [&] { aMesh.SetEnabled(false), aCamera.SetEnabled(false); }},
      {"enabling it again: it comes back first, not last", [&] { aMesh.SetEnabled(true), aCamera.SetEnabled(true); }},
      {"activating an entity made inactive", [&] { c.SetActive(true); }},
      {"deactivating one", [&] { b.SetActive(false); }},
      {"disabling one twice", [&] { bCamera.SetEnabled(false), bCamera.SetEnabled(false); }},
      {"reactivating it", [&] { b.SetActive(true); }},
      {"destroying at the end of the frame", [&] { world().Destroy(c), Step(); }},
      {"destroying at once", [&] { world().DestroyImmediate(d); }},
      {"loading a scene beside", [&] { Load("extra", LoadSceneMode::Additive); }},
      {"copying an entity", [&] { world().Instantiate(a); }},
      {"unloading the scene", [&] { world().Scenes().UnloadScene("extra"); }},
  };
  for (const auto& [after, step] : steps) {
    step();
    ExpectListsMatchAWalk(after);
  }
}

}  // namespace
}  // namespace Engine::Testing
