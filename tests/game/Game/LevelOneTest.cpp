// Level 1 as it ships (assets/scenes/level_01.scene.json): its placements agree with its course,
// and a player who holds from the start does not get through.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/paths/path_creator.h"
#include "game/Game/Ejector.h"
#include "game/Game/Killable.h"
#include "game/Game/PathFollower.h"
#include "game/Game/SplineObject.h"
#include "game/SharedData/GameEvents/GameEvent.h"
#include "game/SharedData/GameEvents/GameEventListener.h"
#include "game/SharedData/Variables/FloatVariable.h"

namespace {

class LevelOne : public testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetConsoleEnabled(false);
    input = &world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
    auto loaded = world.Scenes().LoadScene("level_01");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    world.Step(kFrame);
  }
  void TearDown() override { Engine::Log::SetConsoleEnabled(true); }

  template <class T>
  T* Asset(const char* path) {
    return world.Assets().Load<T>(path);
  }
  Engine::Entity& Player() {
    for (PathFollower* runner : world.FindObjectsOfType<PathFollower>(true))
      if (runner->GetEntity().GetFileId() == "player") return runner->GetEntity();
    throw std::runtime_error("no player");
  }

  static constexpr double kFrame = 1.0 / 60;
  Engine::LogCapture log;
  Engine::World world{Engine::WorldOptions{std::filesystem::path(STILLRUN_SOURCE_DIR) / "assets"}};
  Engine::ProgrammaticInputSource* input = nullptr;
};

TEST_F(LevelOne, GiantsAndWallsKeepThePathTimesOfWhereTheyStand) {
  const auto objects = world.FindObjectsOfType<SplineObject>(true);
  ASSERT_EQ(objects.size(), 6u);
  for (const SplineObject* object : objects) {
    SCOPED_TRACE(object->GetEntity().GetFileId());
    ASSERT_TRUE(object->pathCreator);
    const Engine::VertexPath& course = object->pathCreator->GetVertexPath();
    EXPECT_NEAR(object->T(), course.GetClosestTimeOnPath(object->GetTransform().GetPosition()), 1e-4f);
  }
}

TEST_F(LevelOne, APlayerWhoHoldsFromTheStartIsKilledByTheFirstGiantAndThrownOff) {
  Asset<Tarnwick::SharedData::GameEvents::GameEvent>("data/level/race_started.asset.json")->Raise();
  input->Press();
  std::optional<double> killedAt, ejectedAt;
  Engine::Entity& player = Player();
  for (int frame = 0; frame < 30 * 60 && !ejectedAt; ++frame) {
    world.Step(kFrame);
    if (!killedAt && !player.GetComponent<Killable>()->alive) killedAt = world.Time().time;
    if (!ejectedAt && player.GetComponent<Ejector>()->ejected) ejectedAt = world.Time().time;
  }
  ASSERT_TRUE(killedAt);
  ASSERT_TRUE(ejectedAt);
  EXPECT_GT(*ejectedAt - *killedAt, 2.0);
  EXPECT_LT(Asset<Tarnwick::SharedData::Variables::FloatVariable>("data/level/progression.asset.json")->value, 0.4f);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
