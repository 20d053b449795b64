/*
 * Sends the SceneTransitionManager from scene to scene and watches its overlay, its queue and the
 * log. A request creates an overlay that covers the screen, the scene is loaded once the overlay
 * reaches "Loop", and the overlay uncovers when the scene reports itself initialized, after which
 * it is destroyed and the next waiting request begins. Each test starts from the "managers" scene
 * with an emptied log, so the loaded lines it compares are those of its own requests. StepUntil
 * drives the frames, mostly until the manager is idle or a scene has appeared.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/scene_manager.h"
#include "game/CommonTools/Managers.h"
#include "game/SceneManager/SceneInitializer.h"
#include "game/SceneManager/Transitions/SceneTransitionManager.h"
#include "game/SceneManager/Transitions/Transition.h"
#include "tests/game/SceneManager/scene_manager_test_context.h"

namespace Tarnwick::SceneManager::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Transitions::SceneTransitionManager;
using Transitions::Transition;

struct SceneTransitionTest : SceneManagerTestContext {
  // The setup is in SetUp and not in a constructor because the fatal ASSERT macros return from the
  // function, which a constructor does not allow. `manager` stays valid through the tests' loads,
  // since the managers are kept alive across them.
  void SetUp() override {
    ASSERT_TRUE(world().Scenes().LoadScene("managers").has_value());
    manager = CommonTools::Managers::Of(world()).Get<SceneTransitionManager>();
    ASSERT_NE(manager, nullptr);
    log_.Clear();
  }
  size_t Overlays() const { return world().FindObjectsOfType<Transition>(true).size(); }
  // The empty string stands for no running overlay, so it never equals a state's name.
  std::string OverlayState() const {
    Transition* current = manager->currentTransition.Get();
    return current ? current->GetAnimator()->GetCurrentStateInfo(0).name : "";
  }
  // Both halves are needed: the flag tells that the transition is over, the count that its overlay
  // has really been destroyed.
  bool Idle() const { return !manager->isInTransition && Overlays() == 0; }

  SceneTransitionManager* manager = nullptr;
};

TEST_F(SceneTransitionTest, ASceneOfThreeStepsIsUncoveredOnceAtTheThirdReport) {
  manager->LaunchTransitionTo("three_steps");
  ASSERT_GE(StepUntil([&] { return world().Scenes().GetSceneByName("three_steps") != nullptr; }), 0);
  auto* initializer = world().FindObjectOfType<SceneInitializer>();
  auto* steps = world().FindObjectOfType<InitStep>();
  ASSERT_TRUE(initializer && steps);
  // Two steps have begun but only one has reported, so two reports are missing from the three the
  // scene needs. The test delivers them by hand below.
  EXPECT_EQ(steps->begun, 2);
  EXPECT_EQ(initializer->initializersDoneCount, 1) << "the step that reports at once counts";

  // Before each report the overlay must still be looping after 20 frames: at a count of 1 and
  // again at 2. The call that makes it 3 raises the event at once, without another frame.
  for (int report = 2; report <= 3; ++report) {
    Step(20);
    EXPECT_EQ(OverlayState(), "Loop") << "before report " << report;
    EXPECT_EQ(steps->initialized, 0);
    initializer->InitializationDone();
  }
  EXPECT_EQ(steps->initialized, 1);
  ASSERT_GE(StepUntil([&] { return Idle(); }), 0);
  EXPECT_EQ(steps->initialized, 1);
  EXPECT_EQ(initializer->OnSceneInitialized.RuntimeListenerCount(), 0u) << "the manager stopped listening";
}

TEST_F(SceneTransitionTest, ARequestDuringATransitionWaitsForItsEndAndBothScenesAreShownInOrder) {
  manager->LaunchTransitionTo("plain_a");
  // Two frames are enough for the first transition to be running, so the next request has to
  // queue.
  Step(2);
  manager->LaunchTransitionTo("plain_b");
  EXPECT_EQ(manager->WaitingCount(), 1u);
  bool aUncovered = false;
  const int frames = StepUntil([&] {
    EXPECT_LE(Overlays(), 1u) << "one overlay at a time";
    if (world().Scenes().GetSceneByName("plain_a") && OverlayState() == "Uncover") aUncovered = true;
    // Idle alone might already hold between the two transitions, so the empty queue and the second
    // scene are asked for too.
    return Idle() && manager->WaitingCount() == 0 && world().Scenes().GetSceneByName("plain_b");
  });
  ASSERT_GE(frames, 0);
  EXPECT_THAT(LoadedLines(), ElementsAre("Scene loaded: plain_a (single)", "Scene loaded: plain_b (single)"));
  EXPECT_TRUE(aUncovered) << "plain_a was uncovered before the second overlay came";
  EXPECT_EQ(world().Scenes().GetActiveScene().GetName(), "plain_b");
}

// The requests alternate between additive and single, so a mode stored once for the whole queue,
// and not with each request, would load the wrong way.
TEST_F(SceneTransitionTest, EachWaitingRequestKeepsItsOwnMode) {
  ASSERT_TRUE(world().Scenes().LoadScene("plain_a").has_value());
  log_.Clear();
  manager->LaunchTransitionAdditiveTo("plain_b");
  manager->LaunchTransitionTo("three_steps");
  manager->LaunchTransitionAdditiveTo("plain_a");
  // The first request starts at once and does not count as waiting; only the other two do.
  EXPECT_EQ(manager->WaitingCount(), 2u);
  ASSERT_GE(StepUntil([&] { return world().Scenes().GetSceneByName("three_steps") != nullptr; }), 0);
  EXPECT_THAT(LoadedLines(), ElementsAre("Scene loaded: plain_b (additive)", "Scene loaded: three_steps (single)"));
  // plain_a survives the additive load of plain_b and goes only when three_steps replaces
  // everything.
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "Scene unloaded: plain_a"));
  // The third request is still waiting because the transition to three_steps has not finished when
  // its scene first appears.
  EXPECT_EQ(manager->WaitingCount(), 1u);
}

// A failed load must not leave the player behind a covered screen: the overlay is taken away
// again, the old scene stays, and the name being loaded is cleared.
TEST_F(SceneTransitionTest, ADestinationThatDoesNotExistIsLoggedAndTheCurrentSceneUncovered) {
  ASSERT_TRUE(world().Scenes().LoadScene("plain_a").has_value());
  log_.Clear();
  manager->LaunchTransitionTo("no_such_scene");
  ASSERT_GE(StepUntil([&] { return Idle(); }), 0);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "no_such_scene"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "uncovers the current scenes"));
  EXPECT_NE(world().Scenes().GetSceneByName("plain_a"), nullptr);
  EXPECT_TRUE(manager->loadingSceneName.empty());
}

TEST_F(SceneTransitionTest, WithoutAnOverlayOrADefaultNothingStarts) {
  manager->defaultTransition = nullptr;
  // The error is caught by hand and not with EXPECT_THROW so that its exact text can be compared.
  try {
    manager->LaunchTransitionTo("plain_a");
    ADD_FAILURE() << "no error";
  } catch (const Engine::AuthoringError& error) {
    EXPECT_STREQ(error.what(), "No transition object");
  }
  // The failure comes before the manager changes its state, so a later request is not held up by a
  // transition that never began.
  EXPECT_FALSE(manager->isInTransition);
  EXPECT_EQ(Overlays(), 0u);
}

TEST_F(SceneTransitionTest, AnOverlayWithoutItsTriggerIsReportedOnCreation) {
  // Overlays are copied from this default, so the name has to be changed before the launch for the
  // copy to carry it. The error is expected without a frame being stepped, as the check runs on
  // creation.
  manager->defaultTransition->sceneLoadedTriggerName = "Covered";
  manager->LaunchTransitionTo("plain_a");
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "Trigger 'Covered' doesn't exist."));
}

TEST_F(SceneTransitionTest, OnlyTheRunningOverlayDrivesTheTransition) {
  // A stray copy of the overlay, ten frames ahead of the one the manager runs: its "Loop" comes
  // while the manager's overlay is still covering the screen.
  Transition& stray = world().Instantiate(*manager->defaultTransition);
  // Without this the stray would be unloaded along with the old scene, and the check at the end
  // would prove nothing.
  world().DontDestroyOnLoad(stray.GetEntity());
  const Engine::Ref<Transition> strayRef = stray;
  Step(10);
  manager->LaunchTransitionTo("plain_a");
  std::string stateAtLoad;
  // Records what the manager's own overlay shows at the moment of the load. Had the stray's
  // earlier "Loop" been taken for the manager's, the state here would still be the covering one.
  world().Scenes().AddSceneLoaded([&](Engine::Scene&, Engine::LoadSceneMode) { stateAtLoad = OverlayState(); });
  // Idle cannot be used here, because it wants no overlay at all and the stray one remains.
  ASSERT_GE(StepUntil([&] { return !manager->isInTransition && Overlays() == 1; }), 0);
  EXPECT_EQ(stateAtLoad, "Loop") << "the scene loads behind the manager's covered screen";
  EXPECT_THAT(LoadedLines(), ElementsAre("Scene loaded: plain_a (single)"));
  EXPECT_FALSE(strayRef.IsMissing()) << "the stray overlay is not the manager's to destroy";
}

TEST_F(SceneTransitionTest, DurationIsTheLengthOfTheOverlaysCurrentState) {
  manager->LaunchTransitionTo("plain_a");
  // One frame in, the overlay is still covering, so the half second expected below is the length
  // of that state and not of the whole transition.
  Step(1);
  EXPECT_FLOAT_EQ(manager->currentTransition->Duration(), 0.5f);
}

}  // namespace
}  // namespace Tarnwick::SceneManager::Testing
