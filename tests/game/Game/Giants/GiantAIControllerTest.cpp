// The giant's controller and its blocks: detection near its place on the course, the step to the
// runners, the kill and the delayed ejection, the way back, the rotation tween and its wait, the
// animation blocks, and blocks placed in the wrong character's states.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/debug/debug_draw.h"
#include "engine/tween/tween_manager.h"
#include "game/Game/Elimination/Ejector.h"
#include "game/Game/Elimination/Killable.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Giants/GiantEyes.h"
#include "game/Game/Giants/KillPlayers.h"
#include "game/Game/Giants/PlayersDetection.h"
#include "game/Game/Giants/RotationTween.h"
#include "game/Game/Giants/WaitForAnimation.h"
#include "game/Game/Giants/WaitForRotationTween.h"
#include "game/Game/Race/SpeedController.h"
#include "game/PluggableAI/State.h"
#include "tests/engine/math/math_printers.h"
#include "tests/game/Game/RaceSceneTestContext.h"

namespace {

using Engine::Vector3;
using Tarnwick::PluggableAI::State;

// Frames of 1/16 s: exact in binary, so the strict time bounds compare exactly.
constexpr double kFrame = 1.0 / 16;

// The giant stands 6 m to the right of the course's first straight (which runs along z), facing
// it; its spline offset puts it back there from any course point, so it steps along the course.
const Vector3 kGiantAt{6, 0, 15};
const Vector3 kPlace{0, 0, 15};

class GiantTest : public RaceTesting::RaceSceneTestContext {
 protected:
  GiantTest() {
    WriteFile("data/anim/attack.asset.json", R"({ "type": "AnimationClip", "fields": { "length": 0.5 } })");
    WriteFile("data/anim/giant.asset.json", R"({ "type": "AnimatorController", "fields": { "layers": [
        { "name": "Base", "defaultState": "Idle",
          "states": [ { "name": "Idle" }, { "name": "Attack", "clip": "data/anim/attack.asset.json" } ] } ] } })");
    Asset("idle", "State");
  }

  /// Writes the asset data/ai/<name>.asset.json of `type` with `fields`.
  void Asset(const std::string& name, const std::string& type, const std::string& fields = "{}") {
    WriteFile("data/ai/" + name + ".asset.json", R"({ "type": ")" + type + R"(", "fields": )" + fields + " }");
  }
  static std::string Path(const std::string& name) { return "\"data/ai/" + name + ".asset.json\""; }
  template <class T>
  T& Loaded(const std::string& name) {
    return *world().Assets().Load<T>("data/ai/" + name + ".asset.json");
  }

  /// A giant with eyes and a skin, starting in state `state`.
  static std::string GiantEntity(const std::string& id = "giant", const std::string& state = "idle") {
    return R"({ "id": ")" + id + R"(", "transform": { "position": )" + RaceTesting::Json(kGiantAt) +
           R"(, "rotation": [0, 270, 0] }, "components": [
        { "type": "SplineObject", "fields": { "pathCreator": "course", "offset": [0, 0, -6], "T": 0.2 } },
        { "type": "GiantAIController", "fields": { "currentState": )" +
           Path(state) + R"( } } ],
      "children": [ { "id": ")" +
           id + R"(-eyes", "components": [ { "type": "GiantEyes" } ] },
                    { "id": ")" +
           id + R"(-skin", "components": [ { "type": "Animator", "fields": {
                        "controller": "data/anim/giant.asset.json" } } ] } ] })";
  }
  /// A runner at `position` with a SpeedController and `more` components.
  static std::string RunnerAt(const std::string& id, Vector3 position,
                              const std::string& more = R"(, { "type": "Killable" }, { "type": "Ejector" })") {
    return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "transform": { "position": )" +
           RaceTesting::Json(position) + R"( }, "components": [ { "type": "SpeedController" })" + more + " ] }";
  }

  GiantAIController& Giant(const std::string& id = "giant") { return Get<GiantAIController>(id); }
  Engine::Entity& Runner(const std::string& id) { return Get<SpeedController>(id).GetEntity(); }
  void Detect(const std::string& runner) { Get<GiantEyes>("giant-eyes").OnPlayerDetected(&Runner(runner)); }
  State* CurrentState(const std::string& giant = "giant") { return Giant(giant).currentState.Get(); }
};

TEST_F(GiantTest, ThePropertiesComeFromTheSplineObjectTheEyesAndTheSkin) {
  LoadRace(GiantEntity() + ", " + RunnerAt("a", {0, 0, 12}));
  GiantAIController& giant = Giant();
  EXPECT_EQ(&giant.AnimationStateMachine(), &Get<Engine::Animator>("giant-skin"));
  EXPECT_EQ(giant.eyes.Get(), &Get<GiantEyes>("giant-eyes"));
  EXPECT_EQ(giant.T(), 0.2f);
  EXPECT_FALSE(giant.IsWatching());
  EXPECT_EQ(giant.StartPosition(), kGiantAt);
  EXPECT_EQ(giant.PositionOnPath(), kPlace);
  // Its place on the course stays where it was created, wherever it steps.
  giant.GetTransform().SetPosition({6, 0, 25});
  EXPECT_EQ(giant.PositionOnPath(), kPlace);
  EXPECT_EQ(giant.Project({-1, 0, 20}), (Vector3{6, 0, 20}));
  Detect("a");
  ASSERT_EQ(giant.DetectedPlayers().size(), 1u);
  giant.FlushDetectedPlayers();
  EXPECT_TRUE(giant.DetectedPlayers().empty());
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GiantTest, PlayersDetectionCountsDetectedRunnersWithinTheDistanceOfThePlaceOnTheCourse) {
  struct Case {
    const char* name;
    std::vector<Vector3> detected;
    std::vector<Vector3> lost;  // reported entering, then leaving
    Vector3 giantAt;            // where the giant has stepped to
    bool expected;
  } cases[] = {
      {"nobody", {}, {}, kGiantAt, false},
      {"3 and 8 from the place", {{0, 0, 12}, {-2, 0, 15 + std::sqrt(60.0f)}}, {}, kGiantAt, true},
      {"8 alone", {{-2, 0, 15 + std::sqrt(60.0f)}}, {}, kGiantAt, false},
      {"3, but lost again", {}, {{0, 0, 12}}, kGiantAt, false},
      {"3 from the place, 13 from the giant", {{0, 0, 12}}, {}, {6, 0, 25}, true},
      {"9 from the place, beside the giant", {{0, 0, 24}}, {}, {6, 0, 25}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string entities = GiantEntity();
    int n = 0;
    for (const Vector3& p : c.detected) entities += ", " + RunnerAt("d" + std::to_string(n++), p);
    for (const Vector3& p : c.lost) entities += ", " + RunnerAt("l" + std::to_string(n++), p);
    LoadRace(entities);
    n = 0;
    for (size_t i = 0; i < c.detected.size(); ++i) Detect("d" + std::to_string(n++));
    for (size_t i = 0; i < c.lost.size(); ++i) {
      const std::string id = "l" + std::to_string(n++);
      Detect(id);
      Get<GiantEyes>("giant-eyes").OnPlayerLost(&Runner(id));
    }
    Giant().GetTransform().SetPosition(c.giantAt);
    auto& decision = world().Assets().Create<PlayersDetection>();
    EXPECT_EQ(decision.Decide(Giant()), c.expected);
  }
}

TEST_F(GiantTest, PlayersDetectionIncludesItsBound) {
  LoadRace(GiantEntity() + ", " + RunnerAt("a", {3, 0, 19}));
  Detect("a");
  auto& decision = world().Assets().Create<PlayersDetection>();
  decision.maxDistance = Vector3::Distance(Get<Killable>("a").GetTransform().GetPosition(), Giant().PositionOnPath());
  EXPECT_NEAR(decision.maxDistance, 5, 1e-4f);
  EXPECT_TRUE(decision.Decide(Giant()));
  decision.maxDistance = std::nextafter(decision.maxDistance, 0.0f);
  EXPECT_FALSE(decision.Decide(Giant()));
}

// The elimination chained as a giant's states: watching until a runner is near, stepping to the
// runners and attacking, killing and, later, ejecting, then stepping back and watching again.
class EliminationSequenceTest : public GiantTest {
 protected:
  EliminationSequenceTest() {
    Asset("detect", "PlayersDetection");
    Asset("go", "GoToDetectedPlayers");
    Asset("attack", "PlayAnimation", R"({ "animationName": "Attack" })");
    Asset("kill", "KillPlayers");
    Asset("back", "GoToOriginalPosition");
    Asset("quarter", "TimeLimitDecision", R"({ "timeLimit": 0.25 })");
    Asset("long", "TimeLimitDecision", R"({ "timeLimit": 3 })");
    Asset("watch", "State",
          R"({ "transitions": [ { "decision": )" + Path("detect") + R"(, "trueState": )" + Path("step") + " } ] }");
    Asset("step", "State",
          R"({ "actions": [ )" + Path("go") + ", " + Path("attack") + R"( ],
               "transitions": [ { "decision": )" +
              Path("quarter") + R"(, "trueState": )" + Path("killing") + " } ] }");
    Asset("killing", "State",
          R"({ "actions": [ )" + Path("kill") + R"( ],
               "transitions": [ { "decision": )" +
              Path("long") + R"(, "trueState": )" + Path("return") + " } ] }");
    Asset("return", "State",
          R"({ "actions": [ )" + Path("back") + R"( ],
               "transitions": [ { "decision": )" +
              Path("quarter") + R"(, "trueState": )" + Path("watch") + " } ] }");
  }
  /// Steps frames until the giant's state is `name`, at most `limit` frames; the frame clock then.
  double StepUntilState(const std::string& name, int limit = 200) {
    StepUntil([&] { return CurrentState()->GetName() == name; }, limit, kFrame);
    EXPECT_EQ(CurrentState()->GetName(), name);
    return world().Time().time;
  }
};

TEST_F(EliminationSequenceTest, DetectStepKillAtOnceEjectOnceAfterTheDelayFlushAndReturn) {
  // "far" is 8 from the place but detected with "near" (3 from it); "solid" has no Killable,
  // "heavy" no Ejector.
  LoadRace(GiantEntity("giant", "watch") + ", " + RunnerAt("near", {0, 0, 12}) + ", " +
           RunnerAt("far", {-2, 0, 15 + std::sqrt(60.0f)}) + ", " + RunnerAt("solid", {0, 0, 14}, "") + ", " +
           RunnerAt("heavy", {0, 0, 16}, R"(, { "type": "Killable" })"));
  int killed = 0, ejected = 0;
  for (const char* id : {"near", "far", "heavy"}) Get<Killable>(id).OnKilled.AddListener([&] { ++killed; });
  for (const char* id : {"near", "far"}) Get<Ejector>(id).OnEjected.AddListener([&] { ++ejected; });
  GiantEyes& eyes = Get<GiantEyes>("giant-eyes");
  Step(4, kFrame);
  EXPECT_EQ(CurrentState()->GetName(), "watch");

  Detect("far");
  Step(1, kFrame);
  EXPECT_EQ(CurrentState()->GetName(), "watch") << "the far runner alone is not near";
  for (const char* id : {"near", "solid", "heavy"}) Detect(id);
  Step(1, kFrame);
  EXPECT_EQ(CurrentState()->GetName(), "step");
  EXPECT_EQ(Giant().AnimationStateMachine().GetCurrentStateInfo(0).name, "Attack");
  // The average of the four runners is (-0.5, 0, ~16.2); the course point nearest it plus the
  // offset: 6 m to the right of the course.
  const float averageZ = (12 + 15 + std::sqrt(60.0f) + 14 + 16) / 4;
  Step(4, kFrame);
  EXPECT_NEAR(Vector3::Distance(Giant().GetTransform().GetPosition(), {6, 0, averageZ}), 0, 1e-3f);

  const double killedAt = StepUntilState("killing");
  EXPECT_EQ(killed, 3);
  EXPECT_FALSE(Get<Killable>("near").alive);
  // Listed in the order of detection, without the runner that cannot die.
  const auto& listed = Loaded<KillPlayers>("kill").detectedPlayers;
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].Get(), &Runner("far"));
  EXPECT_EQ(listed[1].Get(), &Runner("near"));
  EXPECT_EQ(listed[2].Get(), &Runner("heavy"));
  EXPECT_EQ(ejected, 0);
  // Ejected at the first tick strictly more than 2 s after the entry.
  while (world().Time().time < killedAt + 2) {
    Step(1, kFrame);
    EXPECT_EQ(ejected, 0) << "at " << world().Time().time - killedAt << " s";
  }
  EXPECT_EQ(eyes.DetectedPlayers().size(), 4u);
  Step(1, kFrame);
  EXPECT_EQ(ejected, 2);
  EXPECT_TRUE(Get<Ejector>("near").ejected);
  EXPECT_TRUE(eyes.DetectedPlayers().empty()) << "flushed with the ejection";
  EXPECT_TRUE(Loaded<KillPlayers>("kill").detectedPlayers.empty());
  // Once per entry: a runner seen after the ejection stays seen while the state lasts.
  Detect("solid");
  Step(8, kFrame);
  EXPECT_EQ(CurrentState()->GetName(), "killing");
  EXPECT_EQ(eyes.DetectedPlayers().size(), 1u);
  EXPECT_EQ(ejected, 2);
  EXPECT_EQ(killed, 3);
  const Vector3 heavyAt = Get<Killable>("heavy").GetTransform().GetPosition();

  StepUntilState("return");
  Step(4, kFrame);
  EXPECT_EQ(Giant().GetTransform().GetPosition(), kGiantAt);
  EXPECT_EQ(Get<Killable>("heavy").GetTransform().GetPosition(), heavyAt);
  // Thrown 20 m to their right (+x, as they face along z) over 1 s.
  EXPECT_EQ(Get<Ejector>("near").GetTransform().GetPosition(), (Vector3{20, 0, 12}));
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GiantTest, ARunnerSeenAgainWhileItsKillIsPendingIsListedOnceAndKilledOnce) {
  Asset("kill", "KillPlayers");
  Asset("killing", "State", R"({ "actions": [ )" + Path("kill") + " ] }");
  LoadRace(GiantEntity() + ", " + RunnerAt("a", {0, 0, 12}) + ", " + RunnerAt("b", {0, 0, 13}));
  int killed = 0;
  Get<Killable>("a").OnKilled.AddListener([&] { ++killed; });
  auto& kill = Loaded<KillPlayers>("kill");
  auto& killing = Loaded<State>("killing");
  Detect("a");
  ASSERT_TRUE(Giant().TransitionToState(&killing));
  // The state is left before the ejection; "a" is still seen, and "b" now as well.
  Step(2, kFrame);
  ASSERT_TRUE(Giant().TransitionToState(&Loaded<State>("idle")));
  Detect("a");
  Detect("b");
  ASSERT_TRUE(Giant().TransitionToState(&killing));
  ASSERT_EQ(kill.detectedPlayers.size(), 2u);
  EXPECT_EQ(kill.detectedPlayers[0].Get(), &Runner("a"));
  EXPECT_EQ(kill.detectedPlayers[1].Get(), &Runner("b"));
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(kill.playersEjected);
  Step(34, kFrame);
  EXPECT_TRUE(kill.playersEjected);
  EXPECT_TRUE(Get<Ejector>("a").ejected);
  EXPECT_TRUE(Get<Ejector>("b").ejected);
}

TEST_F(GiantTest, GoToDetectedPlayersWithNobodyDetectedStaysPut) {
  Asset("go", "GoToDetectedPlayers");
  Asset("step", "State", R"({ "actions": [ )" + Path("go") + " ] }");
  LoadRace(GiantEntity());
  ASSERT_TRUE(Giant().TransitionToState(&Loaded<State>("step")));
  EXPECT_EQ(world().GetService<Engine::TweenManager>().RunningCount(), 0u);
  Step(8, kFrame);
  EXPECT_EQ(Giant().GetTransform().GetPosition(), kGiantAt);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

// Turning away and back: a half-turn tween, waited for by its decision.
class RotationTweenTest : public GiantTest {
 protected:
  RotationTweenTest() {
    Asset("turn", "RotationTween", R"({ "rotation": [0, 180, 0], "duration": 1 })");
    Asset("turned", "WaitForRotationTween", R"({ "rotationTween": )" + Path("turn") + " }");
    Asset("turning", "State",
          R"({ "actions": [ )" + Path("turn") + R"( ],
               "transitions": [ { "decision": )" +
              Path("turned") + R"(, "trueState": )" + Path("watch") + " } ] }");
    Asset("watch", "State");
  }
};

TEST_F(RotationTweenTest, AHalfTurnEndsFacingTheOtherWayWhateverTheStartingYaw) {
  LoadRace(GiantEntity());
  int completed = 0;
  Loaded<RotationTween>("turn").Completed.AddListener([&] { ++completed; });
  for (const float yaw : {0.0f, 37.0f, 90.0f, 200.0f, 270.0f, 315.0f}) {
    SCOPED_TRACE(yaw);
    Engine::Transform& transform = Giant().GetTransform();
    transform.SetRotation(Engine::Quaternion::Euler(0, yaw, 0));
    const Vector3 forward = transform.Forward();
    ASSERT_TRUE(Giant().TransitionToState(&Loaded<State>("turning")));
    Step(8, kFrame);
    // Half-way through, a quarter turn.
    EXPECT_NEAR(Vector3::Dot(transform.Forward(), forward), 0, 1e-4f);
    Step(9, kFrame);
    EXPECT_EQ(transform.Forward(), -forward);
    EXPECT_EQ(transform.Up(), Vector3::Up());
    EXPECT_EQ(CurrentState()->GetName(), "watch");
  }
  EXPECT_EQ(completed, 6);
}

TEST_F(RotationTweenTest, ReenteringTheWaitForgetsACompletionHeardBefore) {
  LoadRace(GiantEntity());
  auto& turning = Loaded<State>("turning");
  ASSERT_TRUE(Giant().TransitionToState(&turning));
  Step(17, kFrame);
  ASSERT_EQ(CurrentState()->GetName(), "watch");
  EXPECT_TRUE(Loaded<WaitForRotationTween>("turned").isTweenCompleted);
  // Entered again: the flag of the first turn is cleared, so the state lasts the whole new turn.
  ASSERT_TRUE(Giant().TransitionToState(&turning));
  EXPECT_FALSE(Loaded<WaitForRotationTween>("turned").isTweenCompleted);
  // The new turn completes in the tweens' step of the 16th frame, after that frame's tick.
  Step(16, kFrame);
  EXPECT_EQ(CurrentState()->GetName(), "turning");
  Step(1, kFrame);
  EXPECT_EQ(CurrentState()->GetName(), "watch");
  // Entering again and again adds no second listener: one completion, one flag set.
  EXPECT_EQ(Loaded<RotationTween>("turn").Completed.RuntimeListenerCount(), 1u);
}

TEST_F(GiantTest, SetIsWatchingPlayAnimationAndWaitForAnimationActOnTheGiant) {
  Asset("watching", "SetIsWatching", R"({ "isWatching": true })");
  Asset("away", "SetIsWatching");
  Asset("attack", "PlayAnimation", R"({ "animationName": "Attack" })");
  Asset("done", "WaitForAnimation", R"({ "animation": "data/anim/attack.asset.json" })");
  Asset("look", "State",
        R"({ "actions": [ )" + Path("watching") + ", " + Path("attack") + R"( ],
             "transitions": [ { "decision": )" +
            Path("done") + R"(, "trueState": )" + Path("rest") + " } ] }");
  Asset("rest", "State", R"({ "actions": [ )" + Path("away") + " ] }");
  LoadRace(GiantEntity());
  Step(1, kFrame);
  ASSERT_TRUE(Giant().TransitionToState(&Loaded<State>("look")));
  EXPECT_TRUE(Giant().IsWatching());
  EXPECT_EQ(Giant().AnimationStateMachine().GetCurrentStateInfo(0).name, "Attack");
  // The clip lasts 0.5 s: the wait ends at the first tick strictly after that.
  Step(8, kFrame);
  EXPECT_EQ(CurrentState()->GetName(), "look");
  EXPECT_TRUE(Giant().IsWatching());
  Step(1, kFrame);
  EXPECT_EQ(CurrentState()->GetName(), "rest");
  EXPECT_FALSE(Giant().IsWatching());
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GiantTest, GizmosShowTheDetectionRangeAtThePlaceAndTheEyesCasts) {
  Asset("detect", "PlayersDetection", R"({ "maxDistance": 4 })");
  Asset("watch", "State",
        R"({ "gizmosColor": [1, 0, 0, 1], "transitions": [ { "decision": )" + Path("detect") + " } ] }");
  // An eye 10 m up, looking along -x with two radii over 20 m: spheres at 0 and 10 m along it.
  LoadRace(GiantEntity("giant", "watch") + R"(, { "id": "eye", "transform": { "position": [6, 10, 15],
      "rotation": [0, 270, 0] }, "components": [ { "type": "DecalProjector" },
      { "type": "GiantEye", "fields": { "sphereCastRadii": [2, 1] } } ] })");
  auto& draw = world().GetService<Engine::DebugDraw>();
  draw.SetGizmosEnabled(true);
  Step(1, kFrame);
  struct Sphere {
    Vector3 center;
    float radius;
    Engine::Color color;
  };
  std::vector<Sphere> drawn;
  for (const Engine::DebugShape& shape : draw.Shapes()) {
    EXPECT_EQ(shape.kind, Engine::DebugShapeKind::WireSphere);
    drawn.push_back({shape.center, shape.radius, shape.color});
  }
  const Sphere expected[] = {{kPlace, 4, Engine::Color::Red()},
                             {{6, 10, 15}, 2, Engine::Color::Blue()},
                             {{-4, 10, 15}, 1, Engine::Color::Blue()}};
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (const Sphere& sphere : expected) {
    const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const Sphere& d) {
      return d.center == sphere.center && d.radius == sphere.radius && d.color == sphere.color;
    });
    EXPECT_TRUE(found) << "no sphere of radius " << sphere.radius;
  }
}

TEST_F(GiantTest, BlocksReportAGiantWithoutItsPartsOrAControllerOfAnotherKind) {
  Asset("attack", "PlayAnimation", R"({ "animationName": "Attack" })");
  Asset("look", "State", R"({ "actions": [ )" + Path("attack") + " ] }");
  Asset("now", "TimeLimitDecision", R"({ "timeLimit": -1 })");
  Asset("start", "State",
        R"({ "transitions": [ { "decision": )" + Path("now") + R"(, "trueState": )" + Path("look") + " } ] }");
  LoadRace(R"({ "id": "bare", "components": [
      { "type": "GiantAIController", "fields": { "currentState": )" +
           Path("start") + R"( } } ] },
    { "id": "bot", "components": [ { "type": "AIController", "fields": { "currentState": )" +
           Path("start") + " } } ] }");
  Step(1, kFrame);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "GiantAIController on 'bare': the field 'animationStateMachine'"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error,
                            "PlayAnimation 'attack' works only with a controller of type GiantAIController, not "
                            "AIController (AIController on 'bot')"));
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 2u);
}

}  // namespace
