// The machine's tick: the order of acts, transitions, global transitions and entry steps, which
// transition wins, when the start time is taken, the call point each update type ticks at, the
// verbose trace, authoring errors, and a machine read from level data.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "game/PluggableAI/AIController.h"
#include "game/PluggableAI/Action.h"
#include "game/PluggableAI/Decision.h"
#include "game/PluggableAI/State.h"
#include "tests/support/scene_test_context.h"

namespace Tarnwick::PluggableAI {
namespace {

// One list for all the recorders below, since the tests check the order of calls across different
// objects. It outlives each test, so the fixture empties it at the start.
std::vector<std::string> trace;

/// Records its calls as "<asset name>.<call>"; `onEnter` runs inside Enter.
class TraceAction : public Action {
 public:
  void Enter(AIController& controller) override {
    // Recorded before the hook runs, so whatever the hook causes comes later in the trace.
    trace.push_back(GetName() + ".Enter");
    // The hook is optional, and calling an empty std::function would throw.
    if (onEnter) onEnter(controller);
  }
  void Act(AIController&) override { trace.push_back(GetName() + ".Act"); }
  std::function<void(AIController&)> onEnter;
};

/// Says `answer`, recording its calls; `onStateEnter` runs inside OnStateEnter.
class TraceDecision : public Decision {
 public:
  bool answer = false;
  void OnStateEnter(AIController& controller) override {
    trace.push_back(GetName() + ".OnStateEnter");
    if (onStateEnter) onStateEnter(controller);
  }
  bool Decide(AIController&) override {
    // Recorded whatever the answer is, so a decision absent from the trace was not asked.
    trace.push_back(GetName() + ".Decide");
    return answer;
  }
  std::function<void(AIController&)> onStateEnter;
};

/// Records the call points around the controller's, to place its tick in the frame.
class PhaseProbe : public Engine::Component {
 public:
  void FixedUpdate() override { trace.push_back("FixedUpdate"); }
  void Update() override { trace.push_back("Update"); }
  void LateUpdate() override { trace.push_back("LateUpdate"); }
};

}  // namespace
}  // namespace Tarnwick::PluggableAI

// Registration makes the type known by its short name, which is how level data refers to it. It
// stands at global scope with full names, so the namespaces are closed above and opened again
// below.
ENGINE_REFLECT(Tarnwick::PluggableAI::TraceAction, Tarnwick::PluggableAI::Action) {}
ENGINE_REFLECT(Tarnwick::PluggableAI::TraceDecision, Tarnwick::PluggableAI::Decision) {
  // Lets an asset file set the answer. The hook is not registered and can be set from code only.
  type.Field("answer", &Tarnwick::PluggableAI::TraceDecision::answer);
}
ENGINE_REFLECT(Tarnwick::PluggableAI::PhaseProbe, Engine::Component) {}

namespace Tarnwick::PluggableAI {
namespace {

using Calls = std::vector<std::string>;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Field;

class AIControllerTest : public Engine::Testing::SceneTestContext {
 protected:
  // The trace may still hold calls of the previous test.
  AIControllerTest() { trace.clear(); }

  TraceAction& MakeAction(const char* name) { return Named<TraceAction>(name); }
  TraceDecision& MakeDecision(const char* name, bool answer) {
    auto& decision = Named<TraceDecision>(name);
    decision.answer = answer;
    return decision;
  }
  // Transitions need pointers to their target states, so tests build states from last to first.
  // Where states point at each other or at themselves, the transitions are assigned afterwards.
  State& MakeState(const char* name, std::vector<Action*> actions = {}, std::vector<Transition> transitions = {}) {
    auto& state = Named<State>(name);
    for (Action* action : actions) state.actions.emplace_back(action);
    state.transitions = std::move(transitions);
    return state;
  }
  // The starting state is assigned directly and not through TransitionToState, so its entry steps
  // do not run. The fields are set in time because the machine does not tick before the next Step.
  AIController& MakeController(State& start, std::vector<Transition> global = {}) {
    auto& controller = world().CreateEntity("bot").AddComponent<AIController>();
    controller.currentState = &start;
    controller.globalTransitions = std::move(global);
    return controller;
  }
  // Without a falseState, a "no" leads nowhere and the machine stays where it is.
  static Transition To(Decision& decision, State* trueState, State* falseState = nullptr) {
    return Transition{&decision, trueState, falseState};
  }
  // Hands over the calls and leaves the trace empty, so each check sees only what happened since
  // the one before.
  static Calls Take() { return std::exchange(trace, {}); }

 private:
  // The world's asset registry holds the asset, so the returned reference is good only as long as
  // that world.
  template <class T>
  T& Named(const char* name) {
    T& asset = world().Assets().Create<T>();
    asset.SetName(name);
    return asset;
  }
};

TEST_F(AIControllerTest, ATickActsThenMakesAStateTransitionThenAGlobalOneEnteringActionsBeforeDecisions) {
  State& last = MakeState("last", {&MakeAction("l1")}, {To(MakeDecision("dl", false), nullptr)});
  State& middle = MakeState("middle", {&MakeAction("m1"), &MakeAction("m2")}, {To(MakeDecision("dm", false), &last)});
  State& start = MakeState("start", {&MakeAction("a1"), &MakeAction("a2")}, {To(MakeDecision("d1", true), &middle)});
  AIController& controller = MakeController(start, {To(MakeDecision("g", true), &last)});

  Step();
  // The machine makes two changes in one tick: d1 leads to middle, then g leads on to last. Middle
  // is entered but never acts, and its decision dm is prepared by OnStateEnter but not asked.
  EXPECT_EQ(Take(), (Calls{"a1.Act", "a2.Act", "d1.Decide", "m1.Enter", "m2.Enter", "dm.OnStateEnter", "g.Decide",
                           "l1.Enter", "dl.OnStateEnter"}));
  EXPECT_EQ(controller.currentState.Get(), &last);

  // The global transition now points at the current state: it is still asked, and changes nothing.
  Step(2);
  EXPECT_EQ(Take(), (Calls{"l1.Act", "dl.Decide", "g.Decide", "l1.Act", "dl.Decide", "g.Decide"}));
}

TEST_F(AIControllerTest, TheFirstTransitionThatChangesTheStateWinsAndTheRestAreNotAsked) {
  State& b = MakeState("b", {&MakeAction("b1")});
  State& c = MakeState("c", {&MakeAction("c1")});
  // Made without transitions, because one of them has to point back at this very state.
  State& start = MakeState("start");
  start.transitions = {
      To(MakeDecision("no", false), &c),       // picks its empty false state
      To(MakeDecision("stay", true), &start),  // picks the current state
      To(MakeDecision("first", true), &b),     // fires
      To(MakeDecision("second", true), &c),    // never asked
  };
  AIController& controller = MakeController(start);

  Step();
  // A transition that picks an empty or the current state does not end the search, while the first
  // real change does. State b is entered in this tick but acts only in the next.
  EXPECT_EQ(Take(), (Calls{"no.Decide", "stay.Decide", "first.Decide", "b1.Enter"}));
  EXPECT_EQ(controller.currentState.Get(), &b);
}

TEST_F(AIControllerTest, TheStartingStateActsWithoutBeingEnteredUntilATransitionLeadsBackToIt) {
  TraceDecision& go = MakeDecision("go", false);
  State& other = MakeState("other", {&MakeAction("o1")});
  State& start = MakeState("start", {&MakeAction("s1")}, {To(MakeDecision("nowhere", true), nullptr), To(go, &other)});
  // The two states point at each other, so this link can be made only once both exist.
  other.transitions = {To(MakeDecision("back", true), &start)};
  AIController& controller = MakeController(start);

  // Three plain ticks with no s1.Enter and no OnStateEnter among them: starting in a state is not
  // entering it.
  Step(3);
  const Calls tick{"s1.Act", "nowhere.Decide", "go.Decide"};
  Calls three;
  for (int i = 0; i < 3; ++i) three.insert(three.end(), tick.begin(), tick.end());
  EXPECT_EQ(Take(), three) << "a transition with two empty states is still asked at every tick";
  EXPECT_EQ(controller.CurrentStateStartTime(), 0.0f);

  go.answer = true;
  Step();
  // The decision back is told of the entry but not asked until the next tick, although it would
  // already say yes.
  EXPECT_EQ(Take(), (Calls{"s1.Act", "nowhere.Decide", "go.Decide", "o1.Enter", "back.OnStateEnter"}));
  Step();
  // Coming back does enter the state: its action first, then the decisions of all its transitions
  // in order, including the one that leads nowhere.
  EXPECT_EQ(Take(), (Calls{"o1.Act", "back.Decide", "s1.Enter", "nowhere.OnStateEnter", "go.OnStateEnter"}));
  EXPECT_EQ(controller.currentState.Get(), &start);
}

TEST_F(AIControllerTest, TheStartTimeIsTakenAfterTheEntryStepsSoTheyStillSeeThePreviousOne) {
  std::vector<float> seen;
  // Notes the start time as an entry step sees it. It serves both the action and the decision, so
  // one list shows that the two agree.
  const auto note = [&seen](AIController& c) { seen.push_back(c.CurrentStateStartTime()); };
  TraceAction& entering = MakeAction("entering");
  entering.onEnter = note;
  TraceDecision& asked = MakeDecision("asked", false);
  asked.onStateEnter = note;
  TraceDecision& go = MakeDecision("go", false);
  State& next = MakeState("next", {&entering}, {To(asked, nullptr)});
  State& start = MakeState("start", {}, {To(go, &next)});
  AIController& controller = MakeController(start);

  // Two ticks, at 0.25 s and 0.5 s, in which go says no. Multiples of 0.25 are exact in floating
  // point, so the times below can be compared for equality.
  Step(2, 0.25);
  go.answer = true;
  Step(1, 0.25);  // the tick at 0.75 s enters `next`; the starting state was never entered
  // Both entry steps still see 0, the start time of the starting state. The new value of 0.75 is
  // stored after them.
  EXPECT_EQ(seen, (std::vector<float>{0, 0}));
  EXPECT_EQ(controller.CurrentStateStartTime(), 0.75f);

  Step(1, 0.25);
  ASSERT_TRUE(controller.TransitionToState(&start));  // between frames: the last frame's time
  EXPECT_EQ(controller.CurrentStateStartTime(), 1.0f);
  // Drops the two notes of the first entry, so only those of the second are compared.
  seen.clear();
  Step(1, 0.25);  // the tick at 1.25 s enters `next` again
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_EQ(controller.CurrentStateStartTime(), 1.25f);
}

// A level loaded long after the game started, or a controller first enabled with its race, counts
// its starting state from then, not from the start of the game.
TEST_F(AIControllerTest, TheStartingStateCountsFromTheControllersFirstEnabling) {
  // Brings the clock to 20 x 0.25 = 5 s before the controller exists.
  Step(20, 0.25);
  State& start = MakeState("start", {&MakeAction("s1")});
  AIController& controller = MakeController(start);
  // No frame has run since the component was added, so the time was taken on enabling and not at
  // the first tick.
  EXPECT_EQ(controller.CurrentStateStartTime(), 5.0f);
  EXPECT_EQ(controller.TimeInState(), 0.0f);
  controller.SetEnabled(false);
  // One second passes while disabled. Taking the time again on enabling would give 6 and not 5.
  Step(4, 0.25);
  controller.SetEnabled(true);
  EXPECT_EQ(controller.CurrentStateStartTime(), 5.0f) << "only the first enabling starts the clock";
}

TEST_F(AIControllerTest, TransitionToTheCurrentOrAnEmptyStateChangesNothing) {
  State& start = MakeState("start", {&MakeAction("s1")}, {To(MakeDecision("d", false), nullptr)});
  State& other = MakeState("other", {&MakeAction("o1")});
  AIController& controller = MakeController(start);
  controller.verbose = true;
  Step(2, 0.25);
  // Made at 0.5 s. The two frames after it move the clock to 1 s, so a refused transition that
  // took the time anew would show up as 1 instead of 0.5.
  ASSERT_TRUE(controller.TransitionToState(&other));
  Step(2, 0.25);
  // Discards the calls and messages of the real transition, so that the empty checks below speak
  // for the refused ones alone.
  Take();
  log_.Clear();

  // The cast gives both entries of the list the same type, which the loop needs to deduce it.
  for (State* next : {&other, static_cast<State*>(nullptr)}) {
    EXPECT_FALSE(controller.TransitionToState(next));
    EXPECT_EQ(controller.currentState.Get(), &other);
    EXPECT_EQ(controller.CurrentStateStartTime(), 0.5f);
  }
  EXPECT_THAT(Take(), ::testing::IsEmpty());
  EXPECT_THAT(log_.Entries(), ::testing::IsEmpty());
}

TEST_F(AIControllerTest, VerboseTraceIsTheTransitionThenEachActionStartedInOrder) {
  for (bool verbose : {true, false}) {
    State& chase = MakeState("Chase", {&MakeAction("Aim"), &MakeAction("Fire")});
    AIController& controller = MakeController(MakeState("Start"));
    controller.verbose = verbose;
    log_.Clear();
    // Called directly, with no frame in between, so all entries in the log come from this one
    // transition.
    ASSERT_TRUE(controller.TransitionToState(&chase));
    if (verbose) {
      // ElementsAre also fixes the number of entries: one for the transition and one per action,
      // nothing else. The context is the name of the controller's entity.
      EXPECT_THAT(log_.Entries(), ElementsAre(AllOf(Field(&Engine::LogEntry::level, Engine::LogLevel::Info),
                                                    Field(&Engine::LogEntry::message, "Transition to Chase"),
                                                    Field(&Engine::LogEntry::context, "bot")),
                                              Field(&Engine::LogEntry::message, "Start Aim"),
                                              Field(&Engine::LogEntry::message, "Start Fire")));
    } else {
      // The transition was made just the same, it only went unlogged.
      EXPECT_THAT(log_.Entries(), ::testing::IsEmpty());
    }
  }
}

struct CallPointCase {
  UpdateType updateType;
  Calls frame;  // one frame of 0.05 s: two fixed steps
};

// Adds the parameter to the existing fixture, whose base is an ordinary test fixture without one.
class AIControllerCallPointTest : public AIControllerTest, public ::testing::WithParamInterface<CallPointCase> {};

TEST_P(AIControllerCallPointTest, TheMachineTicksAtTheChosenCallPointOnly) {
  // Made before the controller. In each expected frame the probe's entry comes directly ahead of
  // the tick at the same call point.
  world().CreateEntity("probe").AddComponent<PhaseProbe>();
  AIController& controller = MakeController(MakeState("start", {&MakeAction("tick")}));
  // Set after the component is added but before any frame, which is early enough for the first
  // tick.
  controller.updateType = GetParam().updateType;
  Step(1, 0.05);
  EXPECT_EQ(Take(), GetParam().frame);
  // A frame shorter than the fixed step may have no fixed step at all.
  Step(1, 0.005);
  const bool fixed = GetParam().updateType == UpdateType::PerFixedStep;
  // The trace was emptied by the check above, so this counts the short frame alone. The 0.005 s
  // added to what the first frame left over is not enough for another fixed step, while the
  // per-frame types tick once regardless.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "tick.Act"), fixed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    UpdateTypes, AIControllerCallPointTest,
    ::testing::Values(
        CallPointCase{UpdateType::PerFrame, {"FixedUpdate", "FixedUpdate", "Update", "tick.Act", "LateUpdate"}},
        CallPointCase{UpdateType::PerFixedStep,
                      {"FixedUpdate", "tick.Act", "FixedUpdate", "tick.Act", "Update", "LateUpdate"}},
        CallPointCase{UpdateType::AfterFrame, {"FixedUpdate", "FixedUpdate", "Update", "LateUpdate", "tick.Act"}}));

TEST_F(AIControllerTest, AuthoringErrorsEndTheTickWithAnErrorNamingTheFieldAndTheFrameGoesOn) {
  struct Case {
    const char* what;
    std::function<void(AIController&, State&)> breakIt;
    const char* message;
    // The calls one tick gets through before it meets the error.
    Calls tick;
  };
  // The expected calls show how far each tick came. Without a current state nothing runs. With a
  // global transition lacking its decision, both actions and the state's own decision have run by
  // then. With an empty entry at index 1, action a has acted and b is never reached.
  const Case cases[] = {
      {"no current state",
       [](AIController& c, State&) { c.currentState.Reset(); },
       "NullReferenceException: AIController on 'bot': the field 'currentState' is not set",
       {}},
      {"a global transition without decision",
       [](AIController& c, State&) { c.globalTransitions[0].decision.Reset(); },
       "the field 'globalTransitions[0].decision' is not set",
       {"a.Act", "b.Act", "d.Decide"}},
      {"an empty entry among the actions",
       [](AIController&, State& s) { s.actions.insert(s.actions.begin() + 1, Engine::Ref<Action>()); },
       "NullReferenceException: AIController on 'bot': a missing reference was used",
       {"a.Act"}},
  };
  for (const Case& c : cases) {
    State& start = MakeState("start", {&MakeAction("a"), &MakeAction("b")}, {To(MakeDecision("d", false), nullptr)});
    AIController& controller = MakeController(start, {To(MakeDecision("g", false), nullptr)});
    // Breaks the finished machine before its first tick, so both frames meet the error.
    c.breakIt(controller, start);
    log_.Clear();
    // Two frames, to show that an error ends just its own tick: the next frame tries again, giving
    // the calls twice and two errors.
    Step(2);
    Calls twice = c.tick;
    twice.insert(twice.end(), c.tick.begin(), c.tick.end());
    EXPECT_EQ(Take(), twice) << c.what;
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 2u) << c.what;
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, c.message)) << c.what;
    // Controllers of earlier cases stay in the world. Left active, this one would add its calls
    // and its errors to the next case.
    controller.GetEntity().SetActive(false);
  }
}

TEST_F(AIControllerTest, LevelDataBuildsTheMachine) {
  // The asset takes its name from the file, without ".asset.json", so its calls are recorded as
  // "wave.Act" and so on.
  WriteFile("data/ai/wave.asset.json", R"({ "type": "TraceAction", "fields": {} })");
  WriteFile("data/ai/soon.asset.json", R"({ "type": "TimeLimitDecision", "fields": { "timeLimit": 0.3 } })");
  WriteFile("data/ai/never.asset.json", R"({ "type": "TraceDecision", "fields": { "answer": false } })");
  // A state with neither actions nor transitions: only a global transition can lead out of it.
  WriteFile("data/ai/rest.asset.json", R"({ "type": "State", "fields": {} })");
  WriteFile("data/ai/patrol.asset.json", R"({ "type": "State", "fields": {
      "actions": [ "data/ai/wave.asset.json" ],
      "transitions": [ { "decision": "data/ai/soon.asset.json", "trueState": "data/ai/rest.asset.json",
                         "falseState": null } ],
      "gizmosColor": [1, 0, 0, 0.5] } })");
  // The global decision says no at every tick and so picks its falseState, patrol. That changes
  // nothing while patrol is current and leads back from any other state. The trueState is left out
  // on purpose to check how an absent reference is read.
  WriteFile("scenes/ai.scene.json", R"({ "scene": "ai", "entities": [
      { "id": "bot", "components": [ { "type": "AIController", "fields": {
          "updateType": 2, "currentState": "data/ai/patrol.asset.json", "verbose": true,
          "globalTransitions": [ { "decision": "data/ai/never.asset.json",
                                   "falseState": "data/ai/patrol.asset.json" } ] } } ] } ] })");
  Load("ai");
  // Removes anything logged during loading, since the full list of entries is compared at the end.
  log_.Clear();
  auto* controller = world().FindObjectOfType<AIController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->updateType, UpdateType::AfterFrame);
  ASSERT_NE(controller->currentState.Get(), nullptr);
  const State& patrol = *controller->currentState;
  EXPECT_EQ(patrol.gizmosColor, (Engine::Color{1, 0, 0, 0.5f}));
  ASSERT_EQ(patrol.actions.size(), 1u);
  EXPECT_EQ(patrol.actions[0]->GetName(), "wave");
  ASSERT_EQ(controller->globalTransitions.size(), 1u);
  // A reference the data leaves out reads as missing, and the machine must put up with that as
  // long as the decision does not pick it.
  EXPECT_TRUE(controller->globalTransitions[0].trueState.IsMissing());

  // Waves past the time limit, rests, and the global "no" brings it back to patrol, entered.
  Step(3, 0.25);
  EXPECT_EQ(Take(),
            (Calls{"wave.Act", "never.Decide", "wave.Act", "never.Decide", "wave.Enter", "wave.Act", "never.Decide"}));
  // The time of the return to patrol, not of the last tick.
  EXPECT_EQ(controller->CurrentStateStartTime(), 0.5f);
  EXPECT_THAT(log_.Entries(), ElementsAre(Field(&Engine::LogEntry::message, "Transition to rest"),
                                          Field(&Engine::LogEntry::message, "Transition to patrol"),
                                          Field(&Engine::LogEntry::message, "Start wave")));
}

// Needs no world, because the types are registered for the whole process.
TEST(PluggableAIMenu, EveryAssetTypeHasItsEntryAndTheBasesNone) {
  struct Entry {
    const char* type;
    const char* path;
    const char* defaultName;
  };
  // In each row the default name is "New " followed by the last part of the menu path. The type
  // name can differ from that label, as TimeLimitDecision does from "Time Limit".
  for (const Entry& e :
       {Entry{"State", "AI/State", "New State"}, Entry{"GoBackHome", "AI/Actions/Go Back Home", "New Go Back Home"},
        Entry{"Idle", "AI/Actions/Idle", "New Idle"},
        Entry{"MoveToTarget", "AI/Actions/Move To Target", "New Move To Target"},
        Entry{"PathComplete", "AI/Decisions/Path Complete", "New Path Complete"},
        Entry{"CheckDistance", "AI/Decisions/Check Distance", "New Check Distance"},
        Entry{"TimeLimitDecision", "AI/Decisions/Time Limit", "New Time Limit"}}) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Get().Find(e.type);
    ASSERT_NE(type, nullptr) << e.type;
    // The entry is optional, so its presence is asserted before its fields are read.
    ASSERT_TRUE(type->Menu()) << e.type;
    EXPECT_EQ(type->Menu()->path, e.path);
    EXPECT_EQ(type->Menu()->defaultName, e.defaultName);
  }
  // The base types are registered, so that derived types can name them, but they are abstract and
  // must not be offered for creation.
  for (const char* base : {"Action", "Decision"}) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Get().Find(base);
    ASSERT_NE(type, nullptr) << base;
    EXPECT_TRUE(type->IsAbstract()) << base;
    EXPECT_FALSE(type->Menu()) << base;
  }
}

}  // namespace
}  // namespace Tarnwick::PluggableAI
