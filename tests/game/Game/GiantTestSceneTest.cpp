// The shipped giant test scene (assets/scenes/giant_test.scene.json), run headless: everything it
// shows comes from its level data, the giant's and the rivals' state graphs under assets/data.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/entity.h"
#include "engine/core/time.h"
#include "game/Game/Elimination/Ejector.h"
#include "game/Game/Elimination/Killable.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Hiding/Hider.h"
#include "game/Game/Hiding/HidingController.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Race/SpeedController.h"
#include "game/PluggableAI/State.h"
#include "tests/game/Game/ShippedSceneTest.h"

namespace {

class GiantTestScene : public ShippedSceneTest {
 protected:
  void SetUp() override { LoadShipped("giant_test"); }
};

TEST_F(GiantTestScene, ACarefulRivalHidesWhileTheGiantWatchesAndRunnersInItsSightAreKilledThenThrownOff) {
  GiantAIController& giant = On<GiantAIController>("giant");
  PathFollower& careful = On<PathFollower>("careful");
  const Hider& carefulBody = *careful.GetEntity().GetComponentInChildren<Hider>();
  struct Victim {
    std::string id;
    std::optional<float> killedAt, ejectedAt;
    float tWhenKilled = 0;
  };
  Victim victims[] = {{"player"}, {"reckless"}};

  // The level's start is not level data yet: the test lets the runners go and holds Run for the
  // player from the first frame to the last.
  for (PathFollower* runner : world().FindObjectsOfType<PathFollower>(true)) runner->SetEnabled(true);
  input->Press();

  bool carefulHidWhileWatched = false;
  std::optional<float> carefulStoppedAt;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    world().Step(kFrame);
    const float coefficient = careful.GetEntity().GetComponent<SpeedController>()->Coefficient();
    if (giant.IsWatching() && coefficient == 0 && !carefulStoppedAt) carefulStoppedAt = Now();
    if (giant.IsWatching() && carefulBody.hidden) carefulHidWhileWatched = true;
    for (Victim& v : victims) {
      const bool alive = On<Killable>(v.id).alive;
      if (!alive && !v.killedAt) v.killedAt = Now(), v.tWhenKilled = On<PathFollower>(v.id).T();
      if (On<Ejector>(v.id).ejected && !v.ejectedAt) v.ejectedAt = Now();
    }
  }

  ASSERT_TRUE(carefulStoppedAt) << "the careful rival never stood still while the giant watched";
  EXPECT_TRUE(carefulHidWhileWatched);
  EXPECT_TRUE(On<Killable>("careful").alive);
  EXPECT_GT(careful.T(), giant.T()) << "it ran on past the giant once the giant turned away";
  for (const Victim& v : victims) {
    SCOPED_TRACE(v.id);
    ASSERT_TRUE(v.killedAt);
    ASSERT_TRUE(v.ejectedAt);
    // Thrown at the first frame more than 2 s after the kill.
    EXPECT_GT(*v.ejectedAt - *v.killedAt, 2.0f);
    EXPECT_LE(*v.ejectedAt - *v.killedAt, 2.0f + 1.5f * static_cast<float>(kFrame));
    EXPECT_FLOAT_EQ(On<PathFollower>(v.id).T(), v.tWhenKilled) << "a killed runner stops on the course";
    EXPECT_LT(v.tWhenKilled, giant.T());
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
  // The killed player raises the level's game-over event, which no level manager hears here.
  EXPECT_EQ(log_.Count(Engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "game_over's speaking"));
}

}  // namespace
