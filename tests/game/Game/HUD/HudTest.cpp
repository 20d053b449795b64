// The race HUD's components on small scenes of their own, and the HUD of level 1 as it ships.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/HUD/CanvasCameraSetter.h"
#include "game/Game/HUD/IntCondition.h"
#include "game/Game/HUD/ProgressionDisplay.h"
#include "game/Game/HUD/RankDisplay.h"
#include "game/Game/HUD/VariableToGauge.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "game/SharedData/Variables/FloatVariable.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "game/UI/Gauge.h"
#include "game/UI/ProgressionMarker.h"
#include "tests/game/Game/ShippedSceneTest.h"
#include "tests/support/scene_test_context.h"

namespace {

using Tarnwick::SharedData::Variables::FloatVariable;
using Tarnwick::SharedData::Variables::IntVariable;

// The suffix depends on the number's size without its sign. Endings 11, 12 and 13 take "th" before
// the last digit is looked at, so 1011 gives "1011th" while 1021 gives "1021st".
TEST(RankText, TakesItsSuffixFromTheLastTwoDigits) {
  const std::vector<std::string> oneTo23 = {"1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",
                                            "9th",  "10th", "11th", "12th", "13th", "14th", "15th", "16th",
                                            "17th", "18th", "19th", "20th", "21st", "22nd", "23rd"};
  for (int rank = 1; rank <= 23; ++rank) EXPECT_EQ(RankText(rank), oneTo23[rank - 1]);
  const std::vector<std::string> from101 = {"101st", "102nd", "103rd", "104th", "105th", "106th", "107th",
                                            "108th", "109th", "110th", "111th", "112th", "113th"};
  // This range passes through 111, 112 and 113, which a rule that excepted just the numbers 11, 12
  // and 13 would get wrong.
  for (int rank = 101; rank <= 113; ++rank) EXPECT_EQ(RankText(rank), from101[rank - 101]);
  EXPECT_EQ(RankText(0), "0th");
  EXPECT_EQ(RankText(1011), "1011th");
  EXPECT_EQ(RankText(1021), "1021st");
  EXPECT_EQ(RankText(-1), "-1st");
  EXPECT_EQ(RankText(-12), "-12th");
  // The two ends of the int range. The smallest value has no positive int counterpart, so its
  // digits cannot be found by simply negating it as an int.
  EXPECT_EQ(RankText(2147483647), "2147483647th");
  // Written as a subtraction because 2147483648 does not fit an int, so a minus sign before that
  // literal would give a wider type.
  EXPECT_EQ(RankText(-2147483647 - 1), "-2147483648th");
}

struct HudFixture : Engine::Testing::SceneTestContext {
  // The base class is built before this member, so world() can already be called here.
  Engine::AssetRegistry& assets = world().Assets();
};

// The updates column is a running total: the first frame counts as an update although the rank was
// 3 from the start, and a repeated rank adds nothing.
TEST_F(HudFixture, TheRankShowsOnTheFirstFrameAndAtEachChangeOnly) {
  auto& rank = assets.Create<IntVariable>();
  rank.value = 3;
  Engine::Entity& label = world().CreateEntity("Rank");
  // Kept inactive while it is put together, so that the display is first enabled with its rank
  // reference, clip and listener in place.
  label.SetActive(false);
  label.AddComponent<Engine::RectTransform>();
  Engine::Text& text = label.AddComponent<Engine::Text>();
  auto& clip = assets.Create<Engine::AnimationClip>();
  clip.length = 0.3f;
  Engine::ClipPlayer& player = label.AddComponent<Engine::ClipPlayer>();
  player.clip = &clip;
  // With this off, enabling the label does not start the clip, so the playback checked below comes
  // from the display's updates.
  player.playOnEnable = false;
  RankDisplay& display = label.AddComponent<RankDisplay>();
  display.rank.useConstant = false;
  display.rank.Reference = &rank;
  int updates = 0;
  display.RankUpdated.AddListener([&updates] { ++updates; });
  label.SetActive(true);

  struct Row {
    int rank;
    const char* text;
    int updates;
  } steps[] = {{3, "3rd", 1}, {3, "3rd", 1}, {2, "2nd", 2}, {2, "2nd", 2}, {11, "11th", 3}, {1, "1st", 4}};
  for (const Row& step : steps) {
    SCOPED_TRACE(step.text);
    rank.value = step.rank;
    Step();
    EXPECT_EQ(text.GetText(), step.text);
    EXPECT_EQ(updates, step.updates);
  }
  // The last row changed the rank from 2 to 1, so the clip is still running here. The 30 frames
  // that follow outlast its 0.3 s with the rank held at 1.
  EXPECT_TRUE(player.IsPlaying());
  Step(30);
  EXPECT_FALSE(player.IsPlaying());  // an unchanged rank does not replay the clip
}

// A threshold is crossed when the previous value lies below it and the new one is at or above it.
// Going from 0.2 to 1 therefore fires 1 as well as 0.25, 0.5 and 0.75, while staying level or
// falling fires nothing.
TEST_F(HudFixture, ThresholdsFireOnEachUpwardCrossingInListOrder) {
  auto& progress = assets.Create<FloatVariable>();
  Engine::Entity& entity = world().CreateEntity("Thresholds");
  entity.SetActive(false);
  ProgressionDisplay& display = entity.AddComponent<ProgressionDisplay>();
  display.progressionCheckingMode = LifecycleEvent::EveryFrame;
  display.progressionValue.useConstant = false;
  display.progressionValue.Reference = &progress;
  std::vector<float> fired;
  // Out of order on purpose: one jump fires them in the list's order, not the thresholds'.
  for (float threshold : {0.5f, 0.25f, 0.75f, 0.0f, 1.0f, 0.6f})
    display.callbacks.push_back(ProgressionEvent{threshold, {}});
  // The last record has no callback: skipped.
  for (size_t i = 0; i + 1 < display.callbacks.size(); ++i) {
    // Copied into the lambda by value, since this local is gone by the time the callback runs; the
    // list of fired thresholds outlives the loop and is shared by reference.
    const float threshold = display.callbacks[i].threshold;
    display.callbacks[i].callback.AddListener([&fired, threshold] { fired.push_back(threshold); });
  }
  entity.SetActive(true);

  struct Row {
    float value;
    std::vector<float> fires;
  } steps[] = {
      {0, {}},     // the value starts at 0: a threshold of 0 is not crossed
      {0.1f, {}},  // nor by rising from it
      {0.9f, {0.5f, 0.25f, 0.75f}},
      {0.9f, {}},
      {0.3f, {}},
      {0.8f, {0.5f, 0.75f}},  // fired again after falling below and rising past
      {-0.1f, {}},
      {0.2f, {0}},  // from below 0
      {1, {0.5f, 0.25f, 0.75f, 1}},
  };
  for (const Row& step : steps) {
    SCOPED_TRACE(step.value);
    // Emptied before each frame, so a row lists what that frame alone fired, in order.
    fired.clear();
    progress.value = step.value;
    Step();
    EXPECT_EQ(fired, step.fires);
  }
}

// WhenEnabled counts one crossing at the first enable and one at the explicit call, 2 in all;
// Script counts the explicit call alone.
TEST_F(HudFixture, ThresholdsAreCheckedAtEnableOrOnlyWhenAskedInTheOtherModes) {
  auto& progress = assets.Create<FloatVariable>();
  progress.value = 0.6f;
  for (LifecycleEvent mode : {LifecycleEvent::WhenEnabled, LifecycleEvent::Script}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Engine::Entity& entity = world().CreateEntity("Thresholds");
    entity.SetActive(false);
    ProgressionDisplay& display = entity.AddComponent<ProgressionDisplay>();
    display.progressionCheckingMode = mode;
    display.progressionValue.useConstant = false;
    display.progressionValue.Reference = &progress;
    int fired = 0;
    display.callbacks.push_back(ProgressionEvent{0.5f, {}});
    display.callbacks.back().callback.AddListener([&fired] { ++fired; });
    // The pass before left the shared variable at 0.7, so each mode sets its own starting value
    // before the entity is enabled.
    progress.value = 0.6f;
    entity.SetActive(true);
    Step();
    EXPECT_EQ(fired, mode == LifecycleEvent::WhenEnabled ? 1 : 0);
    // Lowered before the entity is enabled again: in WhenEnabled mode that check sees 0.2 and
    // fires nothing. The later rise to 0.7 goes unnoticed until CheckProgression is called, which
    // then finds 0.5 crossed.
    progress.value = 0.2f;
    entity.SetActive(false);
    entity.SetActive(true);
    progress.value = 0.7f;
    Step(2);
    EXPECT_EQ(fired, mode == LifecycleEvent::WhenEnabled ? 1 : 0);  // not every frame
    display.CheckProgression();
    EXPECT_EQ(fired, mode == LifecycleEvent::WhenEnabled ? 2 : 1);
  }
}

TEST_F(HudFixture, AVariableFeedsItsGaugeOnlyWhenItChanges) {
  auto& value = assets.Create<FloatVariable>();
  value.value = -1;
  Engine::Entity& track = world().CreateEntity("Track");
  // The fill's width is measured against this track: a fill amount of 0.5 on a width of 300 gives
  // the 150 expected below.
  track.AddComponent<Engine::RectTransform>().sizeDelta = {300, 20};
  Engine::Entity& fill = world().CreateEntity("Fill");
  fill.SetActive(false);
  fill.GetTransform().SetParent(&track.GetTransform(), false);
  fill.AddComponent<Engine::RectTransform>();
  fill.AddComponent<Engine::Image>();
  Tarnwick::UI::Gauge& gauge = fill.AddComponent<Tarnwick::UI::Gauge>();
  gauge.type = Tarnwick::UI::GaugeType::Resize;
  VariableToGauge& feed = fill.AddComponent<VariableToGauge>();
  feed.value.useConstant = false;
  feed.value.Reference = &value;
  fill.SetActive(true);
  Step(2);
  // A value that stays -1 never reaches the gauge: a call would have stored it.
  EXPECT_FLOAT_EQ(gauge.FillAmount(), 0);
  value.value = 0.5f;
  Step();
  EXPECT_FLOAT_EQ(gauge.FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(fill.GetComponent<Engine::RectTransform>()->rect().width, 150);
  // Another writer of the gauge is not undone while the value holds still.
  gauge.OnProgress(0.9f);
  // The variable is still 0.5 while the gauge holds 0.9. The feed compares the variable with its
  // own earlier value, not with the gauge, so it writes nothing.
  Step();
  EXPECT_FLOAT_EQ(gauge.FillAmount(), 0.9f);
}

// Unlike the gauge feed, the condition also corrects its target when the int has not changed: the
// rows with meddle set flip the target first, and the next frame puts it back.
TEST_F(HudFixture, AConditionShowsItsTargetExactlyWhileTheIntEqualsItsValue) {
  auto& value = assets.Create<IntVariable>();
  Engine::Entity& target = world().CreateEntity("Target");
  IntCondition& condition = world().CreateEntity("Condition").AddComponent<IntCondition>();
  condition.reference.useConstant = false;
  condition.reference.Reference = &value;
  condition.targetValue = 2;
  condition.target = &target;
  struct Row {
    int value;
    bool meddle;  // something else flips the target before the frame
    bool shown;
  } steps[] = {{0, false, false}, {2, false, true}, {2, true, true}, {3, false, false}, {3, true, false}};
  for (const Row& step : steps) {
    SCOPED_TRACE(step.value);
    value.value = step.value;
    if (step.meddle) target.SetActive(!target.IsActiveSelf());
    Step();
    EXPECT_EQ(target.IsActiveSelf(), step.shown);
  }
}

// The camera is looked up during enabling itself: no frame is stepped between SetActive and the
// checks.
TEST_F(HudFixture, ACanvasGetsTheMainCameraEachTimeItIsEnabled) {
  Engine::Entity& hud = world().CreateEntity("HUD");
  hud.SetActive(false);
  hud.AddComponent<Engine::RectTransform>();
  Engine::Canvas& canvas = hud.AddComponent<Engine::Canvas>();
  hud.AddComponent<CanvasCameraSetter>();
  hud.SetActive(true);
  // No camera exists yet at this first enable, so the canvas is left without one.
  EXPECT_FALSE(canvas.worldCamera);
  Engine::Camera& main = world().CreateEntity("Main Camera").AddComponent<Engine::Camera>();
  world().CreateEntity("Second Camera").AddComponent<Engine::Camera>();
  // Creating a camera does not reach a canvas that is already enabled by itself here; turning the
  // HUD off and on repeats the lookup, which must pick the first camera and not the second.
  hud.SetActive(false);
  hud.SetActive(true);
  EXPECT_EQ(canvas.worldCamera.Get(), &main);
}

class LevelOneHud : public ShippedSceneTest {
 protected:
  void SetUp() override { LoadShipped("level_01"); }
};

TEST_F(LevelOneHud, MarksEachGiantAtItsFractionOfTheCourseAndFollowsTheRace) {
  // Course positions do not have to run from 0 to 1, so a giant's position is rescaled between the
  // two lines: with a start of 0.1 and a finish of 0.9, a giant at 0.3 would be marked at 0.25.
  const float start = Asset<FloatVariable>("data/level/start_line_t.asset.json")->value;
  const float finish = Asset<FloatVariable>("data/level/finish_line_t.asset.json")->value;
  std::vector<float> expected;
  // The giants wait disabled for the race to start.
  for (const GiantAIController* giant : world().FindObjectsOfType<GiantAIController>(true))
    expected.push_back((giant->T() - start) / (finish - start));
  ASSERT_EQ(expected.size(), 3u);
  std::vector<float> marked;
  for (const auto* marker : world().FindObjectsOfType<Tarnwick::UI::ProgressionMarker>()) {
    marked.push_back(marker->activationValue);
    EXPECT_GT(marker->activationValue, 0);
    EXPECT_LT(marker->activationValue, 1);
  }
  // The two searches need not return giants and markers in matching order, so both lists are
  // sorted and compared pair by pair.
  std::sort(expected.begin(), expected.end());
  std::sort(marked.begin(), marked.end());
  // Stops the test before the loop below could index past the end of a shorter list.
  ASSERT_EQ(marked.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(marked[i], expected[i], 1e-5f);

  Asset<Tarnwick::SharedData::GameEvents::GameEvent>("data/level/race_started.asset.json")->Raise();
  input->Press();
  for (int i = 0; i < 120; ++i) world().Step(kFrame);
  const float progress = Asset<FloatVariable>("data/level/progression.asset.json")->value;
  const int rank = Asset<IntVariable>("data/level/player_rank.asset.json")->value;
  // Makes sure the race has really moved on; at a progress of 0 an empty gauge would pass the
  // checks below without following anything.
  EXPECT_GT(progress, 0.01f);
  // Compared with the rank the level reports after these frames, not with a fixed one, so the
  // check does not depend on how the rivals run.
  EXPECT_EQ(On<Engine::Text>("rank").GetText(), RankText(rank));
  auto& gauge = On<Tarnwick::UI::Gauge>("fill");
  EXPECT_FLOAT_EQ(gauge.FillAmount(), progress);
  const float trackWidth = On<Engine::RectTransform>("track").rect().width;
  EXPECT_NEAR(On<Engine::RectTransform>("fill").rect().width, trackWidth * progress, 0.01f);
  // A marker's local x is counted from the middle of the track, hence the 0.5 taken off: on a
  // track 300 wide, a marker at 0.25 stands at -75.
  for (const auto* marker : world().FindObjectsOfType<Tarnwick::UI::ProgressionMarker>())
    EXPECT_NEAR(marker->GetTransform().GetLocalPosition().x, trackWidth * (marker->activationValue - 0.5f), 0.01f);
  for (const Engine::LogEntry& entry : log_.Entries()) EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.message;
}

}  // namespace
