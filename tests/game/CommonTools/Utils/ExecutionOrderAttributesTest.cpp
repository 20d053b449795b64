// The execution-order attributes place a marked type relative to its target, and the engine calls
// components in that order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "game/CommonTools/Utils/ExecuteAfterAttribute.h"
#include "game/CommonTools/Utils/ExecuteBeforeAttribute.h"
#include "game/CommonTools/Utils/ExecutionOrderAttribute.h"

namespace {

// Shared by the four components below: each adds its name when updated, so the list is the order
// of the calls.
std::vector<std::string> updates;

class OrderTarget : public Engine::Component {
 public:
  void Update() override { updates.push_back("target"); }
};
class RunsAfterTarget : public Engine::Component {
 public:
  void Update() override { updates.push_back("after"); }
};
class RunsBeforeTarget : public Engine::Component {
 public:
  void Update() override { updates.push_back("before"); }
};
class RunsFirst : public Engine::Component {
 public:
  void Update() override { updates.push_back("first"); }
};

}  // namespace

// An order other than the default 0 shows that the two relative types start from the target's own
// order: from 0 they would get 10 and -10 instead of 15 and -5.
ENGINE_REFLECT(OrderTarget, Engine::Component) {
  Tarnwick::CommonTools::Utils::ExecutionOrderAttribute(5).ApplyTo(type);
}
// Takes its order from another type: the target's 5 plus the step of 10 gives 15.
ENGINE_REFLECT(RunsAfterTarget, Engine::Component) {
  Tarnwick::Utils::ExecuteAfterAttribute::Of<OrderTarget>().ApplyTo(type);
}
// The same step the other way: 5 - 10 = -5, a negative order being as good as a positive one.
ENGINE_REFLECT(RunsBeforeTarget, Engine::Component) {
  Tarnwick::Utils::ExecuteBeforeAttribute::Of<OrderTarget>().ApplyTo(type);
}
// A fixed order far below the others, tied to no target.
ENGINE_REFLECT(RunsFirst, Engine::Component) {
  Tarnwick::CommonTools::Utils::ExecutionOrderAttribute(-100).ApplyTo(type);
}

TEST(ExecutionOrderAttributes, StepsAreTenAndOrderTheCalls) {
  EXPECT_EQ(Tarnwick::Utils::ExecuteAfterAttribute::Of<OrderTarget>().OrderIncrease(), 10);
  EXPECT_EQ(Tarnwick::Utils::ExecuteBeforeAttribute::Of<OrderTarget>().OrderDecrease(), 10);
  EXPECT_EQ(Tarnwick::Utils::ExecuteAfterAttribute::Of<OrderTarget>().TargetType(), Engine::TypeKey<OrderTarget>());
  // Read from the types before any world exists: the order belongs to the type and not to a
  // component.
  EXPECT_EQ(Engine::TypeOf<RunsAfterTarget>().ExecutionOrder(), 15);
  EXPECT_EQ(Engine::TypeOf<RunsBeforeTarget>().ExecutionOrder(), -5);
  EXPECT_EQ(Engine::TypeOf<RunsFirst>().ExecutionOrder(), -100);

  Engine::World world;
  // Created in the opposite order: creation order must not win over the attributes.
  Engine::Entity& entity = world.CreateEntity("e");
  entity.AddComponent<RunsAfterTarget>();
  entity.AddComponent<OrderTarget>();
  entity.AddComponent<RunsBeforeTarget>();
  entity.AddComponent<RunsFirst>();
  // The list outlives the test's world, so it is emptied to hold this step's calls alone.
  updates.clear();
  world.Step(1.0 / 60);
  // Lowest order first: -100, -5, 5, 15.
  EXPECT_EQ(updates, (std::vector<std::string>{"first", "before", "target", "after"}));
}
