/*
 * Pushes progress values into gauges and checks what they show: the fill's size or fill amount,
 * its sprite and colour, and the markers and tweens that work with a gauge. The fixture puts the
 * gauge on a small fill inside a larger track, so a resize shows up in the fill's rectangle.
 * OnProgress takes effect at once and is read back directly; frames are stepped where a marker or
 * a tween has to act, or where an idle gauge must stay as it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/UI/Gauge.h"
#include "game/UI/GaugeTween.h"
#include "game/UI/ProgressionMarker.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

/// A track of 200 x 40 with a fill graphic inside it, the gauge on the fill.
struct GaugeFixture : UiFixture {
  Engine::Entity* track = nullptr;
  Engine::Entity* fill = nullptr;
  Engine::Image* image = nullptr;

  // The 10 x 10 fill differs from the 200 x 40 track on both axes, so a test can tell a gauge that
  // covers its container from one that leaves the size alone. A call overwrites track, fill and
  // image, which then point to the newest gauge.
  Gauge& MakeGauge(GaugeType type, Dimension dimension = Dimension::Width) {
    track = &Element("Track");
    track->GetComponent<Engine::RectTransform>()->sizeDelta = {200, 40};
    fill = &Element("Fill", track);
    fill->GetComponent<Engine::RectTransform>()->sizeDelta = {10, 10};
    image = &fill->AddComponent<Engine::Image>();
    image->type = Engine::Image::Type::Filled;
    // Configured before it wakes: initialisation reads its type.
    fill->SetActive(false);
    Gauge& gauge = fill->AddComponent<Gauge>();
    gauge.type = type;
    gauge.dimension = dimension;
    fill->SetActive(true);
    return gauge;
  }
  Engine::Vector2 FillSize() { return fill->GetComponent<Engine::RectTransform>()->rect().Size(); }
};

TEST_F(GaugeFixture, AResizeGaugeCoversItsContainerThenGrowsAlongItsDimensionClamped) {
  Gauge& width = MakeGauge(GaugeType::Resize);
  // Initialisation covers the container and shows 0.
  EXPECT_FLOAT_EQ(FillSize().x, 0);
  EXPECT_FLOAT_EQ(FillSize().y, 40);
  struct Case {
    float progress, length;
  } cases[] = {{0.5f, 100}, {-1, 0}, {3, 200}, {1, 200}, {0.25f, 50}, {kNaN, 0}, {kInf, 200}, {-kInf, 0}};
  // The length is the clamped progress times 200, so 3 and infinity stop at 200, and -1 and NaN
  // give 0. The last row leaves the gauge at 0, which the check after the frames relies on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    width.OnProgress(c.progress);
    EXPECT_FLOAT_EQ(FillSize().x, c.length);
    EXPECT_FLOAT_EQ(FillSize().y, 40);
  }
  Step(3);  // the size check finds no change and keeps the last progress
  EXPECT_FLOAT_EQ(FillSize().x, 0);
}

TEST_F(GaugeFixture, AHeightGaugeGrowsAlongTheContainersHeight) {
  Gauge& height = MakeGauge(GaugeType::Resize, Dimension::Height);
  height.OnProgress(0.75f);
  EXPECT_FLOAT_EQ(FillSize().x, 200);
  EXPECT_FLOAT_EQ(FillSize().y, 30);
}

TEST_F(GaugeFixture, AFillGaugeSetsTheImagesFillAndDividesIntsAsFloats) {
  Gauge& gauge = MakeGauge(GaugeType::Fill);
  EXPECT_FLOAT_EQ(image->fillAmount, 0);
  // Divided as integers, 1 / 4 would be 0.
  gauge.OnProgress(1, 4);
  EXPECT_FLOAT_EQ(gauge.FillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  gauge.OnProgress(3, 3);
  EXPECT_FLOAT_EQ(gauge.FillAmount(), 1);
  // Its size is left as the level data set it.
  EXPECT_FLOAT_EQ(FillSize().x, 10);
  // A maximum of 0 divides to infinity; the gauge reports that raw value while the image is simply
  // full.
  gauge.OnProgress(2, 0);
  EXPECT_TRUE(std::isinf(gauge.FillAmount()));
  EXPECT_FLOAT_EQ(image->fillAmount, 1);
}

TEST_F(GaugeFixture, SpritesStepWithProgressAndAnIndexOutsideKeepsTheSpriteWithAnError) {
  Gauge& gauge = MakeGauge(GaugeType::Fill);
  gauge.updateSprite = true;
  gauge.graphicToSpriteUpdate = image;
  for (int i = 0; i < 4; ++i) gauge.sprites.push_back(&world().Assets().Create<Engine::Sprite>());
  Engine::LogCapture log;
  // The indices agree with floor(progress * 3) for four sprites: 0.34 gives 1.02 and so 1, 1.3
  // gives 3.9 and so still 3. 4/3 reaches index 4 and -0.1 rounds down to -1, both outside the
  // list. The 0.5 row precedes the refused ones, so sprite 1 is the one they must keep.
  struct Case {
    float progress;
    int shown;  // the index of the sprite shown afterwards
    bool error;
  } cases[] = {
      {0, 0, false},    {0.33f, 0, false}, {0.34f, 1, false},   {0.67f, 2, false}, {1, 3, false},   {1.3f, 3, false},
      {0.5f, 1, false}, {-0.1f, 1, true},  {4.0f / 3, 1, true}, {kNaN, 1, true},   {kInf, 1, true}, {-kInf, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    log_.Clear();
    gauge.OnProgress(c.progress);
    EXPECT_EQ(image->sprite.Get(), gauge.sprites[c.shown].Get());
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), c.error ? 1u : 0u);
  }
  // The fill is applied before the sprite is refused.
  gauge.OnProgress(-0.5f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0);
}

TEST_F(GaugeFixture, ColourFollowsTheGradient) {
  Gauge& gauge = MakeGauge(GaugeType::Fill);
  gauge.updateColor = true;
  gauge.graphicToColorUpdate = image;
  // Red at 0 runs to blue at 1 with alpha held at 1, so 0.5 mixes half of each.
  gauge.gaugeColor.SetKeys({{Engine::Color{1, 0, 0, 1}, 0}, {Engine::Color{0, 0, 1, 1}, 1}}, {{1, 0}, {1, 1}});
  gauge.OnProgress(0.5f);
  EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(image->color.b, 0.5f, 1e-4f);
}

TEST_F(UiFixture, AGaugeWithoutAGraphicOrAContainerLogsOnceAndShowsNothing) {
  Engine::LogCapture log;
  Engine::Entity& bare = Element("Bare");
  Gauge& gauge = bare.AddComponent<Gauge>();
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "graphicToFillUpdate"));
  gauge.OnProgress(0.5f);
  Step(2);
  EXPECT_FLOAT_EQ(gauge.FillAmount(), 0.5f);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);

  log_.Clear();
  // The orphan has a graphic but no parent, so the container is the one thing it lacks.
  Engine::Entity& orphan = world().CreateEntity("Orphan");
  orphan.AddComponent<Engine::RectTransform>();
  orphan.AddComponent<Engine::Image>();
  orphan.AddComponent<Gauge>().OnProgress(0.5f);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "parent RectTransform"));
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(GaugeFixture, AMarkerSitsAtItsFractionAndFiresOnceWhenTheGaugeFirstReachesIt) {
  Gauge& gauge = MakeGauge(GaugeType::Resize);
  Engine::Entity& markerEntity = Element("Marker", track);
  markerEntity.SetActive(false);
  auto& marker = markerEntity.AddComponent<ProgressionMarker>();
  marker.gauge = &gauge;
  // 0.75 of 200 lies 150 from the left edge, which is 50 right of the centre; the offset then adds
  // 5 upwards.
  marker.activationValue = 0.75f;
  marker.offset = {0, 5, 0};
  int fired = 0;
  marker.OnActivated.AddListener([&fired] { ++fired; });
  markerEntity.SetActive(true);
  Step();  // the layout keeps the place
  // 0.75 of a 200 wide parent whose pivot is at its centre.
  EXPECT_FLOAT_EQ(markerEntity.GetTransform().GetLocalPosition().x, 50);
  EXPECT_FLOAT_EQ(markerEntity.GetTransform().GetLocalPosition().y, 5);

  // 0.74 falls just short and exactly 0.75 counts as reached. Dropping to 0 and climbing to 0.9
  // does not arm the marker again, and neither does the disabling and enabling further down.
  const float steps[] = {0.5f, 0.74f, 0.75f, 1, 0, 0.9f};
  const int firedAfter[] = {0, 0, 1, 1, 1, 1};
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i]);
    gauge.OnProgress(steps[i]);
    Step();
    EXPECT_EQ(fired, firedAfter[i]);
  }
  markerEntity.SetActive(false);
  markerEntity.SetActive(true);
  Step();
  EXPECT_EQ(fired, 1);
}

TEST_F(GaugeFixture, ATweenEasesTheGaugeFromItsLastValueToTheTarget) {
  Gauge& gauge = MakeGauge(GaugeType::Resize);
  GaugeTween& tween = fill->AddComponent<GaugeTween>();
  tween.duration = 0.5f;
  tween.TweenTo(1);
  Step(15);  // a quarter second: half way on the linear curve
  EXPECT_NEAR(gauge.FillAmount(), 0.5f, 0.04f);
  EXPECT_NEAR(FillSize().x, 100, 8);
  Step(20);
  EXPECT_FLOAT_EQ(gauge.FillAmount(), 1);
  tween.TweenTo(0.5f);  // starts from the value last given, not from 0
  // Two of 30 frames cover about a fifteenth of the way from 1 to 0.5, leaving roughly 0.97; a
  // start from 0 would read far below 0.9.
  Step(2);
  EXPECT_GT(gauge.FillAmount(), 0.9f);
  Step(40);
  EXPECT_FLOAT_EQ(gauge.FillAmount(), 0.5f);
  tween.Init();
  EXPECT_FLOAT_EQ(gauge.FillAmount(), 0);
  EXPECT_FLOAT_EQ(FillSize().x, 0);
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
