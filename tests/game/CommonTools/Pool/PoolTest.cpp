// Object pools and their factories: members handed out in the order they were made, a free one
// reused before a new one is made, reset on release, and factories that name what they make.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/CommonTools/Pool/ComponentFactory.h"
#include "game/CommonTools/Pool/Factory.h"
#include "game/CommonTools/Pool/Pool.h"
#include "game/CommonTools/Pool/PrefabFactory.h"

namespace Tarnwick::CommonTools::Testing {

/// A pool member that counts what the pool did to it.
class PooledProbe : public Engine::Component, public Pool::IInitializable, public Pool::IResettable {
 public:
  int initialized = 0, resets = 0;
  void Initialize() override { ++initialized; }
  void Reset() override { ++resets; }
};

namespace {

using Pool::ComponentFactory;
using Pool::PrefabFactory;

// Keeps the order of the members, so that comparing the names checks the order of creation too.
std::vector<std::string> Names(const std::vector<PooledProbe*>& members) {
  std::vector<std::string> names;
  for (const PooledProbe* m : members) names.push_back(m->GetEntity().GetName());
  return names;
}

struct PoolTest : ::testing::Test {
  Engine::World world;
  Engine::Transform& container = world.CreateEntity("Container").GetTransform();
};

TEST_F(PoolTest, MembersComeInTheOrderMadeAndTheFirstFreeOneIsReused) {
  // The factory numbers what it makes from 0, and the count runs on when the pool grows: after the
  // three made up front, the next is Bullet3.
  ComponentFactory<PooledProbe> factory("Bullet");
  Pool::Pool<PooledProbe> pool(factory, 3, container);
  ASSERT_EQ(Names(pool.Members), (std::vector<std::string>{"Bullet0", "Bullet1", "Bullet2"}));
  for (PooledProbe* m : pool.Members) {
    // Members are initialised once, while the pool is being built, and not again for each
    // allocation.
    EXPECT_EQ(m->initialized, 1);
    EXPECT_EQ(m->GetTransform().GetParent(), &container);
  }
  PooledProbe& a = pool.Allocate();
  PooledProbe& b = pool.Allocate();
  PooledProbe& c = pool.Allocate();
  EXPECT_EQ((std::vector<PooledProbe*>{&a, &b, &c}), pool.Members) << "no new member for the first three";
  // With all three members in use the pool makes one more; it neither fails nor takes back a
  // member in use.
  PooledProbe& d = pool.Allocate();
  EXPECT_EQ(pool.Members.size(), 4u);
  EXPECT_EQ(d.GetEntity().GetName(), "Bullet3");

  pool.Release(a);
  // The reset happens on release, before anybody asks for the member again.
  EXPECT_EQ(a.resets, 1);
  EXPECT_EQ(&pool.Allocate(), &a) << "the first free member in creation order";
  // The second release finds b already free. It resets b once more, but must neither mark it as in
  // use nor add it to the members a second time.
  pool.Release(b);
  pool.Release(b);
  EXPECT_EQ(b.resets, 2) << "a member given back twice is reset twice";
  EXPECT_FALSE(pool.Unavailable.contains(&b));
  EXPECT_EQ(pool.Members.size(), 4u) << "the pool never drops a member";
}

TEST_F(PoolTest, FactoriesNameWhatTheyMake) {
  // Without a name the factory falls back to "Component" and still adds the number.
  ComponentFactory<PooledProbe> unnamed;
  EXPECT_EQ(unnamed.Create()->GetEntity().GetName(), "Component0");

  Engine::Entity& coin = world.CreateEntity("Coin");
  coin.AddComponent<PooledProbe>();
  // With no name given, the copies take the name of the template entity plus a number.
  PrefabFactory<PooledProbe> coins(coin);
  Pool::Pool<PooledProbe> pool(coins, 3, container);
  EXPECT_EQ(Names(pool.Members), (std::vector<std::string>{"Coin0", "Coin1", "Coin2"}));
  // A given name replaces the template's, and each factory has its own count: this one starts at 0
  // although `coins` has already made three from the same template.
  PrefabFactory<PooledProbe> gems(coin, "Gem");
  EXPECT_EQ(gems.Create()->GetEntity().GetName(), "Gem0");

  Engine::Entity& empty = world.CreateEntity("Empty");
  PrefabFactory<PooledProbe> nothing(empty);
  // The pool fills itself in its constructor, so an unsuitable template is reported there and not
  // at the first Allocate.
  EXPECT_THROW(Pool::Pool<PooledProbe>(nothing, 1, container), Engine::NullReferenceError)
      << "a template without the component makes no member";

  // The plain factory involves no entity and no name: each Create gives a separate,
  // default-constructed object.
  Pool::Factory<std::string> strings;
  std::string* made = strings.Create();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->empty());
  EXPECT_NE(strings.Create(), made);
}

}  // namespace
}  // namespace Tarnwick::CommonTools::Testing

ENGINE_REFLECT(Tarnwick::CommonTools::Testing::PooledProbe, Engine::Component) {}
