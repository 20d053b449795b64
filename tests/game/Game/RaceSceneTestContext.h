#pragma once
// A world over a temporary assets folder holding the fixture course, with helpers to write runner
// entities into scene files and to reach components by the file id of their entity.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/paths/vertex_path.h"
#include "tests/game/Game/ComponentOn.h"
#include "tests/game/Game/RaceCourse.h"
#include "tests/support/scene_test_context.h"

namespace RaceTesting {

/// "[x, y, z]" with every digit a float needs, so that a position reads back as it was written.
inline std::string Json(Engine::Vector3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "[%.9g, %.9g, %.9g]", v.x, v.y, v.z);
  return text;
}

/// A runner: a PathFollower on "course" at `speed`, placed at `position` and turned `yaw` degrees
/// about up, followed by `more` (further component objects, each starting with a comma) and with
/// `children` (entity objects separated by commas).
inline std::string RunnerEntity(const std::string& id, Engine::Vector3 position, float yaw = 0, float speed = 10,
                                const std::string& more = "", const std::string& children = "") {
  return R"({ "id": ")" + id + R"(", "transform": { "position": )" + Json(position) + R"(, "rotation": [0, )" +
         std::to_string(yaw) + R"(, 0] }, "components": [
    { "type": "PathFollower", "fields": { "pathCreator": { "Constant": "course" }, "speed": { "Constant": )" +
         std::to_string(speed) + " } } }" + more + " ]" +
         (children.empty() ? "" : R"(, "children": [ )" + children + " ]") + " }";
}

class RaceSceneTestContext : public Engine::Testing::SceneTestContext {
 protected:
  /// The course as the scene's PathCreator bakes it (at the origin, default spacing), for placing
  /// entities before the scene exists.
  static const Engine::VertexPath& BakedCourse() {
    static const Engine::VertexPath path(RaceCourse(), 0.1f);
    return path;
  }

  /// Writes scene "race" holding the course (id "course") and `entities` (entity objects separated
  /// by commas), and loads it.
  void LoadRace(const std::string& entities) {
    WriteFile("scenes/race.scene.json", R"({ "scene": "race", "entities": [ )" + RaceCourseEntity() +
                                            (entities.empty() ? "" : ", ") + entities + " ] }");
    Load("race");
  }

  /// The first component of type T on the entity whose file id is `id`, enabled or not.
  template <class T>
  T& Get(const std::string& id) {
    return ComponentOn<T>(world(), id);
  }
};

}  // namespace RaceTesting
