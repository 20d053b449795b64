// The timer gauge follows its timer's ticks while enabled, filling or emptying.

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/CommonTools/Timer/Timer.h"
#include "game/UI/Gauge.h"
#include "game/UI/TimerToGauge.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {
namespace {

// One timer serves both cases, so each pass ends with its display disabled and no longer following
// the ticks. Enabling must already show the starting amount, 0 or 1, before the first tick.
TEST_F(UiFixture, TheTimerGaugeFillsOrEmptiesWithTheNormalizedTime) {
  auto& timer = world().CreateEntity("Timer").AddComponent<CommonTools::Timer::Timer>();
  struct Case {
    TimerToGauge::FillMode mode;
    float onEnable, atThreeQuarters;
  } cases[] = {
      {TimerToGauge::FillMode::Fill, 0, 0.75f},
      {TimerToGauge::FillMode::Unfill, 1, 0.25f},
  };
  for (const Case& c : cases) {
    Engine::Entity& entity = Element("Gauge");
    entity.AddComponent<Engine::Image>();
    Gauge& gauge = entity.AddComponent<Gauge>();
    // The gauge joins while the entity is active, the display only now, so that its timer and mode
    // are set before it is enabled.
    entity.SetActive(false);
    TimerToGauge& display = entity.AddComponent<TimerToGauge>();
    display.timer = timer;
    display.fillMode = c.mode;
    entity.SetActive(true);
    EXPECT_FLOAT_EQ(gauge.FillAmount(), c.onEnable);
    timer.Updated.Raise(0.75f, 1.25f);
    EXPECT_FLOAT_EQ(gauge.FillAmount(), c.atThreeQuarters);
    entity.SetActive(false);
    // Half time would read 0.5 in both modes, unlike the 0.75 or 0.25 that must remain.
    timer.Updated.Raise(0.5f, 2.5f);
    EXPECT_FLOAT_EQ(gauge.FillAmount(), c.atThreeQuarters);
  }
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
