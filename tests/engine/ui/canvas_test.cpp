/*
 * Checks how a canvas scales to its screen, when it rebuilds, and what mesh a filled image gives.
 * The tests write public fields of the components directly, then let PlaceRoot() or Frame() take
 * up the change before they read sizes, rebuild counts or vertices. Canvas sizes are screen pixels
 * divided by the scale factor, so the expected values follow from the screen size each test passes
 * to MakeCanvas.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_context.h"

namespace Engine {
namespace {

using UiFixture = Testing::UiTestContext;

TEST_F(UiFixture, ScalerFitsTheReferenceResolutionByABlendOfWidthAndHeight) {
  struct Case {
    int width, height;
    float match, scale;
  } cases[] = {
      {1080, 1920, 0.5f, 1},
      {720, 1280, 0.5f, 720.0f / 1080},
      {720, 1280, 0, 720.0f / 1080},
      {1280, 720, 0, 1280.0f / 1080},
      {1280, 720, 1, 720.0f / 1920},
      // Half way in log space: the geometric mean of the two ratios.
      {1280, 720, 0.5f, std::sqrt((1280.0f / 1080) * (720.0f / 1920))},
      {1920, 1080, 0.5f, std::sqrt((1920.0f / 1080) * (1080.0f / 1920))},
  };
  // With 1280x720 and match 0.5 the ratios are 1.185 and 0.375, whose geometric mean is 0.667, so
  // the canvas measures 1920 by 1080.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Canvas& canvas = MakeCanvas(c.width, c.height);
    canvas.GetEntity().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    canvas.PlaceRoot();
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.Size().x, c.width / c.scale, 1e-2f);
    EXPECT_NEAR(canvas.Size().y, c.height / c.scale, 1e-2f);
    // An overlay canvas sits at the screen's centre, so world positions are pixels.
    const Vector3 at = canvas.GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(at.x, c.width / 2.0f);
    EXPECT_FLOAT_EQ(at.y, c.height / 2.0f);
    // The canvas goes before the next case makes its own, so cases don't pile up in one world.
    world().DestroyImmediate(canvas.GetEntity());
  }
}

TEST_F(UiFixture, AChildFindsItsParentsRectValidAsSoonAsItIsCreatedAndFollowsTheScreen) {
  Canvas& canvas = MakeCanvas(720, 1280);
  RectTransform& rect = Element(canvas, "Panel");
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  // No frame runs before the rect is read. 720x1280 scales by 2/3 to a canvas of 1080x1920, and
  // the stretched anchors less 40 leave 1040 by 1880.
  rect.sizeDelta = {-40, -40};
  EXPECT_FLOAT_EQ(rect.rect().width, 1040);
  EXPECT_FLOAT_EQ(rect.rect().height, 1880);

  world().GetService<Screen>().width = 1280;
  world().GetService<Screen>().height = 720;
  Frame();
  EXPECT_NEAR(rect.rect().width, canvas.Size().x - 40, 1e-3f);
  EXPECT_NEAR(rect.rect().height, canvas.Size().y - 40, 1e-3f);
}

TEST_F(UiFixture, AStillCanvasRebuildsNothingAndAMovedOrFadedElementIsPlacedAgain) {
  Canvas& canvas = MakeCanvas(1080, 1920);
  Entity& box = Element(canvas, "Box").GetEntity();
  Image& image = box.AddComponent<Image>();
  Frame();
  // The count is only compared with itself later, so it doesn't matter how many rebuilds the setup
  // took.
  const uint64_t built = canvas.Rebuilds();
  Frame();
  EXPECT_EQ(canvas.Rebuilds(), built);

  box.GetComponent<RectTransform>()->anchoredPosition.x = 10;  // as a tween writes it
  Frame();
  EXPECT_EQ(canvas.Rebuilds(), built + 1);
  // The box is 100 wide about its centre: 10 - 50 = -40.
  EXPECT_FLOAT_EQ(image.CanvasBounds().x, -40);

  CanvasGroup& group = canvas.GetEntity().AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  Frame();
  ASSERT_FALSE(canvas.DrawData().vertices.empty());
  // Half of 255 is 127.5, which is rounded up.
  EXPECT_EQ(canvas.DrawData().vertices[0].rgba[3], 128);
}

TEST_F(UiFixture, FillAmountsAreClampedAndRadialFillsCoverTheirShareOfTheRect) {
  Canvas& canvas = MakeCanvas(1080, 1920);
  Image& image = Element(canvas, "Fill").GetEntity().AddComponent<Image>();
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Radial360;
  const auto area = [&] {
    Frame();
    const UiMesh& mesh = image.PlacedMesh();
    float sum = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vector3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
      // Half the cross product of two edges is the triangle's area; the absolute value makes its
      // winding irrelevant.
      sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
  };
  // Stops on the square's diagonals, where the swept angle and the covered area agree.
  for (float amount : {0.0f, 0.125f, 0.25f, 0.625f, 1.0f, 1.5f, -1.0f}) {
    SCOPED_TRACE(amount);
    image.fillAmount = amount;
    // An amount of 0.625 covers 6250 of the 10000 square units, while 1.5 covers 10000 and -1
    // covers none.
    const float expected = std::clamp(amount, 0.0f, 1.0f) * 100 * 100;
    EXPECT_NEAR(area(), expected, 1);
  }
  // The setter clamps the stored value itself, where the loop above saw the clamp only in the
  // mesh.
  image.SetFillAmount(3);
  EXPECT_EQ(image.fillAmount, 1);
}

}  // namespace
}  // namespace Engine
