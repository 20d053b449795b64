// 1,000 animators playing a small controller (four states; transitions on a bool, a float
// threshold, a trigger from any state and an exit time), against the same machine written by hand
// as a table: the same states, transitions and conditions in dense arrays, stepped by one plain
// loop. Both are fed the same deterministic parameter pattern each frame, and are first checked,
// frame by frame, to visit the same states as each other and as a switch written out by hand.
//
// Two ratios, each of two sides doing the same work:
// - the setter pass: every animator's parameters set through handles resolved once, against plain
//   writes of the same values into the table machine's parameter array (goal at most 1.3);
// - the step: the animation system's step (the function the world's animation hook calls) against
//   the table machine's loop over the same frame (goal at most 1.5). Each frame's parameters are
//   set first on both sides, outside the timed part, so that every frame the machines see new
//   values and take transitions as a game frame does.
// The sides take turns, round after round, so that other work on the machine weighs on both alike
// and shows as a wider spread rather than as a wrong figure; the figure is the median round's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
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
constexpr int kRounds = 10;

enum State { kIdle, kWalk, kRun, kJump, kStates };
constexpr const char* kStateNames[] = {"Idle", "Walk", "Run", "Jump"};
constexpr float kClipLengths[] = {1.0f, 0.8f, 0.5f, 0.3f};
constexpr bool kClipLoops[] = {true, true, true, false};

enum Parameter { kMoving, kSpeed, kJumpTrigger, kParameters };
constexpr const char* kParameterNames[] = {"Moving", "Speed", "Jump"};
constexpr const char* kParameterTypes[] = {"bool", "float", "trigger"};

/// The machine both sides play, as the controller's level data would give it.
struct Condition {
  Parameter parameter;
  const char* mode;
  float threshold;
};
struct TransitionSpec {
  int from;  // -1: any state
  State to;
  bool hasCondition;
  Condition condition;
  float exitTime;  // negative: none
};
constexpr TransitionSpec kTransitions[] = {
    {-1, kJump, true, {kJumpTrigger, "if", 0}, -1},  {kIdle, kWalk, true, {kMoving, "if", 0}, -1},
    {kWalk, kIdle, true, {kMoving, "ifNot", 0}, -1}, {kWalk, kRun, true, {kSpeed, "greater", 0.5f}, -1},
    {kRun, kWalk, true, {kSpeed, "less", 0.5f}, -1}, {kRun, kIdle, true, {kMoving, "ifNot", 0}, -1},
    {kJump, kIdle, false, {kMoving, "if", 0}, 1.0f},
};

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
  for (int p = 0; p < kParameters; ++p) controller.parameters.push_back({kParameterNames[p], kParameterTypes[p]});
  AnimatorLayer layer{"Base", 1, "Idle", {}, {}};
  for (int s = 0; s < kStates; ++s) {
    auto& clip = world.Assets().Create<AnimationClip>();
    clip.length = kClipLengths[s];
    clip.loop = kClipLoops[s];
    layer.states.push_back({kStateNames[s], &clip, 1, {}});
  }
  for (const TransitionSpec& t : kTransitions) {
    AnimatorTransition& authored = layer.transitions.emplace_back();
    authored.from = t.from < 0 ? "Any State" : kStateNames[t.from];
    authored.to = kStateNames[t.to];
    if (t.hasCondition)
      authored.conditions.push_back({kParameterNames[t.condition.parameter], t.condition.mode, t.condition.threshold});
    authored.hasExitTime = t.exitTime >= 0;
    authored.exitTime = t.exitTime >= 0 ? t.exitTime : 1;
  }
  controller.layers = {layer};
  for (const auto& error : controller.Build()) std::fprintf(stderr, "%s\n", error.ToString().c_str());
  return controller;
}

struct EngineMachines {
  Engine::World world;
  std::vector<Engine::Animator*> animators;
  Engine::AnimationSystem& system = world.GetService<Engine::AnimationSystem>();
  Engine::Animator::ParameterId moving, speed, jump;
  int frame = 0;
  EngineMachines() {
    Engine::AnimatorController& controller = MakeController(world);
    for (int i = 0; i < kMachines; ++i) {
      auto& animator = world.CreateEntity("rig").AddComponent<Engine::Animator>();
      animator.SetController(&controller);
      animators.push_back(&animator);
    }
    // Resolved once for all: the animators play one build.
    moving = animators[0]->ResolveParameter("Moving");
    speed = animators[0]->ResolveParameter("Speed");
    jump = animators[0]->ResolveParameter("Jump");
    // The first frame binds the animators to the controller; the benchmark times the frames after.
    world.Step(kFrame);
  }
  void SetParameters() {
    const Engine::Animator::ParameterId moving = this->moving, speed = this->speed, jump = this->jump;
    for (int i = 0; i < kMachines; ++i) {
      const Inputs in = InputsFor(frame, i);
      Engine::Animator& a = *animators[i];
      a.SetBool(moving, in.moving);
      a.SetFloat(speed, in.speed);
      if (in.jump) a.SetTrigger(jump);
    }
  }
  void Step() {
    system.Step(static_cast<float>(kFrame));
    ++frame;
  }
};

/// The machine as a hand-written table: per state its speed and its transitions (the any-state
/// ones first, as the animator tries them), per transition its target, exit time in seconds of the
/// state, condition and trigger; per machine its state, time and parameters. Conditions are the
/// range their parameter's value must lie in, so that testing one is two comparisons whatever
/// its mode.
struct TableMachines {
  struct StateRow {
    double speed;
    uint32_t transitionsBegin, transitionsEnd;
  };
  struct Transition {
    uint32_t target;
    double exitAfter;  // seconds in the state; -inf without an exit time
    uint32_t conditionsBegin, conditionsEnd;
    int32_t trigger;  // the trigger it clears when it fires, or -1
  };
  struct Range {
    uint32_t parameter;
    float low, high;  // holds when low <= value <= high
  };
  std::vector<StateRow> states;
  std::vector<Transition> transitions;
  std::vector<Range> conditions;
  std::vector<uint32_t> state = std::vector<uint32_t>(kMachines, kIdle);
  std::vector<double> time = std::vector<double>(kMachines, 0);
  std::vector<float> values = std::vector<float>(kMachines * kParameters, 0);  // bools and triggers as 0 / 1
  int frame = 0;

  TableMachines() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (int s = 0; s < kStates; ++s) {
      StateRow& row = states.emplace_back(StateRow{1, static_cast<uint32_t>(transitions.size()), 0});
      for (int pass = 0; pass < 2; ++pass)
        for (const TransitionSpec& t : kTransitions) {
          if (pass == 0 ? t.from >= 0 || t.to == s : t.from != s) continue;
          const auto begin = static_cast<uint32_t>(conditions.size());
          int32_t trigger = -1;
          if (t.hasCondition) {
            const Condition& c = t.condition;
            const std::string mode = c.mode;
            const float low = mode == "if"        ? 1
                              : mode == "ifNot"   ? 0
                              : mode == "greater" ? std::nextafter(c.threshold, inf)
                                                  : -inf;
            const float high = mode == "if"      ? 1
                               : mode == "ifNot" ? 0
                               : mode == "less"  ? std::nextafter(c.threshold, -inf)
                                                 : inf;
            conditions.push_back({static_cast<uint32_t>(c.parameter), low, high});
            if (c.parameter == kJumpTrigger) trigger = kJumpTrigger;
          }
          const double exitAfter = t.exitTime >= 0 ? double{t.exitTime} * kClipLengths[s] : -double{inf};
          transitions.push_back(
              {static_cast<uint32_t>(t.to), exitAfter, begin, static_cast<uint32_t>(conditions.size()), trigger});
        }
      row.transitionsEnd = static_cast<uint32_t>(transitions.size());
    }
  }
  void SetParameters() {
    for (int i = 0; i < kMachines; ++i) {
      const Inputs in = InputsFor(frame, i);
      float* v = &values[static_cast<size_t>(i) * kParameters];
      v[kMoving] = in.moving;
      v[kSpeed] = in.speed;
      if (in.jump) v[kJumpTrigger] = 1;
    }
  }
  void Step() {
    const double dt = static_cast<float>(kFrame);
    for (size_t m = 0; m < kMachines; ++m) {
      const StateRow& row = states[state[m]];
      const double t = time[m] + dt * row.speed;
      float* v = &values[m * kParameters];
      uint32_t next = ~0u;
      for (uint32_t k = row.transitionsBegin; k < row.transitionsEnd; ++k) {
        const Transition& transition = transitions[k];
        if (t < transition.exitAfter) continue;
        bool holds = true;
        for (uint32_t c = transition.conditionsBegin; c < transition.conditionsEnd; ++c) {
          const float value = v[conditions[c].parameter];
          holds &= conditions[c].low <= value && value <= conditions[c].high;
        }
        if (!holds) continue;
        if (transition.trigger >= 0) v[transition.trigger] = 0;
        next = transition.target;
        break;
      }
      if (next == ~0u) {
        time[m] = t;
      } else {
        state[m] = next;
        time[m] = 0;
      }
    }
    ++frame;
  }
};

/// The same machine as a switch, written out by hand: the check's third opinion.
struct SwitchMachine {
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
      case kStates:
        if (time / kClipLengths[kJump] >= 1) Enter(kIdle);
        break;
    }
  }
};

/// Steps the three side by side and compares every machine's state every frame.
bool SameStates(int frames) {
  EngineMachines engine;
  TableMachines table;
  std::vector<SwitchMachine> switches(kMachines);
  int entries = 0;
  for (int f = 0; f < frames; ++f) {
    engine.SetParameters();
    engine.Step();
    table.SetParameters();
    table.Step();
    for (int i = 0; i < kMachines; ++i) {
      const Inputs in = InputsFor(f, i);
      SwitchMachine& s = switches[i];
      s.moving = in.moving;
      s.speed = in.speed;
      s.jump |= in.jump;
      s.Step(static_cast<float>(kFrame));
      const std::string name = engine.animators[i]->GetCurrentStateInfo(0).name;
      if (name != kStateNames[s.state] || table.state[i] != static_cast<uint32_t>(s.state)) {
        std::fprintf(stderr, "frame %d machine %d: animator in %s, table in %s, switch in %s\n", f, i, name.c_str(),
                     kStateNames[table.state[i]], kStateNames[s.state]);
        return false;
      }
      entries += s.time == 0;
    }
  }
  std::printf(
      "checked %d frames of %d machines: the animators, the table and the switch in the same states (%d "
      "state entries)\n",
      frames, kMachines, entries);
  return true;
}

// Made once the check is done, one of each: a world is the only one while it exists.
std::unique_ptr<EngineMachines> engineMachines;
std::unique_ptr<TableMachines> tableMachines;
double clockCost = 0;  // seconds

template <class Machines>
void SetterPass(benchmark::State& state, Machines& machines) {
  for (auto _ : state) {
    machines.SetParameters();
    ++machines.frame;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMachines);
}

/// The least time of many between two readings of the steady clock.
double ClockCost() {
  double least = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 10000; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const auto end = std::chrono::steady_clock::now();
    least = std::min(least, std::chrono::duration<double>(end - start).count());
  }
  return least;
}

/// Each frame's parameters set untimed, then the step timed alone on the steady clock, less what
/// reading the clock costs, so that neither side is charged for it.
template <class Machines>
void Step(benchmark::State& state, Machines& machines) {
  for (auto _ : state) {
    machines.SetParameters();
    benchmark::ClobberMemory();
    const auto start = std::chrono::steady_clock::now();
    machines.Step();
    benchmark::ClobberMemory();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::max(0.0, std::chrono::duration<double>(end - start).count() - clockCost));
  }
  state.SetItemsProcessed(state.iterations() * kMachines);
}

const bool registered = [] {
  for (int round = 0; round < kRounds; ++round) {
    const auto add = [](const char* name, void (*run)(benchmark::State&)) {
      return benchmark::RegisterBenchmark(name, run)->MinWarmUpTime(0.05)->MinTime(0.1);
    };
    add("AnimatorSetters", [](benchmark::State& state) { SetterPass(state, *engineMachines); });
    add("PlainWrites", [](benchmark::State& state) { SetterPass(state, *tableMachines); });
    add("AnimatorStep", [](benchmark::State& state) { Step(state, *engineMachines); })->UseManualTime();
    add("TableStep", [](benchmark::State& state) { Step(state, *tableMachines); })->UseManualTime();
  }
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  const int status = Bench::RunBenchmarks(
      argc, argv,
      [](Bench::RatioReporter& reporter) {
        using Times = Bench::RatioReporter::Times;
        const auto report = [&](const char* what, const char* a, const char* b, double goal) {
          const auto ratio = reporter.RatioSpread(a, b, &Times::real);
          if (ratio.median <= 0) return;
          const auto as = reporter.TimeSpread(a, &Times::real);
          const auto bs = reporter.TimeSpread(b, &Times::real);
          std::printf(
              "%s ratio (%s / %s), median of %zu rounds: %.3f (goal <= %.1f); rounds %.3f to %.3f; %s %.0f to "
              "%.0f ns, %s %.0f to %.0f ns\n",
              what, a, b, reporter.runsOf[a].size(), ratio.median, goal, ratio.lowest, ratio.highest, a, as.lowest,
              as.highest, b, bs.lowest, bs.highest);
        };
        std::printf(
            "both ratios compare real time per frame of %d machines; the steps' times leave out %.0f ns of "
            "reading the clock around each\n",
            kMachines, clockCost * 1e9);
        report("setter pass", "AnimatorSetters", "PlainWrites", 1.3);
        report("step", "AnimatorStep", "TableStep", 1.5);
      },
      [] {
        if (!SameStates(600)) return false;
        engineMachines = std::make_unique<EngineMachines>();
        tableMachines = std::make_unique<TableMachines>();
        clockCost = ClockCost();
        return true;
      });
  engineMachines.reset();
  tableMachines.reset();
  return status;
}
