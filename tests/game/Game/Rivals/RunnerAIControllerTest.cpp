// Rival runners: ShouldIHide's choice of the next giant and its safe distance scaled by smartness,
// the run and stop actions, and a rival racing past a giant that watches the course.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/debug/debug_draw.h"
#include "game/Game/Data/RaceData.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Hiding/HidingController.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Race/SpeedController.h"
#include "game/Game/Rivals/RunnerAIController.h"
#include "game/Game/Rivals/ShouldIHide.h"
#include "game/PluggableAI/State.h"
#include "tests/game/Game/RaceSceneTestContext.h"

namespace {

using Engine::Vector3;
using Tarnwick::PluggableAI::State;

// One fixed step per frame.
constexpr double kFrame = 0.02;
// The rival starts on the course's first straight, which runs along z.
const Vector3 kRivalAt{0, 0, 10};

class RivalTest : public RaceTesting::RaceSceneTestContext {
 protected:
  RivalTest() {
    WriteFile("data/giants.asset.json", R"({ "type": "GiantAIControllerRuntimeSet", "fields": {} })");
    WriteFile("data/ai/idle.asset.json", R"({ "type": "State", "fields": {} })");
  }
  /// A giant 6 m to the right of the course at `z`, facing it, listed in the giant set.
  static std::string GiantEntity(const std::string& id, float z) {
    const float t = BakedCourse().GetClosestTimeOnPath({0, 0, z});
    return R"({ "id": ")" + id + R"(", "transform": { "position": )" + RaceTesting::Json({6, 0, z}) +
           R"(, "rotation": [0, 270, 0] }, "components": [
        { "type": "SplineObject", "fields": { "pathCreator": "course", "offset": [0, 0, -6], "T": )" +
           std::to_string(t) + R"( } },
        { "type": "GiantAIController", "fields": { "currentState": "data/ai/idle.asset.json" } },
        { "type": "GiantAIControllerRuntimeSetRegisterer", "fields": { "runtimeSet": "data/giants.asset.json" } } ] })";
  }
  RunnerAIController& Rival() { return Get<RunnerAIController>("rival"); }
  GiantAIControllerRuntimeSet& Giants() {
    return *world().Assets().Load<GiantAIControllerRuntimeSet>("data/giants.asset.json");
  }
};

TEST_F(RivalTest, ShouldIHideLooksOnlyAtTheNextGiantAheadAndItsSafeDistanceTimesSmartness) {
  struct GiantSpec {
    float dz;  // place on the course, metres ahead of the rival (negative: behind)
    float dt;  // path time relative to the rival's
    bool watching;
  };
  struct Case {
    const char* name;
    float smartness;
    std::vector<GiantSpec> giants;  // in course order
    bool expected;
  } cases[] = {
      {"no giant", 1, {}, false},
      {"watching, 4 ahead", 1, {{4, 0.01f, true}}, true},
      {"watching, 6 ahead", 1, {{6, 0.01f, true}}, false},
      {"not watching, 4 ahead", 1, {{4, 0.01f, false}}, false},
      {"smartness 2, 9.9 ahead", 2, {{9.9f, 0.01f, true}}, true},
      {"smartness 2, 10.1 ahead", 2, {{10.1f, 0.01f, true}}, false},
      {"smartness 0.5, 2.4 ahead", 0.5f, {{2.4f, 0.01f, true}}, true},
      {"smartness 0.5, 2.6 ahead", 0.5f, {{2.6f, 0.01f, true}}, false},
      {"watching, 2 behind", 1, {{-2, -0.01f, true}}, false},
      {"passed a watching one, the next looks away", 1, {{-2, -0.01f, true}, {3, 0.01f, false}}, false},
      {"passed one, the next watches", 1, {{-2, -0.01f, false}, {3, 0.01f, true}}, true},
      {"level with a watching one, the next far", 1, {{0.5f, 0, true}, {8, 0.02f, true}}, false},
      {"level with one, the next watches near", 1, {{0.5f, 0, false}, {3, 0.01f, true}}, true},
      {"the next looks away, the one after watches", 1, {{3, 0.01f, false}, {4, 0.02f, true}}, false},
  };
  // One giant beside the course at each place the cases name; each case lists some of them.
  const float places[] = {-2, 0.5f, 2.4f, 2.6f, 3, 4, 6, 8, 9.9f, 10.1f};
  std::string entities = RaceTesting::RunnerEntity(
      "rival", kRivalAt, 0, 10,
      R"(, { "type": "RunnerAIController", "fields": { "currentState": "data/ai/idle.asset.json" } })");
  for (const float dz : places) entities += ", " + GiantEntity(std::to_string(dz), kRivalAt.z + dz);
  LoadRace(entities);
  Step(1, kFrame);  // the rival's follower measures its path time
  const float t = Rival().PathFollower().T();
  auto& decision = world().Assets().Create<ShouldIHide>();
  decision.giants = &Giants();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rival().smartness = c.smartness;
    std::vector<Engine::Ref<GiantAIController>>& listed = Giants().Items;
    listed.clear();
    for (const GiantSpec& spec : c.giants) {
      GiantAIController& giant = Get<GiantAIController>(std::to_string(spec.dz));
      giant.splineObject->t = t + spec.dt;
      giant.SetIsWatching(spec.watching);
      listed.emplace_back(&giant);
    }
    EXPECT_EQ(decision.Decide(Rival()), c.expected);
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RivalTest, ShouldIHideIncludesItsScaledBound) {
  LoadRace(RaceTesting::RunnerEntity("rival", kRivalAt, 0, 10, R"(,
      { "type": "RunnerAIController", "fields": { "currentState": "data/ai/idle.asset.json", "smartness": 2 } })") +
           ", " + GiantEntity("giant", kRivalAt.z + 10));
  Step(1, kFrame);
  GiantAIController& giant = Get<GiantAIController>("giant");
  giant.SetIsWatching(true);
  auto& decision = world().Assets().Create<ShouldIHide>();
  decision.giants = &Giants();
  // Halving is exact, so safeDistance × smartness is the distance itself.
  const float distance = Vector3::Distance(Rival().GetTransform().GetPosition(), giant.PositionOnPath());
  EXPECT_NEAR(distance, 10, 1e-4f);
  decision.safeDistance = distance / 2;
  EXPECT_TRUE(decision.Decide(Rival()));
  decision.safeDistance = std::nextafter(distance / 2, 0.0f);
  EXPECT_FALSE(decision.Decide(Rival()));
}

TEST_F(RivalTest, ShouldIHideDrawsItsUnscaledSafeDistanceAroundTheRival) {
  WriteFile("data/ai/hide.asset.json",
            R"({ "type": "ShouldIHide", "fields": { "giants": "data/giants.asset.json", "safeDistance": 3 } })");
  WriteFile("data/ai/wary.asset.json", R"({ "type": "State", "fields": {
      "transitions": [ { "decision": "data/ai/hide.asset.json" } ] } })");
  LoadRace(RaceTesting::RunnerEntity("rival", {1, 0, 4}, 0, 10, R"(, { "type": "RunnerAIController",
      "fields": { "currentState": "data/ai/wary.asset.json", "smartness": 2 } })"));
  auto& draw = world().GetService<Engine::DebugDraw>();
  draw.SetGizmosEnabled(true);
  Step(1, kFrame);
  ASSERT_EQ(draw.Shapes().size(), 1u);
  EXPECT_EQ(draw.Shapes()[0].kind, Engine::DebugShapeKind::WireSphere);
  EXPECT_EQ(draw.Shapes()[0].center, (Vector3{1, 0, 4}));
  EXPECT_EQ(draw.Shapes()[0].radius, 3);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

// A whole rival: speed ramps wired to its follower, a hiding controller over a body, and two
// states that point at each other through ShouldIHide. Nothing is wired to the controller: it
// finds the speed and hiding controllers itself. One giant watches the course at z = 20.
class RivalRaceTest : public RivalTest {
 protected:
  RivalRaceTest() {
    WriteFile("data/anim/body.asset.json", R"({ "type": "AnimatorController", "fields": { "layers": [
        { "name": "Base", "states": [ { "name": "Run" } ] },
        { "name": "Hiding", "weight": 0, "states": [ { "name": "Pose" } ] } ] } })");
    WriteFile("data/ai/go.asset.json", R"({ "type": "GoForward", "fields": {} })");
    WriteFile("data/ai/stop.asset.json", R"({ "type": "Stop", "fields": {} })");
    WriteFile("data/ai/hide.asset.json",
              R"({ "type": "ShouldIHide", "fields": { "giants": "data/giants.asset.json", "safeDistance": 5 } })");
    WriteFile("data/ai/running.asset.json", R"({ "type": "State", "fields": { "actions": [ "data/ai/go.asset.json" ],
        "transitions": [ { "decision": "data/ai/hide.asset.json", "trueState": "data/ai/hiding.asset.json" } ] } })");
    WriteFile("data/ai/hiding.asset.json", R"({ "type": "State", "fields": { "actions": [ "data/ai/stop.asset.json" ],
        "transitions": [ { "decision": "data/ai/hide.asset.json", "falseState": "data/ai/running.asset.json" } ] } })");
  }
  /// The rival at z = 1, braking to a stop in `brakeSeconds`; `without` names a component type
  /// left out of it.
  void LoadRivalRace(float brakeSeconds, const std::string& without = "") {
    const std::string speed = R"(,
        { "type": "SpeedController", "fields": { "timeToFullSpeed": 1, "timeToFullBrake": )" +
                              std::to_string(brakeSeconds) + R"(,
            "accelerationCurve": { "keys": [[0, 0, 1, 1], [1, 1, 1, 1]] },
            "decelerationCurve": { "keys": [[0, 1, -1, -1], [1, 0, -1, -1]] },
            "Running": [ { "target": "rival#PathFollower", "method": "Run" } ],
            "Stopped": [ { "target": "rival#PathFollower", "method": "Stop" } ] } })";
    const std::string hiding = R"(,
        { "type": "HidingController", "fields": { "mainPathProjection": "main", "hiddenPathProjection": "hidden" } })";
    const std::string controller = R"(,
        { "type": "RunnerAIController", "fields": { "currentState": "data/ai/running.asset.json" } })";
    LoadRace(RaceTesting::RunnerEntity("rival", {0, 0, 1}, 0, 10,
                                       (without == "SpeedController" ? "" : speed) +
                                           (without == "HidingController" ? "" : hiding) + controller,
                                       R"({ "id": "main" },
        { "id": "hidden", "transform": { "position": [-2, 0, 0] } },
        { "id": "body", "components": [ { "type": "Animator", "fields": { "controller": "data/anim/body.asset.json" } } ] })") +
             ", " + GiantEntity("giant", 20));
    Step(1, kFrame);
    Get<PathFollower>("rival").SetEnabled(true);
    Get<GiantAIController>("giant").SetIsWatching(true);
  }
  std::string StateName() { return Rival().currentState->GetName(); }
  float Z() { return Rival().GetTransform().GetPosition().z; }
  /// Steps until the rival's state is `name`, at most `limit` frames.
  void StepUntilState(const std::string& name, int limit = 1000) {
    StepUntil([&] { return StateName() == name; }, limit, kFrame);
    ASSERT_EQ(StateName(), name);
  }
};

TEST_F(RivalRaceTest, StopsBeforeAWatchingGiantAndRunsOnWhenItLooksAway) {
  LoadRivalRace(0.25f);
  StepUntilState("hiding");
  // Within the safe distance of the giant's place (0, 0, 20) at the first tick there.
  EXPECT_GE(Z(), 15);
  EXPECT_LT(Z(), 15.5f);
  Step(50, kFrame);
  const float stoppedAt = Z();
  EXPECT_LT(stoppedAt, 20);
  Step(50, kFrame);
  EXPECT_EQ(Z(), stoppedAt);
  EXPECT_EQ(StateName(), "hiding");
  EXPECT_TRUE(Get<HidingController>("rival").IsHiding());

  // Running is entered at the next tick, and GoForward acts from the tick after.
  Get<GiantAIController>("giant").SetIsWatching(false);
  Step(1, kFrame);
  EXPECT_EQ(StateName(), "running");
  Step(1, kFrame);
  EXPECT_FALSE(Get<HidingController>("rival").IsHiding());
  Step(100, kFrame);
  EXPECT_GT(Rival().PathFollower().T(), Get<GiantAIController>("giant").T());
  EXPECT_EQ(StateName(), "running");
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RivalRaceTest, ARivalThatBrakesPastTheGiantRunsOnWithoutStopping) {
  // From about 9 m/s a two-second brake covers some 9 m: more than the 5 m to the giant's place.
  LoadRivalRace(2);
  StepUntilState("hiding");
  float slowest = 1;
  for (int i = 0; i < 1000 && StateName() == "hiding"; ++i) {
    Step(1, kFrame);
    slowest = std::min(slowest, Get<SpeedController>("rival").Coefficient());
  }
  EXPECT_EQ(StateName(), "running");
  EXPECT_GT(slowest, 0);
  EXPECT_GT(Rival().PathFollower().T(), Get<GiantAIController>("giant").T());
  EXPECT_GT(Z(), 20);
  const float passedAt = Z();
  Step(50, kFrame);
  EXPECT_GT(Z(), passedAt + 1);
  EXPECT_EQ(StateName(), "running");
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RivalRaceTest, ARivalWithoutItsSpeedOrHidingControllerIsNamedAndTheFrameGoesOn) {
  struct Case {
    const char* without;
    const char* field;
    bool runs;  // the speed controller is told first, so a rival without a hiding one still runs
  } cases[] = {
      {"SpeedController", "speedController", false},
      {"HidingController", "hidingController", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.without);
    LoadRivalRace(0.25f, c.without);
    log_.Clear();
    Step(50, kFrame);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error,
                              std::string("RunnerAIController on 'rival': the field '") + c.field + "' is not set"));
    // Each tick fails alike, and the frames go on around it.
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 50u);
    EXPECT_EQ(Z() > 2, c.runs) << Z();
  }
}

TEST_F(RivalTest, RivalBlocksNeedARunnerAIController) {
  WriteFile("data/ai/go.asset.json", R"({ "type": "GoForward", "fields": {} })");
  WriteFile("data/ai/going.asset.json", R"({ "type": "State", "fields": { "actions": [ "data/ai/go.asset.json" ] } })");
  LoadRace(R"({ "id": "bot", "components": [ { "type": "AIController",
      "fields": { "currentState": "data/ai/going.asset.json" } } ] })");
  Step(1, kFrame);
  EXPECT_TRUE(
      log_.Contains(Engine::LogLevel::Error,
                    "GoForward 'go' works only with a controller of type RunnerAIController, not AIController"));
}

}  // namespace
