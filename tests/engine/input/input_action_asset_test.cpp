// Input-action assets as level data: the shipped player asset, a scene's PlayerInput using it, and
// bad bindings reported at their field.

#include "engine/input/input_action_asset.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "engine/core/asset_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/input/programmatic_input_source.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

// Loads input-action assets through the same asset and scene loading the game uses and checks the
// bindings, the written form, the errors and the warnings. Tests write their JSON into the
// context's files first, then load it by path. Two of them use the real player asset from the
// source tree, so editing that asset can fail them.
class InputActionAssetTest : public SceneTestContext {
 protected:
  std::string ShippedPlayerAsset() {
    std::ifstream file(std::string(STILLRUN_SOURCE_DIR) + "/assets/input/player.asset.json");
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function
    // must return a string.
    EXPECT_TRUE(file) << "assets/input/player.asset.json is missing";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST_F(InputActionAssetTest, TheShippedPlayerAssetRunsFromPointerTouchSpaceAndAGamepad) {
  WriteFile("input/player.asset.json", ShippedPlayerAsset());
  WriteFile("scenes/race.scene.json", R"({"scene": "race", "entities": [
    {"id": "runner", "components": [{"type": "PlayerInput", "fields": {"actions": "input/player.asset.json"}}]}]})");
  Load("race");
  auto* player = world().FindObjectOfType<PlayerInput>();
  ASSERT_NE(player, nullptr);
  InputAction& run = player->GetAction("Run");
  const std::vector<InputControl> expected = {InputControl::PointerPress(), InputControl::TouchPress(),
                                              InputControl::Keyboard(Key::Space),
                                              InputControl::Gamepad(GamepadButton::South)};
  // Compares order as well as content, so reordering the bindings in the shipped asset fails here.
  EXPECT_EQ(std::vector<InputControl>(run.Bindings().begin(), run.Bindings().end()), expected);

  // Each binding presses "Run" on its own.
  auto& source = world().GetService<InputSystem>().AddSource(std::make_unique<ProgrammaticInputSource>());
  int starts = 0;
  run.started.AddListener([&](const InputActionContext&) { ++starts; });
  // The release and its own Step() are needed before the next control: while one control is held,
  // pressing another starts nothing. Four controls pressed and let go in turn therefore give four
  // starts.
  for (const InputControl& control : expected) {
    source.Push(InputEvent::Down(control));
    Step();
    source.Push(InputEvent::Up(control));
    Step();
  }
  EXPECT_EQ(starts, 4);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(InputActionAssetTest, BindingsRoundTripThroughWrite) {
  WriteFile("input/player.asset.json", ShippedPlayerAsset());
  auto* asset = world().Assets().Load<InputActionAsset>("input/player.asset.json");
  ASSERT_NE(asset, nullptr);
  // Compares parsed JSON, so the layout of the shipped file does not matter, but its fields do:
  // one that Write leaves out or adds would fail this.
  EXPECT_EQ(world().Assets().Write(*asset), Json::parse(ShippedPlayerAsset()));
}

TEST_F(InputActionAssetTest, BadBindingsAreLoadErrorsNamingTheFileAndField) {
  struct Case {
    const char* binding;
    const char* where;  // JSON pointer below the binding
    const char* error;
  };
  // The pointer names the most exact place there is. A missing "control" is reported at the path
  // it would have had, an unknown field at its own name, and a binding that is not an object at
  // the binding itself, with nothing appended. Key names are case-sensitive, so "Space" is
  // refused.
  const Case cases[] = {
      {R"({"device": "keyboard", "control": "spcae"})", "/control", "expected a key name"},
      {R"({"device": "keyboard", "control": "Space"})", "/control", "found the string \"Space\""},
      {R"({"device": "mouse", "control": "press"})", "/device",
       "expected a device (pointer, touch, keyboard, gamepad)"},
      {R"({"device": "gamepad", "control": "a"})", "/control", "expected a gamepad button (buttonSouth, "},
      {R"({"device": "pointer", "control": "right"})", "/control", "expected a pointer control (press)"},
      {R"({"device": "keyboard"})", "/control", "missing \"control\""},
      {R"({"device": "keyboard", "control": 32})", "/control", "expected a string, found the number 32"},
      {R"({"device": "keyboard", "control": "p", "modifier": "shift"})", "/modifier", "unknown field 'modifier'"},
      {R"("space")", "", "expected a binding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    // The bad binding comes second, after a good one, so the error must carry index 1 and not
    // merely the first. The same file is rewritten for each case, which works only if a refused
    // asset is read again on the next load.
    WriteFile("input/bad.asset.json", std::string(R"({"type": "InputActionAsset", "fields": {"actions": [
      {"name": "Run", "bindings": [{"device": "touch", "control": "press"}, )") +
                                          c.binding + "]}]}}");
    WriteFile("scenes/bad.scene.json", R"({"scene": "bad", "entities": [
      {"id": "runner", "components": [{"type": "PlayerInput", "fields": {"actions": "input/bad.asset.json"}}]}]})");
    const auto scene = world().Scenes().LoadScene("bad");
    ASSERT_FALSE(scene.has_value());
    // The closing ": " pins the end of the pointer. Without it the case with an empty `where`
    // would also accept an error at /bindings/1/control.
    EXPECT_THAT(scene.error().message,
                HasSubstr(std::string("input/bad.asset.json: /fields/actions/0/bindings/1") + c.where + ": "));
    EXPECT_THAT(scene.error().message, HasSubstr(c.error));
    EXPECT_EQ(world().FindObjectOfType<PlayerInput>(), nullptr) << "a refused scene creates nothing";
  }
}

TEST_F(InputActionAssetTest, RepeatedOrUnnamedActionsAreWarnedAbout) {
  WriteFile("input/twice.asset.json", R"({"type": "InputActionAsset", "fields": {"actions": [
    {"name": "Run", "bindings": []}, {"name": "Run", "bindings": []}, {"bindings": []}]}})");
  auto* asset = world().Assets().Load<InputActionAsset>("input/twice.asset.json");
  // Both mistakes are only warnings, so the asset must still load.
  ASSERT_NE(asset, nullptr);
  // Compares addresses because the two entries share a name: the first one wins. The unnamed
  // action is reported by its index from zero, so the third entry is number 2.
  EXPECT_EQ(asset->FindAction("Run"), &asset->actions[0]);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "input action 'Run' is defined twice"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "input action 2 has no name"));
}

}  // namespace
}  // namespace Engine::Testing
