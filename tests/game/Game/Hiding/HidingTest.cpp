// The hiding controller's two flags (wanting to hide, level with a wall) and the events they
// raise, the hiding pose's weight, and the two presentation helpers that follow the player: the
// forward marker published while running or hiding, and the point beyond the player seen from a
// giant.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "game/Game/Giants/GiantProjectionOverPlayer.h"
#include "game/Game/Hiding/HidingController.h"
#include "game/Game/Hiding/ProjectionSelector.h"
#include "game/SharedData/Variables/Variable.h"
#include "tests/game/Game/ComponentOn.h"
#include "tests/support/scene_test_context.h"

namespace {

using Engine::Vector3;

class HidingTest : public Engine::Testing::SceneTestContext {
 protected:
  /// Writes and loads scene "hiding": a runner whose markers are 2 m apart along x, and a body
  /// child whose animator has a base layer and the hiding pose layer (authored at weight 0.5, so
  /// that a weight set to 0 shows). `controllerFields` and `more` (further entities, each starting
  /// with a comma) complete it.
  void LoadRunner(const std::string& controllerFields = "", const std::string& more = "") {
    WriteFile("data/anim/runner.asset.json", R"({"type": "AnimatorController", "fields": {"layers": [
      {"name": "Base", "states": [{"name": "Idle"}]},
      {"name": "Hiding", "weight": 0.5, "states": [{"name": "Crouch"}]}]}})");
    WriteFile("scenes/hiding.scene.json", R"({ "scene": "hiding", "entities": [
      { "id": "runner", "components": [ { "type": "HidingController", "fields": {
          "mainPathProjection": "main", "hiddenPathProjection": "hidden")" +
                                              (controllerFields.empty() ? "" : ", " + controllerFields) + R"( } } ],
        "children": [
          { "id": "main" },
          { "id": "hidden", "transform": { "position": [2, 0, 0] } },
          { "id": "body", "components": [ { "type": "Animator",
              "fields": { "controller": "data/anim/runner.asset.json" } } ] } ] })" +
                                              more + " ] }");
    Load("hiding");
    controller_ = world().FindObjectOfType<HidingController>();
    body_ = world().FindObjectOfType<Engine::Animator>();
  }

  // Every scene here is complete: nothing of it may end in the engine's error log.
  void TearDown() override { EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u); }

  /// The transform of the entity whose file id is `id`.
  Engine::Transform& TransformOf(const std::string& id) { return ComponentOn<Engine::Transform>(world(), id); }

  HidingController* controller_ = nullptr;
  Engine::Animator* body_ = nullptr;
};

struct Order {
  char what;           // 'H' Hide, 'G' GetOut, 'E' enter a wall zone, 'L' leave one
  std::string raised;  // events raised by this order
  bool hiding, behind;
  int walls;
};

TEST_F(HidingTest, HideIsRaisedWhenWantingToHideAndBeingLevelWithAWallMeet) {
  const struct {
    const char* name;
    std::vector<Order> orders;
  } cases[] = {
      {"stopping in the open wants to hide without hiding; drifting into a wall zone then hides",
       {{'H', "", true, false, 0}, {'E', "hide ", true, true, 1}}},
      {"stopping level with a wall hides at once; running again gets out and stays level",
       {{'E', "", false, true, 1}, {'H', "hide ", true, true, 1}, {'G', "out ", false, true, 1}}},
      {"leaving the last wall zone while hiding gets out",
       {{'E', "", false, true, 1}, {'H', "hide ", true, true, 1}, {'L', "out ", false, false, 0}}},
      {"overlapping zones: leaving one of two keeps the runner level with a wall, leaving both gets out",
       {{'E', "", false, true, 1},
        {'E', "", false, true, 2},
        {'H', "hide ", true, true, 2},
        {'L', "", true, true, 1},
        {'L', "out ", false, false, 0}}},
      {"a spurious leave at count 0 changes nothing: one enter still makes the runner level with a wall",
       {{'L', "", false, false, 0},
        {'H', "", true, false, 0},
        {'L', "", true, false, 0},
        {'E', "hide ", true, true, 1}}},
      {"hiding twice or getting out when not hiding raises nothing",
       {{'G', "", false, false, 0},
        {'E', "", false, true, 1},
        {'H', "hide ", true, true, 1},
        {'H', "", true, true, 1},
        {'G', "out ", false, true, 1},
        {'G', "", false, true, 1}}},
      {"leaving a wall zone without wanting to hide raises nothing",
       {{'E', "", false, true, 1}, {'L', "", false, false, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh controller per case, on an entity of its own: nothing is stepped, so only the
    // orders act on it.
    HidingController& hiding = world().CreateEntity(c.name).AddComponent<HidingController>();
    std::string raised;
    hiding.OnHide.AddListener([&] { raised += "hide "; });
    hiding.OnGetOut.AddListener([&] { raised += "out "; });
    for (size_t i = 0; i < c.orders.size(); ++i) {
      const Order& order = c.orders[i];
      SCOPED_TRACE("order " + std::to_string(i + 1) + " " + order.what);
      raised.clear();
      switch (order.what) {
        case 'H':
          hiding.Hide();
          break;
        case 'G':
          hiding.GetOut();
          break;
        default:
          hiding.SetBehindWall(order.what == 'E');
      }
      EXPECT_EQ(raised, order.raised);
      EXPECT_EQ(hiding.IsHiding(), order.hiding);
      EXPECT_EQ(hiding.IsBehindWall(), order.behind);
      EXPECT_EQ(hiding.wallCount, order.walls);
    }
  }
}

TEST_F(HidingTest, TheHidingPoseFollowsTheBodysWayToTheHidingLaneOnlyLevelWithAWall) {
  // From 0.2 at the lane to 1 at the hiding lane, so that the value at 0 differs from 0.
  LoadRunner(R"("hidingBlendingCurve": { "keys": [[0, 0.2, 0.8, 0.8], [1, 1, 0.8, 0.8]] })");
  Engine::Transform& body = body_->GetTransform();
  EXPECT_FLOAT_EQ(body_->GetLayerWeight(1), 0.5f);
  const struct {
    const char* name;
    float bodyX;
    bool behind;
    float weight;
  } cases[] = {
      {"on the lane, level with a wall", 0, true, 0.2f},     {"half-way, level with a wall", 1, true, 0.6f},
      {"on the hiding lane, level with a wall", 2, true, 1}, {"half-way, in the open", 1, false, 0.2f},
      {"on the hiding lane, in the open", 2, false, 0.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    body.SetLocalPosition({c.bodyX, 0, 0});
    if (c.behind != controller_->IsBehindWall()) controller_->SetBehindWall(c.behind);
    Step();
    EXPECT_FLOAT_EQ(controller_->dstBetweenProjections, 2);
    EXPECT_NEAR(body_->GetLayerWeight(1), c.weight, 1e-6f);
  }

  // The markers' distance is measured at the first frame only: moving a marker later changes
  // nothing.
  Engine::Transform* hidden = controller_->hiddenPathProjection.Get();
  ASSERT_NE(hidden, nullptr);
  hidden->SetLocalPosition({4, 0, 0});
  controller_->SetBehindWall(true);
  body.SetLocalPosition({1, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(controller_->dstBetweenProjections, 2);
  EXPECT_NEAR(body_->GetLayerWeight(1), 0.6f, 1e-6f);
}

TEST_F(HidingTest, ProjectionSelectorPublishesTheHidingMarkerWhileTheRunnerHides) {
  WriteFile("data/forward.asset.json", R"({"type": "TransformVariable"})");
  // Wired as a level would wire it: OnHide selects the hiding marker, OnGetOut the running one.
  LoadRunner(R"("OnHide": [ { "target": "player#ProjectionSelector", "method": "SetHiding", "arg": true } ],
                "OnGetOut": [ { "target": "player#ProjectionSelector", "method": "SetHiding", "arg": false } ])",
             R"(, { "id": "player", "components": [ { "type": "ProjectionSelector", "fields": {
                   "transformVariable": "data/forward.asset.json",
                   "forwardProjection": "ahead", "hidingForwardProjection": "ahead_hidden" } } ],
                  "children": [ { "id": "ahead" }, { "id": "ahead_hidden" } ] })");
  auto* published =
      world().Assets().Load<Tarnwick::SharedData::Variables::TransformVariable>("data/forward.asset.json");
  const auto& selector = *world().FindObjectOfType<ProjectionSelector>();
  Engine::Transform* ahead = selector.forwardProjection.Get();
  Engine::Transform* aheadHidden = selector.hidingForwardProjection.Get();
  ASSERT_TRUE(ahead && aheadHidden && ahead != aheadHidden);

  EXPECT_EQ(published->value.Get(), ahead) << "on creation";
  controller_->SetBehindWall(true);
  controller_->Hide();
  EXPECT_EQ(published->value.Get(), aheadHidden);
  controller_->GetOut();
  EXPECT_EQ(published->value.Get(), ahead);
}

TEST_F(HidingTest, GiantProjectionLiesBeyondThePlayerAwayFromTheGiantAtThePlayersHeight) {
  WriteFile("data/player.asset.json", R"({"type": "TransformVariable"})");
  WriteFile("scenes/giant.scene.json", R"({ "scene": "giant", "entities": [
    { "id": "player" }, { "id": "giant" },
    { "id": "point", "transform": { "position": [7, 7, 7] }, "components": [ { "type": "GiantProjectionOverPlayer",
        "fields": { "playerTransform": { "useConstant": false, "Reference": "data/player.asset.json" },
                    "giantTransform": "giant" } } ] } ] })");
  Load("giant");
  auto* player = world().Assets().Load<Tarnwick::SharedData::Variables::TransformVariable>("data/player.asset.json");
  auto& projection = *world().FindObjectOfType<GiantProjectionOverPlayer>();
  Engine::Transform& point = projection.GetTransform();
  Engine::Transform* giant = projection.giantTransform.Get();
  ASSERT_NE(giant, nullptr);
  Engine::Transform& playerTransform = TransformOf("player");

  Step();
  EXPECT_EQ(point.GetPosition(), (Vector3{7, 7, 7})) << "without a player transform the point stays";

  player->value = &playerTransform;
  const struct {
    const char* name;
    Vector3 player, giant;
    float distance;
    Vector3 expected;
  } cases[] = {
      {"5 beyond, along the ground direction", {3, 2, 4}, {0, 0, 0}, 5, {6, 2, 8}},
      {"the giant's height does not tilt the direction", {3, 2, 4}, {0, 30, 0}, 10, {9, 2, 12}},
      {"a giant right below the player gives the player's own position", {1, 2, 3}, {1, -20, 3}, 5, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    playerTransform.SetPosition(c.player);
    giant->SetPosition(c.giant);
    projection.distance = c.distance;
    Step();
    EXPECT_NEAR(Vector3::Distance(point.GetPosition(), c.expected), 0, 1e-5f);
  }
}

TEST_F(HidingTest, MissingReferencesEndTheCallWithAnErrorNamingTheField) {
  WriteFile("data/walls.asset.json", R"({"type": "EntityRuntimeSet"})");
  WriteFile("data/player.asset.json", R"({"type": "TransformVariable"})");
  // Each entity lacks one reference; the player's transform is set, so that the giant is needed.
  WriteFile("scenes/broken.scene.json", R"({ "scene": "broken", "entities": [
    { "id": "player" },
    { "id": "runner", "components": [ { "type": "HidingController", "fields": { "hiddenPathProjection": "player" } } ],
      "children": [ { "id": "body", "components": [ { "type": "Animator" } ] } ] },
    { "id": "loose_body", "components": [ { "type": "Hider" } ] },
    { "id": "wall", "components": [ { "type": "Wall" } ] },
    { "id": "selector", "components": [ { "type": "ProjectionSelector" } ] },
    { "id": "point", "components": [ { "type": "GiantProjectionOverPlayer",
        "fields": { "playerTransform": { "Constant": "player" } } } ] } ] })");
  Load("broken");
  Step();
  const struct {
    const char* component;
    const char* entity;
    const char* field;
  } cases[] = {
      {"HidingController", "runner", "mainPathProjection"},
      {"Hider", "loose_body", "speedController"},
      {"Wall", "wall", "wallsSet"},
      {"ProjectionSelector", "selector", "transformVariable"},
      {"GiantProjectionOverPlayer", "point", "giantTransform"},
  };
  for (const auto& c : cases) {
    const std::string message = std::string("NullReferenceException: ") + c.component + " on '" + c.entity +
                                "': the field '" + c.field + "' is not set";
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, message)) << message;
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), std::size(cases)) << "one error each, and the frame went on";
  log_.Clear();
}

}  // namespace
