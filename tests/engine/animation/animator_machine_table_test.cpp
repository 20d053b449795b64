// The compiled form animators play from: transition lists longer than one page of the search,
// transitions with more conditions than others (padded tests), the setters' parameter slots, and
// identifiers resolved against a build.

#include <cmath>
#include <functional>
#include <limits>

#include "animation_test_context.h"

namespace Engine::Testing {
namespace {

// Tests here write small controllers as JSON assets, give them to animators, set parameters and
// step frames of 0.1 s, then judge the compiled form from outside by the state reached, the values
// read back and the warnings logged. Parameters go in before the step that should act on them,
// since a transition shows only after a Tick. The first two tests cover which transition wins, the
// next two cover setters by hash and by resolved identifier, and the last covers identifiers that
// fit no parameter. The fixture adds nothing of its own; asset writing, stepping and the log come
// from the shared contexts.
class AnimatorMachineTableTest : public AnimationTestContext {};

// Several transitions can hold at once, so the expected state shows that list order decides, also
// across the page boundary, and that the any-state transition is tried before the state's own.
TEST_F(AnimatorMachineTableTest, AListLongerThanOnePageTakesTheFirstTransitionThatHolds) {
  // A's list is the any-state transition, then six of its own: two pages of the search.
  auto* controller = Controller("long", R"({
    "parameters": [{"name": "N", "type": "int"}, {"name": "Stop", "type": "bool"}],
    "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B1"}, {"name": "B2"}, {"name": "B3"},
                                           {"name": "B4"}, {"name": "B5"}, {"name": "B6"}, {"name": "Z"}],
      "transitions": [
        {"from": "Any State", "to": "Z", "conditions": [{"parameter": "Stop", "mode": "if"}]},
        {"from": "A", "to": "B1", "conditions": [{"parameter": "N", "mode": "equals", "threshold": 1}]},
        {"from": "A", "to": "B2", "conditions": [{"parameter": "N", "mode": "equals", "threshold": 2}]},
        {"from": "A", "to": "B3", "conditions": [{"parameter": "N", "mode": "equals", "threshold": 3}]},
        {"from": "A", "to": "B4", "conditions": [{"parameter": "N", "mode": "greater", "threshold": 8}]},
        {"from": "A", "to": "B5", "conditions": [{"parameter": "N", "mode": "greater", "threshold": 4}]},
        {"from": "A", "to": "B6", "conditions": [{"parameter": "N", "mode": "greater", "threshold": 3}]}]}]})");
  struct Case {
    int n;
    bool stop;
    const char* state;
  };
  // N 9 passes all three "greater" tests (8, 4 and 3) and takes the earliest, B4. N 5 fails 8 and
  // takes B5. N 4 fails 4, as the test is strict, and takes B6. With Stop set, N 5 would still
  // suit B5, but Z comes first.
  const Case cases[] = {{0, false, "A"},  {2, false, "B2"}, {9, false, "B4"},
                        {5, false, "B5"}, {4, false, "B6"}, {5, true, "Z"}};
  int index = 0;
  for (const Case& c : cases) {
    // A new animator per case starts in A, so no case depends on where the one before it ended.
    Animator& animator = Animated(controller, "rig" + std::to_string(index++));
    animator.SetInteger("N", c.n);
    animator.SetBool("Stop", c.stop);
    Tick();
    EXPECT_EQ(StateOf(animator), c.state) << "N " << c.n << (c.stop ? ", Stop" : "");
  }
}

TEST_F(AnimatorMachineTableTest, EveryConditionOfATransitionMustHoldAndPaddingNeverBlocksOne) {
  // Two and three conditions give the search two and three rows of tests; the exit-time
  // transition has none, so its rows are padding, which must pass whatever the parameters hold
  // (F, a NaN, is the parameter padding reads).
  Clip("second", R"({"length": 1})");
  // The index is the variant: entry 0 leaves Z out of the decision, entry 1 also needs Z above 2.
  // That is why Z 2 gives B with the first and A with the second.
  const std::string conditions[] = {
      R"([{"parameter": "X", "mode": "if"}, {"parameter": "Y", "mode": "if"}])",
      R"([{"parameter": "X", "mode": "if"}, {"parameter": "Y", "mode": "if"},
          {"parameter": "Z", "mode": "greater", "threshold": 2}])",
  };
  struct Case {
    bool x, y;
    int z;
    int frames;
    const char* state[2];  // with two conditions, with three
  };
  // The last two rows differ only in frames. X is false, so B is barred, and C needs half of the 1
  // s clip: four frames reach 0.4 and stay in A, five reach 0.5 and leave. The one-frame rows end
  // at 0.1, too early for C to hide a wrong result.
  const Case cases[] = {
      {true, true, 3, 1, {"B", "B"}},  {true, true, 2, 1, {"B", "A"}},  {true, false, 3, 1, {"A", "A"}},
      {false, true, 3, 4, {"A", "A"}}, {false, true, 3, 5, {"C", "C"}},
  };
  for (int variant = 0; variant < 2; ++variant) {
    auto* controller = Controller("all" + std::to_string(variant), R"({
      "parameters": [{"name": "F", "type": "float"}, {"name": "X", "type": "bool"}, {"name": "Y", "type": "bool"},
                     {"name": "Z", "type": "int"}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "data/anim/second.asset.json"}, {"name": "B"},
                                             {"name": "C"}],
        "transitions": [{"from": "A", "to": "B", "conditions": )" + conditions[variant] +
                                                                       R"(},
                        {"from": "A", "to": "C", "hasExitTime": true, "exitTime": 0.5}]}]})");
    int index = 0;
    for (const Case& c : cases) {
      Animator& animator = Animated(controller, "rig" + std::to_string(variant) + "-" + std::to_string(index++));
      // Ordered and equality comparisons with NaN are false, so a padding test that really
      // compared F would fail and keep the five-frame case out of C.
      animator.SetFloat("F", std::numeric_limits<float>::quiet_NaN());
      animator.SetBool("X", c.x);
      animator.SetBool("Y", c.y);
      animator.SetInteger("Z", c.z);
      Tick(c.frames);
      EXPECT_EQ(StateOf(animator), c.state[variant])
          << variant + 2 << " conditions; X " << c.x << " Y " << c.y << " Z " << c.z << ", " << c.frames << " frames";
    }
  }
}

// Two parameters that collide in the setters' table must still be told apart by their full
// identifiers, for writing, for reading back and in the condition that uses one of them.
TEST_F(AnimatorMachineTableTest, SettersByIdentifierReachEveryParameterAndIntsStayExact) {
  // "Speed" and "Lean153" share the low six bits of their identifiers, so they share the setters'
  // first slot however the table sizes it; 2^24 + 1 is an int a float can't hold.
  ASSERT_EQ(Animator::StringToHash("Speed") & 0x3f, Animator::StringToHash("Lean153") & 0x3f);
  auto* controller = Controller("slots", R"({
    "parameters": [{"name": "Speed", "type": "float"}, {"name": "Lean153", "type": "float"},
                   {"name": "Count", "type": "int"}],
    "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Lean153", "mode": "greater",
                                                                "threshold": 0.5}]}]}]})");
  Animator& animator = Animated(controller);
  Tick();
  animator.SetFloat(Animator::StringToHash("Speed"), 0.25f);
  // No frame runs before this is lowered to 0.5 below, so the condition never sees 0.75 and the
  // animator is still in A.
  animator.SetFloat(Animator::StringToHash("Lean153"), 0.75f);
  // Passing through a float would round this to 16777216, and the exact comparison below would
  // fail.
  animator.SetInteger(Animator::StringToHash("Count"), 16777217);
  EXPECT_EQ(animator.GetFloat("Speed"), 0.25f);
  EXPECT_EQ(animator.GetFloat("Lean153"), 0.75f);
  EXPECT_EQ(animator.GetInteger("Count"), 16777217);
  // 0.5 is not greater than the threshold 0.5, while Speed gets 0.9, which would pass. Reading the
  // wrong one of the two would therefore move the animator to B.
  animator.SetFloat(Animator::StringToHash("Lean153"), 0.5f);
  animator.SetFloat(Animator::StringToHash("Speed"), 0.9f);
  Tick();
  EXPECT_EQ(StateOf(animator), "A") << "the condition reads Lean153, not Speed";
  animator.SetFloat(Animator::StringToHash("Lean153"), 0.6f);
  Tick();
  EXPECT_EQ(StateOf(animator), "B");
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

// The identifiers are resolved once and never again, so the later cases check that a setter still
// finds the right value after the layout they were resolved against is gone.
TEST_F(AnimatorMachineTableTest, ResolvedIdentifiersSetWhatNamesSetOnEveryBuildAndController) {
  // Lean153 shares Speed's slot, so its value lies past the slots; "other" keeps the same names in
  // other places, so an identifier resolved against "slots" points at the wrong values there.
  const std::string states = R"("layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "if"},
                                                               {"parameter": "Flag", "mode": "if"}]}]}]})";
  auto* controller = Controller("slots", R"({
    "parameters": [{"name": "Speed", "type": "float"}, {"name": "Lean153", "type": "float"},
                   {"name": "Count", "type": "int"}, {"name": "Flag", "type": "bool"}, {"name": "Go", "type": "trigger"}],
    )" + states);
  auto* other = Controller("other", R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Count", "type": "int"}, {"name": "Flag", "type": "bool"},
                   {"name": "Lean153", "type": "float"}, {"name": "Speed", "type": "float"}],
    )" + states);
  Animator& animator = Animated(controller);
  const Animator::ParameterId speed = animator.ResolveParameter("Speed");
  const Animator::ParameterId lean = animator.ResolveParameter("Lean153");
  const Animator::ParameterId count = animator.ResolveParameter("Count");
  const Animator::ParameterId flag = animator.ResolveParameter("Flag");
  const Animator::ParameterId go = animator.ResolveParameter("Go");
  // Resolved before the first step, against "slots"'s first build; used on it, on a rebuild of
  // it, and on another controller.
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in this order on one animator and build on each other: the second rebuilds the
  // controller in use, the third leaves it for the other one.
  const Case cases[] = {
      {"the build resolved against", [] {}},
      {"the controller rebuilt", [&] { controller->Build(); }},
      {"another controller", [&] { animator.SetController(other); }},
  };
  int value = 0;
  for (const Case& c : cases) {
    c.change();
    // The case before ended in B, which has no way out, so the animator is put back in A.
    animator.Play("A");
    // This step has to come before the setters. After a rebuild it binds the animator to the new
    // build with default values, and anything set earlier on the old record would be lost.
    Tick();
    // A new value per case keeps a leftover from the case before from passing. Count becomes
    // 16777218, 16777219 and 16777220, of which a float can't hold the middle one; the multiples
    // of 0.25 and 0.5 are exact, so plain equality is enough.
    ++value;
    animator.SetFloat(speed, 0.25f * value);
    animator.SetFloat(lean, 0.5f * value);
    animator.SetInteger(count, 16777217 + value);
    animator.SetTrigger(go);
    // With Flag true, Go alone decides the transition. Staying in A after the next step shows that
    // the reset reached the same trigger as the set.
    animator.ResetTrigger(go);
    animator.SetBool(flag, true);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.25f * value) << c.what;
    EXPECT_EQ(animator.GetFloat("Lean153"), 0.5f * value) << c.what;
    EXPECT_EQ(animator.GetInteger("Count"), 16777217 + value) << c.what;
    EXPECT_TRUE(animator.GetBool("Flag")) << c.what;
    Tick();
    EXPECT_EQ(StateOf(animator), "A") << c.what << ": the trigger was reset";
    // Flag still holds from above, so setting the trigger again completes both conditions and B
    // follows in one step.
    animator.SetTrigger(go);
    Tick();
    EXPECT_EQ(StateOf(animator), "B") << c.what;
  }
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorMachineTableTest, ResolvedIdentifiersOfMissingOrMistypedParametersWarnAsIdentifiersDo) {
  auto* controller = Controller("flagged", R"({"parameters": [{"name": "Flag", "type": "bool"}],
    "layers": [{"name": "Base", "states": [{"name": "A"}]}]})");
  // The expected warnings name a parameter by its hash in decimal after a '#', not by its text,
  // even though the test resolves it from a name.
  const std::string missing = "'#" + std::to_string(Animator::StringToHash("Missing")) + "'";
  const std::string flag = "'#" + std::to_string(Animator::StringToHash("Flag")) + "'";
  struct Case {
    const char* what;
    AnimatorController* controller;
    std::function<void(Animator&)> set;
    std::string warning;
  };
  // Each setter call resolves the identifier again, so the single warning can't depend on reusing
  // one resolved value.
  const Case cases[] = {
      {"a name the controller lacks", controller, [](Animator& a) { a.SetFloat(a.ResolveParameter("Missing"), 1); },
       "the controller 'flagged' has no parameter " + missing},
      {"a bool set as a float", controller, [](Animator& a) { a.SetFloat(a.ResolveParameter("Flag"), 1); },
       "the parameter " + flag + " is a bool, not a float"},
      {"a bool set as a trigger", controller, [](Animator& a) { a.SetTrigger(a.ResolveParameter("Flag")); },
       "the parameter " + flag + " is a bool, not a trigger"},
      {"no controller", nullptr, [](Animator& a) { a.SetBool(a.ResolveParameter("Flag"), true); }, "has no controller"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Two cases misuse Flag on the same controller. Warnings are limited per animator, so each
    // case needs its own to be warned again.
    Animator& animator = Animated(c.controller, "rig" + std::to_string(index++));
    Tick();
    // Drops whatever creation, the first step and earlier cases logged, so the count covers only
    // the three calls below.
    log_.Clear();
    for (int i = 0; i < 3; ++i) c.set(animator);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1u) << c.what << ": once per identifier and animator";
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, c.warning)) << c.what;
    // The refused sets must leave the bool untouched, and with no controller the getter gives
    // false too. It is read after the count, so nothing it logs can alter that.
    EXPECT_FALSE(animator.GetBool("Flag")) << c.what;
  }
}

}  // namespace
}  // namespace Engine::Testing
