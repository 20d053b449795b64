// The animation system's step over its tables of records: members that join, leave or are
// destroyed during the step, and controllers rebuilt, destroyed or reassigned under animators
// that hold records of their tables (the heap-use-after-free of an earlier table design: a table
// dropped while an animator still pointed into it, or made anew for a controller's new revision).
// These run many animators, so that records of several chunks are involved.

#include "animation_test_context.h"

namespace Engine::Testing {
namespace {

class AnimationSystemTest : public AnimationTestContext {
 protected:
  AnimationSystemTest() { Clip("second", R"({"length": 1})"); }
  /// Wait (a 1 s clip) goes to Hook (the same clip, and the recording hook) on the trigger Go.
  AnimatorController* Crowd(const std::string& name) {
    return Controller(name, R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "N", "type": "int", "defaultInt": 7}],
      "layers": [{"name": "Base", "states": [
          {"name": "Wait", "clip": "data/anim/second.asset.json"},
          {"name": "Hook", "clip": "data/anim/second.asset.json", "behaviours": ["data/anim/recorder.asset.json"]}],
        "transitions": [{"from": "Wait", "to": "Hook", "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})");
  }
  std::vector<Animator*> Many(AnimatorController* controller, int count) {
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) animators.push_back(&Animated(controller, "rig" + std::to_string(i)));
    return animators;
  }
  /// Frames of 0.1 s the animator has played its 1 s state for.
  float Played(const Animator& animator) { return animator.GetCurrentStateInfo(0).normalizedTime * 10; }
};

TEST_F(AnimationSystemTest, MembersThatJoinDuringAStepStartInTheNextFrameAndThoseThatLeaveStopAtOnce) {
  AnimatorController* crowd = Crowd("crowd");
  auto* other = Controller("other", R"({"layers": [{"name": "Base", "states": [
    {"name": "Z", "clip": "data/anim/second.asset.json"}]}]})");
  std::vector<Animator*> animators = Many(crowd, 150);
  Animator& actor = *animators[0];  // the first record: the others come after it in the step
  const Ref<Animator> victim = animators[100];
  Animator& paused = *animators[101];
  Animator& moved = *animators[120];
  Animator& late = Animated(crowd, "late");
  late.SetEnabled(false);
  Animator* fresh = nullptr;
  EnterRecorder::also = [&](Animator& entering, const std::string&) {
    if (&entering != &actor) return;
    // Destroying frees a record later in the table, which enabling `late` takes at once.
    world().DestroyImmediate(victim->GetEntity());
    paused.SetEnabled(false);
    late.SetEnabled(true);
    fresh = &Animated(crowd, "fresh");
    moved.SetController(other);
  };
  Tick();
  actor.SetTrigger("Go");
  Tick();
  EXPECT_TRUE(victim.IsMissing());
  ASSERT_NE(fresh, nullptr);
  struct Case {
    const char* what;
    Animator* animator;
    const char* state;
    float played[2];  // after the frame of the hook, after one more
  };
  const Case cases[] = {
      {"the actor entered Hook", &actor, "Hook", {0, 1}},
      {"one before the changes", animators[50], "Wait", {2, 3}},
      {"one after the changes", animators[149], "Wait", {2, 3}},
      {"disabled by the hook", &paused, "Wait", {1, 1}},
      {"enabled by the hook, in a record the step had still to reach", &late, "Wait", {0, 1}},
      {"made by the hook", fresh, "Wait", {0, 1}},
      {"given another controller, bound anew and stepped once", &moved, "Z", {1, 2}},
  };
  for (int frame = 0; frame < 2; ++frame) {
    if (frame == 1) Tick();
    for (const Case& c : cases) {
      EXPECT_EQ(StateOf(*c.animator), c.state) << c.what;
      EXPECT_NEAR(Played(*c.animator), c.played[frame], 1e-4) << c.what << ", frame " << frame;
    }
  }
  EXPECT_EQ(EnterRecorder::calls, std::vector<std::string>{"Hook@0"});
}

TEST_F(AnimationSystemTest, AnAnimatorGivenAnotherControllerBindsAnewAndStepsInTheNextStep) {
  // Given another controller by a hook, in a record the step has still to reach: see
  // MembersThatJoinDuringAStep...; these are the other two times it can happen.
  struct Case {
    const char* what;
    bool duringAStep;
  };
  const Case cases[] = {{"between frames", false}, {"bound during a step and given it then", true}};
  int index = 0;
  for (const Case& c : cases) {
    const std::string suffix = std::to_string(index++);
    AnimatorController* crowd = Crowd("crowd" + suffix);
    auto* other = Controller("other" + suffix, R"({"layers": [{"name": "Base", "states": [
      {"name": "Z", "clip": "data/anim/second.asset.json"}]}]})");
    std::vector<Animator*> animators = Many(crowd, 3);
    Animator& actor = *animators[0];
    Animator* moved = c.duringAStep ? nullptr : animators[1];
    EnterRecorder::also = [&](Animator& entering, const std::string&) {
      if (&entering != &actor || moved) return;
      moved = &Animated(crowd, "fresh" + suffix);
      moved->SetInteger("N", 1);  // binds it now, to start in the next frame
      moved->SetController(other);
    };
    Tick();
    if (c.duringAStep) {
      actor.SetTrigger("Go");
    } else {
      moved->SetController(other);
    }
    Tick();
    ASSERT_NE(moved, nullptr) << c.what;
    if (c.duringAStep) Tick();
    EXPECT_EQ(StateOf(*moved), "Z") << c.what;
    EXPECT_NEAR(Played(*moved), 1, 1e-4) << c.what << ": bound anew and stepped once";
    EXPECT_NEAR(Played(*animators[2]), c.duringAStep ? 3 : 2, 1e-4) << c.what << ": the others step on";
    EnterRecorder::also = nullptr;
  }
}

TEST_F(AnimationSystemTest, AControllerRebuiltBetweenFramesOrByAHookStartsItsAnimatorsOver) {
  struct Case {
    const char* what;
    bool byHook;
  };
  const Case cases[] = {{"between frames", false}, {"by a hook of the first animator", true}};
  int index = 0;
  for (const Case& c : cases) {
    AnimatorController* controller = Crowd("rebuilt" + std::to_string(index++));
    std::vector<Animator*> animators = Many(controller, 100);
    for (int i = 0; i < 100; ++i) animators[i]->SetInteger("N", i);
    Animator& actor = *animators[0];
    // Disabled, it keeps its record of the old build: that table must outlive the rebuild.
    Animator& idle = *animators[60];
    Tick();
    idle.SetEnabled(false);
    if (c.byHook) {
      EnterRecorder::also = [&](Animator& entering, const std::string&) {
        if (&entering == &actor) controller->Build();
      };
      actor.SetTrigger("Go");
    } else {
      controller->Build();
    }
    Tick();
    EXPECT_EQ(StateOf(*animators[99]), "Wait") << c.what;
    EXPECT_EQ(animators[99]->GetInteger("N"), 7) << c.what << ": defaults again";
    EXPECT_NEAR(Played(*animators[99]), 1, 1e-4) << c.what << ": bound anew and stepped in the frame";
    // Set while they may still hold records of the old build, which they then leave.
    actor.SetInteger("N", 3);
    idle.SetInteger("N", 3);
    Tick();
    idle.SetEnabled(true);
    Tick();
    for (Animator* animator : {&actor, &idle, animators[1], animators[99]}) {
      EXPECT_EQ(StateOf(*animator), "Wait") << c.what << ": " << animator->GetEntity().GetName();
      // The actor had bound anew before it was set, unless its hook's frame ended its step.
      const int n = animator == &actor && !c.byHook ? 3 : 7;
      EXPECT_EQ(animator->GetInteger("N"), n) << c.what << ": " << animator->GetEntity().GetName();
    }
    EXPECT_NEAR(Played(idle), 1, 1e-4) << c.what;
    EXPECT_NEAR(Played(*animators[1]), 3, 1e-4) << c.what;
    EXPECT_NEAR(Played(actor), c.byHook ? 2 : 3, 1e-4) << c.what << ": the hook's frame ended its step";
    EnterRecorder::also = nullptr;
  }
}

TEST_F(AnimationSystemTest, AnimatorsOfADestroyedControllerStopUntilTheyAreGivenOneAgain) {
  AnimatorController* controller = Crowd("kept");
  std::vector<Animator*> animators = Many(controller, 70);
  std::vector<Animator*> others = Many(Crowd("unrelated"), 5);  // a second table, stepped after the first
  Tick(2);
  // The last record is free, so the step still has records of the table to read after the table's
  // last animator has left it.
  world().DestroyImmediate(animators.back()->GetEntity());
  animators.pop_back();
  world().Assets().Destroy(*controller);
  Tick();
  EXPECT_EQ(StateOf(*animators[10]), "") << "no controller, no state";
  EXPECT_EQ(animators[10]->LayerCount(), 0);
  EXPECT_NEAR(Played(*others[4]), 3, 1e-4) << "the other table still steps";
  // Loading the path again reads the file into a new controller.
  AnimatorController* reloaded = world().Assets().Load<AnimatorController>("data/anim/kept.asset.json");
  ASSERT_NE(reloaded, nullptr);
  for (size_t i = 0; i < animators.size(); i += 2) animators[i]->SetController(reloaded);
  Tick();
  EXPECT_EQ(StateOf(*animators[10]), "Wait");
  EXPECT_NEAR(Played(*animators[10]), 1, 1e-4);
  EXPECT_EQ(StateOf(*animators[11]), "");
  animators[11]->SetController(reloaded);
  animators[10]->SetTrigger("Go");
  Tick();
  EXPECT_EQ(StateOf(*animators[10]), "Hook");
  EXPECT_EQ(StateOf(*animators[11]), "Wait");
}

}  // namespace
}  // namespace Engine::Testing
