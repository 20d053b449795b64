// Engine services live per world: made once on first use, gone after every entity of the world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Engine::Testing {
namespace {

// Pins down a service's lifetime by letting the service and its users append to one event list,
// compared as a whole once the world's scope has ended. The users reach the service through
// World::Current() when enabled and again when destroyed, so it has to outlast them.
std::vector<std::string> events;

class WsService : public WorldService {
 public:
  explicit WsService(World&) { events.push_back("service made"); }
  ~WsService() override { events.push_back("service gone"); }
  int users = 0;
};

class WsUser : public Component {
 public:
  void OnEnable() override { ++World::Current().GetService<WsService>().users; }
  void OnDestroy() override {
    // Runs during the world's teardown, where the service must still be there to be counted down.
    --World::Current().GetService<WsService>().users;
    events.push_back("user destroyed");
  }
};

}  // namespace

ENGINE_REFLECT(Engine::Testing::WsUser, Engine::Component) {}

namespace {

TEST(WorldServiceTest, OneInstancePerWorldThatOutlivesTheEntities) {
  events.clear();
  {
    World world;
    world.CreateEntity("a").AddComponent<WsUser>();
    world.CreateEntity("b").AddComponent<WsUser>();
    // Both users raised the same counter, so they share one instance.
    EXPECT_EQ(world.GetService<WsService>().users, 2);
    EXPECT_EQ(&world.GetService<WsService>(), &world.GetService<WsService>());
  }
  EXPECT_EQ(events, (std::vector<std::string>{"service made", "user destroyed", "user destroyed", "service gone"}));
}

}  // namespace
}  // namespace Engine::Testing
