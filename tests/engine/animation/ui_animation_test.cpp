// Clips and tweens driving UI fields: a Transform's scale, an anchored position, a fill amount,
// as the next canvas pass shows them.

#include <gmock/gmock.h>

#include "animation_test_context.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine::Testing {
namespace {

class UiAnimationTest : public AnimationTestContext {
 protected:
  /// A 100 x 100 image "Button" at the centre of a 1080 x 1920 canvas (1 unit a pixel).
  UiAnimationTest() {
    world().GetService<Screen>().width = 1080;
    world().GetService<Screen>().height = 1920;
    Entity& root = world().CreateEntity("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    Entity& button = world().CreateEntity("Button");
    button.GetTransform().SetParent(&root.GetTransform(), false);
    rect_ = &button.AddComponent<RectTransform>();
    image_ = &button.AddComponent<Image>();
  }

  RectTransform* rect_;
  Image* image_;
};

TEST_F(UiAnimationTest, AClipScalesAButtonsTransformAndMovesItsAnchoredPositionByOneAxisEach) {
  Clip("press", R"({"length": 1, "curves": [
      {"path": "", "type": "Transform", "field": "localScale.x", "curve": {"keys": [[0, 1, 0.2, 0.2], [1, 1.2, 0.2, 0.2]]}},
      {"path": "", "type": "Transform", "field": "localScale.y", "curve": {"keys": [[0, 1, 0.2, 0.2], [1, 1.2, 0.2, 0.2]]}},
      {"path": "", "type": "RectTransform", "field": "anchoredPosition.y", "curve": {"keys": [[0, 0, 100, 100], [1, 100, 100, 100]]}},
      {"path": "", "type": "RectTransform", "field": "anchoredPosition.w", "curve": {"keys": [[0, 5]]}},
      {"path": "", "type": "Transform", "field": "localRotation.x", "curve": {"keys": [[0, 5]]}},
      {"path": "", "type": "RectTransform", "field": "sizeDelta", "curve": {"keys": [[0, 5]]}}]})");
  ClipPlayer& player = rect_->GetEntity().AddComponent<ClipPlayer>();
  player.clip = world().Assets().Load<AnimationClip>("data/anim/press.asset.json");
  player.Play();
  Tick(5);
  EXPECT_NEAR(rect_->GetTransform().GetLocalScale().x, 1.1f, 1e-4f);
  EXPECT_EQ(rect_->GetTransform().GetLocalScale().z, 1) << "an axis without a curve is left alone";
  EXPECT_NEAR(rect_->anchoredPosition.y, 50, 1e-3f);
  EXPECT_EQ(rect_->anchoredPosition.x, 0);
  // The frame's canvas pass drew it so: scaled about its centre, moved up.
  const Rect drawn = image_->CanvasBounds();
  EXPECT_NEAR(drawn.width, 110, 1e-2f);
  EXPECT_NEAR(drawn.height, 110, 1e-2f);
  EXPECT_NEAR(drawn.Center().y, 50, 1e-2f);
  EXPECT_EQ(rect_->sizeDelta.x, 100);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "RectTransform has no field 'anchoredPosition.w'"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Transform has no field 'localRotation.x'"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "(a curve drives one axis of it, as 'sizeDelta.x')"));
}

TEST_F(UiAnimationTest, FloatTweensInPlaceOnAFillAmountAndAnAnchoredPositionShowInTheFramesCanvasPass) {
  image_->type = Image::Type::Filled;  // horizontal, from the left
  TweenFloat(image_->fillAmount, 0.5f, 1, *image_);
  TweenFloat(rect_->anchoredPosition.x, 200, 1, *rect_);
  for (int frame = 0; frame < 12; ++frame) {
    Tick();
    SCOPED_TRACE(frame);
    // Whatever the ease, what is drawn is what the fields hold after the frame's tween step.
    const Rect drawn = image_->CanvasBounds();
    EXPECT_NEAR(drawn.width, 100 * image_->fillAmount, 1e-2f);
    EXPECT_NEAR(drawn.x, rect_->anchoredPosition.x - 50, 1e-2f);
  }
  EXPECT_FLOAT_EQ(image_->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(rect_->anchoredPosition.x, 200);
  EXPECT_NEAR(image_->CanvasBounds().width, 50, 1e-3f);
}

}  // namespace
}  // namespace Engine::Testing
