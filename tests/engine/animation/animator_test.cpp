// The animator's state machine: transitions on triggers, conditions and exit times, trigger
// consumption, layer blending, state lengths, state-enter hooks, Play, and the controller's
// checks when it loads.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

#include "animation_test_context.h"
#include "engine/core/reflect.h"

namespace Engine::Testing {
namespace {

using Calls = std::vector<std::string>;

// Gives these tests a suite name of their own and serves as the base of AnimatorHookTest. The
// helpers they call, such as Clip, Controller, Animated, Tick and StateOf, come from
// AnimationTestContext.
class AnimatorTest : public AnimationTestContext {};

// All three expected values have the top bit set, so the results are compared as uint32_t; read as
// signed 32-bit numbers they would be negative.
TEST(AnimatorHashTest, StringToHashIsFnv1a32) {
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("")), 0x811c9dc5u);
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("a")), 0xe40c292cu);
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("foobar")), 0xbf9cf968u);
}

// One animator walks the whole chain, so the cases build on each other: each starts in the state
// and at the time the one before it left behind, and they cannot be reordered or run alone. A tick
// advances the time by 0.1 s.
TEST_F(AnimatorTest, TransitionsFireOnTriggersConditionsAndExitTimes) {
  Clip("quarter", R"({"length": 0.25})");
  Clip("wave", R"({"length": 0.45})");
  auto* controller = Controller("chain", R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Run", "type": "bool"}],
    "layers": [{"name": "Base", "defaultState": "Idle",
      "states": [{"name": "Idle", "clip": "data/anim/quarter.asset.json"},
                 {"name": "Wave", "clip": "data/anim/wave.asset.json"},
                 {"name": "Rest", "clip": "data/anim/quarter.asset.json"},
                 {"name": "Done"}],
      "transitions": [
        {"from": "Idle", "to": "Wave", "conditions": [{"parameter": "Go", "mode": "if"}]},
        {"from": "Wave", "to": "Rest", "hasExitTime": true, "exitTime": 1},
        {"from": "Rest", "to": "Done", "hasExitTime": true, "exitTime": 0.5,
         "conditions": [{"parameter": "Run", "mode": "if"}]}]}]})");
  ASSERT_NE(controller, nullptr);
  Animator& animator = Animated(controller);
  struct Case {
    const char* what;
    std::function<void()> act;
    int frames;
    const char* state;
  };
  // Idle has played 0.5 s of a 0.25 s clip and still waits, because its transition asks for Go and
  // not for a time. Wave is 0.45 s long, so 0.4 s is short of its exit time of 1 and 0.5 s is past
  // it. Rest may leave after 0.5 * 0.25 = 0.125 s, yet it is still there after 0.3 s because Run
  // is false.
  const Case cases[] = {
      {"a played-through state without its trigger stays", [] {}, 5, "Idle"},
      {"the trigger fires in the next frame", [&] { animator.SetTrigger("Go"); }, 1, "Wave"},
      {"before the exit time (0.4 s of 0.45)", [] {}, 4, "Wave"},
      {"at the exit time", [] {}, 1, "Rest"},
      {"exit time passed but the bool is false", [] {}, 3, "Rest"},
      {"the bool completes the conditions", [&] { animator.SetBool("Run", true); }, 1, "Done"},
  };
  for (const Case& c : cases) {
    c.act();
    Tick(c.frames);
    EXPECT_EQ(StateOf(animator), c.state) << c.what;
  }
}

// Run is true by default, so the exit time alone holds the transition back. Five frames give 0.5,
// short of 0.55; the sixth gives 0.6 and fires. As 0.55 lies between two frames, rounding in the
// summed steps cannot decide the result.
TEST_F(AnimatorTest, ATransitionWithConditionsWaitsForItsExitTime) {
  Clip("second", R"({"length": 1})");
  // No defaultState is given, so the animator starts in the first state listed, A.
  auto* controller = Controller("late", R"({
    "parameters": [{"name": "Run", "type": "bool", "defaultBool": true}],
    "layers": [{"name": "Base", "states": [{"name": "A", "clip": "data/anim/second.asset.json"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.55,
                       "conditions": [{"parameter": "Run", "mode": "if"}]}]}]})");
  Animator& animator = Animated(controller);
  Tick(5);
  EXPECT_EQ(StateOf(animator), "A");
  EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-5);
  Tick();
  EXPECT_EQ(StateOf(animator), "B");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
  // Two transitions leave A on the same trigger, so their order decides. B leaves on Go as well,
  // so a trigger that outlived the first transition would show as a move on to C.
  auto* controller = Controller("triggers", R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]},
                      {"from": "A", "to": "C", "conditions": [{"parameter": "Go", "mode": "if"}]},
                      {"from": "B", "to": "C", "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})");
  Animator& animator = Animated(controller);
  Tick();
  animator.SetTrigger("Go");
  animator.SetTrigger("Go");
  Tick();
  EXPECT_EQ(StateOf(animator), "B") << "the first transition that wants the trigger fires";
  Tick(3);
  EXPECT_EQ(StateOf(animator), "B") << "consumed: set twice before a frame is one transition, not two";

  // B's transition is waiting for Go, so a trigger that survived the reset would show as C.
  animator.SetTrigger("Go");
  animator.ResetTrigger("Go");
  Tick();
  EXPECT_EQ(StateOf(animator), "B") << "a reset trigger fires nothing";
  animator.SetTrigger(Animator::StringToHash("Go"));
  Tick();
  EXPECT_EQ(StateOf(animator), "C") << "set by identifier";

  // The way back from B needs Left alone. If Left were still set after the move to B, the next
  // frame would return to A.
  auto* both = Controller("both", R"({
    "parameters": [{"name": "Left", "type": "trigger"}, {"name": "Right", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Left", "mode": "if"},
                                                              {"parameter": "Right", "mode": "if"}]},
                      {"from": "B", "to": "A", "conditions": [{"parameter": "Left", "mode": "if"}]}]}]})");
  Animator& pair = Animated(both, "pair");
  pair.SetTrigger("Left");
  Tick();
  EXPECT_EQ(StateOf(pair), "A") << "one of two triggers fires nothing";
  pair.SetTrigger("Right");
  Tick();
  EXPECT_EQ(StateOf(pair), "B") << "the first trigger was kept";
  Tick();
  EXPECT_EQ(StateOf(pair), "B") << "the transition cleared both, so B does not go back on Left";
}

// Each case builds a controller with one parameter and one transition, sets the parameter and runs
// a single frame. The cases at the threshold fix the comparisons as strict: 0.5 is neither greater
// nor less than 0.5, and 2 is not less than 2.
TEST_F(AnimatorTest, ConditionsOnBoolFloatAndIntParameters) {
  struct Case {
    const char* type;
    const char* mode;
    float threshold;
    std::function<void(Animator&)> set;
    bool fires;
  };
  const Case cases[] = {
      {"bool", "if", 0, [](Animator& a) { a.SetBool("P", true); }, true},
      {"bool", "if", 0, [](Animator& a) { a.SetBool("P", false); }, false},
      {"bool", "ifNot", 0, [](Animator& a) { a.SetBool("P", false); }, true},
      {"float", "greater", 0.5f, [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
      {"float", "greater", 0.5f, [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
      {"float", "less", 0.5f, [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
      {"float", "less", 0.5f, [](Animator& a) { a.SetFloat(Animator::StringToHash("P"), 0.5f); }, false},
      {"int", "equals", 3, [](Animator& a) { a.SetInteger("P", 3); }, true},
      {"int", "equals", 3, [](Animator& a) { a.SetInteger("P", 2); }, false},
      {"int", "notEquals", 3, [](Animator& a) { a.SetInteger("P", 2); }, true},
      {"int", "notEquals", 3, [](Animator& a) { a.SetInteger("P", 3); }, false},
      {"int", "greater", 2, [](Animator& a) { a.SetInteger("P", 3); }, true},
      {"int", "less", 2, [](Animator& a) { a.SetInteger("P", 2); }, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    // The index keeps the controller and entity names apart, condition0, condition1 and so on,
    // since all the cases live in one world.
    const std::string name = "condition" + std::to_string(index++);
    // The first piece has to be a std::string because c.type is a char pointer, and two char
    // pointers cannot be joined with +. std::to_string writes six decimals, so 0.5f becomes
    // 0.500000, which is exact for the thresholds used here.
    auto* controller = Controller(name, std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type +
                                            R"("}], "layers": [{"name": "Base", "states": [{"name": "From"},
                                            {"name": "To"}], "transitions": [{"from": "From", "to": "To",
                                            "conditions": [{"parameter": "P", "mode": ")" +
                                            c.mode + R"(", "threshold": )" + std::to_string(c.threshold) + "}]}]}]}");
    ASSERT_NE(controller, nullptr) << name;
    Animator& animator = Animated(controller, name);
    c.set(animator);
    Tick();
    EXPECT_EQ(StateOf(animator), c.fires ? "To" : "From") << c.type << " " << c.mode << " " << c.threshold;
  }
  // A setter of the wrong type would warn and leave P unchanged, and the cases that expect no move
  // would then pass for the wrong reason. A count of zero over the whole table rules that out.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorTest, LayerWeightsBlendFloatsOverTheBaseAndBoolsFollowTheHeaviestLayer) {
  // Each curve has a single key and so holds one value throughout. The results below depend on the
  // weights and not on the time reached.
  Clip("low", R"({"length": 1, "curves": [
    {"type": "Dial", "field": "level", "curve": {"keys": [[0, 2]]}},
    {"type": "Dial", "field": "lit", "curve": {"keys": [[0, 1]]}}]})");
  Clip("high", R"({"length": 1, "curves": [
    {"type": "Dial", "field": "level", "curve": {"keys": [[0, 10]]}},
    {"type": "Dial", "field": "lit", "curve": {"keys": [[0, 0]]}}]})");
  auto* controller = Controller("layers", R"({"layers": [
    {"name": "Base", "states": [{"name": "Low", "clip": "data/anim/low.asset.json"}]},
    {"name": "Pose", "weight": 0.25, "states": [{"name": "High", "clip": "data/anim/high.asset.json"}]}]})");
  Animator& animator = Animated(controller);
  Dial& dial = *animator.GetEntity().GetComponent<Dial>();
  struct Case {
    float weight;
    float level;
    bool lit;
  };
  // The level is 2 + (10 - 2) * weight: 4 at 0.25, 6 at 0.5 and 10 at 1, and a weight of 7 counts
  // as 1. The bool is not mixed but taken whole from one layer; at 0.5 both layers have the same
  // share and the base's true stands.
  const Case cases[] = {{0.25f, 4, true}, {1, 10, false}, {0, 2, true}, {0.5f, 6, true}, {7, 10, false}};
  bool first = true;
  for (const Case& c : cases) {
    // std::exchange returns the old value of first, so the setter is skipped in the first pass
    // alone and the 0.25 there has to come from the controller's data.
    if (!std::exchange(first, false)) animator.SetLayerWeight(1, c.weight);  // the first weight is the asset's
    Tick();
    EXPECT_FLOAT_EQ(dial.level, c.level) << "weight " << c.weight;
    EXPECT_EQ(dial.lit, c.lit) << "weight " << c.weight;
  }
  // Reads what the last case left behind, a weight set as 7, so that case has to stay last.
  EXPECT_EQ(animator.GetLayerWeight(1), 1) << "weights are clamped to [0, 1]";
}

TEST_F(AnimatorTest, TheCurrentStateLengthIsTheClipLengthOverTheSpeed) {
  Clip("two", R"({"length": 2})");
  auto* controller = Controller("speeds", R"({"layers": [{"name": "Base", "states": [
    {"name": "Normal", "clip": "data/anim/two.asset.json"},
    {"name": "Fast", "clip": "data/anim/two.asset.json", "speed": 2},
    {"name": "Backwards", "clip": "data/anim/two.asset.json", "speed": -0.5},
    {"name": "Frozen", "clip": "data/anim/two.asset.json", "speed": 0},
    {"name": "Empty"}]}]})");
  Animator& animator = Animated(controller);
  struct Case {
    const char* state;
    float length;
    float normalizedAfterTwoFrames;
  };
  // The length is the clip's 2 s over the size of the speed: 2 / 2 = 1 and 2 / 0.5 = 4, so a
  // negative speed still gives a positive length. Two frames are 0.2 s, which for Backwards is 0.2
  // / 4 = 0.05. Speed 0 gives an infinite length and no progress; a state without a clip has
  // length 0 and counts as fully played.
  const Case cases[] = {{"Normal", 2, 0.1f},
                        {"Fast", 1, 0.2f},
                        {"Backwards", 4, 0.05f},
                        {"Frozen", std::numeric_limits<float>::infinity(), 0},
                        {"Empty", 0, 1}};
  for (const Case& c : cases) {
    // Play starts the state's time afresh, so the two frames are measured from zero, and the new
    // length can be read before the next tick.
    animator.Play(c.state);
    // Frozen needs the exact comparison: infinity equals infinity, but a tolerance check would
    // subtract the two and get NaN.
    EXPECT_EQ(animator.GetCurrentStateInfo(0).length, c.length) << c.state;
    Tick(2);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, c.normalizedAfterTwoFrames, 1e-5) << c.state;
  }
  // The controller has layer 0 alone. An index past it gives an info with length 0 instead of a
  // failure.
  EXPECT_EQ(animator.GetCurrentStateInfo(1).length, 0) << "no such layer";
}

TEST_F(AnimatorTest, ClipsAndStatesEditedBetweenFramesAreSeenWithoutARebuild) {
  Clip("second", R"({"length": 1})");
  Clip("quarter", R"({"length": 0.25})");
  const std::string fields = R"({"layers": [{"name": "Base",
    "states": [{"name": "A", "clip": "data/anim/second.asset.json"}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 1}]}]})";
  AnimationClip* quarter = world().Assets().Load<AnimationClip>("data/anim/quarter.asset.json");
  ASSERT_NE(quarter, nullptr);
  struct Case {
    const char* what;
    std::function<void(AnimatorController&)> edit;
  };
  // Each edit comes 0.2 s into A and must let the third frame leave it. Time played counts in
  // seconds against the new length: 0.3 / 0.25 = 1.2 passes the exit time of 1. Progress kept as a
  // fraction would reach 0.2 + 0.1 / 0.25 = 0.6 and stay in A. At speed 10 a single frame adds a
  // whole second.
  const Case cases[] = {
      {"the clip's length", [](AnimatorController& c) { c.layers[0].states[0].clip->length = 0.25f; }},
      {"the state's clip", [&](AnimatorController& c) { c.layers[0].states[0].clip = quarter; }},
      {"the state's speed", [](AnimatorController& c) { c.layers[0].states[0].speed = 10; }},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string name = "edited" + std::to_string(index++);
    AnimatorController* controller = Controller(name, fields);
    // The first case shortens this clip to 0.25 s. Without the reset, the later cases would start
    // with the short clip and reach B in the third frame whether or not their own edit was seen.
    controller->layers[0].states[0].clip->length = 1;  // the clip asset is shared by the cases
    Animator& animator = Animated(controller, name);
    Tick(2);
    ASSERT_EQ(StateOf(animator), "A") << c.what;
    c.edit(*controller);
    Tick();
    EXPECT_EQ(StateOf(animator), "B") << c.what << " changed after 0.2 s of a 1 s state";
  }
}

TEST_F(AnimatorTest, EachAnimatorKeepsItsOwnValuesAcrossDestroysDisablesAndRebinds) {
  auto* controller = Controller("counted", R"({
    "parameters": [{"name": "N", "type": "int", "defaultInt": 7}, {"name": "Go", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})");
  auto* other = Controller("other", R"({"parameters": [{"name": "N", "type": "int", "defaultInt": -1}],
    "layers": [{"name": "Base", "states": [{"name": "Z"}]}]})");
  // More animators than fill one block of records, so that records of several blocks are reused.
  std::vector<Animator*> animators;
  // Each animator gets its own N, and the even ones the trigger, so that a value or state read
  // from another animator's record shows up below.
  for (int i = 0; i < 150; ++i) {
    animators.push_back(&Animated(controller, "rig" + std::to_string(i)));
    animators.back()->SetInteger("N", i);
    if (i % 2 == 0) animators.back()->SetTrigger("Go");
  }
  Tick();
  // Destroys the 50 animators whose index is divisible by 3. The 60 made afterwards outnumber
  // them, so there are enough to take up all the freed records and need some new ones as well.
  for (int i = 0; i < 150; i += 3) world().Destroy(animators[i]->GetEntity());
  Tick();
  std::vector<Animator*> fresh;
  for (int i = 0; i < 60; ++i) fresh.push_back(&Animated(controller, "fresh" + std::to_string(i)));
  Tick();
  for (int i = 0; i < 150; ++i) {
    // These were destroyed, so their pointers in the vector must not be followed any more.
    if (i % 3 == 0) continue;
    ASSERT_EQ(animators[i]->GetInteger("N"), i) << "survivor " << i;
    ASSERT_EQ(StateOf(*animators[i]), i % 2 == 0 ? "B" : "A") << "survivor " << i;
  }
  // No destroyed animator had N at 7, since 7 is not divisible by 3, so a 7 here can only be the
  // default and not a value left over from a former owner.
  for (Animator* animator : fresh) {
    ASSERT_EQ(animator->GetInteger("N"), 7) << "a reused record starts from the defaults";
    ASSERT_EQ(StateOf(*animator), "A");
  }

  // Animator 1 survived the destroys and, being odd, was not triggered, so it is still in A with N
  // at 1.
  Animator& kept = *animators[1];
  kept.SetEnabled(false);
  kept.SetTrigger("Go");
  Tick(2);
  EXPECT_EQ(StateOf(kept), "A") << "a disabled animator does not step";
  kept.SetEnabled(true);
  Tick();
  EXPECT_EQ(StateOf(kept), "B") << "the trigger set while disabled was kept";
  EXPECT_EQ(kept.GetInteger("N"), 1);

  // The new controller also has a parameter N but another default, and it has no state B, so a
  // value or a state carried over from the old controller would show.
  kept.SetController(other);
  Tick();
  EXPECT_EQ(StateOf(kept), "Z");
  EXPECT_EQ(kept.GetInteger("N"), -1) << "another controller starts from its defaults";
  EXPECT_EQ(animators[2]->GetInteger("N"), 2) << "others are untouched";
}

class AnimatorHookTest : public AnimatorTest {
 protected:
  // B lists the recorder asset twice, so one entry into B gives two calls, while A gives one. The
  // way back has a trigger of its own, so a leftover Go cannot cause it.
  AnimatorController* TwoStates() {
    return Controller("hooked", R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Back", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [
          {"name": "A", "behaviours": ["data/anim/recorder.asset.json"]},
          {"name": "B", "behaviours": ["data/anim/recorder.asset.json", "data/anim/recorder.asset.json"]}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]},
                        {"from": "B", "to": "A", "conditions": [{"parameter": "Back", "mode": "if"}]}]}]})");
  }
};

TEST_F(AnimatorHookTest, StateEnterHooksRunOncePerEntry) {
  Animator& animator = Animated(TwoStates());
  // Relies on the static list of calls being empty when the test begins. Attaching the controller
  // must not run a hook by itself.
  EXPECT_EQ(EnterRecorder::calls, Calls{}) << "the default state is entered by the first step";
  Tick(3);
  EXPECT_EQ(EnterRecorder::calls, Calls{"A@0"});
  animator.SetTrigger("Go");
  // The entry happens in the first of these frames; the other two show that staying in a state
  // calls nothing.
  Tick(3);
  EXPECT_EQ(EnterRecorder::calls, (Calls{"A@0", "B@0", "B@0"})) << "each behaviour of the state, once";
  animator.SetTrigger("Back");
  Tick();
  EXPECT_EQ(EnterRecorder::calls, (Calls{"A@0", "B@0", "B@0", "A@0"})) << "again on re-entry";
}

TEST_F(AnimatorHookTest, PlayEntersAStateAtOnceAndCallsItsHooks) {
  Animator& animator = Animated(TwoStates());
  // Played before the first tick, while the entry into A is still due. The hooks run inside this
  // call, with no frame in between.
  animator.Play("B");
  EXPECT_EQ(StateOf(animator), "B");
  EXPECT_EQ(EnterRecorder::calls, (Calls{"B@0", "B@0"}));
  Tick(2);
  EXPECT_EQ(EnterRecorder::calls, (Calls{"B@0", "B@0"})) << "the default state's pending entry is superseded";
  animator.Play("B");
  EXPECT_EQ(EnterRecorder::calls.size(), 4u) << "playing the current state enters it again";

  // An unknown name is reported and leaves the current state as it is.
  animator.Play("Nowhere");
  EXPECT_EQ(StateOf(animator), "B");
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no state 'Nowhere'"));
}

TEST_F(AnimatorHookTest, AHookMaySetParametersAndItsErrorsAreLoggedAgainstTheAnimator) {
  Animator& animator = Animated(TwoStates());
  // This runs inside the hooks. Entering A sets the trigger that leads to B, so the move needs no
  // call from the test. In B it throws for both behaviours: two recorded calls and two logged
  // errors show that the first throw does not keep the second hook from running.
  EnterRecorder::also = [](Animator& a, const std::string& state) {
    if (state == "A") a.SetTrigger("Go");
    if (state == "B") throw AuthoringError("hook failed");
  };
  Tick(2);
  EXPECT_EQ(StateOf(animator), "B");
  EXPECT_EQ(EnterRecorder::calls, (Calls{"A@0", "B@0", "B@0"})) << "an error ends one hook, not the entry";
  EXPECT_EQ(log_.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "hook failed (Animator on 'rig')"));
}

/// Sets a trigger in Update and reads the state in LateUpdate.
class FrameProbe : public Component {
 public:
  void Update() override { GetEntity().GetComponent<Animator>()->SetTrigger("Go"); }
  // The name is copied during the frame, because a look at the animator after Tick could not tell
  // whether the state changed before or after LateUpdate.
  void LateUpdate() override { seen = GetEntity().GetComponent<Animator>()->GetCurrentStateInfo(0).name; }
  std::string seen;
};

}  // namespace
}  // namespace Engine::Testing

// Stands outside the namespaces, which are closed above and reopened below for it. The qualified
// name finds the class even though it sits in an unnamed namespace, whose members are visible in
// the enclosing one.
ENGINE_REFLECT(Engine::Testing::FrameProbe, Engine::Component) {}

namespace Engine::Testing {
namespace {

TEST_F(AnimatorHookTest, AnimatorsAdvanceAfterUpdateAndBeforeLateUpdate) {
  Animator& animator = Animated(TwoStates());
  auto& probe = animator.GetEntity().AddComponent<FrameProbe>();
  // One frame has to do it all: Update sets Go, the animator moves from A to B, and LateUpdate
  // reads B. With the animator's step before Update or after LateUpdate, B would not be seen yet.
  Tick();
  EXPECT_EQ(probe.seen, "B");
}

TEST_F(AnimatorTest, UnknownParametersWarnOncePerNameAndChangeNothing) {
  auto* controller = Controller("params", R"({"parameters": [{"name": "Flag", "type": "bool"}],
    "layers": [{"name": "Base", "states": [{"name": "A"}]}]})");
  Animator& animator = Animated(controller);
  Animator& other = Animated(controller, "other");
  // Seven failing calls give three warnings: Missing and Flag for the first animator, and Missing
  // again for the second, because what has been reported is remembered per animator. The wrong
  // type is refused without a conversion, so Flag stays false.
  for (int i = 0; i < 3; ++i) {
    animator.SetBool("Missing", true);
    animator.SetFloat("Flag", 1);  // a bool, not a float
  }
  other.SetBool("Missing", true);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 3u) << "once per name and animator";
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no parameter 'Missing'"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "'Flag' is a bool, not a float"));
  EXPECT_FALSE(animator.GetBool("Flag"));
  EXPECT_TRUE(animator.HasParameter("Flag"));
  EXPECT_FALSE(animator.HasParameter("Missing"));
}

TEST_F(AnimatorTest, AControllerInLevelDataWithBadNamesIsReportedAndPlaysWhatIsSound) {
  // Five entries are wrong: the default state and the first four transitions, by target, parameter
  // name, mode and lack of any condition. The last transition is the sound one.
  Controller("bad", R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Level", "type": "float"}],
    "layers": [{"name": "Base", "defaultState": "Nope", "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "Missing", "conditions": [{"parameter": "Go", "mode": "if"}]},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "Ghost", "mode": "if"}]},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "Level", "mode": "if"}]},
                      {"from": "A", "to": "B"},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})");
  WriteFile("scenes/rig.scene.json", R"({"entities": [{"id": "rig", "components": [
    {"type": "Animator", "fields": {"controller": "data/anim/bad.asset.json"}}]}]})");
  Load("rig");
  const std::string at = "data/anim/bad.asset.json: /fields/layers/0/";
  // The matcher takes the entries in any order and allows others beside them. The error count that
  // follows limits the errors to these five, one for each bad entry.
  EXPECT_THAT(
      log_.Entries(),
      testing::IsSupersetOf({
          testing::Field(&LogEntry::message, at + "defaultState: no state named 'Nope' in layer 'Base'; "
                                                  "the first state is the default"),
          testing::Field(&LogEntry::message, at + "transitions/0/to: no state named 'Missing' in layer 'Base'"),
          testing::Field(&LogEntry::message, at + "transitions/1/conditions/0/parameter: no parameter named 'Ghost'"),
          testing::Field(&LogEntry::message, testing::StartsWith(at + "transitions/2/conditions/0/mode: the "
                                                                      "float 'Level' takes the mode")),
          testing::Field(&LogEntry::message, at + "transitions/3: a transition needs conditions or an exit time"),
      }));
  EXPECT_EQ(log_.Count(LogLevel::Error), 5u);

  Animator& animator = *world().Scenes().GetActiveScene().GetRootEntities().front()->GetComponent<Animator>();
  // Staying in A also shows that the transition without conditions is dropped and not taken as one
  // that may fire at once.
  Tick();
  EXPECT_EQ(StateOf(animator), "A") << "the first state stands in for the bad default";
  // The first transition out of A waits for Go too, but its target does not exist. It stands
  // before the sound one and must not use up the trigger.
  animator.SetTrigger("Go");
  Tick();
  EXPECT_EQ(StateOf(animator), "B") << "the sound transition still fires";
}

}  // namespace
}  // namespace Engine::Testing
