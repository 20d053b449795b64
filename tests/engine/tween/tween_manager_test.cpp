// Tweens of transforms and floats: where they land, how they follow the clocks, and how they end.

#include "engine/tween/tween_manager.h"

#include <functional>
#include <stdexcept>

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "tween_test_context.h"

namespace Engine::Testing {
namespace {

/// Stands for a game component that owns a tweened value.
class TwGauge : public Component {
 public:
  float fill = 0;
};

}  // namespace

// The unnamed namespace is closed for this macro and reopened after it. The qualified name still
// finds TwGauge, since what an unnamed namespace holds is visible in the one around it.
ENGINE_REFLECT(Engine::Testing::TwGauge, Engine::Component) { type.Field("fill", &TwGauge::fill); }

namespace {

using TweenManagerTest = TweenTestContext;

// Each case moves a fresh transform for 1 s in frames of 0.07 s, so that no frame falls on the
// end: 14 frames reach 0.98 s and the 15th reaches 1.05 s. Landing exactly needs the time past the
// end to be cut off, or the transform would overshoot.
TEST_F(TweenManagerTest, TransformTweensLandExactlyOnTheirEndAfterFramesThatDoNotDivideTheDuration) {
  const Vector3 start{1, 2, 3};
  const Quaternion startRotation = Quaternion::Euler(0, 30, 0);
  struct Case {
    const char* name;
    // The parent is moved and turned, so a tween that mixed up local and world space would land
    // elsewhere.
    bool underParent;
    std::function<Tween(Transform&)> make;
    std::function<bool(const Transform&)> atEnd;
  };
  const Case cases[] = {
      {"position", false,
       [](Transform& t) {
         return TweenPosition(t, {4, -1, 2}, 1);
       },
       [](const Transform& t) {
         return Vector3::ExactlyEqual(t.GetPosition(), {4, -1, 2});
       }},
      {"local position", true,
       [](Transform& t) {
         return TweenLocalPosition(t, {0, 0, 5}, 1);
       },
       [](const Transform& t) {
         return Vector3::ExactlyEqual(t.GetLocalPosition(), {0, 0, 5});
       }},
      {"rotation", true, [](Transform& t) { return TweenRotation(t, Quaternion::Euler(10, 200, 0), 1); },
       [](const Transform& t) { return t.GetRotation() == Quaternion::Euler(10, 200, 0); }},
      {"local rotation", true, [](Transform& t) { return TweenLocalRotation(t, Quaternion::Identity(), 1); },
       [](const Transform& t) { return t.GetLocalRotation() == Quaternion::Identity(); }},
      {"rotate by a half turn about world y", false,
       [](Transform& t) {
         return TweenRotateBy(t, {0, 180, 0}, 1);
       },
       [](const Transform& t) { return t.GetRotation() == Quaternion::Euler(0, 210, 0); }},
      {"rotate by a full turn ends where it began", false,
       [](Transform& t) {
         // The end equals the start, so landing alone would not show a turn. The halfway check
         // does: at 0.49 s the transform is about 176 degrees away.
         return TweenRotateBy(t, {0, 360, 0}, 1);
       },
       [startRotation](const Transform& t) { return t.GetRotation() == startRotation; }},
      {"look at, world up", false,
       [](Transform& t) {
         return TweenLookAt(t, {1, 2, -7}, 1);
       },
       [](const Transform& t) { return t.Forward() == Vector3::Back() && t.Up() == Vector3::Up(); }},
      {"look at, another up axis", false,
       [](Transform& t) {
         // This point lies 5 units along +x from the start. With z as the up axis, the end pose
         // faces Right and has its Up on Forward.
         return TweenLookAt(t, {6, 2, 3}, 1, Vector3::Forward());
       },
       [](const Transform& t) { return t.Forward() == Vector3::Right() && t.Up() == Vector3::Forward(); }},
  };
  for (const Case& c : cases) {
    Transform& parent = MakeTransform("Parent");
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    Transform& t = MakeTransform(c.name);
    // Parenting comes before the pose is set, so whatever SetParent does to the pose, each case
    // starts from the same one.
    if (c.underParent) t.SetParent(&parent);
    t.SetPosition(start);
    t.SetRotation(startRotation);
    const Tween tween = c.make(t);
    Step(7, 0.07);  // 0.49 s
    EXPECT_TRUE(tween.IsAlive()) << c.name;
    EXPECT_FALSE(c.atEnd(t)) << c.name << ": already at the end halfway";
    Step(7, 0.07);  // 0.98 s
    EXPECT_TRUE(tween.IsAlive()) << c.name;
    Step(1, 0.07);  // 1.05 s
    EXPECT_TRUE(c.atEnd(t)) << c.name;
    EXPECT_FALSE(tween.IsAlive()) << c.name;
    Step(3, 0.07);
    EXPECT_TRUE(c.atEnd(t)) << c.name << ": moved after landing";
  }
}

TEST_F(TweenManagerTest, AFloatFollowsItsEasingFromTheValueItHadWhenMade) {
  Transform& t = MakeTransform();
  float value = 10;
  // The handle is dropped here, and the tween runs on without it. It starts from the 10 that the
  // getter gives, so it has 10 units to cover.
  TweenFloat([&] { return value; }, [&](float v) { value = v; }, 20, 1).SetEase(Ease::InQuad);
  const Tween position = TweenPosition(t, {8, 0, 0}, 1).SetEase(Ease::OutCubic);
  // An easing outside the list (bad level data) eases linearly, even one whose low byte names a
  // listed easing.
  float unlisted = 0;
  // Cutting the value to one byte would give InQuad and 0.25 at half time; the linear fallback
  // gives 0.5.
  TweenFloat([&] { return unlisted; }, [&](float v) { unlisted = v; }, 1, 1)
      .SetEase(static_cast<Ease>(256 + static_cast<int>(Ease::InQuad)));
  Step(2, 0.25);
  EXPECT_FLOAT_EQ(value, 12.5f);             // 10 + 10 * 0.5^2
  EXPECT_FLOAT_EQ(t.GetPosition().x, 7.0f);  // 8 * (1 - 0.5^3)
  EXPECT_TRUE(position.IsAlive());
  EXPECT_FLOAT_EQ(unlisted, 0.5f);
}

TEST_F(TweenManagerTest, ACurveEasesATweenWhichStillLandsOnItsEndValue) {
  // Flat tangents: the curve is the smoothstep from (0, 0) to (1, 0.5), so it stops halfway.
  const AnimationCurve halfway{Keyframe{0, 0}, Keyframe{1, 0.5f}};
  float value = 10;
  TweenFloat([&] { return value; }, [&](float v) { value = v; }, 20, 1).SetEase(halfway);
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(value, 10 + 10 * 0.5f * 0.15625f);  // smoothstep(0.25) = 0.15625
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(value, 12.5f);
  // At 1 s the curve itself gives 0.5, which would leave the value at 15. The end value is written
  // instead of the eased one.
  Step(2, 0.25);
  EXPECT_EQ(value, 20.0f);
}

TEST_F(TweenManagerTest, ThousandsOfTinyFramesDoNotDrift) {
  float value = 0;
  // With no easing set the tween is linear, so after 5 of its 10 s the value is about 0.5.
  const Tween tween = TweenFloat([&] { return value; }, [&](float v) { value = v; }, 1, 10);
  Step(5000, 1e-3);
  // The value is the easing of the absolute elapsed time, not a sum of per-frame steps.
  EXPECT_NEAR(value, world().Time().time / 10, 1e-6);
  Step(5010, 1e-3);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(tween.IsAlive());
}

TEST_F(TweenManagerTest, UnscaledTweensRunWhileTheTimeScaleIsZeroAndScaledOnesStall) {
  float scaled = 0, unscaled = 0;
  TweenFloat([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1);
  TweenFloat([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1).SetUnscaled();
  // Step takes real seconds, so the four frames at scale 0 give the unscaled tween its full 1 s
  // while the scaled clock stands still.
  world().Time().timeScale = 0;
  Step(2, 0.25);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  Step(2, 0.25);
  EXPECT_EQ(unscaled, 1.0f);
  world().Time().timeScale = 1;
  // The scaled tween goes on from 0 and gets half way in these 0.5 s; the second it spent stalled
  // is not caught up.
  Step(2, 0.25);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
}

TEST_F(TweenManagerTest, CompletionCallbacksRunOnceAndNeverOnKill) {
  float finished = 0, completed = 0, killed = 0;
  int finishedCalls = 0, completedCalls = 0, killedCalls = 0;
  // Capturing the parameter v by reference binds to the caller's float, not to the parameter, so
  // the stored lambdas stay valid after this helper returns.
  auto floatTween = [](float& v) { return TweenFloat([&v] { return v; }, [&v](float x) { v = x; }, 1, 1); };
  const Tween a = floatTween(finished).OnComplete([&] { ++finishedCalls; });
  const Tween b = floatTween(completed).OnComplete([&] { ++completedCalls; });
  const Tween c = floatTween(killed).OnComplete([&] { ++killedCalls; });
  Step(1, 0.25);
  b.Complete();
  EXPECT_EQ(completed, 1.0f) << "Complete jumps to the end";
  c.Kill();
  const float stood = killed;
  EXPECT_FLOAT_EQ(stood, 0.25f);
  Step(8, 0.25);
  EXPECT_EQ(finished, 1.0f);
  EXPECT_EQ(killed, stood) << "a killed tween stays where it stood";
  EXPECT_EQ(finishedCalls, 1);
  EXPECT_EQ(completedCalls, 1);
  EXPECT_EQ(killedCalls, 0);

  // Ended and empty handles are harmless.
  for (const Tween& ended : {a, b, c, Tween{}}) {
    EXPECT_FALSE(ended.IsAlive());
    ended.Complete();
    ended.Kill();
    // Settings on an ended handle have no effect: had this callback been stored and run, the sum
    // below would exceed 2, which is one for a finishing and one for b completing.
    ended.SetEase(Ease::OutBack).OnComplete([&] { ++killedCalls; });
  }
  Step(2, 0.25);
  EXPECT_EQ(finishedCalls + completedCalls + killedCalls, 2);
  EXPECT_EQ(Tweens().RunningCount(), 0u);
}

TEST_F(TweenManagerTest, KillTweensOfStopsEveryTweenOfThatTargetWhereItStands) {
  Transform& body = MakeTransform("Body");
  Transform& other = MakeTransform("Other");
  TwGauge& gauge = body.GetEntity().AddComponent<TwGauge>();
  int callbacks = 0;
  TweenPosition(body, {4, 0, 0}, 1).OnComplete([&] { ++callbacks; });
  TweenRotateBy(body, {0, 90, 0}, 1).OnComplete([&] { ++callbacks; });
  // The interval ends at 0.5 s, just when the kill comes, so the sequence's tween of body still
  // has its whole second ahead.
  const Sequence sequence = MakeSequence().AppendInterval(0.5f).Append(TweenLocalPosition(body, {0, 9, 0}, 1));
  const Tween onOther = TweenPosition(other, {0, 0, 4}, 1);
  const Tween onGauge = TweenFloat([&] { return gauge.fill; }, [&](float v) { gauge.fill = v; }, 1, 1, &gauge);
  Step(2, 0.25);
  KillTweensOf(body);
  const Vector3 stoodAt = body.GetPosition();
  const Quaternion stoodTurned = body.GetRotation();
  EXPECT_FLOAT_EQ(stoodAt.x, 2.0f);
  // Runs from 0.5 s to 2 s, past the ends of the 1 s tweens and of the sequence at 1.5 s, so a
  // survivor would have moved body or called back.
  Step(6, 0.25);
  EXPECT_TRUE(Vector3::ExactlyEqual(body.GetPosition(), stoodAt)) << "neither the tween nor the sequence moved it";
  EXPECT_EQ(body.GetRotation(), stoodTurned);
  // Killing one tween inside a sequence by its target ends the whole sequence.
  EXPECT_FALSE(sequence.IsAlive());
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(onOther.IsAlive()) << "another target's tween ran to its end";
  EXPECT_EQ(other.GetPosition(), (Vector3{0, 0, 4}));
  EXPECT_EQ(gauge.fill, 1.0f) << "a tween names one target: the component, not its transform";
  EXPECT_FALSE(onGauge.IsAlive());
}

TEST_F(TweenManagerTest, ADestroyedTargetEndsItsTweensSilently) {
  Transform& mover = MakeTransform("Mover");
  TwGauge& gauge = MakeTransform("Gauge").GetEntity().AddComponent<TwGauge>();
  float mirror = 0;  // outlives the component, to see whether the setter runs on
  int callbacks = 0;
  const Tween move = TweenPosition(mover, {4, 0, 0}, 1).OnComplete([&] { ++callbacks; });
  // The getter and setter hold a reference to the component, so they must not run once it is
  // destroyed. Passing it as the target is what ties the tween's life to it.
  const Tween fill = TweenFloat([&] { return gauge.fill; },
                                [&](float v) {
                                  gauge.fill = v;
                                  mirror = v;
                                },
                                1, 1, &gauge)
                         .OnComplete([&] { ++callbacks; });
  Step(1, 0.25);
  world().Destroy(mover.GetEntity());
  world().Destroy(gauge);
  // One frame for the destruction to take effect. The mirror is sampled after it, so a write
  // during that frame is allowed and a later one is caught.
  Step(1, 0.25);
  const float mirrored = mirror;
  Step(6, 0.25);
  EXPECT_FALSE(move.IsAlive());
  EXPECT_FALSE(fill.IsAlive());
  EXPECT_EQ(mirror, mirrored);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(TweenManagerTest, AFloatFieldTweenedInPlaceEasesFromItsValueWhenStartedAndLandsOnItsEnd) {
  TwGauge& gauge = MakeTransform("Gauge").GetEntity().AddComponent<TwGauge>();
  TwGauge& late = MakeTransform("Late").GetEntity().AddComponent<TwGauge>();
  gauge.fill = 2;
  const Tween fill = TweenFloat(gauge.fill, 10, 1, gauge).SetEase(Ease::InQuad);
  const Sequence sequence = MakeSequence().AppendInterval(0.6f).Append(TweenFloat(late.fill, 1, 0.5f, late));
  Step(2, 0.25);
  EXPECT_FLOAT_EQ(gauge.fill, 2 + 8 * 0.25f);
  EXPECT_EQ(late.fill, 0.0f);
  late.fill = 0.5f;  // changed before the sequence reaches its tween, which starts from here
  // At 0.75 s the appended tween is 0.15 s into its 0.5 s, a share of 0.3, which gives 0.5 + 0.5 *
  // 0.3 = 0.65.
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(late.fill, 0.5f + 0.5f * 0.3f);
  Step(1, 0.3);  // past the end, by a frame that does not divide the duration
  EXPECT_EQ(gauge.fill, 10.0f);
  EXPECT_FALSE(fill.IsAlive());
  Step(1, 0.1);
  EXPECT_EQ(late.fill, 1.0f);
  EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(TweenManagerTest, AFloatFieldTweenedInPlaceStopsWhenKilledAndIsNeverWrittenOnceItsOwnerIsGone) {
  TwGauge& killed = MakeTransform("Killed").GetEntity().AddComponent<TwGauge>();
  TwGauge& destroyed = MakeTransform("Destroyed").GetEntity().AddComponent<TwGauge>();
  TwGauge& destroyedInFrame = MakeTransform("DestroyedInFrame").GetEntity().AddComponent<TwGauge>();
  int callbacks = 0;
  const Tween onKilled = TweenFloat(killed.fill, 1, 1, killed);
  // Made first, so that it runs before the tween of the owner it destroys in the same walk. The
  // sanitizer build sees any write into a destroyed owner.
  const ObjectId inFrameId = destroyedInFrame.GetId();
  // Names no target, so the loss of the owner does not end it. It runs linearly from 0 to 1 and
  // reaches 0.5 in the second frame.
  TweenFloat([] { return 0.0f; },
             [&](float v) {
               if (Object* owner = FindObject(inFrameId); owner && v >= 0.5f) world().DestroyImmediate(*owner);
             },
             1, 1);
  const Tween inFrame = TweenFloat(destroyedInFrame.fill, 1, 1, destroyedInFrame).OnComplete([&] { ++callbacks; });
  const Tween onDestroyed = TweenFloat(destroyed.fill, 1, 1, destroyed).OnComplete([&] { ++callbacks; });
  Step(1, 0.25);
  KillTweensOf(killed);
  world().Destroy(destroyed);
  Step(7, 0.25);
  EXPECT_EQ(killed.fill, 0.25f) << "where it stood";
  EXPECT_FALSE(onKilled.IsAlive());
  EXPECT_FALSE(inFrame.IsAlive());
  EXPECT_FALSE(onDestroyed.IsAlive());
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(TweenManagerTest, TweensMadeInsideACompletionCallbackRunFromThatMoment) {
  Transform& t = MakeTransform();
  Tween second;
  bool secondDone = false;
  TweenPosition(t, {1, 0, 0}, 0.5f).OnComplete([&] {
    // Has to come before the new tween is made, or it would end that one as well.
    KillTweensOf(t);  // what a state change does before it starts its own tweens
    second = TweenPosition(t, {3, 0, 0}, 0.5f).OnComplete([&] { secondDone = true; });
  });
  // The new tween is made in the frame that lands the first, but takes none of that frame's time:
  // x stays at 1 until the next one.
  Step(4, 0.125);  // the first lands at 0.5 s
  EXPECT_TRUE(second.IsAlive());
  EXPECT_EQ(t.GetPosition().x, 1.0f);
  Step(2, 0.125);
  EXPECT_FLOAT_EQ(t.GetPosition().x, 2.0f);
  Step(2, 0.125);
  EXPECT_EQ(t.GetPosition().x, 3.0f);
  EXPECT_TRUE(secondDone);
}

TEST_F(TweenManagerTest, AnErrorInASetterEndsThatTweenWithOneLogLine) {
  int calls = 0;
  float other = 0;
  // Made before the other tween, so the throw comes while that one still waits for its turn in the
  // frame.
  TweenFloat([] { return 0.0f; },
             [&](float) {
               ++calls;
               throw AuthoringError("the gauge's image is missing");
             },
             1, 1);
  TweenFloat([&] { return other; }, [&](float v) { other = v; }, 1, 1);
  Step(4, 0.125);
  // Four frames ran but the setter was called once: the tween ends at its first throw, which also
  // keeps the log to one line.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the gauge's image is missing"));
  EXPECT_FLOAT_EQ(other, 0.5f) << "the other tweens of the frame still ran";
}

}  // namespace
}  // namespace Engine::Testing
