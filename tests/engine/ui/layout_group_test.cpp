// Layout groups placing their children, and a fitter sizing a group's element to them.

#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_context.h"

namespace Engine::Testing {
namespace {

struct Box {
  float left, top, width, height;  // from the group's top-left corner, y down
};

class LayoutGroupTest : public UiTestContext {
 protected:
  LayoutGroupTest() : canvas_(MakeCanvas(1080, 1920)) {}

  /// A group's element of `size`, centred on the canvas, with the three children of `sizes`.
  RectTransform& Group(Vector2 size, const std::vector<Vector2>& sizes) {
    RectTransform& group = Element(canvas_, "Group", size);
    // The numbered names appear in the trace of ExpectBox, which tells the children apart when one
    // is misplaced.
    for (size_t i = 0; i < sizes.size(); ++i) Element(group, ("Item" + std::to_string(i)).c_str(), sizes[i]);
    return group;
  }
  /// Where a child's rectangle lies in its parent's, after a frame.
  static Box BoxOf(RectTransform& child) {
    // Each rectangle is measured from its own pivot with y up, and the child's local position is
    // where its pivot lies in the parent's space. Take a 300 x 400 parent, whose rectangle starts
    // at (-150, -200), and a 50 x 20 child at (-115, 160), both with centred pivots: left is -115
    // - 25 + 150 = 10, and top is 200 - (160 - 10 + 20) = 30.
    const Rect parent = child.ParentRect()->CurrentRect(), r = child.CurrentRect();
    const Vector3 at = child.GetTransform().GetLocalPosition();
    return {at.x + r.x - parent.x, parent.y + parent.height - (at.y + r.y + r.height), r.width, r.height};
  }
  static RectTransform& ChildOf(RectTransform& group, size_t index) {
    // The index counts all children of the Transform, including those that are inactive or ignored
    // by the layout.
    return *group.GetTransform().GetChild(index).GetEntity().GetComponent<RectTransform>();
  }
  static void ExpectBox(RectTransform& child, const Box& expected) {
    const Box b = BoxOf(child);
    SCOPED_TRACE(child.GetEntity().GetName());
    // The tolerance leaves room for float rounding, as some expected values are thirds of the
    // room.
    EXPECT_NEAR(b.left, expected.left, 1e-3f);
    EXPECT_NEAR(b.top, expected.top, 1e-3f);
    EXPECT_NEAR(b.width, expected.width, 1e-3f);
    EXPECT_NEAR(b.height, expected.height, 1e-3f);
  }

  Canvas& canvas_;
};

TEST_F(LayoutGroupTest, StacksPlaceChildrenByAlignmentControlAndExpansion) {
  // A 300 x 400 group, padding 10 left, 20 right, 30 top, 40 bottom (room 270 x 330), spacing 5,
  // children of 50 x 20, 80 x 30 and 60 x 40.
  struct Case {
    const char* name;
    bool vertical;
    TextAnchor alignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    Box boxes[3];
  };
  // Both take the two gaps of 5 off the 330 of height. `third`, about 106.67, is a child's height
  // when the group controls it and shares out the room. `spare`, about 76.67, is what each slot
  // gains when the children keep their own heights, which add up to 20 + 30 + 40 = 90.
  const float third = (330 - 10) / 3.0f, spare = (330 - 90 - 10) / 3.0f;
  // The block of children is aligned along the stacking axis and each child by itself across it.
  // In the middle column the block is 20 + 5 + 30 + 5 + 40 = 100 tall, so it starts at 30 + (330 -
  // 100) / 2 = 145, and the first child's left is 10 + (270 - 50) / 2 = 120. In the middle-right
  // row the block is 200 wide and starts at 10 + 270 - 200 = 80.
  const Case cases[] = {
      {"a column from the top-left",
       true,
       TextAnchor::UpperLeft,
       false,
       false,
       false,
       false,
       {{10, 30, 50, 20}, {10, 55, 80, 30}, {10, 90, 60, 40}}},
      {"a column in the middle: the block and each child centred",
       true,
       TextAnchor::MiddleCenter,
       false,
       false,
       false,
       false,
       {{120, 145, 50, 20}, {105, 170, 80, 30}, {115, 205, 60, 40}}},
      {"a column at the bottom-right",
       true,
       TextAnchor::LowerRight,
       false,
       false,
       false,
       false,
       {{230, 260, 50, 20}, {200, 285, 80, 30}, {220, 320, 60, 40}}},
      {"a column whose children fill its width",
       true,
       TextAnchor::UpperLeft,
       true,
       false,
       true,
       false,
       {{10, 30, 270, 20}, {10, 55, 270, 30}, {10, 90, 270, 40}}},
      {"a column whose controlled heights share out the room",
       true,
       TextAnchor::UpperLeft,
       false,
       true,
       false,
       true,
       {{10, 30, 50, third}, {10, 35 + third, 80, third}, {10, 40 + 2 * third, 60, third}}},
      {"a column whose slots share out the room, children at their top",
       true,
       TextAnchor::UpperLeft,
       false,
       false,
       false,
       true,
       {{10, 30, 50, 20}, {10, 55 + spare, 80, 30}, {10, 90 + 2 * spare, 60, 40}}},
      {"a row from the top-left",
       false,
       TextAnchor::UpperLeft,
       false,
       false,
       false,
       false,
       {{10, 30, 50, 20}, {65, 30, 80, 30}, {150, 30, 60, 40}}},
      {"a row at the middle-right",
       false,
       TextAnchor::MiddleRight,
       false,
       false,
       false,
       false,
       {{80, 185, 50, 20}, {135, 180, 80, 30}, {220, 175, 60, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& group = Group({300, 400}, {{50, 20}, {80, 30}, {60, 40}});
    // The two group types do not convert to each other, so one arm is cast to the shared base and
    // the other follows. Both then take the same settings below.
    StackLayoutGroup& stack =
        c.vertical ? static_cast<StackLayoutGroup&>(group.GetEntity().AddComponent<VerticalLayoutGroup>())
                   : group.GetEntity().AddComponent<HorizontalLayoutGroup>();
    stack.padding = {10, 20, 30, 40};
    stack.spacing = 5;
    stack.childAlignment = c.alignment;
    stack.childControlWidth = c.controlWidth;
    stack.childControlHeight = c.controlHeight;
    stack.childForceExpandWidth = c.expandWidth;
    stack.childForceExpandHeight = c.expandHeight;
    Frame();
    for (size_t i = 0; i < 3; ++i) ExpectBox(ChildOf(group, i), c.boxes[i]);
    // Every case builds its own group on the shared canvas, so the old one goes together with its
    // children.
    world().DestroyImmediate(group.GetEntity());
  }
}

TEST_F(LayoutGroupTest, AControlledRowUsesLayoutElementsAndSkipsInactiveAndIgnoredChildren) {
  RectTransform& group = Group({400, 100}, {{50, 20}, {33, 33}, {50, 20}, {44, 44}, {50, 20}});
  HorizontalLayoutGroup& row = group.GetEntity().AddComponent<HorizontalLayoutGroup>();
  row.spacing = 5;
  row.childControlWidth = true;
  // Children 1 and 3 have sizes unlike the rest, so counting either by mistake would show in the
  // positions or in the row's preferred height.
  RectTransform& ignored = ChildOf(group, 1);
  ignored.GetEntity().AddComponent<LayoutElement>().ignoreLayout = true;
  ignored.anchoredPosition = {7, 8};
  // An inactive child takes neither width nor a gap: child 4 follows child 2 directly, at 5 + 120
  // + 5 = 130.
  ChildOf(group, 3).GetEntity().SetActive(false);
  LayoutElement& wide = ChildOf(group, 2).GetEntity().AddComponent<LayoutElement>();
  wide.minWidth = 10;
  wide.preferredWidth = 120;
  ChildOf(group, 4).GetEntity().AddComponent<LayoutElement>().minWidth = 40;  // no preferred: the minimum
  Frame();
  // Child 0 gets no width from the 50 it was made with, because a controlled width comes from what
  // layout elements ask for. It still counts as a child, so the gap after it puts child 2 at 5.
  ExpectBox(ChildOf(group, 0), {0, 0, 0, 20});  // nothing asks for width: none
  ExpectBox(ChildOf(group, 2), {5, 0, 120, 20});
  ExpectBox(ChildOf(group, 4), {130, 0, 40, 20});
  EXPECT_EQ(ignored.anchoredPosition.x, 7) << "an ignored child keeps its own place";
  // The centre anchor is also as it was, so the layout touched neither the position nor the
  // anchors.
  EXPECT_EQ(ignored.anchorMin.x, 0.5f);
  const Vector2 fullRow{row.PreferredSize(group, RectTransform::Axis::Horizontal),
                        row.PreferredSize(group, RectTransform::Axis::Vertical)};
  EXPECT_FLOAT_EQ(fullRow.x, 0 + 5 + 120 + 5 + 40);
  // Heights are not controlled here, so the row asks for its children's own 20. The ignored child
  // of 33 and the inactive one of 44 do not raise it.
  EXPECT_FLOAT_EQ(fullRow.y, 20);
}

TEST_F(LayoutGroupTest, GridsFillFromTheirStartCornerAlongTheirStartAxisWithinTheirConstraint) {
  // A 400 x 300 grid of five cells of 100 x 50, spacing 10 x 20, padding 5 left and 7 top
  // (room 395 x 293).
  struct Case {
    const char* name;
    GridLayoutGroup::Corner corner;
    RectTransform::Axis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    TextAnchor alignment;
    // Item 1 shows which way the filling runs, and item 4 shows where the later lines go.
    Vector2 first, second, fifth;  // left and top of items 0, 1 and 4
  };
  using Corner = GridLayoutGroup::Corner;
  using Constraint = GridLayoutGroup::Constraint;
  // Filling along the horizontal axis completes one row after another, and along the vertical axis
  // one column after another.
  constexpr auto kRows = RectTransform::Axis::Horizontal, kColumns = RectTransform::Axis::Vertical;
  // Cells repeat every 110 across and 70 down. Five cells in two columns make three rows, a block
  // of 210 x 190, and the start corner mirrors the order inside that block, not inside the whole
  // room: from the upper right, item 0 is at 5 + 110 = 115. The flexible case fits (395 + 10) /
  // 110, rounded down to 3 columns. Centred, the block starts at 5 + (395 - 210) / 2 = 97.5. The
  // single row is 540 wide, so right alignment starts it at 400 - 540 = -140.
  const Case cases[] = {
      {"two columns from the upper left",
       Corner::UpperLeft,
       kRows,
       Constraint::FixedColumnCount,
       2,
       TextAnchor::UpperLeft,
       {5, 7},
       {115, 7},
       {5, 147}},
      {"two columns from the upper right",
       Corner::UpperRight,
       kRows,
       Constraint::FixedColumnCount,
       2,
       TextAnchor::UpperLeft,
       {115, 7},
       {5, 7},
       {115, 147}},
      {"two columns from the lower left",
       Corner::LowerLeft,
       kRows,
       Constraint::FixedColumnCount,
       2,
       TextAnchor::UpperLeft,
       {5, 147},
       {115, 147},
       {5, 7}},
      {"two columns from the lower right",
       Corner::LowerRight,
       kRows,
       Constraint::FixedColumnCount,
       2,
       TextAnchor::UpperLeft,
       {115, 147},
       {5, 147},
       {115, 7}},
      {"two rows, columns first",
       Corner::UpperLeft,
       kColumns,
       Constraint::FixedRowCount,
       2,
       TextAnchor::UpperLeft,
       {5, 7},
       {5, 77},
       {225, 7}},
      {"as many columns as fit (three)",
       Corner::UpperLeft,
       kRows,
       Constraint::Flexible,
       0,
       TextAnchor::UpperLeft,
       {5, 7},
       {115, 7},
       {115, 77}},
      {"two columns, the block centred",
       Corner::UpperLeft,
       kRows,
       Constraint::FixedColumnCount,
       2,
       TextAnchor::MiddleCenter,
       {97.5f, 58.5f},
       {207.5f, 58.5f},
       {97.5f, 198.5f}},
      {"one row wider than the grid, at the lower right",
       Corner::UpperLeft,
       kRows,
       Constraint::FixedRowCount,
       1,
       TextAnchor::LowerRight,
       {-140, 250},
       {-30, 250},
       {300, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The children start at 10 x 10, yet 100 x 50 is expected of them: a grid sets the size of its
    // children as well as their place.
    RectTransform& group = Group({400, 300}, std::vector<Vector2>(5, Vector2{10, 10}));
    GridLayoutGroup& grid = group.GetEntity().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.padding = {5, 0, 7, 0};
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    grid.constraint = c.constraint;
    grid.constraintCount = c.count;
    grid.childAlignment = c.alignment;
    Frame();
    ExpectBox(ChildOf(group, 0), {c.first.x, c.first.y, 100, 50});
    ExpectBox(ChildOf(group, 1), {c.second.x, c.second.y, 100, 50});
    ExpectBox(ChildOf(group, 4), {c.fifth.x, c.fifth.y, 100, 50});
    world().DestroyImmediate(group.GetEntity());
  }
}

TEST_F(LayoutGroupTest, GridCountsAsLargeAsAnIntHoldsPlaceEveryItem) {
  // Five cells in a 400 x 300 grid with padding 5 left and 7 top: a constraint of the largest int,
  // or cells so narrow that more than an int's worth of columns would fit, put them all in one line.
  using Constraint = GridLayoutGroup::Constraint;
  struct Case {
    const char* name;
    Constraint constraint;
    RectTransform::Axis axis;
    Vector2 cell, spacing;
    Vector2 fifth;  // left and top of item 4
  };
  // Item 4 lies four steps along the one line: 5 + 4 * 110 = 445, past the group's right edge, or
  // 7 + 4 * 70 = 287. Counts this large leave no headroom: adding to INT_MAX overflows, and 395 /
  // 1e-9 is far above the largest int, where converting a float to int is undefined in C++.
  const Case cases[] = {
      {"INT_MAX columns", Constraint::FixedColumnCount, RectTransform::Axis::Horizontal, {100, 50}, {10, 20}, {445, 7}},
      {"INT_MAX rows", Constraint::FixedRowCount, RectTransform::Axis::Vertical, {100, 50}, {10, 20}, {5, 287}},
      {"more columns fit than an int holds",
       Constraint::Flexible,
       RectTransform::Axis::Horizontal,
       {1e-9f, 50},
       {0, 20},
       {5, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& group = Group({400, 300}, std::vector<Vector2>(5, Vector2{10, 10}));
    GridLayoutGroup& grid = group.GetEntity().AddComponent<GridLayoutGroup>();
    grid.cellSize = c.cell;
    grid.spacing = c.spacing;
    grid.padding = {5, 0, 7, 0};
    grid.startAxis = c.axis;
    grid.constraint = c.constraint;
    grid.constraintCount = INT_MAX;
    Frame();
    // Four of the narrowest columns add up to far less than the tolerance, so there item 4 is
    // expected right at the left padding.
    ExpectBox(ChildOf(group, 4), {c.fifth.x, c.fifth.y, c.cell.x, c.cell.y});
    world().DestroyImmediate(group.GetEntity());
  }
}

TEST_F(LayoutGroupTest, AFitterMakesThirteenItemsInTwoColumnsAsTallAsTheirSevenRowsAndAStillLayoutRebuildsNothing) {
  RectTransform& content = Group({500, 10}, std::vector<Vector2>(13, Vector2{10, 10}));
  // Stretched across the canvas and hung from its top edge with the pivot there too, the content
  // grows downwards when it is fitted. Its width becomes the canvas's 1080 plus the 500 of its
  // size delta.
  content.anchorMin = {0, 1};
  content.anchorMax = {1, 1};
  content.pivot = {0.5f, 1};
  for (Transform* child : content.GetTransform().Children()) child->GetEntity().AddComponent<Image>();
  GridLayoutGroup& grid = content.GetEntity().AddComponent<GridLayoutGroup>();
  grid.cellSize = {200, 100};
  grid.spacing = {10, 10};
  grid.padding = {0, 0, 20, 30};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  content.GetEntity().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Frame();
  // Thirteen items in two columns need seven rows, the last with one item: 20 + 700 + 60 + 30 =
  // 810.
  EXPECT_FLOAT_EQ(content.rect().height, 20 + 7 * 100 + 6 * 10 + 30);
  EXPECT_FLOAT_EQ(content.rect().width, 1080 + 500) << "the width is not fitted";
  // Item 11 is in row 5, column 1, and item 12 alone in row 6, column 0, both counted from zero.
  ExpectBox(ChildOf(content, 11), {210, 20 + 5 * 110, 200, 100});
  ExpectBox(ChildOf(content, 12), {0, 20 + 6 * 110, 200, 100});

  const uint64_t built = canvas_.Rebuilds();
  const Vector2 placed = ChildOf(content, 12).anchoredPosition, size = content.sizeDelta;
  // Fitter and grid both write to rectangles, so a layout that wrote new values each time would
  // keep the canvas rebuilding. Two more frames must change neither the count nor the values.
  Frame();
  Frame();
  EXPECT_EQ(canvas_.Rebuilds(), built);
  EXPECT_EQ(ChildOf(content, 12).anchoredPosition.y, placed.y);
  EXPECT_EQ(content.sizeDelta.y, size.y);

  // Item 12 is the only one in the seventh row, so without it the content is one cell and one gap
  // shorter: 810 - 110 = 700.
  ChildOf(content, 12).GetEntity().SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(content.rect().height, 20 + 6 * 100 + 5 * 10 + 30) << "an inactive item takes no row";
  // How many rebuilds the change takes is left open; there only has to be one.
  EXPECT_GT(canvas_.Rebuilds(), built);
}

}  // namespace
}  // namespace Engine::Testing
