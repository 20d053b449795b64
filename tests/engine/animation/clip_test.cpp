// Clips driving fields and calling events, through the clip player and through animator states.

#include <gmock/gmock.h>

#include "animation_test_context.h"

namespace Engine::Testing {
namespace {

class ClipTest : public AnimationTestContext {
 protected:
  /// A root "player" with a ClipPlayer of data/anim/<clip>.asset.json and a child "Arm" with a Dial.
  ClipPlayer& Player(const std::string& clip, bool loop) {
    Entity& root = world().CreateEntity("player");
    // The root gets a Dial too, so that a curve or event that reaches the wrong entity leaves a
    // trace on it.
    root.AddComponent<Dial>();
    Entity& arm = world().CreateEntity("Arm");
    arm.GetTransform().SetParent(&root.GetTransform());
    arm.AddComponent<Dial>();
    auto& player = root.AddComponent<ClipPlayer>();
    player.loop = loop;
    player.clip = world().Assets().Load<AnimationClip>("data/anim/" + clip + ".asset.json");
    player.Play();  // added to a live entity, it was enabled before its clip was set
    return player;
  }
  Dial& ArmDial(ClipPlayer& player) { return *player.GetTransform().Find("Arm")->GetEntity().GetComponent<Dial>(); }
};

// Two of the curves have no usable target: one names a missing entity, the other a field of the
// wrong type. They must not stop the others from playing.
TEST_F(ClipTest, CurvesDriveFloatBoolAndColourFieldsBelowThePlayer) {
  Clip("drive", R"({"length": 1, "curves": [
      {"path": "Arm", "type": "Dial", "field": "level", "curve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}},
      {"path": "Arm", "type": "Dial", "field": "lit", "curve": {"keys": [[0, 0], [0.5, 1]]}},
      {"path": "Nope", "type": "Dial", "field": "level", "curve": {"keys": [[0, 5]]}},
      {"path": "Arm", "type": "Dial", "field": "counted", "curve": {"keys": [[0, 5]]}}],
    "colorCurves": [{"path": "Arm", "type": "Dial", "field": "tint", "a": {"keys": [[0, 1, -1, -1], [1, 0, -1, -1]]}}]})");
  ClipPlayer& player = Player("drive", false);
  Dial& arm = ArmDial(player);
  struct Case {
    int frames;
    float level;
    bool lit;
    float alpha;
  };
  // The frames add up to 0.1 s, 0.6 s and 1.2 s. The level rises by 1 a second and the alpha falls
  // from 1 at the same rate, which gives 0.1 and 0.9, then 0.6 and 0.4. The bool switches with its
  // key at 0.5 s. At 1.2 s the clip is over and its final values stay.
  const Case cases[] = {{1, 0.1f, false, 0.9f}, {5, 0.6f, true, 0.4f}, {6, 1, true, 0}};
  for (const Case& c : cases) {
    Tick(c.frames);
    EXPECT_NEAR(arm.level, c.level, 1e-5);
    EXPECT_EQ(arm.lit, c.lit) << "at level " << c.level;
    EXPECT_NEAR(arm.tint.a, c.alpha, 1e-5);
    EXPECT_EQ(arm.tint.r, 0.2f) << "a channel without keys is left alone";
  }
  EXPECT_FALSE(player.IsPlaying()) << "a clip that does not loop stops at its end";
  EXPECT_EQ(player.GetEntity().GetComponent<Dial>()->level, 0) << "the root's own Dial is not the target";
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2u) << "one warning per missing target, however many frames";
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no entity at 'Nope'"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "the field 'counted' of Dial is not a float or bool"));
}

// The level rises by 2 a second. After 0.7 s the looping player is 0.7 - 0.5 = 0.2 s into its
// second pass, so it shows 0.4. The other stays at 2 x 0.5 = 1, and one frame after Play it shows
// 0.2, so Play starts again from zero.
TEST_F(ClipTest, AClipPlayerLoopsOrHoldsItsLastPoseAndRestartsOnPlay) {
  Clip("ramp", R"({"length": 0.5, "curves": [
      {"path": "Arm", "type": "Dial", "field": "level", "curve": {"keys": [[0, 0, 2, 2], [0.5, 1, 2, 2]]}}]})");
  ClipPlayer& looping = Player("ramp", true);
  ClipPlayer& once = Player("ramp", false);
  Tick(7);
  EXPECT_NEAR(ArmDial(looping).level, 0.4f, 1e-5) << "0.7 s into a 0.5 s loop";
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_NEAR(ArmDial(once).level, 1, 1e-5) << "held at the end";
  EXPECT_FALSE(once.IsPlaying());
  once.Play();
  Tick();
  EXPECT_NEAR(ArmDial(once).level, 0.2f, 1e-5);
}

TEST_F(ClipTest, EventsCallTheirMethodAtTheirTimeOncePerLoop) {
  // The events are not listed in order of time, so firing them must not depend on the list being
  // sorted. Nine frames cover 0.9 s, which reaches Unheard at 0.3 s and 0.8 s, yet only one
  // warning is expected.
  Clip("beat", R"({"length": 0.5, "events": [
      {"time": 0.25, "method": "Ping"}, {"time": 0, "method": "Count", "intParameter": 7},
      {"time": 0.3, "method": "Unheard"}]})");
  ClipPlayer& player = Player("beat", true);
  Dial& dial = *player.GetEntity().GetComponent<Dial>();
  Tick(9);
  EXPECT_THAT(dial.pings, testing::ElementsAre(testing::DoubleNear(0.3, 1e-6), testing::DoubleNear(0.8, 1e-6)))
      << "in the frames that reach 0.25 s and 0.75 s";
  EXPECT_EQ(dial.counted, 14) << "the event at 0 fires at the start of each pass, with its int";
  EXPECT_TRUE(ArmDial(player).pings.empty()) << "events reach the player's own entity only";
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "'Unheard' of the clip 'beat' found no component"));
}

// Here the clip's own loop setting makes the state repeat, and a curve without a path drives the
// animator's own entity.
TEST_F(ClipTest, AnimatorStatesPlayTheirClipsEventsIncluded) {
  Clip("tick", R"({"length": 0.4, "loop": true,
    "curves": [{"type": "Dial", "field": "level", "curve": {"keys": [[0, 0, 1, 1], [0.4, 0.4, 1, 1]]}}],
    "events": [{"time": 0.15, "method": "Ping"}]})");
  auto* controller = Controller("ticking", R"({"layers": [{"name": "Base", "states": [
    {"name": "Tick", "clip": "data/anim/tick.asset.json"}]}]})");
  Animator& animator = Animated(controller);
  Dial& dial = *animator.GetEntity().GetComponent<Dial>();
  // After 0.9 s two passes of 0.4 s are complete and the third is 0.1 s old, hence the level 0.1.
  // The third event would be due at 0.95 s, so there are only two pings.
  Tick(9);
  EXPECT_NEAR(dial.level, 0.1f, 1e-5) << "0.9 s into a looping 0.4 s clip";
  EXPECT_THAT(dial.pings, testing::ElementsAre(testing::DoubleNear(0.2, 1e-6), testing::DoubleNear(0.6, 1e-6)))
      << "once per pass: at 0.15 s and 0.55 s";
}

}  // namespace
}  // namespace Engine::Testing
