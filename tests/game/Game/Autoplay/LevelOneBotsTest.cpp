// Level 1 as it ships, played by each bot to its outcome: both get through. Holding Run from the
// start does not (tests/game/Game/LevelOneTest.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/entity.h"
#include "game/Game/Autoplay/AutoplayBot.h"
#include "game/Game/Data/RaceData.h"
#include "game/Game/Elimination/Killable.h"
#include "game/Game/Race/PathFollower.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "tests/game/Game/ShippedSceneTest.h"

namespace {

using Tarnwick::SharedData::GameEvents::GameEvent;
using Tarnwick::SharedData::GameEvents::GameEventListener;

class LevelOneBots : public ShippedSceneTest, public testing::WithParamInterface<AutoplayKind> {
 protected:
  void SetUp() override { LoadShipped("level_01"); }
  /// Records `event` as the outcome when it is the first ending raised.
  void Listen(const char* event, const char* outcome) {
    Engine::Entity& entity = world().CreateEntity(outcome);
    // The entity stays inactive while its listener is filled in, so the event and the response are
    // both set by the time it goes live.
    entity.SetActive(false);
    auto& listener = entity.AddComponent<GameEventListener>();
    listener.gameEvent = Asset<GameEvent>(event);
    listener.response.AddListener([this, outcome] {
      // A later ending is ignored, and a non-empty outcome also stops the frame loop in the test.
      if (outcome_.empty()) outcome_ = outcome;
    });
    entity.SetActive(true);
  }
  std::string outcome_;
};

TEST_P(LevelOneBots, TheBotFinishesAlive) {
  Listen("data/level/level_completed.asset.json", "complete");
  Listen("data/level/game_over.asset.json", "game_over");
  PathFollower& player = On<PathFollower>("player");
  const std::unique_ptr<AutoplayBot> bot =
      MakeAutoplay(GetParam(), *input, player, *Asset<GiantAIControllerRuntimeSet>("data/race/giants.asset.json"));
  // Raised only once both listeners and the bot exist, so neither ending can come before something
  // is there to record it.
  Asset<GameEvent>("data/level/race_started.asset.json")->Raise();
  // At most 7200 frames are run. A bot that reaches neither ending leaves the outcome empty, which
  // fails the comparison below instead of looping forever.
  for (int frame = 0; frame < 120 * 60 && outcome_.empty(); ++frame) {
    // The bot acts before the world steps, so what it does counts in that same frame.
    bot->Step(Now());
    world().Step(kFrame);
  }
  EXPECT_EQ(outcome_, "complete");
  // Checked apart from the outcome, because a kill after the completed event would still leave
  // "complete" recorded.
  EXPECT_TRUE(player.GetEntity().GetComponent<Killable>()->alive);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

// Anything but Careful is named Reactive here, so a third kind needs its own name: test names must
// be unique.
INSTANTIATE_TEST_SUITE_P(, LevelOneBots, testing::Values(AutoplayKind::Careful, AutoplayKind::Reactive),
                         [](const testing::TestParamInfo<AutoplayKind>& info) {
                           return info.param == AutoplayKind::Careful ? "Careful" : "Reactive";
                         });

}  // namespace
