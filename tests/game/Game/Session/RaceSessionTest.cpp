// The race session of a level: it starts the race when asked, once the level's first frame is
// over, notes when it started, keeps the first ending raised with the player's standing at the end
// of that frame, and names the fields a level left unset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "game/Game/Session/RaceSession.h"
#include "tests/game/Game/ComponentOn.h"
#include "tests/support/scene_test_context.h"

namespace {

using Tarnwick::SharedData::GameEvents::GameEvent;

// Raises the two endings in its fourth and sixth frames, and writes its frame number as the
// player's standing after each frame's Update, as the race's managers do after whatever heard the
// ending.
class SessionProbe : public Engine::Component {
 public:
  Engine::Ref<GameEvent> firstEnding, secondEnding;
  Engine::Ref<Tarnwick::SharedData::Variables::IntVariable> playerRank;
  Engine::Ref<Tarnwick::SharedData::Variables::FloatVariable> progression;
  int frames = 0, startedAfter = -1, starts = 0;

  void OnRaceStarted() { startedAfter = frames, ++starts; }
  void Update() override {
    ++frames;
    if (frames == 4) firstEnding->Raise();
    if (frames == 6) secondEnding->Raise();
  }
  void LateUpdate() override {
    playerRank->value = frames;
    progression->value = frames / 10.0f;
  }
};

}  // namespace

ENGINE_REFLECT(SessionProbe, Engine::Component) {
  type.Field("firstEnding", &SessionProbe::firstEnding);
  type.Field("secondEnding", &SessionProbe::secondEnding);
  type.Field("playerRank", &SessionProbe::playerRank);
  type.Field("progression", &SessionProbe::progression);
  type.Method("OnRaceStarted", &SessionProbe::OnRaceStarted);
}

namespace {

class RaceSessionTest : public Engine::Testing::SceneTestContext {
 protected:
  void SetUp() override {
    for (const char* event : {"started", "completed", "over"})
      WriteFile(std::string("data/") + event + ".asset.json", R"({ "type": "GameEvent", "fields": {} })");
    WriteFile("data/rank.asset.json", R"({ "type": "IntVariable", "fields": {} })");
    WriteFile("data/progress.asset.json", R"({ "type": "FloatVariable", "fields": {} })");
    WriteFile("data/runners.asset.json", R"({ "type": "PathFollowerRuntimeSet", "fields": {} })");
    WriteFile("data/giants.asset.json", R"({ "type": "GiantAIControllerRuntimeSet", "fields": {} })");
  }

  /// Scene "race": the session wired to the fixture's assets, and a probe ending the race with
  /// `first` and then `second`.
  void LoadRace(const std::string& first, const std::string& second) {
    WriteFile("scenes/race.scene.json", R"({ "scene": "race", "entities": [
      { "id": "session", "components": [ { "type": "RaceSession", "fields": {
          "raceStarted": "data/started.asset.json", "levelCompleted": "data/completed.asset.json",
          "gameOver": "data/over.asset.json", "playerRank": "data/rank.asset.json",
          "progression": "data/progress.asset.json", "runners": "data/runners.asset.json",
          "giants": "data/giants.asset.json" } } ] },
      { "id": "probe", "components": [
          { "type": "SessionProbe", "fields": { "firstEnding": "data/)" +
                                            first + R"(.asset.json",
              "secondEnding": "data/)" + second +
                                            R"(.asset.json", "playerRank": "data/rank.asset.json",
              "progression": "data/progress.asset.json" } },
          { "type": "GameEventListener", "fields": { "gameEvent": "data/started.asset.json",
              "response": [ { "target": "probe#SessionProbe", "method": "OnRaceStarted" } ] } } ] } ] })");
    Load("race");
  }
};

TEST_F(RaceSessionTest, StartsTheRaceWhenAskedOnceTheFirstFrameIsOverAndNotesTheFirstStart) {
  struct Case {
    const char* name;
    int framesBeforeAsking;
    int startedAfter;  // frames stepped when the race started
  };
  for (const Case& c : {Case{"asked as the level loads", 0, 1}, Case{"asked later", 3, 3}}) {
    SCOPED_TRACE(c.name);
    LoadRace("completed", "over");
    const auto& probe = ComponentOn<SessionProbe>(world(), "probe");
    auto& session = ComponentOn<RaceSession>(world(), "session");
    Step(c.framesBeforeAsking);
    EXPECT_EQ(probe.starts, 0) << "the session starts nothing unasked";
    session.StartRace();
    const int frames = c.framesBeforeAsking + StepUntil([&] { return probe.starts > 0; }, 10 - c.framesBeforeAsking);
    EXPECT_EQ(frames, c.startedAfter);
    EXPECT_EQ(probe.startedAfter, c.startedAfter) << "raised after the frame's updates";
    ASSERT_TRUE(session.StartedAt());
    const double startedAt = *session.StartedAt();
    session.raceStarted->Raise();
    EXPECT_EQ(probe.starts, 2);
    EXPECT_EQ(*session.StartedAt(), startedAt) << "the first start counts";
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RaceSessionTest, TheFirstEndingIsTheOutcomeWithTheStandingAtTheEndOfItsFrame) {
  struct Case {
    const char* first;
    const char* second;
    const char* outcome;
  };
  for (const Case& c : {Case{"completed", "over", "complete"}, Case{"over", "completed", "game_over"}}) {
    SCOPED_TRACE(c.first);
    LoadRace(c.first, c.second);
    const auto& session = ComponentOn<RaceSession>(world(), "session");
    const double start = world().Time().time;
    Step(3);
    EXPECT_FALSE(session.Outcome()) << "no ending raised yet";
    Step(1);  // the frame that raises the first ending
    const double endedAt = world().Time().time;
    ASSERT_TRUE(session.Outcome());
    EXPECT_EQ(session.Outcome()->outcome, c.outcome);
    EXPECT_NEAR(session.Outcome()->time - start, 4.0 / 60, 1e-9);
    EXPECT_EQ(session.Outcome()->rank, 4) << "written after the ending was heard";
    EXPECT_FLOAT_EQ(session.Outcome()->progress, 0.4f);
    Step(4);  // past the second ending
    EXPECT_EQ(session.Outcome()->outcome, c.outcome);
    EXPECT_EQ(session.Outcome()->time, endedAt);
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RaceSessionTest, NamesTheFieldsALevelLeftUnset) {
  WriteFile("scenes/bare.scene.json", R"({ "scene": "bare", "entities": [
    { "id": "session", "components": [ { "type": "RaceSession", "fields": {
        "gameOver": "data/over.asset.json", "runners": "data/runners.asset.json" } } ] } ] })");
  Load("bare");
  EXPECT_EQ(ComponentOn<RaceSession>(world(), "session").MissingFields(),
            (std::vector<std::string>{"raceStarted", "levelCompleted", "playerRank", "progression", "giants"}));
}

}  // namespace
