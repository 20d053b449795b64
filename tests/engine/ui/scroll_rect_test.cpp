// A scroll view placing its content from the normalised position, by drags and scrolls, clipped.

#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_test_context.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

class ScrollRectTest : public UiTestContext {
 protected:
  /// A 400 x 300 scroll view at the centre of a 720 x 1280 screen (2/3 of a pixel per unit), its
  /// viewport masked and stretched over it, and a content as wide as the viewport, hanging from
  /// its top and `height` tall.
  ScrollRectTest() : canvas_(MakeCanvas(720, 1280)) {
    RectTransform& view = Element(canvas_, "Scroll View", {400, 300});
    scroll_ = &view.GetEntity().AddComponent<ScrollRect>();
    viewport_ = &Element(view, "Viewport", {0, 0});
    viewport_->anchorMin = {0, 0};
    viewport_->anchorMax = {1, 1};
    viewport_->GetEntity().AddComponent<RectMask>();
    content_ = &Element(*viewport_, "Content", {0, 1000});
    content_->anchorMin = {0, 1};
    content_->anchorMax = {1, 1};
    content_->pivot = {0.5f, 1};
    scroll_->content = content_;
    scroll_->viewport = viewport_;
    scroll_->horizontal = false;
  }
  /// The content's top and bottom edges in the viewport's space, after a frame.
  std::pair<float, float> Edges() {
    Frame();
    const Rect r = content_->CurrentRect();
    const float y = content_->GetTransform().GetLocalPosition().y;
    return {y + r.y + r.height, y + r.y};
  }
  /// A drag from the screen's centre by `pixels` up, through the scroll view's handlers.
  void Drag(float pixels) {
    PointerEventData event;
    event.position = event.pressPosition = {360, 640};
    scroll_->OnBeginDrag(event);
    event.position.y += pixels / 2;
    scroll_->OnDrag(event);
    event.position.y = 640 + pixels;
    scroll_->OnDrag(event);
    scroll_->OnEndDrag(event);
  }

  Canvas& canvas_;
  ScrollRect* scroll_;
  RectTransform* viewport_;
  RectTransform* content_;
};

TEST_F(ScrollRectTest, TheVerticalPositionShowsTheContentsTopMiddleOrBottomClamped) {
  struct Case {
    float position, top, bottom;
  } cases[] = {
      {1, 150, -850},     // the top at the viewport's top
      {0.5f, 500, -500},  // the middle at its middle
      {0, 850, -150},     // the bottom at its bottom
      {1.5f, 150, -850}, {-1, 850, -150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    scroll_->verticalNormalizedPosition = c.position;  // as a tween or a clip writes it
    const auto [top, bottom] = Edges();
    EXPECT_NEAR(top, c.top, 1e-3f);
    EXPECT_NEAR(bottom, c.bottom, 1e-3f);
    EXPECT_NEAR(content_->GetTransform().GetLocalPosition().x, 0, 1e-4f) << "the horizontal axis is left alone";
  }

  content_->sizeDelta.y = 200;
  for (float position : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(::testing::Message() << "content smaller than the viewport at " << position);
    scroll_->verticalNormalizedPosition = position;
    EXPECT_NEAR(Edges().first, 150, 1e-3f);
    EXPECT_EQ(content_->anchoredPosition.y, 0);
  }
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithThePointerAndStopsAtTheEnds) {
  scroll_->verticalNormalizedPosition = 1;
  Edges();
  Drag(30);  // 45 canvas units up: 45 of the 700 that overflow
  EXPECT_NEAR(scroll_->verticalNormalizedPosition, 1 - 45.0f / 700, 1e-5f);
  EXPECT_NEAR(Edges().first, 195, 1e-3f);

  Drag(-100);  // down past the top
  EXPECT_EQ(scroll_->verticalNormalizedPosition, 1);
  EXPECT_NEAR(Edges().first, 150, 1e-3f);
  Drag(2000);  // up past the bottom
  EXPECT_EQ(scroll_->verticalNormalizedPosition, 0);
  EXPECT_NEAR(Edges().second, -150, 1e-3f);

  PointerEventData wheel;
  wheel.scrollDelta = {0, 2};  // two lines up: 60 units towards the top
  scroll_->OnScroll(wheel);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition, 60.0f / 700, 1e-5f);

  content_->sizeDelta.y = 200;
  Edges();
  Drag(50);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition, 60.0f / 700, 1e-5f) << "content that fits does not scroll";
  EXPECT_NEAR(Edges().first, 150, 1e-3f);
}

TEST_F(ScrollRectTest, TheMaskLeavesItemsOutsideTheViewportUnbatchedAndAStillViewRebuildsNothing) {
  // 13 items in two columns of 200 x 100 cells, 10 apart: seven rows, 760 tall.
  for (int i = 0; i < 13; ++i) Element(*content_, "Item").GetEntity().AddComponent<Image>();
  GridLayoutGroup& grid = content_->GetEntity().AddComponent<GridLayoutGroup>();
  grid.cellSize = {200, 100};
  grid.spacing = {10, 10};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  content_->GetEntity().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;

  struct Case {
    float position;
    uint32_t items;  // whole or partly inside the 300 units of the viewport
  } cases[] = {
      // First, so that the content is placed in the pass that fits it.
      {0, 5},  // rows 4 to 6 (440..760), the last with one item
      {1, 6},  // rows 0 to 2 (0..320 from the top)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    scroll_->verticalNormalizedPosition = c.position;
    Frame();
    const UiDrawData& draw = canvas_.DrawData();
    ASSERT_EQ(draw.commands.size(), 1u);
    EXPECT_EQ(draw.commands[0].indexCount, c.items * 6) << "six indices an image";
    ASSERT_EQ(draw.clips.size(), 1u);
    EXPECT_EQ(draw.commands[0].clip, 0);
    EXPECT_NEAR(draw.clips[0].x, -200, 1e-3f);
    EXPECT_NEAR(draw.clips[0].height, 300, 1e-3f);
    EXPECT_NEAR(content_->rect().height, 760, 1e-3f) << "sized by its fitter in the same pass";
  }

  const uint64_t built = canvas_.Rebuilds();
  Frame();
  EXPECT_EQ(canvas_.Rebuilds(), built);
}

using ScrollViewLevelDataTest = SceneTestContext;

TEST_F(ScrollViewLevelDataTest, AScrollViewOfAGridWrittenInASceneFitsAndPlacesItsContent) {
  WriteFile("scenes/list.scene.json", R"({ "entities": [
    { "id": "canvas", "components": [ { "type": "RectTransform" }, { "type": "CanvasScaler" }, { "type": "Canvas" } ],
      "children": [
        { "id": "view", "components": [
            { "type": "RectTransform", "fields": { "sizeDelta": [400, 150] } },
            { "type": "ScrollRect", "fields": { "content": "content#RectTransform", "viewport": "viewport#RectTransform",
                "horizontal": false, "verticalNormalizedPosition": 0 } } ],
          "children": [
            { "id": "viewport", "components": [
                { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                { "type": "RectMask" } ],
              "children": [
                { "id": "content", "components": [
                    { "type": "RectTransform",
                      "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] } },
                    { "type": "GridLayoutGroup", "fields": { "cellSize": [200, 100], "spacing": [10, 10],
                        "padding": { "top": 20 }, "constraint": 1, "constraintCount": 2 } },
                    { "type": "ContentSizeFitter", "fields": { "verticalFit": 1 } } ],
                  "children": [ { "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                                { "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                                { "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] } ] } ] } ] })");
  Scene& scene = Load("list");
  Step();
  Transform& content = *scene.GetRootEntities()[0]->GetTransform().Find("view/viewport/content");
  RectTransform& rect = *content.GetEntity().GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rect.rect().height, 20 + 2 * 100 + 10) << "two rows under the top padding";
  EXPECT_NEAR(content.GetLocalPosition().y + rect.rect().y, -75, 1e-3f) << "its bottom at the viewport's bottom";
  const RectTransform& third = *content.GetChild(2).GetEntity().GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(third.anchoredPosition.y, -(20 + 110 + 50));
}

}  // namespace
}  // namespace Engine::Testing
