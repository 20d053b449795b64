// Stepping 1,000 animators playing a small controller (four states; transitions on a bool, a float
// threshold, a trigger from any state and an exit time), against a hand-coded switch over the
// same states and transitions. Both are fed the same deterministic parameter pattern each frame,
// and are first checked to visit the same states.
//
// The ratio the goal backs (at most 1.5) times what both sides do per machine and frame: set the
// parameters (the animators through their setters by identifier, the switch by plain writes) and
// step. The engine side calls the animation system's step directly, the function the world's
// animation hook calls. The whole engine frame (World::Step around the same step) is timed too
// and its ratio printed beside it, so that the frame's own cost on top of the step stays visible.
//
// Two parts are timed alone so that the run shows where the goal's budget goes: the animators'
// setter pass without any step, and the inputs of every machine computed into an array without
// any machine. The switch's own step is about its loop less its inputs (the two overlap, so this
// is an estimate); what the goal leaves the animators' step is 1.5 times the switch less their
// setter pass.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/world.h"

namespace {

constexpr int kMachines = 1000;
constexpr double kFrame = 1.0 / 60;

enum State { kIdle, kWalk, kRun, kJump };
constexpr const char* kStateNames[] = {"Idle", "Walk", "Run", "Jump"};
constexpr float kClipLengths[] = {1.0f, 0.8f, 0.5f, 0.3f};
constexpr bool kClipLoops[] = {true, true, true, false};

/// The parameters of machine `i` in frame `frame`: a bool that flips every few frames, a float
/// sweeping through the threshold, and a trigger now and then.
struct Inputs {
  bool moving;
  float speed;
  bool jump;
};
Inputs InputsFor(int frame, int i) {
  return {((frame + i) / 7) % 2 == 1, static_cast<float>((frame * 3 + i) % 10) / 10.0f, (frame + i) % 23 == 0};
}

Engine::AnimatorController& MakeController(Engine::World& world) {
  using namespace Engine;
  auto& controller = world.Assets().Create<AnimatorController>();
  controller.parameters = {{"Moving", "bool"}, {"Speed", "float"}, {"Jump", "trigger"}};
  AnimatorLayer layer{"Base", 1, "Idle", {}, {}};
  for (int s = 0; s < 4; ++s) {
    auto& clip = world.Assets().Create<AnimationClip>();
    clip.length = kClipLengths[s];
    clip.loop = kClipLoops[s];
    layer.states.push_back({kStateNames[s], &clip, 1, {}});
  }
  const auto when = [](const char* parameter, const char* mode, float threshold = 0) {
    return AnimatorCondition{parameter, mode, threshold};
  };
  layer.transitions = {
      {"Any State", "Jump", {when("Jump", "if")}, false, 1},
      {"Idle", "Walk", {when("Moving", "if")}, false, 1},
      {"Walk", "Idle", {when("Moving", "ifNot")}, false, 1},
      {"Walk", "Run", {when("Speed", "greater", 0.5f)}, false, 1},
      {"Run", "Walk", {when("Speed", "less", 0.5f)}, false, 1},
      {"Run", "Idle", {when("Moving", "ifNot")}, false, 1},
      {"Jump", "Idle", {}, true, 1},
  };
  controller.layers = {layer};
  for (const auto& error : controller.Build()) std::fprintf(stderr, "%s\n", error.ToString().c_str());
  return controller;
}

struct EngineMachines {
  Engine::World world;
  std::vector<Engine::Animator*> animators;
  int moving = Engine::Animator::StringToHash("Moving");
  int speed = Engine::Animator::StringToHash("Speed");
  int jump = Engine::Animator::StringToHash("Jump");
  Engine::AnimationSystem& system = world.GetService<Engine::AnimationSystem>();
  int frame = 0;
  EngineMachines() {
    Engine::AnimatorController& controller = MakeController(world);
    for (int i = 0; i < kMachines; ++i) {
      auto& animator = world.CreateEntity("rig").AddComponent<Engine::Animator>();
      animator.controller = &controller;
      animators.push_back(&animator);
    }
  }
  /// This frame's parameters, then the machines' step alone.
  void Step() {
    SetParameters();
    system.Step(static_cast<float>(kFrame));
    ++frame;
  }
  /// This frame's parameters, then a whole engine frame, which steps the machines in its
  /// animation phase.
  void Frame() {
    SetParameters();
    world.Step(kFrame);
    ++frame;
  }
  void SetParameters() {
    for (int i = 0; i < kMachines; ++i) {
      const Inputs in = InputsFor(frame, i);
      Engine::Animator& a = *animators[i];
      a.SetBool(moving, in.moving);
      a.SetFloat(speed, in.speed);
      if (in.jump) a.SetTrigger(jump);
    }
  }
};

/// The same machine written out by hand.
struct HandMachine {
  State state = kIdle;
  double time = 0;
  bool moving = false;
  float speed = 0;
  bool jump = false;

  void Enter(State next) {
    state = next;
    time = 0;
  }
  void Step(float dt) {
    time += dt;
    if (state != kJump && jump) {
      jump = false;
      return Enter(kJump);
    }
    switch (state) {
      case kIdle:
        if (moving) Enter(kWalk);
        break;
      case kWalk:
        if (!moving)
          Enter(kIdle);
        else if (speed > 0.5f)
          Enter(kRun);
        break;
      case kRun:
        if (speed < 0.5f)
          Enter(kWalk);
        else if (!moving)
          Enter(kIdle);
        break;
      case kJump:
        if (time / kClipLengths[kJump] >= 1) Enter(kIdle);
        break;
    }
  }
};

struct HandMachines {
  std::vector<HandMachine> machines = std::vector<HandMachine>(kMachines);
  int frame = 0;
  void Frame() {
    const float dt = static_cast<float>(kFrame);
    for (int i = 0; i < kMachines; ++i) {
      const Inputs in = InputsFor(frame, i);
      HandMachine& m = machines[i];
      m.moving = in.moving;
      m.speed = in.speed;
      if (in.jump) m.jump = true;
      m.Step(dt);
    }
    ++frame;
  }
};

/// Steps both side by side, the animators by `step` (the system's step alone or whole engine
/// frames), and compares every machine's state every frame.
bool SameStates(int frames, void (EngineMachines::*step)(), const char* how) {
  EngineMachines engine;
  HandMachines hand;
  int changes = 0;
  for (int f = 0; f < frames; ++f) {
    (engine.*step)();
    hand.Frame();
    for (int i = 0; i < kMachines; ++i) {
      const std::string name = engine.animators[i]->GetCurrentStateInfo(0).name;
      if (name != kStateNames[hand.machines[i].state]) {
        std::fprintf(stderr, "frame %d machine %d: animator in %s, hand-coded in %s\n", f, i, name.c_str(),
                     kStateNames[hand.machines[i].state]);
        return false;
      }
      changes += hand.machines[i].time == 0;
    }
  }
  std::printf("checked %d frames of %d machines (%s): same states (%d state entries)\n", frames, kMachines, how,
              changes);
  return true;
}

void Animators(benchmark::State& state) {
  EngineMachines machines;
  for (auto _ : state) machines.Step();
  state.SetItemsProcessed(state.iterations() * kMachines);
}

void AnimatorsInEngineFrame(benchmark::State& state) {
  EngineMachines machines;
  for (auto _ : state) machines.Frame();
  state.SetItemsProcessed(state.iterations() * kMachines);
}

void HandCodedSwitch(benchmark::State& state) {
  HandMachines machines;
  for (auto _ : state) {
    machines.Frame();
    benchmark::DoNotOptimize(machines.machines.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMachines);
}

void AnimatorSetters(benchmark::State& state) {
  EngineMachines machines;
  for (auto _ : state) {
    machines.SetParameters();
    ++machines.frame;
  }
  state.SetItemsProcessed(state.iterations() * kMachines);
}

void InputsAlone(benchmark::State& state) {
  std::vector<Inputs> inputs(kMachines);
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kMachines; ++i) inputs[i] = InputsFor(frame, i);
    ++frame;
    benchmark::DoNotOptimize(inputs.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMachines);
}

BENCHMARK(Animators);
BENCHMARK(AnimatorsInEngineFrame);
BENCHMARK(HandCodedSwitch);
BENCHMARK(AnimatorSetters);
BENCHMARK(InputsAlone);

}  // namespace

int main(int argc, char** argv) {
  const auto sameStates = [] {
    return SameStates(600, &EngineMachines::Step, "animation system step") &&
           SameStates(600, &EngineMachines::Frame, "engine frames");
  };
  return Bench::RunBenchmarks(
      argc, argv,
      [](Bench::RatioReporter& reporter) {
        if (const double ratio = reporter.Ratio("Animators", "HandCodedSwitch"); ratio > 0)
          std::printf(
              "animator ratio (setters + animation step / hand-coded switch) for %d machines: %.3f (goal <= 1.5)\n",
              kMachines, ratio);
        if (const double ratio = reporter.Ratio("AnimatorsInEngineFrame", "HandCodedSwitch"); ratio > 0)
          std::printf("whole engine frame ratio (setters + World::Step / hand-coded switch), not the goal's: %.3f\n",
                      ratio);
        auto& ns = reporter.seconds;
        if (ns["AnimatorSetters"] > 0 && ns["HandCodedSwitch"] > 0 && ns["InputsAlone"] > 0)
          std::printf(
              "of the goal's budget (1.5 x switch = %.0f ns), the animators' setter pass alone takes %.0f ns "
              "(%.0f%%), leaving %.0f ns for their step; the switch's own step is about %.0f ns (its %.0f ns less "
              "%.0f ns of inputs)\n",
              1.5 * ns["HandCodedSwitch"], ns["AnimatorSetters"],
              100 * ns["AnimatorSetters"] / (1.5 * ns["HandCodedSwitch"]),
              1.5 * ns["HandCodedSwitch"] - ns["AnimatorSetters"], ns["HandCodedSwitch"] - ns["InputsAlone"],
              ns["HandCodedSwitch"], ns["InputsAlone"]);
      },
      sameStates);
}
