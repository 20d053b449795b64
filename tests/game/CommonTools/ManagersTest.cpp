// The managers in charge of a world: the first of a type stays in charge and a second one leaves;
// a destroyed manager reads as missing however it went, and a world's managers end with it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/CommonTools/Managers.h"

namespace Tarnwick::CommonTools::Testing {

/// Two kinds of manager that claim charge on creation, as the game's managers do.
struct FirstKind : Engine::Component {
  bool inCharge = false;
  // Keeps the answer of the claim, so that a test can tell the manager in charge from one that was
  // turned away.
  void Awake() override { inCharge = Managers::Of(Engine::World::Current()).Claim(*this); }
};
struct SecondKind : Engine::Component {
  void Awake() override { Managers::Of(Engine::World::Current()).Claim(*this); }
};

}  // namespace Tarnwick::CommonTools::Testing

ENGINE_REFLECT(Tarnwick::CommonTools::Testing::FirstKind, Engine::Component) {}
ENGINE_REFLECT(Tarnwick::CommonTools::Testing::SecondKind, Engine::Component) {}

namespace Tarnwick::CommonTools::Testing {
namespace {

struct ManagersTest : ::testing::Test {
  // Optional, so that a test can end the world and build another within one fixture.
  std::optional<Engine::World> world{std::in_place};

  template <class T>
  T& Make(const char* name) {
    // Awake has already run when AddComponent returns, so the claim is settled before the caller
    // sees the component.
    return world->CreateEntity(name).AddComponent<T>();
  }
  template <class T>
  T* InCharge() {
    return Managers::Of(*world).Get<T>();
  }
};

TEST_F(ManagersTest, TheFirstOfATypeIsInChargeAndASecondOneLeavesAtTheEndOfTheFrame) {
  FirstKind& first = Make<FirstKind>("First");
  FirstKind& second = Make<FirstKind>("Second");
  SecondKind& other = Make<SecondKind>("Other kind");
  EXPECT_TRUE(first.inCharge);
  EXPECT_FALSE(second.inCharge);
  // Taken before the step, because the reference `second` must not be used once its entity is
  // destroyed, whereas a Ref can still be asked whether it is missing.
  const Engine::Ref<Engine::Entity> secondEntity = second.GetEntity();
  EXPECT_TRUE(secondEntity) << "it leaves at the end of the frame, as Destroy does";
  world->Step(1.0 / 60);
  EXPECT_TRUE(secondEntity.IsMissing());
  EXPECT_EQ(InCharge<FirstKind>(), &first);
  EXPECT_EQ(InCharge<SecondKind>(), &other) << "each type has its own";
}

TEST_F(ManagersTest, ADestroyedManagerReadsAsMissingAndTheNextOneTakesCharge) {
  struct Case {
    const char* how;
    std::function<void(Engine::World&, FirstKind&)> destroy;
  };
  // Three routes to the same end: a destruction put off to the end of the frame, a component
  // removed while its entity lives on, and a child that goes down with its parent.
  const Case cases[] = {
      {"its entity destroyed at the end of a frame",
       [](Engine::World& w, FirstKind& m) {
         w.Destroy(m.GetEntity());
         w.Step(1.0 / 60);
       }},
      {"the component destroyed at once", [](Engine::World& w, FirstKind& m) { w.DestroyImmediate(m); }},
      {"its parent destroyed at once",
       [](Engine::World& w, FirstKind& m) { w.DestroyImmediate(m.GetTransform().GetParent()->GetEntity()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Held as a Ref because the last case destroys the parent, which the cleanup below has to
    // notice.
    const Engine::Ref<Engine::Entity> parent = world->CreateEntity("Parent");
    Engine::Entity& entity = world->CreateEntity("Manager");
    entity.GetTransform().SetParent(&parent->GetTransform(), false);
    FirstKind& manager = entity.AddComponent<FirstKind>();
    ASSERT_EQ(InCharge<FirstKind>(), &manager);
    c.destroy(*world, manager);
    // The lookup must give null and not a pointer to the destroyed component, whichever route was
    // taken.
    EXPECT_EQ(InCharge<FirstKind>(), nullptr);
    FirstKind& next = Make<FirstKind>("Next");
    EXPECT_TRUE(next.inCharge);
    EXPECT_EQ(InCharge<FirstKind>(), &next);
    // The next case needs the charge to be free: with this manager still there, the new one would
    // be turned away and the assertion at the top of the loop would fail.
    world->DestroyImmediate(next.GetEntity());
    // In the first two cases the parent is still alive, and removing it also clears away what is
    // left beneath it.
    if (parent) world->DestroyImmediate(*parent);
  }
}

TEST_F(ManagersTest, AWorldsManagersEndWithIt) {
  Make<FirstKind>("First");
  world.reset();
  // The new world is built in the same storage and so has the address of the old one. Managers
  // remembered by the world's address alone would show up again here.
  world.emplace();
  EXPECT_EQ(InCharge<FirstKind>(), nullptr);
  EXPECT_TRUE(Make<FirstKind>("First of the next world").inCharge);
}

}  // namespace
}  // namespace Tarnwick::CommonTools::Testing
