// The start line: runners take lanes across the road in the order of their RailElement numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/Game/Race/RailElement.h"
#include "game/Game/Race/Rails.h"
#include "tests/engine/math/math_printers.h"
#include "tests/support/scene_test_context.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Each case writes a scene with a road, the rails and some runners, loads it, runs one frame and
// compares every runner's transform with its expected lane. Active runners are ranked by their
// order numbers, the road's width is split evenly among them, and lane centres are measured from
// the Rails entity along its right axis.
class RailsTest : public Engine::Testing::SceneTestContext {};

struct Runner {
  int order;
  bool active;
  float expectedAcross;  // along the Rails entity's right axis; NAN: not moved
};

// Four active runners on a width of 8 get lanes 2 wide, centred at -4 + 2 * (rank + 0.5): -3, -1,
// 1 and 3. The lone runner with order 5 has rank 0 in a single lane 8 wide, so it stands at 0.
TEST_F(RailsTest, RunnersTakeEvenLanesAcrossTheRoadInTheirOrder) {
  const float stays = NAN;
  struct Case {
    const char* name;
    bool road;
    std::vector<Runner> runners;
  } cases[] = {
      {"four on a road 8 wide, and one inactive that takes no lane",
       true,
       {{3, true, 3}, {1, true, -1}, {2, true, 1}, {0, true, -3}, {1, false, stays}}},
      {"a single runner stands at the rails", true, {{5, true, 0}}},
      {"no road", false, {{3, true, stays}, {1, true, stays}, {2, true, stays}, {0, true, stays}}},
  };
  // The rails stand turned a quarter about up: their right axis is the world's back (-z).
  const Vector3 origin = {5, 1, 2};
  const Vector3 right = {0, 0, -1};
  const Quaternion rotation = Quaternion::Euler(0, 90, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string runners;
    // The starting poses differ from the rails' pose and, by x, from each other, so an unmoved
    // runner can be told from a placed one.
    for (size_t i = 0; i < c.runners.size(); ++i)
      runners += R"(, { "id": "runner)" + std::to_string(i) + R"(", "active": )" +
                 (c.runners[i].active ? "true" : "false") + R"(, "transform": { "position": [)" + std::to_string(i) +
                 R"(, 0, -7], "rotation": [0, 30, 0] },
            "components": [ { "type": "RailElement", "fields": { "order": )" +
                 std::to_string(c.runners[i].order) + " } } ] }";
    WriteFile("scenes/start.scene.json", R"({ "scene": "start", "entities": [
        { "id": "road", "components": [ { "type": "FixedWidthRoad", "fields": { "width": 8 } } ] },
        { "id": "rails", "transform": { "position": [5, 1, 2], "rotation": [0, 90, 0] },
          "components": [ { "type": "Rails", "fields": { "road": )" +
                                             std::string(c.road ? R"("road#FixedWidthRoad")" : "null") + " } } ] }" +
                                             runners + "] }");
    Load("start");
    Step();
    ASSERT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
    for (size_t i = 0; i < c.runners.size(); ++i) {
      SCOPED_TRACE("runner " + std::to_string(i));
      // Passing true brings in the inactive runner as well, which the lookup by index below relies
      // on.
      const auto elements = world().FindObjectsOfType<RailElement>(true);
      const Engine::Transform& placed = elements.at(i)->GetTransform();
      ASSERT_EQ(elements.at(i)->Order(), c.runners[i].order);
      // NAN is unequal even to itself, so a plain comparison with stays would never match.
      if (std::isnan(c.runners[i].expectedAcross)) {
        EXPECT_TRUE(Vector3::ExactlyEqual(placed.GetPosition(), {static_cast<float>(i), 0, -7}));
        EXPECT_EQ(placed.GetRotation(), Quaternion::Euler(0, 30, 0));
      } else {
        // In the first case order 3 ends at (5, 1, 2) + (0, 0, -1) * 3 = (5, 1, -1).
        EXPECT_EQ(placed.GetPosition(), origin + right * c.runners[i].expectedAcross);
        EXPECT_EQ(placed.GetRotation(), rotation);
      }
    }
  }
}

}  // namespace
