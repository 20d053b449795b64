// Components that prepare on a worker while their scene is read piece by piece, before it wakes,
// and a scene that wakes after the same frames whether the workers are free or not.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/job_pool.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

/// What one probe saw when it prepared, and whether it had woken by then.
struct Prepared {
  std::atomic<int> count = 0;
  std::atomic<bool> beforeAwake = true;
  std::atomic<int> value = -1;
};

std::shared_ptr<Prepared> seen;

class PreparingProbe : public Component {
 public:
  int value = 0;
  bool awoken = false;

  void PrepareBeforeWake() override {
    ++seen->count;
    seen->beforeAwake = !awoken;
    seen->value = value;
  }
  void Awake() override { awoken = true; }
};

class PrepareBeforeWakeTest : public SceneTestContext {
 protected:
  PrepareBeforeWakeTest() {
    seen = std::make_shared<Prepared>();
    WriteFile("prefabs/probe.prefab.json",
              R"({ "root": { "id": "p", "components": [ { "type": "PreparingProbe", "fields": { "value": 1 } } ] } })");
    // The instance overrides the prefab's field: the worker must see the override.
    WriteFile("scenes/probed.scene.json", R"({ "scene": "probed", "entities": [
      { "id": "probe", "prefab": "prefabs/probe.prefab.json",
        "overrides": { "p": { "components": [ { "type": "PreparingProbe", "fields": { "value": 7 } } ] } } } ] })");
  }
  ~PrepareBeforeWakeTest() override { seen.reset(); }

  /// Steps until the load is done: a small scene wakes within a few frames whatever the
  /// machine's speed, since the frame that wakes it finishes what the workers have not.
  void StepUntilDone(const AsyncOperation& operation) {
    StepUntil([&] { return operation.IsDone(); }, 10);
  }
};

TEST_F(PrepareBeforeWakeTest, AnAsynchronousLoadPreparesOnAWorkerWithItsFieldsReadBeforeTheWake) {
  auto operation = world().Scenes().LoadSceneAsync("probed");
  StepUntilDone(*operation);
  ASSERT_TRUE(operation->IsDone());
  EXPECT_EQ(operation->GetError(), "");
  EXPECT_EQ(seen->count, 1);
  EXPECT_TRUE(seen->beforeAwake);
  EXPECT_EQ(seen->value, 7) << "prepared after the instance's override was read";
  ASSERT_EQ(world().FindObjectsOfType<PreparingProbe>().size(), 1u);
  EXPECT_TRUE(world().FindObjectOfType<PreparingProbe>()->awoken);
}

// A headless run takes the same frames on any machine: with every worker busy elsewhere, the
// scene is read and prepared on the main thread and wakes after as many frames as with the
// workers free.
TEST_F(PrepareBeforeWakeTest, TheSceneWakesAfterTheSameFramesWhetherTheWorkersAreFreeOrNot) {
  const auto framesToWake = [&] {
    auto operation = world().Scenes().LoadSceneAsync("probed");
    int frames = 0;
    for (; frames < 10 && !operation->IsDone(); ++frames) Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetError(), "");
    return frames;
  };
  const int free = framesToWake();
  Reopen({});

  std::atomic<bool> release = false;
  std::vector<Job> busy;
  for (int i = 0; i < JobPool::Shared().WorkerCount(); ++i)
    busy.push_back(JobPool::Shared().Run([&release] {
      while (!release) std::this_thread::yield();
    }));
  const int held = framesToWake();
  release = true;
  for (Job& job : busy) job.Wait();
  EXPECT_EQ(held, free);
  EXPECT_EQ(seen->count, 2) << "prepared once in each load";
}

TEST_F(PrepareBeforeWakeTest, ASynchronousLoadDoesNotPrepare) {
  Load("probed");
  EXPECT_EQ(seen->count, 0);
  EXPECT_TRUE(world().FindObjectOfType<PreparingProbe>()->awoken);
}

// A file refused after the probe has prepared: nothing of it wakes, and the prepared component
// goes with the rest.
TEST_F(PrepareBeforeWakeTest, ARefusedFileNeverWakesWhatItPrepared) {
  WriteFile("scenes/bad.scene.json", R"({ "scene": "bad", "entities": [
    { "id": "probe", "components": [ { "type": "PreparingProbe", "fields": { "value": 3 } } ] },
    { "id": "broken", "components": [ { "type": "PreparingProbe", "fields": { "value": "three" } } ] } ] })");
  auto operation = world().Scenes().LoadSceneAsync("bad");
  StepUntilDone(*operation);
  ASSERT_TRUE(operation->IsDone());
  EXPECT_NE(operation->GetError(), "");
  EXPECT_EQ(world().FindObjectsOfType<PreparingProbe>(true).size(), 0u);
  EXPECT_EQ(world().Scenes().GetSceneByName("bad"), nullptr);
}

// The world ends while the scene is being read and prepared: the build cancels its jobs, or
// waits for their runs, before it destroys what they touch (the sanitizer build sees any write
// into freed memory).
TEST_F(PrepareBeforeWakeTest, AWorldEndingMidLoadLeavesNoJobWritingIntoWhatItFreed) {
  for (int frames = 0; frames < 4; ++frames) {
    Reopen({});
    world().Scenes().LoadSceneAsync("probed");
    Step(frames);
  }
  Reopen({});
  EXPECT_LE(seen->count, 4);
  EXPECT_TRUE(world().FindObjectsOfType<PreparingProbe>(true).empty());
}

}  // namespace
}  // namespace Engine::Testing

ENGINE_REFLECT(Engine::Testing::PreparingProbe, Engine::Component) {
  type.Field("value", &Engine::Testing::PreparingProbe::value);
}
