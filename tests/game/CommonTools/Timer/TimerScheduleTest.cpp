// The dispatcher and the spawner fire the last pair in list order whose key the timer has
// reached, once per launch; a launch forgets what fired, a reset does not.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/CommonTools/Timer/Timer.h"
#include "game/CommonTools/Timer/TimerBasedEventDispatcher.h"
#include "game/CommonTools/Timer/TimerBasedSpawner.h"

namespace Tarnwick::CommonTools::Timer {
namespace {

// Holds one timer that the dispatchers and spawners of a test share, and records what their pairs
// do. The timer is a component of the world, so the world is declared, and thus built, before it.
struct Schedule : ::testing::Test {
  Engine::World world;
  Timer& timer = world.CreateEntity("Timer").AddComponent<Timer>();
  /// Each firing: the pair's index and the timer's elapsed seconds then.
  std::vector<std::pair<int, float>> fired;

  // Lets the longest frames used here, up to 5 s, count in full instead of being cut to the usual
  // limit.
  Schedule() { world.Time().maximumDeltaTime = 10; }

  TimerBasedEventDispatcher& Dispatcher(float duration, const std::vector<float>& keys) {
    // Set before the dispatcher is enabled, because it takes the duration at that moment.
    timer.time = duration;
    Engine::Entity& entity = world.CreateEntity("Dispatcher");
    // Kept inactive until the timer and the pairs are in place, as enabling is when the dispatcher
    // reads the duration and subscribes to the timer.
    entity.SetActive(false);
    auto& dispatcher = entity.AddComponent<TimerBasedEventDispatcher>();
    dispatcher.timer = timer;
    dispatcher.timeKeyEventPairs.resize(keys.size());
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
      dispatcher.timeKeyEventPairs[i].timeKey = keys[i];
      // The index is captured by value, so each listener reports its own pair; captured by
      // reference, it would name a loop variable that is gone.
      dispatcher.timeKeyEventPairs[i].event.AddListener([this, i] { fired.emplace_back(i, timer.ElapsedTime()); });
    }
    entity.SetActive(true);
    return dispatcher;
  }
  // Each entry is one frame, so a large entry is a jump over all the keys between two ticks.
  void Frames(const std::vector<double>& seconds) {
    for (double s : seconds) world.Step(s);
  }
};

TEST_F(Schedule, TheLastReachedPairInListOrderFiresOncePerLaunch) {
  using Fired = std::vector<std::pair<int, float>>;
  // Twelve frames of 1 s against a duration of 10: the timer reaches its end, and two more frames
  // show that nothing fires after it.
  const std::vector<double> seconds(12, 1.0);
  struct Case {
    const char* name;
    std::vector<float> keys;
    std::vector<double> frames;
    Fired expected;
  } cases[] = {
      {"ascending keys fire as they are reached", {2, 5, 8}, seconds, {{0, 2}, {1, 5}, {2, 8}}},
      {"a jump over several keys fires only the last", {2, 5, 8}, {1, 5, 1, 1}, {{1, 6}, {2, 8}}},
      {"an earlier key later in the list hides the later key", {8, 2}, seconds, {{1, 2}}},
      {"a key of 0 fires at the first tick", {0, 3}, {0.5, 0.5, 3}, {{0, 0.5f}, {1, 4}}},
      {"equal keys are one key: the last of them fires", {3, 3}, seconds, {{1, 3}}},
      {"a key past the duration needs the last tick to overshoot it", {10.5f}, {4, 4, 4}, {{0, 12}}},
      {"a key past the duration that the last tick misses never fires", {10.5f}, seconds, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fired.clear();
    TimerBasedEventDispatcher& dispatcher = Dispatcher(10, c.keys);
    timer.Relaunch();
    Frames(c.frames);
    EXPECT_EQ(fired, c.expected);
    // The timer is shared by all cases, so the dispatcher of this one must unsubscribe, or it
    // would add its firings to the next.
    dispatcher.GetEntity().SetActive(false);
    timer.Stop();
  }
}

TEST_F(Schedule, LaunchesForgetTheFiredKeyAndResetsKeepIt) {
  Dispatcher(10, {2, 5});
  timer.Launch();
  // Ticks at 1, 2 and 3: key 2 fires at 2, and the tick at 3 finds the same key already fired.
  Frames({1, 1, 1});
  EXPECT_EQ(fired, (std::vector<std::pair<int, float>>{{0, 2}}));

  // Resumed after a pause: the pair reached before fires again at the next tick.
  timer.Pause();
  timer.Launch();
  // The count resumes at 3, so this tick is at 4, where key 2 is still the only one reached.
  Frames({1});
  EXPECT_EQ(fired.back(), std::make_pair(0, 4.0f));

  // A reset keeps the last fired key: key 2 stays quiet when it is reached again, key 5 does not.
  timer.Reset();
  fired.clear();
  Frames({1, 1, 1, 1, 1});
  EXPECT_EQ(fired, (std::vector<std::pair<int, float>>{{1, 5}}));

  // A relaunch makes every key fire again.
  fired.clear();
  timer.Relaunch();
  // Ticks at 2 and 5, each landing exactly on a key.
  Frames({2, 3});
  EXPECT_EQ(fired, (std::vector<std::pair<int, float>>{{0, 2}, {1, 5}}));
}

TEST_F(Schedule, TheDurationIsTakenWhenEnabled) {
  TimerBasedEventDispatcher& dispatcher = Dispatcher(10, {4});
  // The duration read at enabling turns the normalized time into seconds: with the timer now twice
  // as long, a tick at 4 real seconds reads as 2.
  timer.time = 20;
  timer.Launch();
  // The tick at 4 reads as 4 / 20 x 10 = 2, short of key 4; the one at 8 reads as 8 / 20 x 10 = 4
  // and fires. The recorded time is the timer's own 8.
  Frames({4, 4});
  EXPECT_EQ(fired, (std::vector<std::pair<int, float>>{{0, 8}}));
  // Enabling again takes the new duration of 20, so the tick at 4 now reads as 4 / 20 x 20 = 4 and
  // fires at once.
  dispatcher.GetEntity().SetActive(false);
  dispatcher.GetEntity().SetActive(true);
  fired.clear();
  timer.Relaunch();
  Frames({4});
  EXPECT_EQ(fired, (std::vector<std::pair<int, float>>{{0, 4}}));
}

TEST_F(Schedule, DisablingUnsubscribesAndAMissingTimerIsAnError) {
  TimerBasedEventDispatcher& dispatcher = Dispatcher(10, {1});
  dispatcher.GetEntity().SetActive(false);
  // The dispatcher is this timer's only listener, so both counts must fall to zero: the ticks
  // drive the firing, and the launches make it forget the last fired key.
  EXPECT_EQ(timer.Updated.RuntimeListenerCount(), 0u);
  EXPECT_EQ(timer.Launched.RuntimeListenerCount(), 0u);

  Engine::LogCapture log;
  Engine::Log::SetConsoleEnabled(false);
  // Taken away while the entity is inactive, since the timer is looked at on enabling.
  dispatcher.timer = nullptr;
  dispatcher.GetEntity().SetActive(true);
  Engine::Log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  timer.Launch();
  // The timer itself runs past key 1; silence shows that the failed enabling left no subscription
  // behind.
  Frames({2});
  EXPECT_TRUE(fired.empty());
}

struct Spawner : Schedule {
  Engine::Entity& container = world.CreateEntity("Container");
  Engine::Entity& templates = world.CreateEntity("Templates");

  // Like Dispatcher, fills the fields while the entity is inactive and enables it last. A null
  // entity stands for a pair without its template.
  TimerBasedSpawner& Make(std::vector<std::pair<float, Engine::Entity*>> pairs) {
    timer.time = 10;
    Engine::Entity& entity = world.CreateEntity("Spawner");
    entity.SetActive(false);
    auto& spawner = entity.AddComponent<TimerBasedSpawner>();
    spawner.timer = timer;
    spawner.container = container.GetTransform();
    for (auto [key, prefab] : pairs) spawner.timeKeyPrefabPairs.push_back({key, prefab});
    entity.SetActive(true);
    return spawner;
  }
  Engine::Entity& Template(const char* name, Engine::Vector3 localPosition) {
    Engine::Entity& e = world.CreateEntity(name);
    // Parented without keeping the world placement, so the position set next is relative to the
    // templates' parent.
    e.GetTransform().SetParent(&templates.GetTransform(), false);
    e.GetTransform().SetLocalPosition(localPosition);
    return e;
  }
};

TEST_F(Spawner, CopiesEachReachedTemplateUnderTheContainerAtItsLocalPlacement) {
  // The two parents stand apart so that the placements can be told from each other: a copy keeping
  // the crate's world position would be at (101, 2, 3), while its local position under the
  // container gives (1, 52, 3).
  templates.GetTransform().SetPosition({100, 0, 0});
  container.GetTransform().SetPosition({0, 50, 0});
  Engine::Entity& crate = Template("Crate", {1, 2, 3});
  Engine::Entity& barrel = Template("Barrel", {-1, 0, 0});
  Make({{1, &crate}, {3, &barrel}});
  timer.Launch();
  // The crate comes at 1 and the barrel at 3; the ticks at 2 and 4 reach no new key and must add
  // no copy.
  Frames({1, 1, 1, 1});
  const Engine::Transform& under = container.GetTransform();
  ASSERT_EQ(under.ChildCount(), 2u);
  EXPECT_EQ(under.GetChild(0).GetEntity().GetName(), "Crate(Clone)");
  EXPECT_EQ(under.GetChild(1).GetEntity().GetName(), "Barrel(Clone)");
  EXPECT_EQ(under.GetChild(0).GetLocalPosition(), (Engine::Vector3{1, 2, 3}));
  EXPECT_EQ(under.GetChild(0).GetPosition(), (Engine::Vector3{1, 52, 3}));

  timer.Relaunch();
  Frames({1});
  EXPECT_EQ(under.ChildCount(), 3u) << "a relaunch spawns the reached template again";
}

TEST_F(Spawner, AReachedPairWithoutATemplateIsOneErrorAndCreatesNothing) {
  Engine::LogCapture log;
  Engine::Log::SetConsoleEnabled(false);
  Make({{1, nullptr}});
  timer.Launch();
  // All three ticks are at or past key 1, so an error raised at each tick would be counted three
  // times.
  Frames({1, 1, 1});
  Engine::Log::SetConsoleEnabled(true);
  EXPECT_EQ(container.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "the key counts as fired and is not tried again";
}

}  // namespace
}  // namespace Tarnwick::CommonTools::Timer
