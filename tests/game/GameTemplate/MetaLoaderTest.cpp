// The meta loader's countdown: reports counted on the loader in charge, the event at the last one
// and at every one after.

#include <gtest/gtest.h>

#include "engine/core/entity.h"
#include "engine/core/world.h"
#include "game/CommonTools/Managers.h"
#include "game/GameTemplate/MetaLoader.h"

namespace Tarnwick::GameTemplate {
namespace {

// Counts reports on a MetaLoader in a bare world, without a scene, and checks when AllMetaLoaded
// is raised. The loader in charge is looked up through Managers, and a second loader in the same
// world passes its reports on to it.
struct MetaLoaderTest : ::testing::Test {
  /// A loader waiting for `awaited` entities, listened to; its Start comes with the next frame.
  MetaLoader& AddLoader(int awaited, int& raised) {
    Engine::Entity& entity = world.CreateEntity("Meta Loader");
    auto& loader = entity.AddComponent<MetaLoader>();
    // Filled before the first frame, so the list is complete when Start runs.
    for (int i = 0; i < awaited; ++i) loader.metaToWait.emplace_back(world.CreateEntity("Awaited"));
    loader.AllMetaLoaded.AddListener([&raised] { ++raised; });
    return loader;
  }
  MetaLoader* InCharge() { return CommonTools::Managers::Of(world).Get<MetaLoader>(); }
  Engine::World world;
};

TEST_F(MetaLoaderTest, NothingToWaitForCompletesBeforeTheFirstFrame) {
  int raised = 0;
  AddLoader(0, raised);
  EXPECT_EQ(raised, 0);
  world.Step(1.0 / 60);
  EXPECT_EQ(raised, 1);
  world.Step(1.0 / 60);
  EXPECT_EQ(raised, 1);
}

// With two awaited, the first report leaves the loader waiting, the second raises the event and
// the third raises it again, as the count goes on to 3.
TEST_F(MetaLoaderTest, TheLastReportCompletesAndEveryLaterOneRaisesAgain) {
  int raised = 0;
  MetaLoader& loader = AddLoader(2, raised);
  world.Step(1.0 / 60);
  EXPECT_EQ(raised, 0);
  loader.MetaLoaded();
  EXPECT_FALSE(loader.AreAllMetaLoaded());
  EXPECT_EQ(raised, 0);
  loader.MetaLoaded();
  EXPECT_TRUE(loader.AreAllMetaLoaded());
  EXPECT_EQ(raised, 1);
  loader.MetaLoaded();
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(loader.metaLoadedCount, 3);
}

// The second loader waits for nothing, so it would raise its event in its first frame if it lived
// that long. Until that frame it can still be called, and its report completes the first loader,
// which awaits one.
TEST_F(MetaLoaderTest, ASecondLoaderDestroysItselfAndReportsToItCountOnTheFirst) {
  int firstRaised = 0, secondRaised = 0;
  MetaLoader& first = AddLoader(1, firstRaised);
  MetaLoader& second = AddLoader(0, secondRaised);
  EXPECT_EQ(InCharge(), &first);
  second.MetaLoaded();
  EXPECT_EQ(first.metaLoadedCount, 1);
  EXPECT_EQ(second.metaLoadedCount, 0);
  EXPECT_EQ(firstRaised, 1);
  world.Step(1.0 / 60);
  EXPECT_EQ(secondRaised, 0) << "the second loader's entity is gone before its first frame";
  EXPECT_EQ(world.FindObjectsOfType<MetaLoader>().size(), 1u);
  EXPECT_EQ(InCharge(), &first);
  world.Destroy(first.GetEntity());
  world.Step(1.0 / 60);
  EXPECT_EQ(InCharge(), nullptr) << "missing once the loader in charge is destroyed";
}

}  // namespace
}  // namespace Tarnwick::GameTemplate
