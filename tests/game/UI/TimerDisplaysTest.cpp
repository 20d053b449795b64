// The timer displays follow their timer's ticks while enabled: the image's fill and the label's
// time left, as a number or through a duration pattern.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "game/CommonTools/Timer/Timer.h"
#include "game/UI/TimerToImage.h"
#include "game/UI/TimerToText.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {
namespace {

using CommonTools::Timer::Timer;

// Tests raise Updated by hand with two values: the normalized time, which the image uses, and the
// time left, which the label shows. The timer is created while the fixture is constructed but the
// canvas only in SetUp, so labels and images are made in the test bodies.
struct TimerDisplays : UiFixture {
  Timer& timer = world().CreateEntity("Timer").AddComponent<Timer>();

  /// A label whose display is added disabled, so that its fields are set before it is enabled.
  TimerToText& TextDisplay(const char* pattern) {
    Engine::Text& label = Label("Countdown");
    // A marker: while it is still there, the display has not written to the label.
    label.SetText("before");
    label.GetEntity().SetActive(false);
    TimerToText& display = label.GetEntity().AddComponent<TimerToText>();
    display.timer = timer;
    display.textFormat = pattern;
    return display;
  }
  static const std::string& Shown(const TimerToText& display) {
    return display.GetEntity().GetComponent<Engine::Text>()->GetText();
  }
};

TEST_F(TimerDisplays, AnEmptyPatternShowsTheTimeLeftAsANumberOfSevenSignificantDigits) {
  timer.time = 5;
  TimerToText& display = TextDisplay("");
  display.GetEntity().SetActive(true);
  EXPECT_EQ(Shown(display), "5");
  struct Case {
    float timeLeft;
    const char* shown;
  } cases[] = {
      {4.5f, "4.5"}, {-0.01f, "-0.01"}, {1.0f / 3, "0.3333333"}, {1234567.0f, "1234567"}, {1e-5f, "1E-05"},
  };
  for (const Case& c : cases) {
    // Only the time left varies. 1/3 is cut to seven digits, 1234567 still fits without an
    // exponent, 1e-5 takes the exponent form, and a negative time keeps its sign.
    timer.Updated.Raise(0.5f, c.timeLeft);
    EXPECT_EQ(Shown(display), c.shown) << c.timeLeft;
  }
}

TEST_F(TimerDisplays, APatternShowsTheDurationAndTheRealTimerDrivesIt) {
  timer.time = 5;
  TimerToText& display = TextDisplay("ss\\.ff");
  display.GetEntity().SetActive(true);
  EXPECT_EQ(Shown(display), "05.00");
  timer.Updated.Raise(0.1f, 4.5f);
  EXPECT_EQ(Shown(display), "04.50");
  // The pattern drops the sign: -0.2 shows as 00.20, where the empty pattern would keep the minus.
  timer.Updated.Raise(1.04f, -0.2f);
  EXPECT_EQ(Shown(display), "00.20");
  // A new pattern counts from the next tick, without enabling again. This one gives whole seconds
  // with no leading zero, so 4.5 becomes 4.
  display.textFormat = "%s";
  timer.Updated.Raise(0.1f, 4.5f);
  EXPECT_EQ(Shown(display), "4");

  display.textFormat = "ss";
  timer.Launch();
  // Raises the limit on a frame's length so that the 0.75 s step is not cut: 5 - 0.75 = 4.25,
  // shown as 04.
  world().Time().maximumDeltaTime = 1;
  world().Step(0.75);
  EXPECT_EQ(Shown(display), "04");
}

TEST_F(TimerDisplays, AnInvalidPatternKeepsTheLabelAndIsLoggedOnce) {
  Engine::LogCapture log;
  Engine::Log::SetConsoleEnabled(false);
  // The colon is not escaped, unlike the dot in the valid pattern above. Enabling and both ticks
  // meet the bad pattern, and the label must stay as it was.
  TimerToText& display = TextDisplay("ss:ff");
  display.GetEntity().SetActive(true);
  timer.Updated.Raise(0.1f, 4.5f);
  timer.Updated.Raise(0.2f, 4.0f);
  Engine::Log::SetConsoleEnabled(true);
  EXPECT_EQ(Shown(display), "before");
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "'Countdown'"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "'textFormat' (\"ss:ff\")"));
}

TEST_F(TimerDisplays, ADisabledDisplayShowsNothingNewAndEnablingShowsTheDurationAgain) {
  timer.time = 5;
  TimerToText& display = TextDisplay("");
  display.GetEntity().SetActive(true);
  timer.Updated.Raise(0.5f, 2.5f);
  display.GetEntity().SetActive(false);
  timer.Updated.Raise(0.6f, 2.0f);
  EXPECT_EQ(Shown(display), "2.5");
  // Differs from both ticks, so an 8 on the label can only come from the timer's own time, read on
  // enabling.
  timer.time = 8;
  display.GetEntity().SetActive(true);
  EXPECT_EQ(Shown(display), "8");
  // A count of 2 would mean that disabling had left the first subscription behind.
  EXPECT_EQ(timer.Updated.RuntimeListenerCount(), 1u);
}

TEST_F(TimerDisplays, WithoutATimerEnablingIsAnErrorAndSubscribesNothing) {
  Engine::LogCapture log;
  Engine::Log::SetConsoleEnabled(false);
  TimerToText& display = TextDisplay("");
  display.timer = nullptr;
  display.GetEntity().SetActive(true);
  Engine::Entity& image = Element("Fill");
  image.AddComponent<Engine::Image>();
  image.SetActive(false);
  image.AddComponent<TimerToImage>();
  image.SetActive(true);
  Engine::Log::SetConsoleEnabled(true);
  EXPECT_EQ(Shown(display), "before");
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "timer"));
  EXPECT_EQ(timer.Updated.RuntimeListenerCount(), 0u);
}

TEST_F(TimerDisplays, TheImageFillsOrEmptiesWithTheNormalizedTime) {
  // The last column is a tick past the end, which is not clamped: 1.02 when filling, 1 - 1.02 =
  // -0.02 when emptying.
  struct Case {
    TimerToImage::FillMode mode;
    float onEnable, atThreeQuarters, pastTheEnd;
  } cases[] = {
      {TimerToImage::FillMode::Fill, 0, 0.75f, 1.02f},
      {TimerToImage::FillMode::Unfill, 1, 0.25f, 1 - 1.02f},
  };
  for (const Case& c : cases) {
    Engine::Entity& entity = Element("Fill");
    Engine::Image& image = entity.AddComponent<Engine::Image>();
    entity.SetActive(false);
    TimerToImage& display = entity.AddComponent<TimerToImage>();
    display.timer = timer;
    display.fillMode = c.mode;
    entity.SetActive(true);
    EXPECT_FLOAT_EQ(image.fillAmount, c.onEnable);
    timer.Updated.Raise(0.75f, 1.25f);
    EXPECT_FLOAT_EQ(image.fillAmount, c.atThreeQuarters);
    timer.Updated.Raise(1.02f, -0.1f);
    EXPECT_FLOAT_EQ(image.fillAmount, c.pastTheEnd);
    entity.SetActive(false);
    // This tick would give 0.5 in either mode, so a display that still listened would be noticed.
    timer.Updated.Raise(0.5f, 2.5f);
    EXPECT_FLOAT_EQ(image.fillAmount, c.pastTheEnd);
  }
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
