// The frame: the stages run in the order of the Stage list, each with the world's own calls first
// and then its hooks; the fixed stages once per fixed step that is due; hooks added, removed or
// failing while their stage runs.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

using Calls = std::vector<std::string>;
Calls frameCalls;

void Note(std::string_view what) { frameCalls.emplace_back(what); }

/// Notes the world's per-frame calls to it. (A type with a Start gets none of them before its Start,
/// so Start has a type of its own.)
class FrProbe : public Component {
 public:
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
};

class FrStarter : public Component {
 public:
  void Start() override { Note("Start"); }
};

}  // namespace

ENGINE_REFLECT(Engine::Testing::FrProbe, Engine::Component) {}
ENGINE_REFLECT(Engine::Testing::FrStarter, Engine::Component) {}

namespace {

Routine Resumed(WaitForFixedUpdate) {
  co_await WaitForFixedUpdate{};
  Note("fixed routine");
}
Routine Resumed(WaitForNextFrame) {
  co_await WaitForNextFrame{};
  Note("frame routine");
}
Routine Resumed(WaitForEndOfFrame) {
  co_await WaitForEndOfFrame{};
  Note("end routine");
}

class FrameTest : public SceneTestContext {
 protected:
  FrameTest() {
    frameCalls.clear();
    WriteFile("scenes/fr_empty.scene.json", R"({ "scene": "fr_empty", "entities": [] })");
  }
  /// Adds a hook to every stage that notes "<name> hooks", the last stage's first, so that the order
  /// the frame calls them in cannot come from the order they were added in.
  void HookEveryStage() {
    for (int s = kStageCount - 1; s >= 0; --s)
      world().AddHook(static_cast<Stage>(s), [s] { Note(std::string(kStageNames[s]) + " hooks"); });
  }

  static constexpr const char* kStageNames[] = {
      "FixedUpdate", "Physics",  "FixedRoutines", "Input",          "StoreReview", "HostInput", "Start",
      "Update",      "Routines", "SceneLoads",    "Navigation",     "Animation",   "Tweens",    "LateUpdate",
      "CameraRig",   "UiLayout", "UiEvents",      "DebugRecording", "Audio",       "Render",    "EndOfFrame"};
  static_assert(std::size(kStageNames) == kStageCount);
};

TEST_F(FrameTest, AFrameRunsTheStagesInTheListsOrderTheWorldsOwnCallsBeforeTheHooks) {
  FrProbe& probe = world().CreateEntity("probe").AddComponent<FrProbe>();
  world().CreateEntity("starter").AddComponent<FrStarter>();
  probe.StartRoutine(Resumed(WaitForFixedUpdate{}));
  probe.StartRoutine(Resumed(WaitForNextFrame{}));
  probe.StartRoutine(Resumed(WaitForEndOfFrame{}));
  world().Scenes().LoadSceneAsync("fr_empty", LoadSceneMode::Additive)->OnCompleted([](AsyncOperation&) {
    Note("scene loaded");
  });
  HookEveryStage();

  Step(1, 0.02);  // exactly one fixed step
  EXPECT_EQ(
      frameCalls,
      (Calls{"FixedUpdate",      "FixedUpdate hooks", "Physics hooks",   "fixed routine",   "FixedRoutines hooks",
             "Input hooks",      "StoreReview hooks", "HostInput hooks", "Start",           "Start hooks",
             "Update",           "Update hooks",      "frame routine",   "Routines hooks",  "scene loaded",
             "SceneLoads hooks", "Navigation hooks",  "Animation hooks", "Tweens hooks",    "LateUpdate",
             "LateUpdate hooks", "CameraRig hooks",   "UiLayout hooks",  "UiEvents hooks",  "DebugRecording hooks",
             "Audio hooks",      "Render hooks",      "end routine",     "EndOfFrame hooks"}));
}

TEST_F(FrameTest, TheFixedStagesRunOncePerFixedStepDue) {
  world().CreateEntity("probe").AddComponent<FrProbe>();
  HookEveryStage();
  struct Case {
    const char* name;
    float timeScale;
    double seconds;
    long fixedSteps;
  };
  const Case cases[] = {
      {"a frame of two and a half steps", 1, 0.05, 2},
      {"a frame too short to bring a step due", 1, 0.005, 0},
      {"a paused clock", 0, 0.05, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().Time().timeScale = c.timeScale;
    frameCalls.clear();
    Step(1, c.seconds);
    for (const char* stage : {"FixedUpdate hooks", "Physics hooks", "FixedRoutines hooks"})
      EXPECT_EQ(std::count(frameCalls.begin(), frameCalls.end(), stage), c.fixedSteps) << stage;
    EXPECT_EQ(std::count(frameCalls.begin(), frameCalls.end(), "FixedUpdate"), c.fixedSteps);
    EXPECT_EQ(std::count(frameCalls.begin(), frameCalls.end(), "Input hooks"), 1);
  }
}

TEST_F(FrameTest, AHookAddedOrRemovedWhileItsStageRunsCountsFromTheNextTimeAndAFailingOneEndsOnlyItself) {
  uint64_t removed = 0;
  world().AddHook(Stage::Update, [&] {
    Note("first");
    if (frameCalls.size() == 1) {
      world().AddHook(Stage::Update, [] { Note("added"); });
      world().RemoveHook(removed);
    }
  });
  removed = world().AddHook(Stage::Update, [] { Note("removed"); });
  world().AddHook(Stage::Update, [] { throw AuthoringError("the hook's target is gone"); });
  world().AddHook(Stage::Update, [] { Note("after the failure"); });

  Step(2);
  EXPECT_EQ(frameCalls, (Calls{"first", "after the failure", "first", "after the failure", "added"}));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the hook's target is gone"));
}

}  // namespace
}  // namespace Engine::Testing
