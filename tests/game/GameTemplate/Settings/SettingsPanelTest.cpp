// The settings panel over the start screen, by mouse, touch and keyboard: it opens from the start
// screen's settings button, each toggle flips and saves its setting at once and shows its state,
// and the choices are shown again after a restart.

#include <memory>
#include <string_view>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/platform/haptics.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/GameTemplate/Settings/BasicPlayerSetting.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "tests/game/GameTemplate/game_template_test_context.h"

namespace Tarnwick::GameTemplate::Settings::Testing {
namespace {

using Engine::Vector2;

// Screen pixels (y up) of the 1080 x 1920 screen, where canvas units are pixels.
constexpr Vector2 kSettingsButton{965, 1805};
// The rows lie 200 pixels apart on the vertical centre line (1080 / 2 = 540), Vibrations on top
// since y points up. These points follow the layout in the scene data and hold only for the screen
// size set in Open.
constexpr Vector2 kVibrationsRow{540, 1140};
constexpr Vector2 kSoundRow{540, 940};
constexpr Vector2 kAnalyticsRow{540, 740};
constexpr Vector2 kClose{540, 570};

struct SettingsPanelTest : GameTemplate::Testing::GameTemplateTestContext {
  // Owned by the input system of the current world. Closing the world ends it, and Open sets the
  // pointer to the new source.
  Engine::ProgrammaticInputSource* input = nullptr;
  // Times the start event was raised. Restart does not set it back to zero.
  int starts = 0;

  void SetUp() override { Open(); }
  void TearDown() override { Engine::Haptics::SetEnabled(true); }

  /// The boot's panel, then the start screen over it, on a phone-sized screen.
  void Open() {
    // The size is set before the scenes load, so the canvases are laid out for the pixel positions
    // used above.
    world().GetService<Engine::Screen>().width = 1080;
    world().GetService<Engine::Screen>().height = 1920;
    input = &world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
    ASSERT_TRUE(world().Scenes().LoadScene("tl_settings").has_value());
    // Additive keeps the settings scene loaded. Replacing it would leave the settings button with
    // no panel to open.
    ASSERT_TRUE(world().Scenes().LoadScene("ui_level_start", Engine::LoadSceneMode::Additive).has_value());
    Engine::Entity& listener = world().CreateEntity("Start Listener");
    // Inactive until the event is assigned, so the listener has its event by the time it is
    // enabled.
    listener.SetActive(false);
    auto& onStart = listener.AddComponent<SharedData::GameEvents::GameEventListener>();
    onStart.gameEvent = world().Assets().Load<SharedData::GameEvents::GameEvent>("data/game/start_level.asset.json");
    onStart.response.AddListener([this] { ++starts; });
    listener.SetActive(true);
    // Settings take their stored values in these frames, so the marks already show them before any
    // input arrives.
    Step(2);
  }
  void Restart() {
    CloseWorld();
    Engine::ResetDevicePreferencesForTests();
    Reopen();
    Open();
  }

  // Returns the first match, so a name looked up here should be unique in the loaded scenes. An
  // unknown name records a failure and yields a new entity, which lets the test run on without a
  // null reference.
  Engine::Entity& Named(std::string_view name) {
    // The argument includes inactive objects: the closed panel and the hidden half of each mark
    // must be found as well.
    for (auto* rect : world().FindObjectsOfType<Engine::RectTransform>(true))
      if (rect->GetEntity().GetName() == name) return rect->GetEntity();
    ADD_FAILURE() << "no UI element " << name;
    return world().CreateEntity("missing");
  }
  bool PanelShown() { return Named("Panel").IsActiveInHierarchy(); }
  /// The toggle's mark: "on" (a check), "off" (a cross), or "both"/"none" when they disagree.
  std::string Mark(std::string_view row) {
    // Looks at the element's own flag and not at the hierarchy, so a mark can be read while the
    // panel around it is closed.
    const bool on = Named(std::string(row) + " Toggle On").IsActiveSelf();
    const bool off = Named(std::string(row) + " Toggle Off").IsActiveSelf();
    return on && off ? "both" : on ? "on" : off ? "off" : "none";
  }
  static std::optional<int> Stored(const char* key) {
    if (!Engine::SecurePreferences().HasKey(key)) return std::nullopt;
    return Engine::SecurePreferences().GetInt(key);
  }

  // Press and release fall in separate frames, so the interface sees the pointer go down and then
  // come up, as with a real click.
  void Click(Vector2 at) {
    input->MovePointer(at);
    input->Press();
    Step(1);
    input->Release();
    Step(1);
  }
  void Touch(Vector2 at) {
    input->Push(Engine::InputEvent::Down(Engine::InputControl::TouchPress(), at));
    Step(1);
    input->Push(Engine::InputEvent::Up(Engine::InputControl::TouchPress(), at));
    Step(1);
  }
  void Key(Engine::Key key) {
    input->PressKey(key);
    Step(1);
    input->ReleaseKey(key);
    Step(1);
  }
  // Gives a word in place of null, so that a failed comparison prints what was focused.
  std::string Focused() {
    Engine::Selectable* selected = world().GetService<Engine::EventSystem>().CurrentSelected();
    return selected ? selected->GetEntity().GetName() : "nothing";
  }
};

TEST_F(SettingsPanelTest, TheMouseOpensThePanelTogglesEachSettingAndClosesIt) {
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Mark("Vibrations"), "on");
  EXPECT_EQ(Mark("Sound"), "on");
  EXPECT_EQ(Mark("Analytics"), "on");

  Click(kSettingsButton);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(starts, 0) << "the settings button is above the start screen's tap-anywhere";

  Click(kVibrationsRow);
  EXPECT_EQ(Mark("Vibrations"), "off");
  EXPECT_EQ(Stored("vibrations"), 0);
  EXPECT_FALSE(Engine::Haptics::IsEnabled());
  Click(kSoundRow);
  EXPECT_EQ(Mark("Sound"), "off");
  EXPECT_EQ(Stored("sound"), 0);
  Click(kAnalyticsRow);
  EXPECT_EQ(Mark("Analytics"), "off");
  EXPECT_EQ(Stored("analytics"), 0);
  // The second click on this row must save 1 over the 0 stored earlier, not merely change the
  // mark.
  Click(kVibrationsRow);
  EXPECT_EQ(Mark("Vibrations"), "on");
  EXPECT_EQ(Stored("vibrations"), 1);
  EXPECT_TRUE(Engine::Haptics::IsEnabled());
  EXPECT_EQ(starts, 0) << "the panel takes every click over the start screen";

  Click(kClose);
  EXPECT_FALSE(PanelShown());
  // The same point as before, but with the panel gone the click falls through to the start screen
  // and counts as a tap to start.
  Click(kClose);
  EXPECT_EQ(starts, 1) << "once closed, a tap starts the level again";
  EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << "the panel and the start screen are sound level data";
}

TEST_F(SettingsPanelTest, ATouchOpensThePanelAndTogglesASetting) {
  Touch(kSettingsButton);
  ASSERT_TRUE(PanelShown());
  Touch(kSoundRow);
  EXPECT_EQ(Mark("Sound"), "off");
  EXPECT_EQ(Stored("sound"), 0);
  // The neighbouring row keeps its state, so the touch reached just the row it was aimed at.
  EXPECT_EQ(Mark("Vibrations"), "on");
  EXPECT_EQ(starts, 0);
}

TEST_F(SettingsPanelTest, TheKeyboardWalksThePanelAndTogglesWithEnterAndSpace) {
  Click(kSettingsButton);
  ASSERT_TRUE(PanelShown());
  // Tab and the down arrow both move the focus one element on, and the test mixes them:
  // Vibrations, Sound, Analytics, Close. Enter and Space are mixed in the same way for activating.
  Key(Engine::Key::Tab);
  EXPECT_EQ(Focused(), "Vibrations Toggle");
  Key(Engine::Key::Enter);
  EXPECT_EQ(Mark("Vibrations"), "off");
  EXPECT_EQ(Stored("vibrations"), 0);
  Key(Engine::Key::DownArrow);
  EXPECT_EQ(Focused(), "Sound Toggle");
  Key(Engine::Key::Space);
  EXPECT_EQ(Mark("Sound"), "off");
  Key(Engine::Key::Tab);
  EXPECT_EQ(Focused(), "Analytics Toggle");
  Key(Engine::Key::Space);
  EXPECT_EQ(Stored("analytics"), 0);
  Key(Engine::Key::DownArrow);
  EXPECT_EQ(Focused(), "Close");
  Key(Engine::Key::Enter);
  EXPECT_FALSE(PanelShown());
  // None of the keys leaked through to the start screen while the panel was open.
  EXPECT_EQ(starts, 0);
}

TEST_F(SettingsPanelTest, TheChoicesAreShownAndAppliedAgainAfterARestart) {
  Click(kSettingsButton);
  Click(kVibrationsRow);
  Click(kAnalyticsRow);
  // Vibrations and analytics were saved as 0. Sound was never touched, so nothing is stored for it
  // and it comes back on by default.
  Restart();
  Engine::Haptics::SetEnabled(true);
  Step(1);
  EXPECT_EQ(Mark("Vibrations"), "off");
  EXPECT_EQ(Mark("Sound"), "on");
  EXPECT_EQ(Mark("Analytics"), "off");
}

}  // namespace
}  // namespace Tarnwick::GameTemplate::Settings::Testing
