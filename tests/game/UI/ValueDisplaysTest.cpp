/*
 * Checks the text that value components write into a label, using the world and canvas of
 * UiFixture. The display tests attach a component to a label's entity, set its pattern and value
 * source, run a frame with Frames() and compare the label's text. Labels are refreshed while the
 * world steps, so an expectation holds only after Frames(). The last two tests do the same for
 * Subtext, which takes its content from a label further up the hierarchy instead of from a value.
 */
#include <gtest/gtest.h>

#include "game/SharedData/Variables/FloatVariable.h"
#include "game/UI/Components/FloatDisplay.h"
#include "game/UI/Components/IntDisplay.h"
#include "game/UI/Components/StringDisplay.h"
#include "game/UI/Components/Subtext.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {
namespace {

using Components::IntDisplay;

TEST_F(UiFixture, PatternsShowTheValueAndBadOnesKeepTheLabelWithOneError) {
  Engine::Text& label = Label("Stage");
  IntDisplay& display = label.GetEntity().AddComponent<IntDisplay>();
  display.add1ToValue = true;
  display.intValue.useConstant = true;
  display.intValue.Constant = 0;
  Frames();
  // No pattern has been set yet, so this is the default one, and add1ToValue turns the constant 0
  // into 1.
  EXPECT_EQ(label.GetText(), "- Stage 1 -");

  struct Case {
    const char* pattern;
    const char* shown;
  } cases[] = {
      {"{0}", "1"},
      {"{{0}} is {0}", "{0} is 1"},
      {"Level {0:>3}", "Level   1"},
      // Not a pattern of one value: the label keeps what it showed.
      {"{1}", "Level   1"},
      {"{0", "Level   1"},
      {"}", "Level   1"},
  };
  // The cases share one display and their order matters: the third leaves "Level   1" (the value
  // padded to width 3), which the three bad patterns must then keep.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    display.pattern = c.pattern;
    Frames();
    EXPECT_EQ(label.GetText(), c.shown);
  }
}

TEST_F(UiFixture, AnIntDisplayPlusOneOfTheLargestIntShowsTheNumber) {
  Engine::Text& label = Label("Big");
  IntDisplay& display = label.GetEntity().AddComponent<IntDisplay>();
  display.pattern = "{0}";
  display.add1ToValue = true;
  display.intValue.useConstant = true;
  display.intValue.Constant = 2147483647;
  Frames();
  // 2147483647 + 1 does not fit a 32-bit int, so the sum has to be made in a wider type to read
  // 2147483648 and not a negative number.
  EXPECT_EQ(label.GetText(), "2147483648");
}

TEST_F(UiFixture, FloatsUseTheShortestTextAndTheLanguagesDecimalSeparator) {
  EXPECT_EQ(Components::GeneralFloatText(2.5f, '.'), "2.5");
  EXPECT_EQ(Components::GeneralFloatText(2.5f, ','), "2,5");
  EXPECT_EQ(Components::GeneralFloatText(0.1f, '.'), "0.1");
  EXPECT_EQ(Components::GeneralFloatText(-3, '.'), "-3");

  Engine::Text& label = Label("Speed");
  auto& display = label.GetEntity().AddComponent<Components::FloatDisplay>();
  display.pattern = "{0} m/s";
  auto& variable = world.Assets().Create<SharedData::Variables::FloatVariable>();
  variable.value = 2.5f;
  // The value now comes from the shared variable, so changing the variable alone must update the
  // label on the next frame.
  display.floatValue.useConstant = false;
  display.floatValue.Reference = &variable;
  Frames();
  // The test runs in the C locale, whose separator is a point.
  EXPECT_EQ(label.GetText(), "2.5 m/s");
  variable.value = 12.25f;
  Frames();
  EXPECT_EQ(label.GetText(), "12.25 m/s");
}

TEST_F(UiFixture, AStringDisplayWithThePlainPatternShowsTheStringUnchanged) {
  Engine::Text& label = Label("Name");
  auto& display = label.GetEntity().AddComponent<Components::StringDisplay>();
  display.pattern = "{0}";
  display.stringValue.useConstant = true;
  // The braces belong to the value and not to the pattern, so they must not be parsed as a
  // placeholder.
  display.stringValue.Constant = "Rival {Ada}";
  Frames();
  EXPECT_EQ(label.GetText(), "Rival {Ada}");
}

TEST_F(UiFixture, ASubtextMirrorsTheLabelAboveItByTheNextFrame) {
  Engine::Text& parent = Label("Title");
  parent.SetText("Level 3");
  parent.fontSize = 80;
  // This element has no Text of its own, so the Subtext has to look past its direct parent.
  Engine::Entity& between = Element("Between", &parent.GetEntity());
  Engine::Text& shadow = Label("Shadow", &between);
  shadow.GetEntity().AddComponent<Components::Subtext>();
  Frames();
  EXPECT_EQ(shadow.GetText(), "Level 3");
  EXPECT_EQ(shadow.fontSize, 80);
  parent.SetText("Level 4");
  Frames();
  EXPECT_EQ(shadow.GetText(), "Level 4");
}

TEST_F(UiFixture, ASubtextWithoutALabelAboveLeavesItsOwnAlone) {
  Engine::Text& lonely = Label("Lonely");
  lonely.SetText("kept");
  lonely.GetEntity().AddComponent<Components::Subtext>();
  Frames(3);
  EXPECT_EQ(lonely.GetText(), "kept");
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
