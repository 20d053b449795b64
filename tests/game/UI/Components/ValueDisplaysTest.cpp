/*
 * Puts int, float and string displays and a subtext on labels, lets frames pass and checks the
 * text the labels then show. Each display takes its value from a constant or a variable, puts it
 * into its pattern and writes the result to the label on its own entity. Changes to a pattern,
 * value or variable therefore show only after a Step. A pattern that cannot be used leaves the
 * label as it was and logs an error naming the component, entity and field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "game/SharedData/Variables/FloatVariable.h"
#include "game/UI/Components/FloatDisplay.h"
#include "game/UI/Components/IntDisplay.h"
#include "game/UI/Components/StringDisplay.h"
#include "game/UI/Components/Subtext.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {
namespace {

using Components::IntDisplay;

TEST_F(UiFixture, PatternsShowTheValueAtEachZeroPlaceholderAndRefuseEveryOtherBrace) {
  Engine::LogCapture log;
  Engine::Text& label = Label("Stage");
  IntDisplay& display = label.GetEntity().AddComponent<IntDisplay>();
  // The value 0 is shown as 1. No pattern has been set yet, so the text checked below comes from
  // the display's default pattern.
  display.add1ToValue = true;
  display.intValue.useConstant = true;
  display.intValue.Constant = 0;
  Step();
  EXPECT_EQ(label.GetText(), "- Stage 1 -");

  // Doubled braces stand for one literal brace, and {0} takes the value. "}}{{{0}}}" reads as }},
  // {{, {0}, }} and gives "}{1}". A format, an alignment, a space or another index inside the
  // braces makes the whole pattern invalid, and so does a brace without its partner.
  struct Case {
    const char* pattern;
    const char* shown;  // nullptr: refused, the label keeps what it showed
  } cases[] = {
      {"{0}", "1"},
      {"{{0}} is {0}", "{0} is 1"},
      {"{0}/{0}", "1/1"},
      {"}}{{{0}}}", "}{1}"},
      {"no value", "no value"},
      {"Level {0}", "Level 1"},
      {"{}", nullptr},
      {"{1}", nullptr},
      {"{0:F2}", nullptr},
      {"Level {0:>3}", nullptr},
      {"{ 0}", nullptr},
      {"{0,3}", nullptr},
      {"{0", nullptr},
      {"{{0}", nullptr},
      {"}", nullptr},
      {"{0}}", nullptr},
  };
  // Holds the last text that was accepted, which is what a refused pattern must leave on the
  // label. It is updated after each accepted case.
  std::string before = label.GetText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    display.pattern = c.pattern;
    log_.Clear();
    // Runs several frames so that a refused pattern fails repeatedly; an error logged on each
    // frame would push the count above one.
    Step(3);
    if (c.shown) {
      EXPECT_EQ(label.GetText(), c.shown);
      EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
      before = label.GetText();
      continue;
    }
    EXPECT_EQ(label.GetText(), before);
    // One line for the bad pattern, however many frames it fails.
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error,
                              std::string("IntDisplay on 'Stage': the field 'pattern' (\"") + c.pattern + "\")"));
  }
}

TEST_F(UiFixture, EveryDisplayKeepsItsLabelUnderAPatternWithAnEmptyPlaceholder) {
  Engine::LogCapture log;
  Engine::Text& number = Label("Number");
  Engine::Text& count = Label("Count");
  Engine::Text& name = Label("Name");
  auto& floatDisplay = number.GetEntity().AddComponent<Components::FloatDisplay>();
  auto& intDisplay = count.GetEntity().AddComponent<IntDisplay>();
  auto& stringDisplay = name.GetEntity().AddComponent<Components::StringDisplay>();
  floatDisplay.floatValue.useConstant = intDisplay.intValue.useConstant = stringDisplay.stringValue.useConstant = true;
  floatDisplay.floatValue.Constant = 2.5f;
  intDisplay.intValue.Constant = 7;
  stringDisplay.stringValue.Constant = "Ada";
  floatDisplay.pattern = intDisplay.pattern = stringDisplay.pattern = "[{0}]";
  Step();
  EXPECT_EQ(number.GetText(), "[2.5]");
  EXPECT_EQ(count.GetText(), "[7]");
  EXPECT_EQ(name.GetText(), "[Ada]");

  // The values change together with the pattern. If they stayed the same, a display that wrongly
  // kept updating with its old pattern would go unnoticed.
  floatDisplay.pattern = intDisplay.pattern = stringDisplay.pattern = "[{}]";
  floatDisplay.floatValue.Constant = 3.5f;
  intDisplay.intValue.Constant = 8;
  stringDisplay.stringValue.Constant = "Bo";
  Step(2);
  EXPECT_EQ(number.GetText(), "[2.5]");
  EXPECT_EQ(count.GetText(), "[7]");
  EXPECT_EQ(name.GetText(), "[Ada]");
  // One error from each of the three displays, although two frames have passed.
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 3u);
  for (const char* who : {"FloatDisplay on 'Number'", "IntDisplay on 'Count'", "StringDisplay on 'Name'"})
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, std::string(who) + ": the field 'pattern' (\"[{}]\")")) << who;
}

TEST_F(UiFixture, AnIntDisplayPlusOneOfTheLargestIntShowsTheNumber) {
  Engine::Text& label = Label("Big");
  IntDisplay& display = label.GetEntity().AddComponent<IntDisplay>();
  display.pattern = "{0}";
  display.add1ToValue = true;
  display.intValue.useConstant = true;
  // The largest 32-bit int. Adding 1 in that type would overflow, so the sum has to be formed in a
  // wider type to give 2147483648.
  display.intValue.Constant = 2147483647;
  Step();
  EXPECT_EQ(label.GetText(), "2147483648");
}

TEST_F(UiFixture, AFloatDisplayShowsItsVariableInTheGeneralNumericFormat) {
  Engine::Text& label = Label("Speed");
  auto& display = label.GetEntity().AddComponent<Components::FloatDisplay>();
  display.pattern = "{0} m/s";
  auto& variable = world().Assets().Create<SharedData::Variables::FloatVariable>();
  display.floatValue.useConstant = false;
  // The display reads through this handle on each Step, so the loop below needs to change only the
  // variable.
  display.floatValue.Reference = &variable;
  // The test runs in the C locale, whose separator is a point.
  struct Case {
    // At most seven significant digits are shown: 12345678 is rounded to 1.234568E+07, and
    // 0.099999964 to 0.09999996, without trailing zeros.
    float value;
    const char* shown;
  } cases[] = {
      {2.5f, "2.5 m/s"},
      {12.25f, "12.25 m/s"},
      {0.099999964f, "0.09999996 m/s"},
      {12345678, "1.234568E+07 m/s"},
  };
  for (const Case& c : cases) {
    variable.value = c.value;
    Step();
    EXPECT_EQ(label.GetText(), c.shown);
  }
}

TEST_F(UiFixture, AStringDisplayWithThePlainPatternShowsTheStringUnchanged) {
  Engine::Text& label = Label("Name");
  auto& display = label.GetEntity().AddComponent<Components::StringDisplay>();
  display.pattern = "{0}";
  display.stringValue.useConstant = true;
  // The braces here belong to the value, not the pattern. The value is inserted as it is and never
  // parsed for placeholders, so they neither vanish nor cause an error.
  display.stringValue.Constant = "Rival {Ada}";
  Step();
  EXPECT_EQ(label.GetText(), "Rival {Ada}");
}

TEST_F(UiFixture, ASubtextMirrorsTheLabelAboveItByTheNextFrame) {
  Engine::Text& parent = Label("Title");
  parent.SetText("Level 3");
  parent.fontSize = 80;
  // An extra level between the two labels, so the subtext has to look further up than its direct
  // parent.
  Engine::Entity& between = Element("Between", &parent.GetEntity());
  Engine::Text& shadow = Label("Shadow", &between);
  shadow.GetEntity().AddComponent<Components::Subtext>();
  Step();
  EXPECT_EQ(shadow.GetText(), "Level 3");
  // The font size is copied along with the text, so a size set on the shadow itself would not
  // last.
  EXPECT_EQ(shadow.fontSize, 80);
  parent.SetText("Level 4");
  Step();
  EXPECT_EQ(shadow.GetText(), "Level 4");
}

TEST_F(UiFixture, ASubtextWithoutALabelAboveLeavesItsOwnAlone) {
  Engine::Text& lonely = Label("Lonely");
  lonely.SetText("kept");
  lonely.GetEntity().AddComponent<Components::Subtext>();
  // With no label above it to copy from, the subtext must not blank its own text, even over
  // several frames.
  Step(3);
  EXPECT_EQ(lonely.GetText(), "kept");
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
