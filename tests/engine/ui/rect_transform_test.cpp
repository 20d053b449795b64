// Rectangles of anchored elements under a stretched, offset parent, at two window sizes.

#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_context.h"

namespace Engine::Testing {
namespace {

class RectTransformTest : public UiTestContext {
 protected:
  /// A panel that stretches over the canvas less 50 left and right, 100 top and bottom, moved by
  /// (20, -30): 980 x 1720 on a 1080 x 1920 canvas, 1820 x 880 on a 1920 x 1080 one.
  RectTransform& Panel(Canvas& canvas) {
    // This is a size delta, added to the span between the anchors. Once they stretch over the
    // canvas, the width is 1080 - 100 = 980 and the height 1920 - 200 = 1720.
    RectTransform& panel = Element(canvas, "Panel", {-100, -200});
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    panel.anchoredPosition = {20, -30};
    return panel;
  }
};

// Rectangles are measured from the element's own pivot, so x and y here say nothing about where it
// lies in its parent.
void ExpectRect(const Rect& r, const Rect& expected) {
  EXPECT_NEAR(r.x, expected.x, 1e-3f);
  EXPECT_NEAR(r.y, expected.y, 1e-3f);
  EXPECT_NEAR(r.width, expected.width, 1e-3f);
  EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotsAndAStretchedOffsetParentGiveTheRectAtBothWindowSizes) {
  struct Shape {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  struct Expected {
    Rect rect;
    Vector2 local;  // the Transform's position in the panel's space
  };
  struct Case {
    const char* name;
    Shape shape;
    Expected tall, wide;  // 720 x 1280 (a 1080 x 1920 canvas), 1280 x 720 (1920 x 1080)
  };
  // An element's position is its anchor point in the panel's rectangle plus the anchored position.
  // For the quarter case the tall panel starts at (-490, -860), which gives -490 + 0.25 * 980 =
  // -245 and -860 + 0.75 * 1720 = 430. Where the anchors are apart, the pivot picks the point
  // between them and the size delta adds to their span: with insets, the width is 980 - 40 = 940
  // and x is -490 + 10 = -480.
  const Case cases[] = {
      {"a point at the centre",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
       {{-50, -25, 100, 50}, {0, 0}},
       {{-50, -25, 100, 50}, {0, 0}}},
      {"a point at the top-left corner, pivot there too, moved in",
       {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}},
       {{0, -100, 200, 100}, {-480, 850}},
       {{0, -100, 200, 100}, {-900, 430}}},
      {"a point at a quarter across, three quarters up, pivot at its bottom-right",
       {{0.25f, 0.75f}, {0.25f, 0.75f}, {1, 0}, {0, 0}, {60, 40}},
       {{-60, 0, 60, 40}, {-245, 430}},
       {{-60, 0, 60, 40}, {-455, 220}}},
      {"stretched over the whole panel",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
       {{-490, -860, 980, 1720}, {0, 0}},
       {{-910, -440, 1820, 880}, {0, 0}}},
      {"stretched with insets, pivot at the bottom-left",
       {{0, 0}, {1, 1}, {0, 0}, {10, 5}, {-40, -60}},
       {{0, 0, 940, 1660}, {-480, -855}},
       {{0, 0, 1780, 820}, {-900, -435}}},
      {"stretched across the bottom edge, 80 tall",
       {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 80}},
       {{-480, 0, 960, 80}, {0, -850}},
       {{-900, 0, 1800, 80}, {0, -430}}},
      {"stretched up the right edge, 150 wide",
       {{1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {150, 0}},
       {{-150, -860, 150, 1720}, {485, 0}},
       {{-150, -440, 150, 880}, {905, 0}}},
  };
  for (const bool tall : {true, false}) {
    Canvas& canvas = tall ? MakeCanvas(720, 1280) : MakeCanvas(1280, 720);
    // Both screens scale the reference by 2/3: 720 / 1080 and sqrt(1280 / 1080 * 720 / 1920).
    ASSERT_NEAR(canvas.ScaleFactor(), 2.0f / 3, 1e-5f);
    RectTransform& panel = Panel(canvas);
    ExpectRect(panel.rect(), tall ? Rect{-490, -860, 980, 1720} : Rect{-910, -440, 1820, 880});
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (tall ? " at 720 x 1280" : " at 1280 x 720"));
      // No frame runs between these writes and the checks, so the rectangle, local position and
      // corners must follow the fields at once.
      RectTransform& rect = Element(panel, c.name);
      rect.anchorMin = c.shape.anchorMin;
      rect.anchorMax = c.shape.anchorMax;
      rect.pivot = c.shape.pivot;
      rect.anchoredPosition = c.shape.anchoredPosition;
      rect.sizeDelta = c.shape.sizeDelta;
      const Expected& e = tall ? c.tall : c.wide;
      ExpectRect(rect.rect(), e.rect);
      const Vector3 local = rect.GetTransform().GetLocalPosition();
      EXPECT_NEAR(local.x, e.local.x, 1e-3f);
      EXPECT_NEAR(local.y, e.local.y, 1e-3f);
      // World space is screen pixels: the screen's centre plus 2/3 of the canvas offsets.
      const float centreX = tall ? 360 : 640, centreY = tall ? 640 : 360, s = 2.0f / 3;
      // The corners run from the bottom left to the top left, top right and bottom right.
      const auto corners = rect.GetWorldCorners();
      // The 20 and -30 are the panel's own offset. For the centred point on the tall screen, low
      // is 360 + 2/3 * (20 - 50) = 340 across and 640 + 2/3 * (-30 - 25), about 603.33, up.
      const Vector2 low{centreX + s * (20 + e.local.x + e.rect.x), centreY + s * (-30 + e.local.y + e.rect.y)};
      const Vector2 high{low.x + s * e.rect.width, low.y + s * e.rect.height};
      EXPECT_NEAR(corners[0].x, low.x, 1e-2f);
      EXPECT_NEAR(corners[0].y, low.y, 1e-2f);
      EXPECT_NEAR(corners[1].x, low.x, 1e-2f);
      EXPECT_NEAR(corners[1].y, high.y, 1e-2f);
      EXPECT_NEAR(corners[2].x, high.x, 1e-2f);
      EXPECT_NEAR(corners[2].y, high.y, 1e-2f);
      EXPECT_NEAR(corners[3].x, high.x, 1e-2f);
      EXPECT_NEAR(corners[3].y, low.y, 1e-2f);
    }
    // The next pass needs a canvas of the other size, and this also removes the panel and all the
    // shapes under it.
    world().DestroyImmediate(canvas.GetEntity());
  }
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsTheAnchorsAndSizesByTheSizeDelta) {
  Canvas& canvas = MakeCanvas(720, 1280);
  RectTransform& panel = Panel(canvas);
  RectTransform& stretched = Element(panel, "stretched", {0, 0});
  stretched.anchorMin = {0, 0};
  stretched.anchorMax = {1, 1};
  stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  // The anchors already span the panel's 980, so a width of 300 takes a size delta of -680.
  EXPECT_FLOAT_EQ(stretched.sizeDelta.x, 300 - 980);
  EXPECT_FLOAT_EQ(stretched.rect().width, 300);
  EXPECT_FLOAT_EQ(stretched.rect().height, 1720) << "the other axis is left alone";
  EXPECT_EQ(stretched.anchorMax.x, 1);

  // Both anchors of this element are at one point and span nothing, so its size delta is its size.
  RectTransform& point = Element(panel, "point", {10, 10});
  point.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 77);
  EXPECT_FLOAT_EQ(point.sizeDelta.y, 77);
  EXPECT_FLOAT_EQ(point.rect().height, 77);
  EXPECT_FLOAT_EQ(point.rect().width, 10);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionByAsMuch) {
  Canvas& canvas = MakeCanvas(720, 1280);
  RectTransform& panel = Panel(canvas);
  RectTransform& rect = Element(panel, "follower");
  rect.anchoredPosition = {5, 6};
  // This frame settles the Transform at the anchored position, so that the move below starts from
  // a known place.
  Frame();
  const Vector3 at = rect.GetTransform().GetPosition();
  // 30 x 15 pixels are 45 x 22.5 canvas units at a scale of 2/3.
  rect.GetTransform().SetPosition(at + Vector3{30, 15, 0});
  Frame();
  EXPECT_NEAR(rect.anchoredPosition.x, 5 + 45, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition.y, 6 + 22.5f, 1e-3f);
  const Vector3 now = rect.GetTransform().GetPosition();
  EXPECT_NEAR(now.x, at.x + 30, 1e-3f) << "the element stays where it was moved";
  EXPECT_NEAR(now.y, at.y + 15, 1e-3f);

  // And the other way: an anchored position written after the move places the Transform.
  rect.anchoredPosition = {0, 0};
  Frame();
  // The anchors and the panel's pivot are both central, so an anchored position of zero is the
  // origin of the panel's space. The earlier move leaves nothing behind: the value written last
  // wins.
  EXPECT_NEAR(rect.GetTransform().GetLocalPosition().x, 0, 1e-4f);
  EXPECT_NEAR(rect.GetTransform().GetLocalPosition().y, 0, 1e-4f);
}

}  // namespace
}  // namespace Engine::Testing
