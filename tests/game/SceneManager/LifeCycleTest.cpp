/*
 * Runs the start of the game frame by frame, from the managers through a logo to the first scene,
 * and judges it by the log, the loaded scenes and the transition's state. A logo that has ended
 * asks the LifeCycleManager for the first scene, which is then opened through the
 * SceneTransitionManager. Both managers outlive scene loads, so the tests load or build them
 * first, set their fields, and only then step frames or bring in a logo. Requests made twice would
 * show up as waiting transitions, which is why the waiting count is checked after the logo has
 * asked.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "game/CommonTools/Managers.h"
#include "game/SceneManager/LifeCycleManager.h"
#include "game/SceneManager/LogoVideo.h"
#include "game/SceneManager/Transitions/SceneTransitionManager.h"
#include "game/SceneManager/Transitions/Transition.h"
#include "tests/game/SceneManager/scene_manager_test_context.h"

namespace Tarnwick::SceneManager::Testing {
namespace {

using ::testing::ElementsAre;
using Transitions::SceneTransitionManager;
using Transitions::Transition;

// Both managers are looked up anew on each call and not cached, because some tests destroy them;
// the result is null once the manager is gone.
struct LifeCycleTest : SceneManagerTestContext {
  LifeCycleManager* LifeCycle() const { return CommonTools::Managers::Of(world()).Get<LifeCycleManager>(); }
  SceneTransitionManager* Transitions() const {
    return CommonTools::Managers::Of(world()).Get<SceneTransitionManager>();
  }
};

TEST_F(LifeCycleTest, BootShowsTheStudioLogoAndOpensGameBehindATransition) {
  ASSERT_TRUE(world().Scenes().LoadScene("boot").has_value());
  // level_01 appears while the overlay still covers the screen, so the end of the transition is
  // awaited as well. The order of the two conditions also keeps Transitions() from being used
  // before level_01 is there.
  const int frames =
      StepUntil([&] { return world().Scenes().GetSceneByName("level_01") && !Transitions()->isInTransition; });
  ASSERT_GE(frames, 0);
  EXPECT_THAT(LoadedLines(), ElementsAre("Scene loaded: boot (single)", "Scene loaded: Logo Tarnwick (single)",
                                         "Scene loaded: game (single)", "Scene loaded: level_01 (additive)",
                                         "Scene loaded: ui_level_start (additive)"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "Scene unloaded: Logo Tarnwick"));
  // Two seconds of logo, then half a second of covering and half of uncovering.
  EXPECT_GT(frames, 180);
  // At 60 frames per second those three seconds are 180 frames; the other 20 are room for the
  // loads and the scene's initialization.
  EXPECT_LT(frames, 200);
  EXPECT_TRUE(Engine::SecurePreferences().IsInitialized());
  // The managers of the boot scene (life cycle, transitions, analytics, game, settings, pause) were kept
  // through the loads; the overlay is gone.
  EXPECT_NE(LifeCycle(), nullptr);
  EXPECT_TRUE(world().FindObjectsOfType<Transition>(true).empty());
  EXPECT_EQ(world().Scenes().KeptAliveScene().GetRootEntities().size(), 6u);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(LifeCycleTest, WithoutALogoInitializedIsRaisedBeforeTheFirstFrameAndNothingLoads) {
  Engine::Entity& entity = world().CreateEntity("Life Cycle");
  // While the entity is inactive the component does not wake, so its fields and listeners can be
  // set before it acts on them.
  entity.SetActive(false);
  auto& manager = entity.AddComponent<LifeCycleManager>();
  manager.launchLogo = false;
  int raised = 0;
  manager.Initialized.AddListener([&] { ++raised; });
  entity.SetActive(true);
  Step(3);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(LoadedLines().empty());
  EXPECT_EQ(LifeCycle(), &manager);
}

// Ownership stays with the manager that registered first; a later one removes itself, entity
// included, and must leave that registration untouched.
TEST_F(LifeCycleTest, ASecondManagerDestroysItsOwnEntityAndTheFirstStaysInCharge) {
  auto make = [&](const char* name) -> LifeCycleManager& {
    Engine::Entity& entity = world().CreateEntity(name);
    entity.SetActive(false);
    auto& manager = entity.AddComponent<LifeCycleManager>();
    manager.launchLogo = false;
    entity.SetActive(true);
    return manager;
  };
  LifeCycleManager& first = make("First");
  // A Ref can still be asked whether its entity is missing after the destruction, which a plain
  // reference could not survive.
  Engine::Ref<Engine::Entity> second = make("Second").GetEntity();
  int initialized = 0;
  // The listener is added after activation and still hears the event, so Initialized is raised in
  // the first frame and not while the entity is being activated.
  first.Initialized.AddListener([&] { ++initialized; });
  Step(1);
  EXPECT_TRUE(second.IsMissing());
  EXPECT_EQ(LifeCycle(), &first);
  EXPECT_EQ(initialized, 1);

  world().Destroy(first.GetEntity());
  Step(1);
  // Nobody takes over from the destroyed first manager, and its registration does not linger.
  EXPECT_EQ(LifeCycle(), nullptr);
}

TEST_F(LifeCycleTest, ALogoOfNoDurationAsksForTheFirstSceneInItsFirstFrame) {
  ASSERT_TRUE(world().Scenes().LoadScene("managers").has_value());
  // Has to be set before the logo scene runs, as the logo asks for whatever name stands here when
  // it ends.
  LifeCycle()->firstSceneName = "plain_a";
  ASSERT_TRUE(world().Scenes().LoadScene("logo_now").has_value());
  SceneTransitionManager& transitions = *Transitions();
  EXPECT_FALSE(transitions.isInTransition);
  Step(1);
  EXPECT_TRUE(transitions.isInTransition);
  EXPECT_EQ(transitions.loadingSceneName, "plain_a");
  // A logo that asked again in its second frame would leave a request waiting behind the running
  // transition.
  Step(1);
  EXPECT_EQ(transitions.WaitingCount(), 0u) << "the logo asks once";
}

TEST_F(LifeCycleTest, TheVideoLogoAsksForTheFirstSceneOnceItsClipHasPlayed) {
  ASSERT_TRUE(world().Scenes().LoadScene("managers").has_value());
  LifeCycle()->firstSceneName = "plain_a";
  ASSERT_TRUE(world().Scenes().LoadScene("Logo Tarnwick").has_value());
  SceneTransitionManager& transitions = *Transitions();
  Step(110);  // 1.83 s of the 2 s clip
  EXPECT_FALSE(transitions.isInTransition);
  const int more = StepUntil([&] { return transitions.isInTransition; }, 30);
  ASSERT_GE(more, 0) << "the end of the clip opens the first scene";
  // The clip ends at frame 120 (2 s at 60 frames per second), so the request may come at most two
  // frames late.
  EXPECT_LE(110 + more, 122);
  EXPECT_EQ(transitions.loadingSceneName, "plain_a");
  ASSERT_GE(StepUntil([&] { return world().Scenes().GetSceneByName("plain_a") && !transitions.isInTransition; }), 0);
  EXPECT_EQ(transitions.WaitingCount(), 0u) << "the clip ended once";
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

// The logo does not rely on the clip's end alone: after about ten seconds it asks anyway, so
// start-up cannot hang on a video that never plays. Both cases have to reach that same bound.
TEST_F(LifeCycleTest, AVideoLogoWhoseClipNeverEndsAsksForTheFirstSceneOnceAtTheBound) {
  struct Case {
    const char* what;
    bool clip;  // the shipped clip, never played; else none at all
  };
  for (const Case c : {Case{"a clip that never plays", true}, Case{"no clip", false}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(world().Scenes().LoadScene("managers").has_value());
    LifeCycle()->firstSceneName = "plain_a";
    Engine::Entity& logo = world().CreateEntity("Logo");
    // Player and logo are set up while inactive and wake together, so `playOnAwake` is already off
    // when the player wakes.
    logo.SetActive(false);
    auto& player = logo.AddComponent<Engine::VideoPlayer>();
    player.playOnAwake = false;
    if (c.clip) player.clip = world().Assets().Load<Engine::VideoClip>("video/logo_tarnwick.asset.json");
    logo.AddComponent<LogoVideo>();
    logo.SetActive(true);
    SceneTransitionManager& transitions = *Transitions();
    Step(594);  // 9.9 s
    EXPECT_FALSE(transitions.isInTransition);
    // 594 and 9 make 603 frames, or 10.05 s, which puts the request between 9.9 s and that moment.
    Step(9);
    EXPECT_TRUE(transitions.isInTransition) << "asked by 10.05 s";
    EXPECT_EQ(transitions.loadingSceneName, "plain_a");
    ASSERT_GE(StepUntil([&] { return world().Scenes().GetSceneByName("plain_a") && !transitions.isInTransition; }), 0);
    EXPECT_EQ(transitions.WaitingCount(), 0u) << "asked once";
    // Each pass loads "managers" again. Managers left over from the first pass would still be
    // registered in the second, so they are destroyed and a frame is stepped to let that take
    // effect.
    world().Destroy(LifeCycle()->GetEntity());
    world().Destroy(transitions.GetEntity());
    Step(1);
  }
}

TEST_F(LifeCycleTest, ALogoSceneThatCannotBeLoadedIsPassedOverForTheFirstScene) {
  // The publisher's logo scene, its clip refused (here: missing).
  const std::filesystem::path logo = Folder() / "assets/scenes/Logo.scene.json";
  std::filesystem::remove(logo);
  // The stream is a temporary that closes at the end of this statement, so the file is completely
  // written before a scene is loaded.
  std::ofstream(logo) << R"({"scene": "Logo", "entities": [{"id": "logo", "components": [
    {"type": "VideoPlayer", "fields": {"clip": "video/missing.asset.json"}}, {"type": "LogoVideo"}]}]})";
  ASSERT_TRUE(world().Scenes().LoadScene("managers").has_value());
  LifeCycleManager& manager = *LifeCycle();
  // These fields are set after the load but before the first frame, in which the manager starts
  // its logo. This choice of `company` leads to the scene named "Logo".
  manager.launchLogo = true;
  manager.company = LifeCycleManager::Logos::Dovecrest;
  manager.firstSceneName = "plain_a";
  const int frames = StepUntil([&] { return world().Scenes().GetSceneByName("plain_a") != nullptr; });
  ASSERT_GE(frames, 0);
  // 90 frames are 1.5 s, shorter than the two-second clip and far below the ten-second bound, so
  // no logo was waited for.
  EXPECT_LT(frames, 90) << "at once: the transition's cover and the load";
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "The scene 'Logo' could not be loaded"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "No logo can be shown; the first scene opens without it"));
}

TEST_F(LifeCycleTest, AVideoLogoWithoutALifeCycleManagerReportsItsEndOnce) {
  ASSERT_TRUE(world().Scenes().LoadScene("Logo Tarnwick").has_value());
  // 150 frames are 2.5 s, about 30 beyond the end of the clip. A logo that tried again every frame
  // would log many errors, not one.
  Step(150);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "no LifeCycleManager is loaded"));
  EXPECT_NE(world().Scenes().GetSceneByName("Logo Tarnwick"), nullptr) << "the logo stays on screen";
}

}  // namespace
}  // namespace Tarnwick::SceneManager::Testing
