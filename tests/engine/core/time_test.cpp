// The clocks of a frame: clamped and scaled delta, unscaled and smoothed values, fixed steps that
// catch up with the frame clock, and the fixed values seen from FixedUpdate.

#include <gmock/gmock.h>

#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

class TmFixedCounter : public Component {
 public:
  int steps = 0;
  float seenDelta = 0;
  double seenTime = 0;
  void FixedUpdate() override {
    ++steps;
    seenDelta = Time::DeltaTime();
    seenTime = Time::GetTime();
  }
};

class TmClockLogger : public Component {
 public:
  void FixedUpdate() override { Log::Info("fixed step"); }
  void Update() override { Log::Info("update"); }
};

}  // namespace

ENGINE_REFLECT(Engine::Testing::TmFixedCounter, Engine::Component) {}
ENGINE_REFLECT(Engine::Testing::TmClockLogger, Engine::Component) {}

namespace {

using TimeTest = SceneTestContext;

TEST_F(TimeTest, FrameClocksFollowScaleAndMaximumDelta) {
  struct Case {
    double real;
    float scale;
    float delta;  // expected scaled delta
  };
  const Case cases[] = {
      {0.1, 1, 0.1f},
      {1.0, 1, 1.0f / 3.0f},  // clamped to the maximum delta
      {0.1, 0.5f, 0.05f},
      {0.1, 0, 0},
  };
  for (const Case& c : cases) {
    Time::SetTimeScale(c.scale);
    const double before = world().Time().time, unscaledBefore = world().Time().unscaledTime;
    Step(1, c.real);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), c.delta) << c.real << " x " << c.scale;
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), static_cast<float>(c.real));
    EXPECT_NEAR(world().Time().time - before, c.delta, 1e-6);
    EXPECT_NEAR(world().Time().unscaledTime - unscaledBefore, c.real, 1e-9);
  }
  Time::SetTimeScale(-1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0) << "a negative scale is refused";
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
}

TEST_F(TimeTest, SmoothedDeltaMovesTowardsTheFrameDelta) {
  Step(1, 0.01);
  EXPECT_FLOAT_EQ(Time::SmoothDeltaTime(), 0.01f) << "the first frame starts the average";
  Step(1, 0.11);
  EXPECT_GT(Time::SmoothDeltaTime(), 0.01f);
  EXPECT_LT(Time::SmoothDeltaTime(), 0.11f);
  Step(200, 0.11);
  EXPECT_NEAR(Time::SmoothDeltaTime(), 0.11f, 1e-4);
}

TEST_F(TimeTest, FixedStepsCatchUpWithTheFrameClock) {
  auto& counter = world().CreateEntity("c").AddComponent<TmFixedCounter>();
  Step(1, 0.1);  // five fixed steps of 0.02 s
  EXPECT_EQ(counter.steps, 5);
  EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f) << "DeltaTime() answers the fixed step inside FixedUpdate";
  EXPECT_NEAR(counter.seenTime, 0.1, 1e-6);
  Step(1, 0.01);
  Step(1, 0.01);
  EXPECT_EQ(counter.steps, 6) << "two frames of 0.01 s make one more step";
  Time::SetTimeScale(0);
  Step(10, 0.1);
  EXPECT_EQ(counter.steps, 6) << "no fixed steps while time stands still";
  Time::SetTimeScale(1);
  Step(1, 1.0);  // clamped to 1/3 s: 16 steps, the remainder waits
  EXPECT_EQ(counter.steps, 6 + 16);
}

TEST_F(TimeTest, LogEntriesCarryTheClockOfTheirFrame) {
  world().CreateEntity("logger").AddComponent<TmClockLogger>();
  Log::Info("before the first frame");
  Step(1, 0.03);  // one fixed step of 0.02 s, then the frame at 0.03 s
  Step(1, 0.01);  // the second fixed step, at 0.04 s
  Log::Info("between frames");

  struct Seen {
    std::string message;
    double time;
    int frame;
  };
  const Seen expected[] = {{"fixed step", 0.02, 0}, {"update", 0.03, 0}, {"fixed step", 0.04, 1}, {"update", 0.04, 1}};
  const std::vector<LogEntry> entries = log_.Entries();
  ASSERT_EQ(entries.size(), 2 + std::size(expected));
  EXPECT_FALSE(entries.front().clock.has_value()) << entries.front().message;
  EXPECT_FALSE(entries.back().clock.has_value()) << entries.back().message;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const LogEntry& entry = entries[i + 1];
    SCOPED_TRACE(i);
    EXPECT_EQ(entry.message, expected[i].message);
    ASSERT_TRUE(entry.clock.has_value());
    EXPECT_NEAR(entry.clock->time, expected[i].time, 1e-9);
    EXPECT_EQ(entry.clock->frame, expected[i].frame);
  }
}

// Summed in single precision, 1/60 s frames read 3600.0002 after an hour; counted, they stay
// exact to the last digits of the double, and a change of delta or a time set from outside
// carries on from where the clock stands.
TEST_F(TimeTest, AFixedDeltaRunKeepsExactTimeOverAnHour) {
  for (int frame = 0; frame < 60 * 3600; ++frame) world().Step(1.0 / 60);
  EXPECT_NEAR(world().Time().time, 3600.0, 1e-9);
  Step(1, 0.25);
  EXPECT_NEAR(world().Time().time, 3600.25, 1e-9);
  world().Time().time = 10;
  Step(4, 0.25);
  EXPECT_NEAR(world().Time().time, 11.0, 1e-12);
}

}  // namespace
}  // namespace Engine::Testing
