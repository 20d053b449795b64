/*
 * Builds a small world around one square transition and checks the grid it lays out, the scale and
 * opacity its squares take as the progress moves, and the case of templates without a size. Each
 * test makes a SquareGrid, whose constructor does the whole setup and runs one frame, then reads
 * the counts and squares straight from the transition. To see another progress, a test sets
 * transitionPercent and steps the world again before it looks.
 */
#include <gtest/gtest.h>

#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/SceneManager/Transitions/SquareTransition.h"

namespace Tarnwick::SceneManager::Transitions {
namespace {

/// A square overlay over an area of `area` units, with two templates of `square` units, on a
/// 1080 x 1920 canvas drawn at one pixel a unit.
struct SquareGrid {
  explicit SquareGrid(Engine::Vector2 area, Engine::Vector2 square) {
    world.GetService<Engine::Screen>().width = 1080;
    world.GetService<Engine::Screen>().height = 1920;
    Engine::Entity& canvas = world.CreateEntity("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::CanvasScaler>().uiScaleMode = Engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    canvas.AddComponent<Engine::Canvas>();
    Engine::Entity& root = world.CreateEntity("Squares");
    // The root stays inactive while the transition and its templates are put in place, so it is
    // first switched on with squareA and squareB already set.
    root.SetActive(false);
    root.GetTransform().SetParent(&canvas.GetTransform(), false);
    root.AddComponent<Engine::RectTransform>().sizeDelta = area;
    transition = &root.AddComponent<SquareTransition>();
    transition->squareA = Template(root, "A", square, {1, 0.92f, 0.02f, 1});
    transition->squareB = Template(root, "B", square, {0.12f, 0.16f, 0.29f, 1});
    root.SetActive(true);
    world.Step(1.0 / 60);
  }
  Engine::Image& Template(Engine::Entity& root, const char* name, Engine::Vector2 size, Engine::Color color) {
    Engine::Entity& e = world.CreateEntity(name);
    e.GetTransform().SetParent(&root.GetTransform(), false);
    e.AddComponent<Engine::RectTransform>().sizeDelta = size;
    Engine::Image& image = e.AddComponent<Engine::Image>();
    image.color = color;
    return image;
  }

  Engine::World world;
  // Points at a component held by world, so it is good only as long as this grid lives.
  SquareTransition* transition = nullptr;
};

TEST(SquareTransitionTest, A1080By1920AreaOf100By100SquaresHas11ColumnsAnd20LinesFromTheBottomLeft) {
  SquareGrid grid({1080, 1920}, {100, 100});
  SquareTransition& t = *grid.transition;
  // A partly filled cell counts as a whole one: 1080 / 100 = 10.8 gives 11 columns and 1920 / 100
  // = 19.2 gives 20 lines, so 220 squares.
  EXPECT_EQ(t.columnCount, 11);
  EXPECT_EQ(t.lineCount, 20);
  ASSERT_EQ(t.squares.size(), 220u);
  // 0 + 0 + 11 is odd: the first cell is a copy of squareA, the next one of squareB.
  EXPECT_EQ(t.squares[0]->color.r, t.squareA->color.r);
  EXPECT_EQ(t.squares[1]->color.r, t.squareB->color.r);
  const Engine::Vector3 first = t.squares[0]->GetTransform().GetLocalPosition();
  // Positions are measured from the middle of the area to the middle of a square: -540 + 50 = -490
  // and -960 + 50 = -910.
  EXPECT_FLOAT_EQ(first.x, -490);
  EXPECT_FLOAT_EQ(first.y, -910);
  // Index 219 is 19 * 11 + 10, the last column of the top line, since cells are stored line by
  // line.
  const Engine::Vector3 last = t.squares[219]->GetTransform().GetLocalPosition();
  EXPECT_FLOAT_EQ(last.x, 10 * 100 - 540 + 50);
  EXPECT_FLOAT_EQ(last.y, 19 * 100 - 960 + 50);
  EXPECT_FALSE(t.squareA->GetEntity().IsActiveSelf());
  EXPECT_FALSE(t.squareB->GetEntity().IsActiveSelf());
}

TEST(SquareTransitionTest, HalfWayOnFourCellsTheSquaresStandAtTheirShareOfTheProgress) {
  SquareGrid grid({200, 200}, {100, 100});
  SquareTransition& t = *grid.transition;
  ASSERT_EQ(t.squares.size(), 4u);
  t.transitionPercent = 0.5f;
  grid.world.Step(1.0 / 60);
  // Scale and opacity share one value per cell. The last two cells have not begun at 0.5, yet they
  // stay active at zero.
  const float expected[] = {0.4375f, 0.25f, 0, 0};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const Engine::Image& square = *t.squares[k];
    EXPECT_FLOAT_EQ(square.GetTransform().GetLocalScale().x, expected[k]);
    EXPECT_FLOAT_EQ(square.GetTransform().GetLocalScale().y, expected[k]);
    EXPECT_FLOAT_EQ(square.color.a, expected[k]);
    EXPECT_TRUE(square.GetEntity().IsActiveSelf());
  }
  t.transitionPercent = 1;
  grid.world.Step(1.0 / 60);
  for (const auto& square : t.squares) EXPECT_FLOAT_EQ(square->color.a, 1);
}

TEST(SquareTransitionTest, ATemplateOfNoSizeGivesAnEmptyGrid) {
  // No number of zero-sized squares fills an area, so the counts must be zero, not the result of a
  // division by zero.
  SquareGrid grid({1080, 1920}, {0, 0});
  EXPECT_EQ(grid.transition->columnCount, 0);
  EXPECT_EQ(grid.transition->lineCount, 0);
  EXPECT_TRUE(grid.transition->squares.empty());
}

}  // namespace
}  // namespace Tarnwick::SceneManager::Transitions
