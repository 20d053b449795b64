// The tools as level data names them: a timer whose end calls a notifier by key, whose event
// destroys a crate.

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/CommonTools/Destroyable.h"
#include "game/CommonTools/Notifier.h"
#include "game/CommonTools/PauseTool.h"
#include "game/CommonTools/Timer/Timer.h"
#include "tests/support/scene_test_context.h"

namespace {

// Loads a scene from JSON text and steps it frame by frame, so that field values, event targets
// and method names are all resolved from data, with no listener added in code. The chain under
// test runs from the timer's Over event through the notifier's key to the crate, and each link is
// seen only by its effect at the end.
class CommonToolsLevelData : public Engine::Testing::SceneTestContext {};

TEST_F(CommonToolsLevelData, ATimersEndReachesANotifiersKeyAndItsEvent) {
  WriteFile("scenes/tools.scene.json", R"({ "scene": "tools", "entities": [
    { "id": "timer", "components": [ { "type": "Timer", "fields": {
        "time": 1, "timeScale": 1, "startOnEnabled": true, "delay": 0.5,
        "Over": [ { "target": "notifier#Notifier", "method": "Call", "arg": "open" } ] } } ] },
    { "id": "notifier", "components": [ { "type": "Notifier", "fields": {
        "eventsKeys": ["close", "open"],
        "events": [ [], [ { "target": "crate#Destroyable", "method": "Destroy" } ] ] } },
      { "type": "PauseTool", "fields": { "pauseKey": "escape" } } ] },
    { "id": "crate", "components": [ { "type": "Destroyable" } ] } ] })");
  Load("tools");
  auto* timer = world().FindObjectOfType<Tarnwick::CommonTools::Timer::Timer>();
  ASSERT_NE(timer, nullptr);
  // The enum is stored as a number in the data: 1 loads as Unscaled.
  EXPECT_EQ(timer->timeScale, Tarnwick::CommonTools::TimeScale::Unscaled);
  EXPECT_EQ(world().FindObjectOfType<Tarnwick::CommonTools::PauseTool>()->pauseKey, "escape");
  ASSERT_EQ(world().FindObjectOfType<Tarnwick::CommonTools::Notifier>()->events.size(), 2u);
  // Two frames of 0.25 s use up the delay of 0.5 s. Quarters are exact in binary, so no rounding
  // shifts the frame in which the timer starts or ends.
  Step(1, 0.25);
  Step(1, 0.25);
  EXPECT_TRUE(timer->IsAlive()) << "launched after the delay";
  // Three frames bring the timer to 0.75 s of its 1 s, so the crate must still be there.
  Step(3, 0.25);
  EXPECT_NE(world().FindObjectOfType<Tarnwick::CommonTools::Destroyable>(), nullptr);
  // The fourth frame reaches 1 s. Over passes "open", the key at index 1, so the event list at
  // index 1 runs and destroys the crate within this same frame.
  Step(1, 0.25);
  EXPECT_FALSE(timer->IsAlive());
  EXPECT_EQ(world().FindObjectOfType<Tarnwick::CommonTools::Destroyable>(), nullptr);
}

}  // namespace
