// Sequences: the timing of Append, Join and AppendInterval, and ending a sequence as a whole.

#include "engine/tween/sequence.h"

#include <vector>

#include "tween_test_context.h"

namespace Engine::Testing {
namespace {

using SequenceTest = TweenTestContext;

Tween FloatTo(float& value, float end, float seconds) {
  return TweenFloat([&value] { return value; }, [&value](float v) { value = v; }, end, seconds);
}

TEST_F(SequenceTest, AppendRunsAfterJoinRunsBesideAndIntervalsWait) {
  float v = 0, w = 0;
  bool done = false;
  // v: to 1 over [0, 1]; pause [1, 1.5]; v: to 3 over [1.5, 2.5], beside w: to 1 over [1.5, 2].
  const Sequence sequence = MakeSequence()
                                .Append(FloatTo(v, 1, 1))
                                .AppendInterval(0.5f)
                                .Append(FloatTo(v, 3, 1))
                                .Join(FloatTo(w, 1, 0.5f))
                                .OnComplete([&] { done = true; });
  struct Row {
    double time;
    float v, w;
    bool done;
  };
  const Row rows[] = {
      {0.25, 0.25f, 0, false},   {1.0, 1, 0, false}, {1.25, 1, 0, false},    {1.5, 1, 0, false},
      {1.75, 1.5f, 0.5f, false}, {2.0, 2, 1, false}, {2.25, 2.5f, 1, false}, {2.5, 3, 1, true},
  };
  double now = 0;
  for (const Row& row : rows) {
    Step(static_cast<int>((row.time - now) / 0.25 + 0.5), 0.25);
    now = row.time;
    // The second v tween starts from 1, where the first left it, not from v's value when it was made.
    EXPECT_FLOAT_EQ(v, row.v) << "at " << row.time;
    EXPECT_FLOAT_EQ(w, row.w) << "at " << row.time;
    EXPECT_EQ(done, row.done) << "at " << row.time;
  }
  EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(SequenceTest, ALookHoldAndTurnBackSequenceKeepsItsPhases) {
  // Turn towards a point, hold, turn back to facing forward; the turn back starts from where the
  // look left the body.
  Transform& body = MakeTransform("Body");
  MakeSequence()
      .Append(TweenLookAt(body, {5, 0, 0}, 0.125f))
      .AppendInterval(0.75f)
      .Append(TweenLocalRotation(body, Quaternion::Identity(), 0.125f));
  const double frame = 1.0 / 64;
  Step(8, frame);  // 0.125 s
  EXPECT_EQ(body.Forward(), Vector3::Right());
  Step(48, frame);  // 0.875 s
  EXPECT_EQ(body.Forward(), Vector3::Right());
  Step(4, frame);  // 0.9375 s: halfway back
  EXPECT_NEAR(Vector3::Angle(body.Forward(), Vector3::Forward()), 45, 1e-3);
  Step(4, frame);
  EXPECT_EQ(body.GetLocalRotation(), Quaternion::Identity());
}

TEST_F(SequenceTest, KillingOrCompletingASequenceActsOnTheTweensItHolds) {
  float a = 0, b = 0, c = 0, d = 0;
  std::vector<char> order;
  const Sequence killed =
      MakeSequence().Append(FloatTo(a, 1, 1)).Append(FloatTo(b, 1, 1)).OnComplete([&] { order.push_back('K'); });
  const Tween first = FloatTo(c, 1, 1).OnComplete([&] { order.push_back('c'); });
  const Tween second = FloatTo(d, 1, 1).OnComplete([&] { order.push_back('d'); });
  const Sequence completed = MakeSequence().Append(first).Append(second).OnComplete([&] { order.push_back('S'); });
  Step(2, 0.25);
  killed.Kill();
  completed.Complete();
  Step(8, 0.25);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(d, 1.0f);
  EXPECT_EQ(order, (std::vector<char>{'c', 'd', 'S'}));
  EXPECT_FALSE(first.IsAlive());
  EXPECT_FALSE(second.IsAlive());
}

TEST_F(SequenceTest, ATweenAlreadyInASequenceIsNotTakenTwice) {
  float v = 0;
  const Tween tween = FloatTo(v, 1, 1);
  MakeSequence().Append(tween);
  MakeSequence().AppendInterval(2).Append(tween);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "sequence"));
  Step(4, 0.25);
  EXPECT_EQ(v, 1.0f) << "the first sequence runs it at once";
}

}  // namespace
}  // namespace Engine::Testing
